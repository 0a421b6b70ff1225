#pragma once
// A small two-panel clock bound to the blitz clock: the opponent's time on top, a lock badge, the
// own time below, with warning colours, a pulse in the last ten seconds, a floating increment and a
// generated tick during the running side's last ten seconds. The match screen keeps it hidden, so
// there only the tick is perceived.
#include "ui/match/clock_panel_satellite.h"

#include <QColor>
#include <QPointer>
#include <array>
#include <memory>

class AudioPlayer;
class AudioSample;
class Label;
class PanelContainer;

class ChessClockHUD : public ClockPanelSatellite {
    Q_OBJECT
public:
    static inline const QColor COLOR_PARCHMENT{0xF5, 0xE6, 0xC4};
    static inline const QColor COLOR_AMBER{0xFF, 0xBE, 0x3B};
    static inline const QColor COLOR_CRITICAL{0xFF, 0x4D, 0x4D};
    static inline const QColor COLOR_INCREMENT{0x2E, 0xCC, 0x71};
    static constexpr int TICK_SAMPLES = 660;
    static constexpr int TICK_RATE = 22050;
    static constexpr double TICK_DB = -10.0;
    static constexpr double TICK_HIGH = 1.12;
    static constexpr double TICK_LOW = 0.92;

    explicit ChessClockHUD(Element* parent = nullptr);
    ~ChessClockHUD() override;

    // Registers the template "ChessClockHUD".
    static void register_template();

    // The one time format of the match screen.
    static QString format_blitz_time(double seconds);
    // The tick clip: a 980 Hz blip of 660 samples decaying within a few milliseconds.
    static std::shared_ptr<const AudioSample> make_tick_clip();

    void bind_controller(ChessClockSatellite* controller, int local_player = 0) override;
    void set_local_player_id(int local_player) override { _local_player_id = local_player; }

    PanelContainer* opponent_clock_panel = nullptr;
    PanelContainer* player_clock_panel = nullptr;
    Label* opponent_time_lbl = nullptr;
    Label* player_time_lbl = nullptr;
    Label* _lock_badge = nullptr;
    AudioPlayer* _tick_audio = nullptr;

    int local_player_id() const { return _local_player_id; }
    bool is_critical(int player) const;

    void _on_clock_updated(int player, double seconds);
    void _on_active_player_changed(int player);
    void _on_animation_lock_changed(bool locked);
    void _on_emergency_increment(int player, double seconds);

    void process(double dt) override;

protected:
    void on_enter_screen() override;

private:
    PanelContainer* _panel_of(int player) const;
    Label* _label_of(int player) const;
    void _restyle(PanelContainer* panel, bool running, bool critical);
    void _build();

    QPointer<ChessClockSatellite> _controller;
    int _local_player_id = 0;
    int _active_player_id = 0;
    bool _is_locked = false;
    double _pulse_time = 0.0;
    std::array<int, 2> _last_tick_whole_sec{-1, -1};
    // Critical flags by panel: own first, opponent second.
    std::array<bool, 2> _critical{false, false};
    bool _built = false;
};
