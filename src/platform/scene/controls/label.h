#pragma once
// A line or paragraph of text as a control. Text is plain unless markup is switched on: text from
// outside (server, players, catalogue) stays plain; rule text uses the rule-text markup. Its
// minimum size is the text's, except that a wrapping or eliding label may be as narrow as its box;
// a wrapping label's height is the one its text takes at its width (at least its least width).
#include "platform/scene/controls/control.h"
#include "platform/scene/text_style.h"

class Label : public Control {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE set_text)
    Q_PROPERTY(QColor colour READ colour WRITE set_colour)

public:
    explicit Label(Element* parent = nullptr);
    Label(const QString& text, qreal pixel_size, Element* parent = nullptr);

    QString text() const { return _text; }
    void set_text(const QString& text);
    bool is_markup() const { return _markup; }
    void set_markup(bool markup);
    const TextStyle& style() const { return _style; }
    void set_font_size(qreal pixel_size, bool bold = false);
    void set_font(const QFont& font);
    QColor colour() const { return _style.colour; }
    void set_colour(const QColor& colour);
    void set_outline(int size, const QColor& colour = QColor(0, 0, 0));
    void set_alignment(Qt::Alignment alignment);
    void set_autowrap(bool wrap);
    void set_ellipsis(bool ellipsis);
    // At most this many lines as drawn, wrapped lines counted, the last one cut with "…" when the
    // text holds more; 0 (the default) sets no limit.
    void set_max_lines(int lines);
    int max_lines() const { return _max_lines; }

    void draw(QPainter& painter, const DrawState& state) override;

protected:
    QSizeF own_minimum_size() const override;

private:
    void changed();
    qreal wrapped_height(qreal width) const;

    QString _text;
    TextStyle _style;
    bool _markup = false;
    int _max_lines = 0;
    mutable qreal _measured_width = -1.0;
};
