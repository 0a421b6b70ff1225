#pragma once
// Plain text in a box (never markup: text from outside is drawn exactly as it stands), and text in
// the rule-text markup (see RuleTextMarkup). Both are rasterised once per text, look, size and scale.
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
    // The text as shown: elided to the width when asked.
    static QString fitted(const QString& text, const TextStyle& style, qreal width);
    // The height a plain text wrapped to the width takes as drawn (at least one line).
    static qreal wrapped_height(const QString& text, const TextStyle& style, qreal width);
    static void clear_cache();
};
