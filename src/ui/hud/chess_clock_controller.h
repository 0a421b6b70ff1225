#pragma once
// The blitz clock of a match: 600 s a player, only the running side's clock counts, and a turn
// ended under 60 s gains 4 s (never above 60). In local mode the client counts, standing still
// while an animation lock is held; in server mode it projects the server's anchors with the
// session's estimate of the server time. It draws nothing and reports through its notifications.
#include "ui/match/chess_clock_satellite.h"

#include <array>

class ChessClockController : public ChessClockSatellite {
    Q_OBJECT
public:
    explicit ChessClockController(Element* parent = nullptr);

    // Registers the template "ChessClockController".
    static void register_template();

    double emergency_threshold_seconds = 60.0;
    double emergency_increment_seconds = 4.0;

    std::array<double, 2> time_remaining{600.0, 600.0};
    int active_player_id = -1;
    bool is_running = false;
    bool is_flagged = false;

    void start_match_clocks(const QString& match_id = {}, int starting_player = 0, double p0_seconds = -1,
                            double p1_seconds = -1);
    void stop_clocks() override;
    bool is_server_authoritative() const override { return _server_authoritative; }
    bool is_animation_locked() const;
    void clear_animation_locks() override;
    double get_time_remaining(int player) const;
    double get_remaining(int player) const override { return get_time_remaining(player); }
    int active_player() const override { return active_player_id; }
    void set_active_player(int player);
    double on_turn_ended(int player) override;
    void sync_from_snapshot(const QJsonObject& snapshot, int viewer = 0) override;
    void sync_from_clock_pong(const QJsonObject& pong) override;

    int animation_lock_depth() const { return _animation_lock_depth; }
    int animation_lock_generation() const override { return _lock_generation; }
    const QString& match_id() const { return _match_id; }
    int flagged_player() const { return _flagged_player; }

    void process(double dt) override;
    Q_INVOKABLE void push_animation_lock() override;
    Q_INVOKABLE void pop_animation_lock() override;

signals:
    void emergency_increment_gained(int player, double seconds);
    void animation_lock_changed(bool locked);

private:
    static bool has_clock(int player) { return player == 0 || player == 1; }
    void _drop_locks();
    void _sync_server(const QJsonObject& snapshot, const QJsonArray& players, int turn_player,
                      int global_turn, double p0, double p1, bool game_over, const QString& match_id);
    void _sync_local(const QJsonArray& players, int turn_player, int viewer, int global_turn, bool game_over);
    void _project();
    void _flag(int player);
    // A stamp further than this from the estimated server time is no clock reading: a client whose
    // own clock is off by more projects from the snapshot's arrival until the first pong.
    static constexpr double STAMP_WINDOW_MS = 12.0 * 3600.0 * 1000.0;
    double _estimated_server_utc_ms() const;
    bool _is_usable_stamp(double server_ms, double now_ms) const;

    int _animation_lock_depth = 0;
    // Moves on at every reset of the locks, so a late pop of a dropped lock can be told apart.
    int _lock_generation = 0;
    QString _match_id;
    bool _server_authoritative = false;
    double _anchor_server_utc_ms = 0.0;
    double _paused_until_utc_ms = 0.0;
    std::array<double, 2> _anchor_clock_sec{600.0, 600.0};
    bool _srv_pause_visual_active = false;
    int _last_seen_global_turn = -1;
    int _flagged_player = -1;
    std::array<bool, 2> _is_bot{false, false};
};
