/*
 * Wraps a QLineEdit that holds the text, the echo mode and the read-only state, so the getters ask
 * the widget instead of keeping copies. Only the requested maximum length is stored here. Changes
 * that alter the picture also queue a redraw, because the control paints the field itself. With
 * the widget gone, setters do nothing and getters return empty or false.
 */
#include "platform/scene/controls/text_field.h"

#include "platform/scene/fonts.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <cmath>

namespace {

// QLineEdit's own limit, which is what "no limit" means for it.
constexpr int QT_LINE_EDIT_LIMIT = 32767;

} // namespace

TextField::TextField(Element* parent) : OverlayControl(new QLineEdit, parent) {
    QLineEdit* edit = line_edit();
    edit->setMaxLength(QT_LINE_EDIT_LIMIT);
    edit->setStyleSheet(style_sheet("QLineEdit"));
    set_font_pixels(18.0);
    // textEdited, unlike textChanged, is not sent for setText, so set_text needs no flag to stay
    // silent.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        queue_redraw();
        emit text_changed(text);
    });
    connect(edit, &QLineEdit::returnPressed, this, [this] { emit text_submitted(text()); });
}

QLineEdit* TextField::line_edit() const {
    return static_cast<QLineEdit*>(widget());
}

QString TextField::text() const {
    return line_edit() ? line_edit()->text() : QString();
}

void TextField::set_text(const QString& text) {
    if (line_edit()) {
        line_edit()->setText(text); // cut to the maximum length by the line edit
        queue_redraw();
    }
}

QString TextField::placeholder() const {
    return line_edit() ? line_edit()->placeholderText() : QString();
}

void TextField::set_placeholder(const QString& text) {
    if (line_edit()) {
        line_edit()->setPlaceholderText(text);
        queue_redraw();
    }
}

void TextField::set_max_length(int length) {
    // Negative lengths count as 0. The widget gets at most its own limit: 50000 is applied as
    // 32767, while 0 restores the full limit. Lowering the length also cuts text already in the
    // line edit, hence the redraw.
    _max_length = std::max(0, length);
    if (line_edit()) {
        line_edit()->setMaxLength(_max_length > 0 ? std::min(_max_length, QT_LINE_EDIT_LIMIT)
                                                  : QT_LINE_EDIT_LIMIT);
        queue_redraw();
    }
}

bool TextField::is_secret() const {
    // Any echo mode but Normal counts as secret, including one set directly on the line edit.
    return line_edit() && line_edit()->echoMode() != QLineEdit::Normal;
}

void TextField::set_secret(bool secret) {
    if (line_edit()) {
        line_edit()->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
        queue_redraw();
    }
}

bool TextField::is_editable() const {
    return line_edit() && !line_edit()->isReadOnly();
}

void TextField::set_editable(bool editable) {
    if (line_edit()) {
        line_edit()->setReadOnly(!editable);
    }
}

void TextField::select_all() {
    if (line_edit()) {
        line_edit()->selectAll();
    }
}

QSizeF TextField::own_minimum_size() const {
    const qreal height = std::ceil(QFontMetricsF(Fonts::font(font_pixels())).height() + 16);
    // A font height of 22.4 gives 39 pixels, raised to 48 on a phone layout.
    return QSizeF(60, is_phone_layout() ? std::max(height, 48.0) : height);
}

void TextField::draw(QPainter& painter, const DrawState& state) {
    // The secret is drawn as the line edit shows it, one bullet per character.
    const QString shown = is_secret() ? QString(text().size(), QChar(0x2022)) : text();
    draw_field(painter, state, shown, placeholder(), false);
}
