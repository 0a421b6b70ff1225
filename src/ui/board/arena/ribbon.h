#pragma once
// The opponent's name ribbon: a red-brown band whose width follows its text between a least and a
// greatest width, centred on an x its owner gives. A text too wide shrinks its font (never below
// 77 % of it) and what still does not fit ends in an ellipsis; the text also keeps clear of what
// its owner draws over the ribbon's ends. Takes no pointer input.
#include "platform/scene/element.h"

class SpriteElement;
class TextElement;

class Ribbon : public Element {
    Q_OBJECT
public:
    Ribbon(int h, int min_w, int font, int max_w = 0, Element* parent = nullptr);

    TextElement* label = nullptr;
    // The x on which the ribbon centres whenever its text changes.
    qreal center_x = 0.0;

    void set_text(const QString& t);
    // The stretch of the ribbon left uncovered, in its parent's x (the hero's gems lie over its
    // ends): the text is centred in it and shrinks or ends early to stay inside.
    void set_uncovered(qreal left, qreal right);
    // The smallest font size the text shrinks to (above 77 % of its own when the window shows the
    // screen small); what still does not fit ends in an ellipsis.
    void set_least_font_size(int size);
    int font_size() const { return _font_size; }
    int greatest_width() const { return _max_w; }
    SpriteElement* picture_element() const { return _picture; }

    struct Fit {
        int font_size;
        int width;
    };
    // The font size and width a text takes on a ribbon with these sizes.
    static Fit fit(const QString& t, int font, int min_w, int greatest_w);
    static QString ribbon_svg(int w, int h);

private:
    void _fit_label();

    qreal _uncovered_left;
    qreal _uncovered_right;
    int _h;
    int _min_w;
    int _max_w;
    int _font;
    int _font_size; // the label's, after keeping clear of the covered ends
    int _fit_font;  // the one the width allows
    int _least_font = 0;
    SpriteElement* _picture = nullptr;
};
