#pragma once
// Plain text in a box (never markup: text from outside is drawn exactly as it stands), and the
// rule-text markup: [b], [i], [u], [color=#rrggbb], [center] with their closing tags; any other
// bracket shows as written. Both are rasterised once per text, look, size and scale.
#include "platform/scene/draw_state.h"
#include "platform/scene/text_style.h"

#include <QPainter>
#include <QRectF>
#include <QString>

class TextDrawing {
public:
    static void draw(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style,
                     const DrawState& state);
    static void draw_markup(QPainter& painter, const QRectF& box, const QString& markup,
                            const TextStyle& style, const DrawState& state);
    // The markup as safe rich text (every character not in a known tag escaped).
    static QString markup_to_html(const QString& markup, const QColor& default_colour,
                                  bool* centred = nullptr);
    // The text as shown: elided to the width when asked.
    static QString fitted(const QString& text, const TextStyle& style, qreal width);
    static void clear_cache();
};
