#pragma once
// The panel of a hover tip given as text: a small styled panel with the text (plain, wrapped at
// MAX_WIDTH). The screen's tooltip layer makes it, places it and takes it away; one tip shows at a
// time.
#include "platform/scene/element.h"
#include "platform/scene/text_style.h"
#include "platform/style_box_flat.h"

class Tooltip : public Element {
    Q_OBJECT
public:
    static constexpr double HOVER_DELAY = 0.5;
    static constexpr qreal MAX_WIDTH = 320.0;

    // The text tip shown now (null while none shows, or while the tip shown is a built element).
    static Tooltip* current();
    static void hide_current();

    explicit Tooltip(const QString& text);
    QString text() const { return _text; }
    void draw(QPainter& painter, const DrawState& state) override;

    static StyleBoxFlat default_style_box();

private:
    QString _text;
    TextStyle _style;
    StyleBoxFlat _box;
};
