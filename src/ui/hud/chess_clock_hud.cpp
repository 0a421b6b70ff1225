/*
 * Turns the signals of a bound clock controller into the text, colours, borders and ticks of two
 * stacked panels. bind_controller() records which side is local, connects the signals and then
 * pushes the current values through the same handlers, so the panels are right before the next
 * signal arrives. The handlers keep the active player, the lock flag and one critical flag per
 * panel; process() reads the active player and those flags on each frame to pulse the running
 * panel. The tick player is created on first screen entry and stays null in a headless run.
 */
#include "ui/hud/chess_clock_hud.h"

#include "models/blitz_clock_rules.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_sample.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element_templates.h"
#include "platform/time/tween.h"
#include "ui/hud/chess_clock_controller.h"

#include <cmath>

namespace {

using Rules = BlitzClockRules;

const QColor MUTED{0xB8, 0xAE, 0x98};
const QColor LOCK_BLUE{0x9F, 0xD8, 0xFF};
const QColor RUNNING_BORDER{0xF5, 0xC8, 0x5B};
const QSizeF PANEL_SIZE{128, 66};
const QSizeF LEAST_SIZE{132, 168};
constexpr qreal IDLE_OPACITY = 0.58;

// The red look needs both flags: a side that is low on time but not running gets the grey idle
// box. Its time label is coloured separately in _on_clock_updated().
StyleBoxFlat panel_sb(bool running, bool critical) {
    StyleBoxFlat box;
    if (running && critical) {
        box.bg_color = QColor(0x4A, 0x0E, 0x0E, 0xF0);
        box.border_color = ChessClockHUD::COLOR_CRITICAL;
        box.set_border_width_all(2);
    } else if (running) {
        box.bg_color = QColor(0x2E, 0x22, 0x14, 0xF0);
        box.border_color = RUNNING_BORDER;
        box.set_border_width_all(2);
    } else {
        box.bg_color = QColor(0x50, 0x50, 0x50, 0x8C);
        box.border_color = QColor(0x9A, 0x9A, 0x9A, 0x8C);
        box.set_border_width_all(1);
    }
    box.set_corner_radius_all(9);
    box.content_margin_left = box.content_margin_right = 8;
    box.content_margin_top = box.content_margin_bottom = 5;
    return box;
}

} // namespace

// Builds the panels at once rather than on screen entry, because the signal handlers use the
// labels and panels without null checks and binding may come first.
ChessClockHUD::ChessClockHUD(Element* parent) : ClockPanelSatellite(parent) {
    set_name(TEMPLATE_NAME);
    set_pointer_mode(PointerMode::Ignore);
    set_process(true);
    _build();
}

ChessClockHUD::~ChessClockHUD() = default;

void ChessClockHUD::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new ChessClockHUD(); });
}

QString ChessClockHUD::format_blitz_time(double seconds) {
    return Rules::format_time(seconds);
}

std::shared_ptr<const AudioSample> ChessClockHUD::make_tick_clip() {
    std::vector<qint16> samples(TICK_SAMPLES);
    for (int i = 0; i < TICK_SAMPLES; ++i) {
        // At 22050 Hz the 660 samples last about 30 ms. The envelope falls to 1/e every 110
        // samples (5 ms), so the last sample peaks near 45 of the initial 18000 and the clip ends
        // without an audible cut.
        const double v = std::sin(2.0 * M_PI * 980.0 * i / TICK_RATE) * std::exp(-i / 110.0) * 18000.0;
        samples[i] = qint16(std::clamp(int(v), -32767, 32767));
    }
    return AudioSample::from_pcm16(std::move(samples), TICK_RATE, 1, QStringLiteral("clock_tick"));
}

