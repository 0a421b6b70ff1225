#pragma once
// A single-line text field: a QLineEdit kept over the control, with placeholder, maximum length and
// secret input. `text_changed` follows the user's edits (typing, paste, cut), `text_submitted` the
// Enter key; set_text by code notifies neither.
#include "platform/scene/controls/overlay_control.h"

class QLineEdit;

class TextField : public OverlayControl {
    Q_OBJECT
public:
    explicit TextField(Element* parent = nullptr);

    QLineEdit* line_edit() const;
    QString text() const;
    void set_text(const QString& text);
    QString placeholder() const;
    void set_placeholder(const QString& text);
    // 0: no limit.
    int max_length() const { return _max_length; }
    void set_max_length(int length);
    bool is_secret() const;
    void set_secret(bool secret);
    void set_font_size(qreal pixels) { set_font_pixels(pixels); }
    bool is_editable() const;
    void set_editable(bool editable);
    void select_all();

    void draw(QPainter& painter, const DrawState& state) override;

signals:
    void text_changed(const QString& text);
    void text_submitted(const QString& text);

protected:
    QSizeF own_minimum_size() const override;

private:
    int _max_length = 0;
};
