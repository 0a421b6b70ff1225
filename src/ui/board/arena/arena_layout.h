#pragma once
// The kit the match screen builds its arena HUD from: the two metric tables (PC and phone), the
// least heights of three screen bands, the palette, one shared bold font, label and style-box
// builders, line icons and the end-turn button's styles. Everything is class-level; the kit reads
// no match data. Pictures made from SVG text are rasterised once per run and shared.
#include "platform/scene/controls/box_container.h"
#include "platform/style_box_flat.h"
#include "ui/board/arena/arena_metrics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QMarginsF>
#include <QString>
#include <array>

class SpriteElement;
class TextElement;

class ArenaLayout {
public:
    ArenaLayout() = delete;

    // A picture drawn as nine slices: the margins keep their size, the middle stretches.
    struct PictureStyle {
        QImage picture;
        QMarginsF margins;
    };

    static const ArenaMetrics PC;
    static const ArenaMetrics CEL;
    // Least heights of the top bar, the opponent's hero band and the player's hero band.
    static constexpr std::array<int, 3> BAND_HEIGHTS_PC{76, 150, 208};
    static constexpr std::array<int, 3> BAND_HEIGHTS_CEL{76, 164, 234};

    static inline const QColor PANEL_BG = QColor::fromRgbF(9 / 255.0, 13 / 255.0, 11 / 255.0, 0.9);
    static inline const QColor PANEL_BORDER = QColor::fromRgbF(201 / 255.0, 150 / 255.0, 58 / 255.0, 0.9);
    static inline const QColor CHIP_BORDER = QColor(0xC9, 0x96, 0x3A);
    static inline const QColor TEXT = QColor(0xF6, 0xEC, 0xD4);
    static inline const QColor GOLD_TEXT = QColor(0xF3, 0xD5, 0x8A);
    static inline const QColor MUTED_TEXT = QColor(0xC9, 0xBE, 0xA6);
    static inline const QColor TEAL = QColor(0x3C, 0xCF, 0xAE);
    static inline const QColor TAG_TEXT = QColor(0xE9, 0xFF, 0xF8);
    static inline const QColor TAG_VALUE_TEXT = QColor(0x05, 0x23, 0x1C);
    static inline const QColor MANA_TEXT = QColor(0xBD, 0xEB, 0xFF);
    static inline const QColor BONE_TEXT = QColor(0xD9, 0xDF, 0xD8);
    static inline const QColor TIMER_TEXT = QColor(0xFF, 0xE2, 0xA6);

    static const ArenaMetrics& metrics(bool mobile) { return mobile ? CEL : PC; }
    static const std::array<int, 3>& band_heights(bool mobile) {
        return mobile ? BAND_HEIGHTS_CEL : BAND_HEIGHTS_PC;
    }

    // The interface font, emboldened; one font for every label of the HUD.
    static const QFont& bold_font();
    // The bold font (or the regular one) at a pixel size.
    static QFont font_at(qreal size, bool is_bold = true);
    // A label of the text in the colour at the size, vertically centred, transparent to the
    // pointer, sized to its text.
    static TextElement* make_label(const QString& text, qreal size, const QColor& color, bool is_bold = true);

    static StyleBoxFlat panel_sb(qreal pad, int radius = 20, int border_w = 3,
                                 const QColor& border = PANEL_BORDER, const QColor& bg = PANEL_BG);
    static StyleBoxFlat chip_sb();
    // A plain style: the fill, a border of the width on every side, every corner rounded, no shadow
    // and no margins.
    static StyleBoxFlat flat_sb(const QColor& bg, int radius = 0, int border_w = 0,
                                const QColor& border = QColor(0, 0, 0, 0));

    // The SVG document rasterised at one pixel per unit, shared by every caller of the same text;
    // a null picture (and nothing kept) when the text cannot be drawn.
    static QImage svg_texture(const QString& svg);
    // The line icons "deck", "skull" and "clock", s × s pixels; any other kind is transparent.
    static QString icon_svg(const QString& kind, int s, const QColor& color = GOLD_TEXT);
    static QImage icon(const QString& kind, int s, const QColor& color = GOLD_TEXT);
    static SpriteElement* icon_rect(const QString& kind, int s, const QColor& color = GOLD_TEXT);

    // A row placing its children side by side gap apart from its start, and an empty control that
    // takes the free width of its row; neither takes pointer input.
    static BoxContainer* hbox(qreal gap);
    static Control* spacer();

    // "normal", "hover", "pressed" and "disabled" of the end-turn button at w × h.
    static QMap<QString, PictureStyle> end_turn_styles(int w, int h);
    static QString end_turn_svg(int w, int h, const QColor& top, const QColor& bottom, const QColor& border);

    // SVG helpers shared by the widgets' pictures.
    // ` fill="#rrggbb"` (with ` fill-opacity` when the colour is not opaque) for any paint attribute.
    static QString svg_paint(const char* attribute, const QColor& c);
    static QString svg_number(double v);
};