void ChessClockHUD::_build() {
    if (size().isEmpty()) {
        set_size(LEAST_SIZE);
    }
    auto* stack = BoxContainer::column(this, 8);
    stack->set_pointer_mode(PointerMode::Ignore);
    stack->set_rect(QRectF(QPointF(0, 0), LEAST_SIZE));
    // The time label goes back through the pointer argument while the panel is the return value.
    // The 600 seconds only fill the label until the first clock update.
    const auto make_panel = [stack](const QString& name, const QString& header, Label** time) {
        auto* panel = new PanelContainer(panel_sb(false, false), stack);
        panel->set_name(name);
        panel->set_custom_minimum_size(PANEL_SIZE);
        panel->set_pointer_mode(PointerMode::Ignore);
        auto* column = BoxContainer::column(panel, 0);
        auto* head = new Label(header, 11, column);
        head->set_colour(MUTED);
        *time = new Label(format_blitz_time(600), 26, column);
        (*time)->set_font_size(26, true);
        (*time)->set_outline(4, QColor(0x10, 0x0A, 0x05));
        (*time)->set_colour(COLOR_PARCHMENT);
        return panel;
    };
    opponent_clock_panel =
        make_panel(QStringLiteral("OpponentClockPanel"), QStringLiteral("⏱ OPONENTE"), &opponent_time_lbl);
    // Created between the two panels because creation order is the order in the column.
    _lock_badge = new Label(QStringLiteral("⏸ Animação"), 11, stack);
    _lock_badge->set_colour(LOCK_BLUE);
    _lock_badge->hide();
    player_clock_panel =
        make_panel(QStringLiteral("PlayerClockPanel"), QStringLiteral("⏱ SEU TEMPO"), &player_time_lbl);
}

void ChessClockHUD::on_enter_screen() {
    // The HUD can enter the screen more than once; the flag prevents a second audio player.
    if (_built) {
        return;
    }
    _built = true;
    for (PanelContainer* panel : {opponent_clock_panel, player_clock_panel}) {
        // A pivot in the middle, (64, 33), makes the pulse in process() grow evenly instead of
        // from the top left corner.
        panel->set_pivot(QPointF(PANEL_SIZE.width(), PANEL_SIZE.height()) / 2);
    }
    if (!PlatformIdentity::instance().is_headless()) {
        _tick_audio = new AudioPlayer(this);
        _tick_audio->setObjectName(QStringLiteral("ClockTick"));
        _tick_audio->set_sample(make_tick_clip());
        _tick_audio->set_volume_db(TICK_DB);
        _tick_audio->set_max_polyphony(2);
    }
}

void ChessClockHUD::bind_controller(ChessClockSatellite* controller, int local_player) {
    // Stored before the null check, so a call without a controller still changes which side is
    // local and leaves the existing binding in place.
    _local_player_id = local_player;
    if (!controller) {
        return;
    }
    if (_controller != controller) {
        if (_controller) {
            // Without this the previous controller would go on writing to the same labels.
            disconnect(_controller, nullptr, this, nullptr);
        }
        _controller = controller;
        connect(controller, &ChessClockSatellite::clock_updated, this, &ChessClockHUD::_on_clock_updated,
                Qt::UniqueConnection);
        connect(controller, &ChessClockSatellite::active_player_changed, this,
                &ChessClockHUD::_on_active_player_changed, Qt::UniqueConnection);
        // The increment and lock signals belong to the derived controller; with a plain
        // ChessClockSatellite the HUD still shows times and the active side.
        if (auto* clock = qobject_cast<ChessClockController*>(controller)) {
            connect(clock, &ChessClockController::emergency_increment_gained, this,
                    &ChessClockHUD::_on_emergency_increment, Qt::UniqueConnection);
            connect(clock, &ChessClockController::animation_lock_changed, this,
                    &ChessClockHUD::_on_animation_lock_changed, Qt::UniqueConnection);
        }
    }
    // Times go first because they compute the critical flags, which the active player handler then
    // uses to restyle both panels.
    _on_clock_updated(0, controller->get_remaining(0));
    _on_clock_updated(1, controller->get_remaining(1));
    _on_active_player_changed(controller->active_player());
}

PanelContainer* ChessClockHUD::_panel_of(int player) const {
    // Sides are relative: with local player 1, player 0 maps to the opponent panel. Any id other
    // than the local one does too.
    return player == _local_player_id ? player_clock_panel : opponent_clock_panel;
}

Label* ChessClockHUD::_label_of(int player) const {
    return player == _local_player_id ? player_time_lbl : opponent_time_lbl;
}

bool ChessClockHUD::is_critical(int player) const {
    return _critical[player == _local_player_id ? 0 : 1];
}

void ChessClockHUD::_restyle(PanelContainer* panel, bool running, bool critical) {
    const StyleBoxFlat box = panel_sb(running, critical);
    // Clock updates mostly leave the look unchanged, so an equal style box is not set again.
    if (!(panel->style_box() == box)) {
        panel->set_style_box(box);
    }
    panel->set_opacity(running ? 1.0 : IDLE_OPACITY);
}

