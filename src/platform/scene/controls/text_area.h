#pragma once
// A multi-line text area (pasted share codes and the like): a QPlainTextEdit kept over the control,
// with a placeholder and an optional maximum length that also cuts what is pasted.
#include "platform/scene/controls/overlay_control.h"

class QPlainTextEdit;

class TextArea : public OverlayControl {
    Q_OBJECT
public:
    explicit TextArea(Element* parent = nullptr);

    QPlainTextEdit* text_edit() const;
    QString text() const;
    void set_text(const QString& text);
    void set_placeholder(const QString& text);
    QString placeholder() const;
    // 0: no limit.
    void set_max_length(int length);
    int max_length() const { return _max_length; }
    void set_font_size(qreal pixels) { set_font_pixels(pixels); }
    void set_editable(bool editable);

    void draw(QPainter& painter, const DrawState& state) override;

signals:
    void text_changed(const QString& text);

protected:
    QSizeF own_minimum_size() const override;

private:
    void enforce_limit();

    int _max_length = 0;
    bool _setting = false;
};
