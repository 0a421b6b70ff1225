#pragma once
// What the match screen asks of its chess clock: the lock count that holds the clock while an
// animation plays (the screen forwards its own push and pop here), the refresh from a snapshot, the
// stop at the end of a match and the readings of the visible clock. The clock derives from this and
// registers its template under TEMPLATE_NAME; these members do nothing.
#include "platform/scene/element.h"
#include "ui/board/hero_power/animation_lock_holder.h"

#include <QJsonObject>

class ChessClockSatellite : public Element, public AnimationLockHolder {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("ChessClockController");

    explicit ChessClockSatellite(Element* parent = nullptr) : Element(parent) {}

    void push_animation_lock() override {}
    void pop_animation_lock() override {}
    virtual void clear_animation_locks() {}
    virtual void stop_clocks() {}
    virtual void sync_from_snapshot(const QJsonObject& snapshot, int viewer_index) {
        (void)snapshot, (void)viewer_index;
    }
    // Seconds left on an absolute player's clock.
    virtual double get_remaining(int player_index) const {
        (void)player_index;
        return 0.0;
    }
    // The absolute index of the player whose clock runs, -1 for none.
    virtual int active_player() const { return -1; }
    // A full clock: the visible clock's bar total.
    double initial_time_seconds = 600.0;
    // Server mode: the server owns both clocks.
    virtual bool is_server_authoritative() const { return false; }
    // The local end-of-turn increment of the ending player; the seconds added.
    virtual double on_turn_ended(int player_index) {
        (void)player_index;
        return 0.0;
    }
    virtual void sync_from_clock_pong(const QJsonObject& pong) { (void)pong; }

signals:
    void player_flagged_timeout(int player_index);
    void clock_updated(int player_index, double remaining_seconds);
    void active_player_changed(int player_index);
};
