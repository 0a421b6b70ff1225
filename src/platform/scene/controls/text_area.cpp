/*
 * Wraps a QPlainTextEdit that holds the text itself; nothing is duplicated here. Each change the
 * edit reports is first cut to the limit, then redrawn, then announced unless set_text caused it.
 * Because the widget can be gone, the accessors check it and fall back to empty strings.
 */
#include "platform/scene/controls/text_area.h"

#include "platform/scene/fonts.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cmath>

TextArea::TextArea(Element* parent) : OverlayControl(new QPlainTextEdit, parent) {
    QPlainTextEdit* edit = text_edit();
    edit->setStyleSheet(style_sheet("QPlainTextEdit"));
    set_font_pixels(16.0);
    edit->setTabChangesFocus(true);
    // textChanged also fires for changes made by code, hence the _setting flag. The limit comes
    // first, so listeners receive the text already cut.
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        enforce_limit();
        queue_redraw();
        if (!_setting) {
            emit text_changed(text());
        }
    });
}

QPlainTextEdit* TextArea::text_edit() const {
    return static_cast<QPlainTextEdit*>(widget());
}

QString TextArea::text() const {
    return text_edit() ? text_edit()->toPlainText() : QString();
}

void TextArea::set_text(const QString& text) {
    if (text_edit()) {
        _setting = true;
        text_edit()->setPlainText(text);
        _setting = false;
    }
}

void TextArea::set_placeholder(const QString& text) {
    if (text_edit()) {
        text_edit()->setPlaceholderText(text);
        queue_redraw();
    }
}

QString TextArea::placeholder() const {
    return text_edit() ? text_edit()->placeholderText() : QString();
}

void TextArea::set_max_length(int length) {
    _max_length = std::max(0, length);
    enforce_limit();
}

void TextArea::enforce_limit() {
    QPlainTextEdit* edit = text_edit();
    if (!edit || _max_length <= 0) {
        return;
    }
    const QString current = edit->toPlainText();
    if (current.size() <= _max_length) {
        return;
    }
    // Cut the end off, keeping the cursor where it was when it is still inside the text.
    const int position = std::min<int>(edit->textCursor().position(), _max_length);
    // Without the blocker, setPlainText would enter the textChanged handler again from within
    // itself.
    const QSignalBlocker block(edit);
    edit->setPlainText(current.left(_max_length));
    // setPlainText puts the cursor back at the start. With a limit of 5, "abcdefgh" and the cursor
    // at 8 become "abcde" and 5.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

void TextArea::set_editable(bool editable) {
    if (text_edit()) {
        text_edit()->setReadOnly(!editable);
    }
}

QSizeF TextArea::own_minimum_size() const {
    // Room for three lines plus 16 pixels: a line height of 20 gives 76.
    return QSizeF(60, std::ceil(QFontMetricsF(Fonts::font(font_pixels())).height() * 3 + 16));
}

void TextArea::draw(QPainter& painter, const DrawState& state) {
    draw_field(painter, state, text(), placeholder(), true);
}
