/*
 * Assembles a board token from plain elements and hands the builder to the template registry. The
 * animation code fetches these children by name and type, for instance "VFXSprite" as a sprite, so
 * a renamed child is no longer found there. The parts that are not part of the resting look,
 * namely ring, special overlay and effect sprite, start hidden.
 */
#include "ui/board/token/board_minion_template.h"

#include "platform/scene/element_templates.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "ui/board/token/board_minion.h"

namespace {
SpriteElement* sheet_sprite(Element* parent, const QString& name, int z) {
    auto* sprite = new SpriteElement();
    // The oval art is drawn to fill the design box around (62, 70); the scale stays uniform.
    sprite->set_size(BoardMinion::BASE_DISPLAY_SIZE);
    // Centred, so the position below is the sprite's middle: (62, 70) is half of the 124 by 140
    // box.
    sprite->set_centered(true);
    sprite->set_stretch(StretchMode::KeepAspectCentered);
    sprite->set_position(62, 70);
    sprite->set_z_index(z);
    parent->add_child(sprite, name);
    return sprite;
}

TextElement* stat_label(Element* parent, const QString& name, const QRectF& box) {
    auto* label = new TextElement();
    label->set_position(box.topLeft());
    label->set_size(box.size());
    label->set_alignment(Qt::AlignCenter);
    // Without clipping, a number wider than its box is still drawn whole.
    label->set_clip_text(false);
    parent->add_child(label, name);
    return label;
}
} // namespace

Element* BoardMinionTemplate::build() {
    auto* token = new BoardMinion();
    token->set_size(BoardMinion::BASE_DISPLAY_SIZE);

    auto* ring = new StyleBoxElement();
    // Leaves 3 pixels free at the sides and 1 at top and bottom: 3 + 118 + 3 = 124 and 1 + 138 + 1
    // = 140.
    ring->set_position(3, 1);
    ring->set_size(118, 138);
    ring->hide();
    token->add_child(ring, QStringLiteral("HighlightRing"));

    auto* clip = new Element();
    clip->set_position(29, 25);
    clip->set_size(66, 90); // an oval window centred on (62, 70) of the box
    clip->set_clip(ClipShape::Ellipse);
    token->add_child(clip, QStringLiteral("PortraitClip"));
    auto* portrait = new SpriteElement();
    portrait->set_centered(true);
    // Relative to the clip: its corner (29, 25) plus (33, 45) gives (62, 70), the centre shared
    // with the frame sprites.
    portrait->set_position(33, 45);
    clip->add_child(portrait, QStringLiteral("PortraitSprite"));

    sheet_sprite(token, QStringLiteral("BaseFrameSprite"), 1);
    sheet_sprite(token, QStringLiteral("SpecialOverlaySprite"), 2)->hide();

    auto* stats = new Element();
    stats->set_size(BoardMinion::BASE_DISPLAY_SIZE);
    stats->set_z_index(5);
    token->add_child(stats, QStringLiteral("StatsContainer"));
    // The two boxes mirror each other, 3 pixels from the left and right edges: 3 to 43 and 81 to
    // 121.
    stat_label(stats, QStringLiteral("AttackLabel"), QRectF(3, 100, 40, 30));
    stat_label(stats, QStringLiteral("HealthLabel"), QRectF(81, 100, 40, 30));

    auto* vfx = sheet_sprite(token, QStringLiteral("VFXSprite"), 11);
    vfx->set_additive(true);
    vfx->hide();
    return token;
}

void BoardMinionTemplate::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(BoardMinion::TEMPLATE_NAME), &build);
}
