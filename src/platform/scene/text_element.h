#pragma once
// Text in the element's rectangle. Plain text is drawn exactly as it stands (text from outside is
// never markup); with markup on, the rule-text tags are formatted.
#include "platform/scene/element.h"
#include "platform/scene/text_style.h"

class TextElement : public Element {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE set_text)
    Q_PROPERTY(QColor colour READ colour WRITE set_colour)

public:
    explicit TextElement(Element* parent = nullptr);
    TextElement(const QString& text, qreal pixel_size, Element* parent = nullptr);

    QString text() const { return _text; }
    void set_text(const QString& text);
    bool is_markup() const { return _markup; }
    void set_markup(bool markup);
    const TextStyle& style() const { return _style; }
    void set_style(const TextStyle& style);
    void set_font(const QFont& font);
    void set_font_size(qreal pixel_size, bool bold = false);
    QColor colour() const { return _style.colour; }
    void set_colour(const QColor& colour);
    void set_outline(int size, const QColor& colour = QColor(0, 0, 0));
    void set_alignment(Qt::Alignment alignment);
    void set_wrap(bool wrap);
    void set_ellipsis(bool ellipsis);
    void set_clip_text(bool clip);
    // The width the text takes on one line in its font.
    qreal text_width() const;
    void draw(QPainter& painter, const DrawState& state) override;

private:
    QString _text;
    TextStyle _style;
    bool _markup = false;
};
