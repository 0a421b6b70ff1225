/*
 * Shows one minion, given as a JSON record, as a token that reacts to the pointer. setup() stores
 * the record, look_for() turns it into plain display values, and _redraw() writes these into child
 * elements that it finds by name. The children are built once, on screen entry or at the first
 * redraw with data, so setup() may come before the token is on screen. Presses and hovering are
 * reported through signals.
 */
#include "ui/board/token/minion_token.h"

#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "platform/json.h"
#include "platform/scene/fonts.h"
#include "platform/scene/picture_cache.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "platform/time/tween.h"
#include "ui/board/arena/arena_layout.h"

#include <algorithm>

namespace {

const QColor RAISED(0x7B, 0xFF, 0x95);
const QColor DAMAGED(0xFF, 0x80, 0x80);

TextElement* token_text(Element* parent, const QString& name, const QRectF& r, qreal px, int outline) {
    auto* t = new TextElement(parent);
    t->set_name(name);
    t->set_position(r.topLeft());
    t->set_size(r.size());
    TextStyle style;
    style.font = Fonts::font(px, true);
    style.alignment = Qt::AlignCenter;
    style.outline_size = outline;
    style.outline_colour = QColor(0x0C, 0x08, 0x05);
    // Text too long for its box is shortened with an ellipsis, which matters for long names on the
    // narrow plate.
    style.ellipsis = true;
    t->set_style(style);
    return t;
}

StyleBoxElement* overlay(Element* parent, const QString& name, const QRectF& r, const QColor& fill) {
    auto* e = new StyleBoxElement(ArenaLayout::flat_sb(fill), parent);
    e->set_name(name);
    e->set_position(r.topLeft());
    e->set_size(r.size());
    // Starts hidden; _redraw() decides on each update whether it shows.
    e->hide();
    return e;
}

StyleBoxElement* badge(Element* parent, const QString& name, const QRectF& r, const StyleBoxFlat& style,
                       const QString& symbol) {
    auto* e = new StyleBoxElement(style, parent);
    e->set_name(name);
    e->set_position(r.topLeft());
    e->set_size(r.size());
    // The label's box starts at (0, 0) because it is placed relative to the badge and not to the
    // token.
    token_text(e, QStringLiteral("Label"), QRectF(QPointF(0, 0), r.size()), 13, 0)->set_text(symbol);
    e->hide();
    return e;
}

} // namespace