void ChessClockHUD::_on_clock_updated(int player, double seconds) {
    Label* label = _label_of(player);
    const QString text = format_blitz_time(seconds);
    if (label->text() != text) {
        label->set_text(text);
    }
    label->set_colour(Rules::alarm_colour(seconds, COLOR_PARCHMENT));
    const bool critical = seconds < Rules::CRITICAL_SECONDS;
    _critical[player == _local_player_id ? 0 : 1] = critical;
    const bool running = player == _active_player_id;
    _restyle(_panel_of(player), running, critical);

    const int bucket = Rules::tick_bucket(seconds);
    // This guard comes before the bucket is recorded, so a second passed over during a lock is not
    // marked as ticked and can still sound if the lock ends within it. The player test also keeps
    // the index below inside the two-element array.
    if (!running || _is_locked || bucket < 0 || (player != 0 && player != 1)) {
        return;
    }
    // Limits the tick to one per bucket however often the clock updates. This array is indexed by
    // player id, unlike _critical, which is indexed by panel.
    if (bucket == _last_tick_whole_sec[player]) {
        return;
    }
    _last_tick_whole_sec[player] = bucket;
    if (_tick_audio) {
        // Alternates the pitch: bucket 8 plays at 1.12, bucket 7 at 0.92.
        _tick_audio->set_pitch_scale(bucket % 2 == 0 ? TICK_HIGH : TICK_LOW);
        _tick_audio->play();
    }
}

void ChessClockHUD::_on_active_player_changed(int player) {
    _active_player_id = player;
    const int own = _local_player_id;
    // Relies on player ids being 0 and 1.
    const int other = 1 - own;
    _restyle(player_clock_panel, own == player, _critical[0]);
    _restyle(opponent_clock_panel, other == player, _critical[1]);
    if (own != player) {
        player_clock_panel->set_scale(1.0);
    }
    if (other != player) {
        opponent_clock_panel->set_scale(1.0);
    }
}

void ChessClockHUD::_on_animation_lock_changed(bool locked) {
    // Silences the tick only; times, colours and the pulse carry on during a lock.
    _is_locked = locked;
    _lock_badge->set_visible(locked);
}

void ChessClockHUD::_on_emergency_increment(int player, double seconds) {
    PanelContainer* panel = _panel_of(player);
    // A child of the HUD, not of the column, whose layout would otherwise place it. Each increment
    // gets its own label, so quick ones can overlap.
    auto* label = new Label(Rules::increment_text(seconds), 18, this);
    label->set_font_size(18, true);
    label->set_colour(COLOR_INCREMENT);
    label->set_outline(4, QColor(0x06, 0x20, 0x10));
    label->set_pointer_mode(PointerMode::Ignore);
    label->set_z_index(5);
    const QPointF at = panel->position() + QPointF(panel->size().width() + 6, 14);
    label->set_position(at);
    // The label rises 26 units in 0.95 s while the fade starts 0.25 s later, ending at about 1.2
    // s. The chained callback waits for both and then frees the label.
    Tween::create(label)
        ->property(label, "y", at.y() - 26, 0.95)
        .ease(Easing::QuadOut)
        .parallel()
        .property(label, "opacity", 0.0, 0.95)
        .delay(0.25)
        .chain()
        .callback(label, [label] { label->queue_free(); });
}

void ChessClockHUD::process(double dt) {
    _pulse_time += 6.5 * dt;
    const bool own_running = _active_player_id == _local_player_id;
    PanelContainer* running = own_running ? player_clock_panel : opponent_clock_panel;
    PanelContainer* idle = own_running ? opponent_clock_panel : player_clock_panel;
    const bool critical = _critical[own_running ? 0 : 1];
    // The phase advances 6.5 radians a second, one pulse in about 0.97 s, and the scale swings
    // between 0.955 and 1.045.
    const qreal scale = critical ? 1.0 + 0.045 * std::sin(_pulse_time) : 1.0;
    if (running->scale() != QPointF(scale, scale)) {
        running->set_scale(scale);
    }
    // Undoes a pulse that was cut off mid-swing when the turn passed to the other side.
    if (idle->scale() != QPointF(1, 1)) {
        idle->set_scale(1.0);
    }
}
