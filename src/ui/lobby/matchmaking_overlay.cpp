/*
 * Builds a hidden panel of three centred labels and a cancel button, and keeps its texts moving
 * while a search is shown. show_search raises the running flag and zeroes the elapsed time,
 * process adds each frame's dt and rewrites the heading and the queue time from it, and end_search
 * lowers the flag and hides the panel. The cancel button only emits cancel_pressed, so the panel
 * stays up until its owner calls end_search.
 */
#include "ui/lobby/matchmaking_overlay.h"

#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "ui/lobby/lobby_style.h"

#include <algorithm>
#include <cmath>

MatchmakingOverlay::MatchmakingOverlay(Element* parent)
    : PanelContainer(LobbyStyle::panel(QColor(0x0C, 0x12, 0x16, 245), LobbyStyle::GOLD, 18), parent) {
    set_z_index(Element::Z_MAX);
    set_z_relative(false);
    set_pointer_mode(PointerMode::Consume);
    auto* column = BoxContainer::column(this, 12);
    column->set_alignment(BoxAlignment::Center);
    _status_lbl = new Label(QStringLiteral("PROCURANDO INIMIGO ONLINE..."), 24);
    _status_lbl->set_font_size(24, true);
    _status_lbl->set_colour(LobbyStyle::GOLD);
    _detail_lbl = new Label(QString(), 15);
    _detail_lbl->set_autowrap(true);
    _detail_lbl->set_colour(LobbyStyle::TEXT);
    _timer_lbl = new Label(queue_time_text(0), 16);
    _timer_lbl->set_colour(LobbyStyle::MUTED);
    for (Label* label : {_status_lbl, _detail_lbl, _timer_lbl}) {
        label->set_alignment(Qt::AlignCenter);
        column->add_child(label);
    }
    _cancel_btn = new Button(QStringLiteral("✕ CANCELAR BUSCA"));
    _cancel_btn->set_font_size(16, true);
    _cancel_btn->set_custom_minimum_size(QSizeF(0, 46));
    LobbyStyle::make_button(_cancel_btn, QColor(0x3A, 0x22, 0x22), QColor(0xC0, 0x6A, 0x5A));
    column->add_child(_cancel_btn);
    connect(_cancel_btn, &Button::pressed, this, &MatchmakingOverlay::cancel_pressed);
    hide();
    set_process(true);
}

QString MatchmakingOverlay::queue_time_text(double seconds) {
    // Negative times count as 0 and fractions are dropped. Minutes are not carried into hours:
    // 75.9 s gives 01:15 and 6000 s gives 100:00.
    const int whole = std::max(0, int(std::floor(seconds)));
    return QString::asprintf("Tempo na fila: %02d:%02d", whole / 60, whole % 60);
}

QString MatchmakingOverlay::searching_heading(double seconds) {
    // Two steps per second through one, two and three dots: 0.0 s gives 1, 0.5 s gives 2, 1.0 s
    // gives 3 and 1.5 s is back at 1.
    const int dots = int(std::floor(std::max(0.0, seconds) * 2.0)) % 3 + 1;
    return QStringLiteral("PROCURANDO INIMIGO ONLINE") + QString(dots, u'.');
}

QString MatchmakingOverlay::detail_text(const QString& player, const QString& hero, const QString& deck,
                                        const QString& message, int queue_size) {
    // One arg call with all the pieces keeps a "%4" inside a player or deck name as plain text. A
    // queue size below 1 is shown as 1.
    return QStringLiteral("%1 · %2 · %3\n%4 (%5 na fila)")
        .arg(player, hero, deck, message, QString::number(std::max(1, queue_size)));
}

void MatchmakingOverlay::show_search(const QString& detail) {
    _searching = true;
    _elapsed = 0.0;
    _detail_lbl->set_text(detail);
    _status_lbl->set_text(searching_heading(0));
    _timer_lbl->set_text(queue_time_text(0));
    show();
}

void MatchmakingOverlay::end_search() {
    _searching = false;
    hide();
}

void MatchmakingOverlay::process(double dt) {
    if (!_searching || !is_visible()) {
        return;
    }
    _elapsed += dt;
    _status_lbl->set_text(searching_heading(_elapsed));
    _timer_lbl->set_text(queue_time_text(_elapsed));
}