// Depends on its arguments alone and touches no element, so the display rules can be checked
// without a scene. Absent fields fall back to defaults.
MinionToken::Look MinionToken::look_for(const QJsonObject& d, bool valid_target, bool selected_attacker) {
    Look l;
    const QStringList keywords = Json::get_string_list(d, u"keywords");
    const QStringList statuses = Json::get_string_list(d, u"statuses");
    const bool guard = keywords.contains(QStringLiteral("GUARDIAO"));
    const bool poison = keywords.contains(QStringLiteral("PECONHA"));
    const bool frozen = Json::get_bool(d, u"is_frozen");
    const bool silenced = Json::get_bool(d, u"is_silenced");
    l.hero_class = Json::get_string(d, u"hero_class", QStringLiteral("NEUTRO"));
    // Poison wins over guard for the frame. A minion with both gets the "peconha" frame, while its
    // guard badge still shows through l.guard.
    l.frame_state = poison  ? QStringLiteral("peconha")
                    : guard ? QStringLiteral("guardiao")
                            : QStringLiteral("normal");

    // The first match wins: selected attacker, then valid target, then able to attack. A selected
    // minion that can attack therefore gets the 4 pixel yellow border and not the 3 pixel green
    // one. With no match the width decides that there is no border.
    if (selected_attacker) {
        l.border_colour = QColor(0xFF, 0xE0, 0x5C);
        l.border_width = 4;
    } else if (valid_target) {
        l.border_colour = QColor(0xFF, 0x5C, 0x6C);
        l.border_width = 4;
    } else if (Json::get_bool(d, u"can_attack")) {
        l.border_colour = QColor(0x57, 0xFF, 0x9C);
        l.border_width = 3;
    }
    l.border = l.border_width > 0;

    l.name = Json::get_string(d, u"name", QStringLiteral("Lacaio"));
    // Stands in for missing art with at most two capitals: "Lobo" gives "LO". A record without a
    // name gives "?" here, though the plate shows "Lacaio".
    l.letters = Json::get_string(d, u"name", QStringLiteral("?")).left(2).toUpper();
    l.guard = guard;
    l.shield = keywords.contains(QStringLiteral("CORPO_FECHADO"));
    l.veil = keywords.contains(QStringLiteral("SOMBRA"));
    l.frost = frozen;
    l.death_mark = statuses.contains(QStringLiteral("MARCA_DA_MORTE"));

    // The order of these checks is the order on the line: a frozen and silenced minion reads
    // "PARALISADO · SILENCIADO". With no match the line is empty.
    QStringList words;
    if (poison) {
        words << QStringLiteral("PEÇONHA");
    }
    if (keywords.contains(QStringLiteral("DRENAR"))) {
        words << QStringLiteral("DRENAR");
    }
    if (l.veil) {
        words << QStringLiteral("SOMBRA");
    }
    if (frozen) {
        words << QStringLiteral("PARALISADO");
    }
    if (silenced) {
        words << QStringLiteral("SILENCIADO");
    }
    l.status_line = words.join(QStringLiteral(" · "));

    const int attack = Json::get_int(d, u"attack");
    // Each missing base or maximum falls back to the value it is compared with, so an incomplete
    // record shows white numbers and not a false raise or loss.
    const int base_attack = Json::get_int(d, u"base_attack", attack);
    const int health = Json::get_int(d, u"health", 1);
    const int max_health = Json::get_int(d, u"max_health", health);
    const int base_health = Json::get_int(d, u"base_health", max_health);
    l.attack = QString::number(attack);
    l.attack_colour = attack > base_attack ? RAISED : QColor(Qt::white);
    l.health = QString::number(health);
    // Damage is tested before a raise: health 4 of 5 with base 3 is shown as damaged, 5 of 5 with
    // base 3 as raised, and 3 of 3 with base 3 in white.
    l.health_colour = health < max_health ? DAMAGED : max_health > base_health ? RAISED : QColor(Qt::white);
    // An art_key that is present wins even when it is empty; _redraw() then shows the letters and
    // card_id is not tried.
    l.art_key = d.contains(u"art_key") ? Json::get_string(d, u"art_key") : Json::get_string(d, u"card_id");
    return l;
}

// Gives the opacity of an upright oval at (u, v), both running from 0 to 1 across the picture. The
// factors make its half axes 1 / 2.08 and 1 / 2.04, about 0.48 and 0.49, so the oval ends just
// inside the picture's edge.
qreal MinionToken::oval_alpha(qreal u, qreal v) {
    const qreal du = 2.08 * (u - 0.5);
    const qreal dv = 2.04 * (v - 0.5);
    const qreal d = du * du + dv * dv;
    if (d > 1.0) {
        return 0.0;
    }
    if (d <= 0.92) {
        return 1.0;
    }
    // A smoothstep over the outer rim, so the edge fades without a visible line: d = 0.96 gives t
    // = 0.5 and an opacity of 0.5.
    const qreal t = (d - 0.92) / 0.08;
    return 1.0 - t * t * (3.0 - 2.0 * t);
}

// Cuts the art to the oval. The pixel loop is slow, so results are cached under the source image's
// cacheKey(), which changes when its pixels do. A null image gives a null image.
QImage MinionToken::oval_masked(const QImage& art) {
    if (art.isNull()) {
        return {};
    }
    // A board holds at most 14 minions of 256 × 256 art (a quarter MiB each): two boards' worth.
    static PictureCache<qint64> masked(8 * 1024 * 1024);
    if (const QImage* hit = masked.find(art.cacheKey())) {
        return *hit;
    }
    // Converted to straight alpha, because the loop changes alpha alone; with premultiplied pixels
    // the colours would have to be scaled too.
    QImage out = art.convertToFormat(QImage::Format_ARGB32);
    const int w = out.width();
    const int h = out.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The half samples the pixel's centre, which keeps the mask symmetric: with 256 rows the
        // first gives about 0.002 and the last about 0.998.
        const qreal v = (y + 0.5) / h;
        for (int x = 0; x < w; ++x) {
            const qreal a = oval_alpha((x + 0.5) / w, v);
            // The mask multiplies the alpha already there, so parts of the art that were
            // transparent stay transparent.
            line[x] =
                qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), int(std::lround(qAlpha(line[x]) * a)));
        }
    }
    out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Stored under the key of the source and not of the result, since the lookup above asks with
    // the source.
    masked.insert(art.cacheKey(), out);
    return out;
}

