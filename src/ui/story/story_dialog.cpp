/*
 * Builds the dialog's layer, panel and header on open() and hands the empty content column to the
 * caller. close() hides and releases the layer, clears the pointers and then reports closed().
 * layout() sizes and centres the panel, both on opening and whenever the layer is resized.
 */
#include "ui/story/story_dialog.h"

#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "ui/story/story_theme.h"

#include <algorithm>

StoryDialog::StoryDialog(Element* screen, bool mobile) : QObject(screen), _screen(screen), _mobile(mobile) {}

BoxContainer* StoryDialog::open(const QString& title) {
    // Replacing an open dialog therefore emits closed() for the old one before the new layer
    // exists.
    close();
    auto* layer = new ModalLayer(_screen);
    layer->set_name(QStringLiteral("Details"));
    layer->set_shade(QColor(0, 0, 0, qRound(255 * 0.78)));
    layer->set_close_on_outside_press(false);
    _layer = layer;
    _frame =
        new PanelContainer(StoryTheme::box(QColor(0x14, 0x17, 0x16), StoryTheme::GOLD, 2, 14, 18.0), layer);
    _frame->set_name(QStringLiteral("Panel"));
    layer->set_panel(_frame);
    auto* column = BoxContainer::column(_frame, 12);
    auto* header = BoxContainer::row(column, 12);
    const int title_size = _mobile ? 24 : 20;
    auto* title_lbl = StoryTheme::label(title, title_size, StoryTheme::HEADING_TEXT, true, header);
    title_lbl->set_font_size(title_size, true);
    title_lbl->set_h_size_flags(SIZE_EXPAND_FILL);
    _close = StoryTheme::push_button(QStringLiteral("Fechar ×"), _mobile ? 18 : 15, StoryTheme::NEUTRAL_BG,
                                     StoryTheme::NEUTRAL_BORDER, _mobile, header);
    _close->set_name(QStringLiteral("Close"));
    _close->set_pass_drags(false);
    _close->set_v_size_flags(SIZE_SHRINK_BEGIN);
    connect(_close, &Button::pressed, this, &StoryDialog::close);
    auto* content = BoxContainer::column(column, 8);
    content->set_name(QStringLiteral("Content"));
    content->set_v_size_flags(SIZE_EXPAND_FILL);
    connect(layer, &Element::resized, this, &StoryDialog::layout);
    layer->open();
    layout();
    return content;
}

void StoryDialog::close() {
    // Remembered before the pointers are cleared, so closed() is sent only if a dialog was really
    // open. It is sent last, when is_open() already answers false.
    const bool was_open = _layer != nullptr;
    if (_layer) {
        // Gone at the end of the frame; until then it neither shows nor takes input.
        _layer->hide();
        _layer->queue_free();
    }
    _layer = nullptr;
    _frame = nullptr;
    _close = nullptr;
    if (was_open) {
        emit closed();
    }
}

void StoryDialog::layout() {
    // The screen also calls this on its own resize, when there may be no dialog.
    if (!_layer || !_frame) {
        return;
    }
    const QSizeF screen = _layer->size();
    // The panel shrinks to leave 8 units on each side. On a 1280 × 720 layer the height is
    // min(780, 704) = 704 and the width stays 900, which places the panel at (190, 8).
    const QSizeF frame(std::min(WIDTH, screen.width() - 16), std::min(HEIGHT, screen.height() - 16));
    _frame->set_rect(QRectF(
        QPointF((screen.width() - frame.width()) / 2.0, (screen.height() - frame.height()) / 2.0), frame));
}
