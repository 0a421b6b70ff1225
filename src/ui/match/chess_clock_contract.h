#pragma once
// What the match screen calls of its blitz clock: the clock model that draws nothing, counts the
// running side's time and holds the animation locks. The screen makes it from the template
// "ChessClockController" and goes on without one; these members do nothing until a clock class
// derives from it.
#include "platform/scene/element.h"
#include "ui/board/hero_power/animation_lock_holder.h"

#include <QJsonObject>

class ChessClockContract : public Element, public AnimationLockHolder {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("ChessClockController");

    using Element::Element;

    double initial_time_seconds = 600.0;
    int active_player_id = -1;

    virtual bool is_server_authoritative() const { return false; }
    virtual double get_time_remaining(int player) const {
        (void)player;
        return initial_time_seconds;
    }
    // The local end-of-turn increment of the ending player; the seconds added.
    virtual double on_turn_ended(int player) {
        (void)player;
        return 0.0;
    }
    virtual void sync_from_snapshot(const QJsonObject& snapshot, int viewer) { (void)snapshot, (void)viewer; }
    virtual void sync_from_clock_pong(const QJsonObject& pong) { (void)pong; }
    virtual void stop_clocks() {}
    virtual void clear_animation_locks() {}

public slots:
    void push_animation_lock() override {}
    void pop_animation_lock() override {}

signals:
    void clock_updated(int player, double seconds);
    void active_player_changed(int player);
    void emergency_increment_gained(int player, double seconds);
    void player_flagged_timeout(int player);
    void animation_lock_changed(bool locked);
};