MinionToken::MinionToken(Element* parent) : Element(parent) {
    // The size has to be set before _build(), which derives the panel, shield and frame from
    // size().
    set_size(WIDTH, HEIGHT);
    set_pointer_mode(PointerMode::Consume);
    connect(this, &Element::pointer_entered, this, [this] { _on_hover(true); });
    connect(this, &Element::pointer_exited, this, [this] { _on_hover(false); });
}

// Creates the children once; later calls return at the flag. The names given here are the ones
// _redraw() looks up without a null check, so both have to change together.
void MinionToken::_build() {
    if (_built) {
        return;
    }
    _built = true;
    // Leaves 10 pixels at each side, 8 above and 12 below.
    const QRectF panel_rect(10, 8, size().width() - 20, size().height() - 20);
    auto* panel = new StyleBoxElement(this);
    panel->set_name(QStringLiteral("PortraitPanel"));
    panel->set_position(panel_rect.topLeft());
    panel->set_size(panel_rect.size());
    panel->set_clip(ClipShape::RoundedRect, 54);
    const QRectF inside(QPointF(0, 0), panel_rect.size());
    // Art, letters, veil and frost are added in this order so that the tinted overlays lie over
    // whatever portrait is shown.
    auto* art = new SpriteElement(panel);
    art->set_name(QStringLiteral("Art"));
    art->set_size(inside.size());
    art->set_stretch(StretchMode::KeepAspectCovered);
    token_text(panel, QStringLiteral("Letters"), inside, 26, 3);
    overlay(panel, QStringLiteral("Veil"), inside, QColor::fromRgbF(0.05f, 0.04f, 0.09f, 0.52f));
    overlay(panel, QStringLiteral("Frost"), inside, QColor::fromRgbF(0.25f, 0.78f, 0.98f, 0.35f));

    auto* shield = new StyleBoxElement(
        ArenaLayout::flat_sb(QColor::fromRgbF(1.0f, 0.88f, 0.35f, 0.14f), 52, 3, QColor(0xFF, 0xE4, 0x73)),
        this);
    shield->set_name(QStringLiteral("Shield"));
    // Covers the whole token and not just the portrait panel, so its outline runs around the
    // panel.
    shield->set_size(size());
    shield->hide();

    auto* frame = new SpriteElement(this);
    frame->set_name(QStringLiteral("StateFrame"));
    frame->set_size(size());
    frame->set_stretch(StretchMode::Scale);

    auto* plate = new StyleBoxElement(ArenaLayout::flat_sb(QColor::fromRgbF(0, 0, 0, 0.82f), 6), this);
    plate->set_name(QStringLiteral("NamePlate"));
    plate->set_position(8, 92);
    plate->set_size(102, 22);
    token_text(plate, QStringLiteral("Label"), QRectF(0, 0, 102, 22), 10, 0);

    token_text(this, QStringLiteral("StatusLine"), QRectF(12, 6, 94, 18), 9, 3);
    badge(this, QStringLiteral("GuardBadge"), QRectF(0, 2, 26, 26),
          CardVisualTheme::build_pill_stylebox(QColor(0x6F, 0x53, 0x28), QColor(0xFF, 0xE0, 0x82), 6),
          QStringLiteral("🛡"));
    badge(this, QStringLiteral("DeathMarkBadge"), QRectF(92, 2, 26, 26),
          CardVisualTheme::build_pill_stylebox(QColor(0x5C, 0x10, 0x36), QColor(0xFF, 0x5C, 0xE1)),
          QStringLiteral("☠"));

    auto* attack = new SpriteElement(this);
    attack->set_name(QStringLiteral("AttackIcon"));
    attack->set_position(-4, 96);
    attack->set_size(44, 44);
    attack->set_stretch(StretchMode::KeepAspectCentered);
    // The number is a child of its icon and moves with it. Both icons name theirs "Value", so the
    // lookup has to start from the icon.
    token_text(attack, QStringLiteral("Value"), QRectF(0, 2, 44, 44), 15, 6);
    auto* health = new SpriteElement(this);
    health->set_name(QStringLiteral("HealthIcon"));
    health->set_position(78, 96);
    health->set_size(44, 44);
    health->set_stretch(StretchMode::KeepAspectCentered);
    token_text(health, QStringLiteral("Value"), QRectF(0, 3, 44, 44), 15, 6);
}

void MinionToken::setup(const QJsonObject& data, bool valid_target, bool selected_atk) {
    card_data = data;
    is_valid_target = valid_target;
    is_selected_attacker = selected_atk;
    // Off screen the data is only stored; on_enter_screen() draws it later.
    if (is_in_scene()) {
        _redraw();
    }
}

