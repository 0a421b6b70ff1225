/*
 * Stacks a picture, a dark band, an unfilled border panel and three captions as children of a
 * button. The constructor creates them in drawing order but gives none a rectangle; the resized
 * signal runs _place_children, which derives the whole layout from the tile's current size.
 */
#include "ui/lobby/deck_tile.h"

#include "platform/json.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/picture_rect.h"

namespace {
const QColor GOLD(0xF2, 0xC0, 0x4A);
const QColor FRAME(0x5E, 0x7A, 0x6E);

StyleBoxFlat tile_box(bool equipped, bool strip, bool fill) {
    StyleBoxFlat box;
    box.bg_color = QColor(0x10, 0x14, 0x18);
    box.draw_center = fill;
    box.border_color = equipped ? GOLD : FRAME;
    // An equipped tile gets 5 pixels with strip set and 3 without; an unequipped one gets 1 either
    // way.
    box.set_border_width_all(equipped ? (strip ? 5 : 3) : 1);
    box.set_corner_radius_all(12);
    return box;
}
} // namespace

DeckTile::DeckTile(const QJsonObject& deck, const QImage& picture, const QString& hero_name,
                   const QString& hint, bool equipped, bool strip, bool mobile, Element* parent)
    : Button(parent), _deck(deck), _equipped(equipped) {
    set_pass_drags(true);
    set_clip(ClipShape::RoundedRect, 12);
    // The same plain box serves all states, so hovering or pressing changes nothing here. It is
    // built as unequipped because the picture covers it; the visible gold border comes from the
    // frame panel.
    for (int s = 0; s < STATE_COUNT; ++s) {
        set_style_box(State(s), tile_box(false, strip, true));
    }

    _picture = new PictureRect(this);
    _picture->set_picture(picture);
    _picture->set_stretch(StretchMode::KeepAspectCovered);
    const qreal light = equipped ? 0.95 : 0.6;
    _picture->set_modulate(light, light, light, 1.0);

    StyleBoxFlat band;
    band.bg_color = QColor(6, 8, 12, 205);
    _band = new Panel(band, this);

    // The border goes above the picture and its band, under the captions inset from it.
    auto* frame = new Panel(tile_box(equipped, strip, false), this);
    // The frame has no member of its own; _place_children finds it by this name, so both strings
    // must match.
    frame->setObjectName(QStringLiteral("frame"));

    const qreal scale = mobile ? 1.3 : 1.0;
    QString name = Json::get_string(deck, u"name");
    if (name.isEmpty()) {
        name = QStringLiteral("Baralho");
    }
    _name = new Label(name, qRound(16 * scale), this);
    _name->set_font_size(qRound(16 * scale), true);
    _name->set_ellipsis(true);
    _hero = new Label(hero_name.isEmpty() ? QStringLiteral("Herói") : hero_name, qRound(12 * scale), this);
    _hero->set_colour(QColor(0xC8, 0xD2, 0xCC));
    _hero->set_ellipsis(true);
    _hint = new Label(hint, qRound(11 * scale), this);
    _hint->set_font_size(qRound(11 * scale), true);
    _hint->set_colour(equipped ? GOLD : QColor(0x8F, 0xE3, 0xB9));
    _hint->set_ellipsis(true);

    connect(this, &Element::resized, this, &DeckTile::_place_children);
}

QString DeckTile::hint() const {
    return _hint->text();
}

void DeckTile::_place_children() {
    const QRectF area = rect();
    _picture->set_rect(area);
    const qreal band_h = area.height() * 0.46;
    _band->set_rect(QRectF(area.left(), area.bottom() - band_h, area.width(), band_h));
    const qreal pad = 10;
    const qreal line = band_h / 3.0;
    qreal y = area.bottom() - band_h + 2;
    for (Label* label : {_name, _hero, _hint}) {
        label->set_rect(QRectF(area.left() + pad, y, area.width() - 2 * pad, line));
        y += line - 1;
    }
    for (Element* child : children()) {
        if (child->objectName() == QLatin1String("frame")) {
            static_cast<Control*>(child)->set_rect(area);
        }
    }
}
