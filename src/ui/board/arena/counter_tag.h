#pragma once
// A pill naming a hero counter, with its value in a teal pill at the right end (a circle for one
// or two characters). A tap emits `tapped`; the owner answers with a tip showing `full_text`.
#include "platform/scene/style_box_element.h"

class TextElement;

class CounterTag : public StyleBoxElement {
    Q_OBJECT
public:
    CounterTag(int h, int font, Element* parent = nullptr);

    TextElement* name_label = nullptr;
    StyleBoxElement* value_panel = nullptr;
    TextElement* value_label = nullptr;

    void set_pair(const QString& label_text, const QString& value_text);
    // The name with each " · " on a line of its own, then two spaces and the value when it shows.
    QString full_text() const;
    // The width the tag needs to show its texts whole.
    int needed_width() const;
    // The value pill's least size for the current value.
    QSizeF value_min_size() const { return _value_min; }
    int value_font_size() const { return _value_font; }

    void pointer_event(PointerEvent& event) override;

signals:
    void tapped(CounterTag* tag);

private:
    void _layout();

    int _h;
    int _font;
    int _value_font;
    qreal _value_margin = 0.0;
    QSizeF _value_min{0, 0};
};
