#pragma once
// The card showcase: a compact panel at the arena's left edge that shows, one at a time, the
// cards the server wants both players to see take effect, with a badge line, the acting player,
// the card, its effect text and a draining timer bar. Cards arriving faster than they can be shown
// wait in a queue of at most 24; the bigger the backlog, the shorter each stays. It reports when
// it starts and stops playing (the match screen holds its clock meanwhile) and when each card
// starts. Playing needs it on screen: asked to play off screen, it drops its queue and stays idle.
#include "models/showcase_item.h"
#include "ui/match/card_showcase_satellite.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

class BoxContainer;
class Button;
class CardUI;
class Label;
class PanelContainer;
class ProgressBar;
class Tween;

class CardShowcaseOverlay : public CardShowcaseSatellite {
    Q_OBJECT
public:
    static constexpr QSizeF OVERLAY_SIZE{328, 210};
    static constexpr qreal CARD_DISPLAY_SCALE = 0.62;
    static constexpr int QUEUE_CAP = 24;
    static constexpr int Z_ORDER = 112;
    static constexpr double ENTRY_SECONDS = 0.2;
    static constexpr double EXIT_SECONDS = 0.15;

    explicit CardShowcaseOverlay(Element* parent = nullptr);

    // Registers the template the match screen makes the showcase by.
    static void register_template();

    // Queues the cards the snapshot showcases and starts playing when idle; the number of items
    // the snapshot brought (also those the cap dropped again). A snapshot of another match first
    // empties the queue.
    int enqueue(const QJsonObject& snapshot);
    void enqueue_from_state(const QJsonObject& snapshot) override { enqueue(snapshot); }
    void clear_queue() override;
    void skip_all() { clear_queue(); }
    // Items waiting, plus the one playing.
    int get_pending_count() const;
    bool is_playing() const { return _playing; }
    // The seconds the card shown now holds; 0 when idle.
    double current_hold() const { return _current_hold; }

    // Parts, for the match screen's tests and screenshots; null before the overlay is built.
    PanelContainer* root_panel() const { return _root; }
    Label* header_label() const { return _header; }
    Label* counter_label() const { return _counter; }
    Button* skip_button() const { return _skip; }
    Label* owner_label() const { return _owner; }
    Label* name_label() const { return _name; }
    Label* effect_label() const { return _effect; }
    CardUI* card_display() const { return _card; }
    ProgressBar* timer_bar() const { return _timer; }

protected:
    void on_enter_screen() override;
    // Off screen the playback would stand still for good: it ends there.
    void on_leave_screen() override;

private:
    void _build();
    void _apply_panel_theme(bool is_ally, const QJsonObject& card_def);
    void _play_next();
    void _render_item(const ShowcaseItem& item);
    void _stop(bool report);

    bool _built = false;
    bool _playing = false;
    double _current_hold = 0.0;
    QString _last_match_id;
    QList<ShowcaseItem> _queue;
    QPointer<Tween> _tween;

    PanelContainer* _root = nullptr;
    Label* _header = nullptr;
    Label* _counter = nullptr;
    Button* _skip = nullptr;
    Element* _card_holder = nullptr;
    CardUI* _card = nullptr;
    Label* _owner = nullptr;
    Label* _name = nullptr;
    Label* _effect = nullptr;
    ProgressBar* _timer = nullptr;
};