void MinionToken::on_enter_screen() {
    // Called here as well because _redraw() returns before its own build when there is no data
    // yet; the children then exist all the same.
    _build();
    _redraw();
}

void MinionToken::_redraw() {
    if (card_data.isEmpty()) {
        return;
    }
    _build();
    const Look l = look_for(card_data, is_valid_target, is_selected_attacker);
    // The database may be absent. The uses below test for it and fall back to null pictures, which
    // leaves letters, texts and colours working.
    auto* db = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));

    auto* panel = find_as<StyleBoxElement>(QStringLiteral("PortraitPanel"));
    // Starts again from a transparent box on each redraw, so a border from an earlier state
    // disappears. The radius of 54 matches the panel's clip.
    StyleBoxFlat box = ArenaLayout::flat_sb(QColor(0, 0, 0, 0), 54);
    if (l.border) {
        box.border_color = l.border_colour;
        box.set_border_width_all(l.border_width);
        QColor shadow = l.border_colour;
        shadow.setAlphaF(0.65);
        box.shadow_color = shadow;
        box.shadow_size = 12;
    }
    panel->set_style_box(box);

    // No database, no key or no texture all end in a null image, and then the letters take the
    // art's place.
    const QImage art = db && !l.art_key.isEmpty() ? db->get_card_texture(l.art_key) : QImage();
    auto* art_sprite = panel->find_as<SpriteElement>(QStringLiteral("Art"));
    art_sprite->set_picture(oval_masked(art));
    art_sprite->set_visible(!art.isNull());
    auto* letters = panel->find_as<TextElement>(QStringLiteral("Letters"));
    letters->set_text(l.letters);
    letters->set_visible(art.isNull());
    panel->find(QStringLiteral("Veil"))->set_visible(l.veil);
    panel->find(QStringLiteral("Frost"))->set_visible(l.frost);
    find(QStringLiteral("Shield"))->set_visible(l.shield);

    QImage frame;
    if (db) {
        frame = db->get_token_state_texture(l.frame_state);
        // The frame for the state comes first; the one for the hero class is used only when that
        // is missing.
        if (frame.isNull()) {
            frame = db->get_frame_texture(QStringLiteral("token_"), l.hero_class);
        }
    }
    find_as<SpriteElement>(QStringLiteral("StateFrame"))->set_picture(frame);
    find_as<TextElement>(QStringLiteral("NamePlate/Label"))->set_text(l.name);
    find_as<TextElement>(QStringLiteral("StatusLine"))->set_text(l.status_line);
    find(QStringLiteral("GuardBadge"))->set_visible(l.guard);
    find(QStringLiteral("DeathMarkBadge"))->set_visible(l.death_mark);

    auto* attack_icon = find_as<SpriteElement>(QStringLiteral("AttackIcon"));
    attack_icon->set_picture(db ? db->get_frame_texture(QStringLiteral("atk_"), l.hero_class) : QImage());
    auto* attack = attack_icon->find_as<TextElement>(QStringLiteral("Value"));
    attack->set_text(l.attack);
    attack->set_colour(l.attack_colour);
    auto* health_icon = find_as<SpriteElement>(QStringLiteral("HealthIcon"));
    health_icon->set_picture(db ? db->get_frame_texture(QStringLiteral("hp_"), l.hero_class) : QImage());
    auto* health = health_icon->find_as<TextElement>(QStringLiteral("Value"));
    health->set_text(l.health);
    health->set_colour(l.health_colour);
}

void MinionToken::pointer_event(PointerEvent& event) {
    // The base class handles the event first. The signal goes out on the press, without waiting
    // for the release, and carries the minion's uid.
    Element::pointer_event(event);
    if (event.is_primary_press()) {
        emit token_clicked(Json::get_string(card_data, u"uid"));
    }
}

void MinionToken::_on_hover(bool entered) {
    emit token_hovered(card_data, entered);
    // Raised while hovered so that the enlarged token lies over its neighbours, and put back to 0
    // on leaving.
    set_z_index(entered ? 20 : 0);
    set_pivot(QPointF(0, 0));
    Tween* t = Tween::create(this, "hover");
    // Only the end value is given for either direction, so entering and leaving share one tween
    // slot and the same 0.08 s.
    t->property(this, "scale", entered ? QPointF(1.09, 1.09) : QPointF(1.0, 1.0), 0.08);
    _hover_tween = t;
}
