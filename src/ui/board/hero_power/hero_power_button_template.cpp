/*
 * Builds the element tree of a HeroPowerButton: each part is added under a fixed name with its
 * colours, z-order and starting visibility, and the polygons get no points yet.
 * register_template() hands the build function itself to the template registry, under the name the
 * button class declares.
 */
#include "ui/board/hero_power/hero_power_button_template.h"

#include "platform/scene/element_templates.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/hero_power/hero_power_button_mold.h"

namespace {

// Adds the shape to its parent before styling it, and returns it so that the caller can go on, as
// build() does for the two halos.
ShapeElement* polygon(Element* parent, const QString& name, const QColor& colour, int z) {
    auto* shape = new ShapeElement(ShapeElement::Kind::Polygon);
    parent->add_child(shape, name);
    shape->set_colour(colour);
    shape->set_z_index(z);
    return shape;
}

} // namespace

Element* HeroPowerButtonTemplate::build() {
    auto* button = new HeroPowerButton();

    // Drawn lowest first: portrait and back face inside the mold's opening, the mold, the halos
    // over it, then the cost gem.
    auto* clip = polygon(button, QStringLiteral("PortraitClip"), QColor(0x14, 0x10, 0x18), 0);
    auto* portrait = new SpriteElement();
    clip->add_child(portrait, QStringLiteral("PortraitSprite"));
    portrait->set_centered(true);

    // The disc, ring and seal all hang under this one hidden container, so showing it turns up the
    // whole back face at once.
    auto* back = new Element();
    button->add_child(back, QStringLiteral("BackContainer"));
    back->hide();
    polygon(back, QStringLiteral("BackDisc"), QColor(0x2A, 0x18, 0x38), 0);
    auto* ring = new PolylineElement();
    back->add_child(ring, QStringLiteral("BackInnerRing"));
    ring->set_colours({QColor(0xC9, 0xA4, 0x5C)});
    auto* seal = new Element();
    back->add_child(seal, QStringLiteral("SealGlyph"));
    polygon(seal, QStringLiteral("OuterDiamond"), QColor(0x8E, 0x6B, 0xBF), 0);
    // Shares z 0 with the outer diamond, so being added after it is what puts it on top.
    polygon(seal, QStringLiteral("InnerDiamond"), QColor(0xE8, 0xD6, 0xFF), 0);

    auto* frame = new SpriteElement();
    button->add_child(frame, QStringLiteral("FrameSprite"));
    // Has to match the 5 × 2 layout of BASE_SHEET loaded below; code that later swaps the sheet
    // must set the grid of the new one too.
    frame->set_grid(5, 2);
    frame->set_centered(true);
    frame->set_picture(PictureDrawing::load(QString::fromLatin1(HeroPowerButtonMold::BASE_SHEET)), true);
    frame->set_z_index(1);

    auto* glow = polygon(button, QStringLiteral("ReadyGlow"), QColor(255, 214, 110, 180), 2);
    // Additive blending brightens the mold underneath instead of covering it. Both halos share z
    // 2, between the mold at 1 and the gem at 3, and start hidden until the button's state calls
    // for them.
    glow->set_additive(true);
    glow->hide();
    auto* armed = polygon(button, QStringLiteral("ArmedRing"), QColor(255, 54, 84, 110), 2);
    armed->set_additive(true);
    armed->hide();

    auto* gem = new Element();
    button->add_child(gem, QStringLiteral("ManaGemContainer"));
    // Panel and number are nested inside this container, so its z-index lifts both above the halos
    // and hiding it removes the whole gem.
    gem->set_z_index(3);
    StyleBoxFlat box;
    box.bg_color = QColor(0x1E, 0x4F, 0xB8);
    box.border_color = QColor(0xE8, 0xD2, 0x8A);
    box.set_border_width_all(2);
    box.set_corner_radius_all(64); // a round gem at any size
    box.shadow_color = QColor(0, 0, 0, 140);
    box.shadow_size = 3;
    auto* panel = new StyleBoxElement(box);
    gem->add_child(panel, QStringLiteral("ManaPanel"));
    auto* label = new TextElement();
    panel->add_child(label, QStringLiteral("ManaLabel"));
    label->set_font_size(17, true);
    label->set_alignment(Qt::AlignCenter);
    label->set_outline(3, QColor(0x0A, 0x12, 0x30));
    // A placeholder until the button writes the real cost.
    label->set_text(QStringLiteral("0"));
    return button;
}

void HeroPowerButtonTemplate::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(HeroPowerButton::TEMPLATE_NAME),
                                                   &build);
}
