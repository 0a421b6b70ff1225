#pragma once
// The lobby's matchmaking overlay: a centred panel above everything else of the lobby with the
// searching heading (its dots changing every 0.5 s), who searches with what, the queue time and the
// cancel button. It counts the queue time on the frame clock while it shows a search.
#include "platform/scene/controls/panel_container.h"

#include <QString>

class Button;
class Label;

class MatchmakingOverlay : public PanelContainer {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 540.0;
    static constexpr qreal HEIGHT = 270.0;

    explicit MatchmakingOverlay(Element* parent = nullptr);

    static QString queue_time_text(double seconds);
    static QString searching_heading(double seconds);
    // "player · hero · deck" over "message (n na fila)", every piece filled in one pass.
    static QString detail_text(const QString& player, const QString& hero, const QString& deck,
                               const QString& message, int queue_size);

    // Shows a search from now (the queue time restarts at 0).
    void show_search(const QString& detail);
    // Hides the overlay; the search is no longer shown as running.
    void end_search();
    bool is_searching() const { return _searching; }
    double elapsed() const { return _elapsed; }

    Label* heading_label() const { return _status_lbl; }
    Label* detail_label() const { return _detail_lbl; }
    Label* timer_label() const { return _timer_lbl; }
    Button* cancel_button() const { return _cancel_btn; }

    void process(double dt) override;

signals:
    void cancel_pressed();

private:
    bool _searching = false;
    double _elapsed = 0.0;
    Label* _status_lbl = nullptr;
    Label* _detail_lbl = nullptr;
    Label* _timer_lbl = nullptr;
    Button* _cancel_btn = nullptr;
};
