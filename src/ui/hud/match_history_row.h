#pragma once
// One row of the match history drawer: a rounded panel with the source's portrait on the left, the
// target's (when there is one) on the right and, between them, the headline, the names line and
// the detail line, each wrapped to the free width and drawn as plain text. It measures and draws
// its texts itself, so a long history stays a few elements a row.
#include "platform/scene/controls/control.h"
#include "platform/scene/text_style.h"
#include "platform/style_box_flat.h"

#include <QList>
#include <QString>

class Button;

class MatchHistoryRow : public Control {
    Q_OBJECT
public:
    static constexpr qreal MARGIN = 6;
    static constexpr qreal SEPARATION = 8;
    static constexpr qreal LINE_GAP = 2;

    // The panel's border colour; the portraits become children, the target's may be null.
    MatchHistoryRow(const QColor& border, Button* source, Button* target, Element* parent = nullptr);

    // Adds a text line below the ones already there.
    void add_line(const QString& text, qreal pixel_size, bool bold, const QColor& colour);
    // The texts in order, for readers of the row.
    QStringList texts() const;
    // Lays the lines out at about this width before the first layout pass (the row's own width).
    void set_width_hint(qreal width);

    void draw(QPainter& painter, const DrawState& state) override;

protected:
    QSizeF own_minimum_size() const override;

private:
    struct Line {
        QString text;
        TextStyle style;
        mutable qreal height = 0;
    };
    qreal _text_width(qreal row_width) const;
    qreal _measure(qreal row_width) const;
    void _place_portraits();

    StyleBoxFlat _box;
    Button* _source = nullptr;
    Button* _target = nullptr;
    QList<Line> _lines;
    qreal _width_hint = 0;
    mutable qreal _measured_width = -1;
    mutable qreal _text_height = 0;
};
