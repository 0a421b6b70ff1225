#pragma once
// A button: text and an optional icon on a style box chosen by its state (normal, hover, pressed,
// disabled, focused). A press released over the button sends `pressed`; in toggle mode it also
// flips `is_on` and sends `toggled`, and within a group only one button is on. A button inside a
// scroll box can pass drags on, so the list scrolls under it and its press is cancelled.
#include "platform/scene/controls/control.h"
#include "platform/scene/text_style.h"
#include "platform/style_box_flat.h"

#include <QImage>
#include <QMarginsF>
#include <QPointer>

class ButtonGroup;

class Button : public Control {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE set_text)

public:
    enum class State { Normal, Hover, Pressed, Disabled, Focused };
    static constexpr int STATE_COUNT = 5;
    // Touch targets on the phone layout are at least this big.
    static constexpr qreal TOUCH_MINIMUM = 48.0;

    explicit Button(Element* parent = nullptr);
    Button(const QString& text, Element* parent = nullptr);

    QString text() const { return _text; }
    void set_text(const QString& text);
    void set_font_size(qreal pixel_size, bool bold = false);
    void set_icon(const QImage& icon, const QSizeF& size = QSizeF());
    const QImage& icon() const { return _icon; }

    // The look of each state; a state without its own style box uses the normal one.
    const StyleBoxFlat& style_box(State state) const { return _styles[int(state)]; }
    void set_style_box(State state, const StyleBoxFlat& box);
    // A picture drawn as nine slices (the margins keep their size, the middle stretches) in place
    // of the state's style box; a state without a picture of its own takes the normal state's, when
    // that has one. The content margins stay those of the normal style box.
    void set_picture_style(State state, const QImage& picture, const QMarginsF& margins);
    const QImage& picture_style(State state) const { return _pictures[int(state)]; }
    void set_font_colour(State state, const QColor& colour);
    QColor font_colour(State state) const { return _font_colours[int(state)]; }
    void set_alignment(Qt::Alignment alignment);
    // A wrapping button's text breaks into lines at its width, which then may be as narrow as its
    // margins; its height follows the lines.
    void set_autowrap(bool wrap);
    const TextStyle& text_style() const { return _text_style; }
    // The style of a plain button in this theme.
    static StyleBoxFlat default_style_box(State state);

    bool is_toggle_mode() const { return _toggle_mode; }
    void set_toggle_mode(bool toggle);
    bool is_on() const { return _on; }
    // Sets the toggle state by code: sends `toggled` when it changes, never `pressed`.
    void set_on(bool on);
    ButtonGroup* group() const;
    void set_group(ButtonGroup* group);

    bool is_focused() const { return _focused; }
    void set_focused(bool focused);
    bool is_pressing() const { return _pressing; }
    // Whether drags go on to the containing scroll box (which then cancels this press).
    void set_pass_drags(bool pass);
    State draw_state() const;

    void pointer_event(PointerEvent& event) override;
    void key_event(KeyEvent& event) override;
    void draw(QPainter& painter, const DrawState& state) override;

signals:
    void pressed();
    void toggled(bool on);
    void button_down();
    void button_up();

protected:
    QSizeF own_minimum_size() const override;
    void on_disabled_changed() override;
    void on_leave_screen() override;
    // What a completed press does (a drop-down opens its list).
    virtual void activate();
    // Where the text goes inside the content rectangle (a drop-down keeps room for its arrow).
    virtual QRectF text_rect() const;

private:
    QString _text;
    TextStyle _text_style;
    QColor _font_colours[STATE_COUNT];
    StyleBoxFlat _styles[STATE_COUNT];
    bool _has_style[STATE_COUNT] = {true, false, false, false, false};
    QImage _pictures[STATE_COUNT];
    QMarginsF _picture_margins[STATE_COUNT];
    QImage _icon;
    QSizeF _icon_size;
    bool _toggle_mode = false;
    bool _on = false;
    bool _focused = false;
    bool _pressing = false;
    QPointer<ButtonGroup> _group;
    mutable qreal _measured_width = -1.0;
};
