/*
 * Runs the Count medallion: nine relic sockets around a portal, a figure that grows more solid
 * with each stage, and the power's set pieces. The host's record sets the sockets through
 * sync_progress, while relic flights queue up and light theirs on landing; the number of lit
 * sockets gives the stage. Set pieces are coroutines that pass one at a time through a gate and
 * hold the chess clock's lock meanwhile. They mostly set goals and impulses such as _arm_goal,
 * _flash and _shake, which process turns into poses every frame.
 */
#include "ui/rigs/count/count_hero_power.h"

#include "models/conde_progress.h"
#include "platform/audio/audio_player.h"
#include "platform/random_source.h"
#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/input_router.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/board/hero_power/animation_lock_holder.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/rigs/count/relic_state_view.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QLineF>
#include <cmath>
#include <limits>

namespace {

// These three tables are indexed by stage, 0 to 3. At stage 0 the body is invisible while the
// hands already show at 0.62, sunk by 20 units; at stage 3 everything is opaque and in place.
constexpr std::array<double, 4> BODY_OPACITY{0.0, 0.45, 0.8, 1.0};
constexpr std::array<double, 4> HANDS_OPACITY{0.62, 0.8, 0.95, 1.0};
constexpr std::array<double, 4> HANDS_SINK{20.0, 9.0, 3.0, 0.0};
// Radians per second for each aura, before its boost. The signs make neighbouring stages turn
// opposite ways.
constexpr std::array<double, 3> AURA_SPIN{0.18, -0.24, 0.3};

const QVector4D CRIMSON(0xC5 / 255.0f, 0x1D / 255.0f, 0x34 / 255.0f, 1.0f);
const QVector4D GOLD(0xC6 / 255.0f, 0xA1 / 255.0f, 0x5B / 255.0f, 1.0f);

// Violet #392052 with each channel moved 40% of the way to full.
QVector4D light_violet() {
    // For the red channel, 0x39 is 57: 57 + 198 * 0.4 = 136.2, which gives about 0.53.
    const auto lighten = [](int c) { return float((c + (255 - c) * 0.4) / 255.0); };
    return QVector4D(lighten(0x39), lighten(0x20), lighten(0x52), 1.0f);
}

QVector4D with_alpha(QVector4D colour, float alpha) {
    colour.setW(alpha);
    return colour;
}

// A wait that ends at a moment of the frame clock, so that the steps of a sequence keep its
// length at any frame rate.
SecondsWait wait_until(double at) {
    // A moment that has already passed gives a wait of zero, so a late step shortens the next wait
    // and does not push back the end.
    return wait_seconds(std::max(0.0, at - FrameClock::instance().time()));
}

double now() {
    return FrameClock::instance().time();
}

} // namespace

CountHeroPower::CountHeroPower(Element* parent) : HeroPowerRig(parent) {
    set_process(true);
}

// Index 0 sits at the top and each step is 40 degrees, so nine sockets close the circle. Index 1
// is at -50 degrees, about (0.64, -0.77) times the radius: clockwise, since y grows downwards.
QPointF CountHeroPower::socket_position(int index) {
    const double angle = (-90.0 + 40.0 * index) * M_PI / 180.0;
    return QPointF(SOCKET_RADIUS * std::cos(angle), SOCKET_RADIUS * std::sin(angle));
}

// ---- entering and leaving the screen

void CountHeroPower::on_enter_screen() {
    // The random start of _t keeps several medallions from breathing in step. This runs on each
    // entry, so the figure starts again from stage 0 until sync_progress or a finished queue sets
    // the stage.
    _rng.seed(quint32(RandomSource::global().randi_range(0, std::numeric_limits<int>::max())));
    _t = _rng.generateDouble() * 10.0;
    _find_parts();
    _build_sockets();
    if (_whisper_pivot) {
        _whisper_pivot->hide();
    }
    if (_hover_label) {
        _hover_label->hide();
    }
    _hovered = false;
    _make_sounds();
    _change_stage(0, false);
}

void CountHeroPower::on_leave_screen() {
    // Flights that have not started will not fly: their callers hear of the landing now.
    std::deque<Flight> waiting;
    // Swapped out first, so a callback that touches the queue cannot disturb the loop. A flight
    // that _run_queue has already taken is not in here; _fly handles its landing.
    waiting.swap(_queue);
    for (Flight& flight : waiting) {
        _sockets[flight.index].flights = std::max(0, _sockets[flight.index].flights - 1);
        flight.on_landed();
    }
    emit gate_opened(); // waiting whispers, banquets and guards now call back without playing
}

void CountHeroPower::_find_parts() {
    // The order matters: _auras[i] is the one shown at stage i + 1, so Aura02Sprite goes with
    // stage 1.
    static const std::array<const char*, 3> aura_names{"Aura02Sprite", "Aura03Sprite", "Aura04Sprite"};
    for (int i = 0; i < 3; ++i) {
        _auras[i] = find_as<SpriteElement>(QStringLiteral("ProgressionAurasLayer/") + aura_names[i]);
    }
    // Code that uses these parts tests them for null first, so the rig still runs when one of them
    // is missing from the tree.
    _portal_layer = find(QStringLiteral("PortalLayer"));
    _portal = find_as<SpriteElement>(QStringLiteral("PortalLayer/PortalSprite"));
    _particles = find_as<ParticleEmitter>(QStringLiteral("PortalLayer/PortalParticles"));
    _sockets_layer = find(QStringLiteral("RelicSocketsLayer"));
    _count_pivot = find(QStringLiteral("CountPivot"));
    _body = find(QStringLiteral("CountPivot/CountBodyGroup"));
    _cape = find(QStringLiteral("CountPivot/CountBodyGroup/CapeSprite"));
    _torso = find(QStringLiteral("CountPivot/CountBodyGroup/TorsoSprite"));
    _head = find(QStringLiteral("CountPivot/CountBodyGroup/HeadPivot"));
    _hands = find(QStringLiteral("CountPivot/HandsGroup"));
    _left_arm = find(QStringLiteral("CountPivot/HandsGroup/LeftArmPivot"));
    _right_arm = find(QStringLiteral("CountPivot/HandsGroup/RightArmPivot"));
    _whisper_pivot = find(QStringLiteral("CountPivot/WhisperCardsPivot"));
    _hover_label = find_as<TextElement>(QStringLiteral("HoverLabel"));
}

void CountHeroPower::_build_sockets() {
    // Sockets are built once and survive leaving and entering again. Without a layer the flag
    // stays unset, so a later entry can try again.
    if (_sockets_built || !_sockets_layer) {
        return;
    }
    _sockets_built = true;
    const QImage pulse = PictureDrawing::load(QString::fromLatin1(CountEffects::PULSE));
    const QImage seal = PictureDrawing::load(QString::fromLatin1(CondeRelicTable::PACT_SEAL_PATH));
    for (int i = 0; i < CondeRelicTable::RELIC_COUNT; ++i) {
        Socket& socket = _sockets[i];
        auto* root = new Element();
        _sockets_layer->add_child(root, QStringLiteral("Socket%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        root->set_position(socket_position(i));
        socket.root = root;

        auto* glow = new SpriteElement();
        root->add_child(glow, QStringLiteral("SocketGlow"));
        glow->set_picture(pulse, true);
        glow->set_centered(true);
        glow->set_scale(0.3);
        glow->set_additive(true);
        glow->set_cached(true); // drawn at its on-screen size, not scaled down every frame
        // Transparent until _update_sockets picks a colour for the socket's look.
        glow->set_modulate(with_alpha(CRIMSON, 0.0f));
        socket.glow = glow;

        auto* relic = new RelicStateView();
        root->add_child(relic, QStringLiteral("RelicSprite"));
        relic->set_relic(i, RELIC_SIZE, true);
        relic->set_time_offset(0.27 * i);
        // The look may already be set, since sync_progress records it even when there is no view
        // yet.
        relic->set_state(socket.look);
        socket.relic = relic;

        auto* mini = new SpriteElement();
        root->add_child(mini, QStringLiteral("PactSealMini"));
        mini->set_picture(seal, true);
        mini->set_centered(true);
        mini->set_scale(0.11);
        mini->set_position(13, 13);
        mini->hide();
        socket.seal = mini;
    }
}

void CountHeroPower::_make_sounds() {
    // The four players are made together, so the first one stands for all of them.
    if (_cast_sound) {
        return;
    }
    // The voices let a sound overlap itself: banquet blasts follow each other every 0.16 s, so the
    // blast player gets four.
    const auto make = [this](const char* name, const char* file, double db, int voices) {
        auto* player = new AudioPlayer(this);
        player->setObjectName(QString::fromLatin1(name));
        player->load(QString::fromLatin1(BattleSfx::SFX_DIR) + QString::fromLatin1(file));
        player->set_volume_db(db);
        player->set_max_polyphony(voices);
        return player;
    };
    _cast_sound = make("CastSfx", "spell.wav", -10.0, 1);
    _relic_sound = make("RelicSfx", "pickup.wav", -13.0, 3);
    _milestone_sound = make("MilestoneSfx", "legendary.wav", -11.0, 1);
    _blast_sound = make("BlastSfx", "hit_2.wav", -10.0, 4);
}

void CountHeroPower::_play(AudioPlayer* player, double pitch) {
    if (!player || !is_in_scene()) {
        return;
    }
    player->set_pitch_scale(pitch);
    player->play();
}

// ---- state from the host

void CountHeroPower::set_power_state(bool usable, bool used) {
    // Only noted here; process moves _used_weight towards the new value, so the figure dims
    // gradually.
    _usable = usable;
    _used = used;
}

int CountHeroPower::socket_look(int index) const {
    return index >= 0 && index < CondeRelicTable::RELIC_COUNT ? _sockets[index].look : 0;
}

bool CountHeroPower::socket_pact(int index) const {
    return index >= 0 && index < CondeRelicTable::RELIC_COUNT && _sockets[index].pact;
}

bool CountHeroPower::socket_in_flight(int index) const {
    return index >= 0 && index < CondeRelicTable::RELIC_COUNT && _sockets[index].flights > 0;
}

// Counts what the sockets show, not what the record says: a relic still in flight is left out
// until it lands.
int CountHeroPower::_count_lit() const {
    int lit = 0;
    for (const Socket& socket : _sockets) {
        lit += socket.look == CondeRelic::SUMMONED_LOOK ? 1 : 0;
    }
    return lit;
}

void CountHeroPower::sync_progress(const QJsonObject& progress, bool allow_increase) {
    _record = progress;
    for (const CondeRelic& relic : CondeProgress(progress).relics()) {
        Socket& socket = _sockets[relic.index];
        // A flight on its way owns its socket and will light it on landing; lighting it now would
        // spoil the arrival.
        if (socket.flights > 0) {
            continue;
        }
        const int look = relic.look();
        // Without allow_increase a newly summoned relic stays unlit, so that a flight can light
        // it. If the record has four summoned relics and three sockets are lit, the shown count
        // remains 3. Other changes of look go through.
        if (look == CondeRelic::SUMMONED_LOOK && socket.look != look && !allow_increase) {
            continue;
        }
        socket.look = look;
        socket.pact = relic.pact_used || relic.state == QLatin1String("PACT");
        if (socket.relic) {
            socket.relic->set_state(look);
        }
    }
    const int lit = _count_lit();
    if (lit != _shown_count) {
        _shown_count = lit;
        emit progress_changed(_shown_count);
    }
    // While flights run the stage is left alone, so this snap does not cut off a milestone's
    // animated change; _run_queue sets the stage when it ends.
    if (!_queue_running) {
        _change_stage(stage_for_count(_shown_count), false);
    }
}

// Finds the next relic that deserves a flight, in the record's order, or -1 if there is none.
// Sockets with a pending flight are passed over, so after activate_relic has queued one, the next
// call gives a different relic.
int CountHeroPower::first_unlit_summoned(const QJsonObject& progress) const {
    for (const CondeRelic& relic : CondeProgress(progress).relics()) {
        const Socket& socket = _sockets[relic.index];
        if (relic.state == QLatin1String("SUMMONED") && socket.look != CondeRelic::SUMMONED_LOOK &&
            socket.flights == 0) {
            return relic.index;
        }
    }
    return -1;
}

void CountHeroPower::_change_stage(int stage, bool animated) {
    stage = std::clamp(stage, 0, 3);
    const int before = _stage;
    _stage = stage;
    // An animated change only moves _stage, and process eases the opacities towards it. A rise
    // also spins up the new stage's aura, whose index is one less than the stage; a fall gives no
    // boost.
    if (animated) {
        if (stage > before && stage >= 1) {
            _aura_boost[stage - 1] = 4.0;
        }
        return;
    }
    // Without animation the eased values jump straight to their goals, so the next frame has
    // nothing left to ease.
    _body_opacity = BODY_OPACITY[stage];
    _hands_opacity = HANDS_OPACITY[stage];
    _hands_sink = HANDS_SINK[stage];
    for (int i = 0; i < 3; ++i) {
        _aura_opacity[i] = stage == i + 1 ? 1.0 : 0.0;
    }
}

QString CountHeroPower::hover_text() const {
    const CondeProgress progress(_record);
    QStringList lines;
    // The lines are joined by line breaks, which _update_hover counts to work out the label's
    // height.
    lines << QStringLiteral("Ascensão das Sombras · %1/9 Devotos").arg(progress.count(_shown_count));
    if (!progress.next_reward().isEmpty()) {
        lines << QStringLiteral("Próximo: ") + progress.next_reward();
    }
    lines << progress.hover_state_line();
    return lines.join(QLatin1Char('\n'));
}

// ---- places on the screen

QPointF CountHeroPower::portal_centre() const {
    // Falls back from the sprite to its layer and then to the medallion itself, so there is a
    // point to use even without a portal. Effects given a non-finite position use this one.
    if (_portal) {
        return _portal->global_position();
    }
    return _portal_layer ? _portal_layer->global_position() : global_position();
}

QPointF CountHeroPower::_socket_centre(int index) const {
    const Socket& socket = _sockets[index];
    // Before the sockets are built, the same place is worked out from the formula.
    if (socket.root) {
        return socket.root->global_position();
    }
    return to_global(socket_position(index));
}

QPointF CountHeroPower::_count_anchor() const {
    // (0, 8) is the pivot's resting place in _update_count.
    return _count_pivot ? _count_pivot->global_position() : to_global(QPointF(0, 8));
}

// ---- the clock's lock and the gated actions

CountHeroPower::ClockLock CountHeroPower::_push_lock() {
    // Without a clock that can be locked, the result is an empty lock, which _pop_lock accepts and
    // ignores. The generation is noted so that the later pop refers to the lock taken here, even
    // after several awaits.
    auto* holder = dynamic_cast<AnimationLockHolder*>(_chess_clock.data());
    if (!holder) {
        return {};
    }
    holder->push_animation_lock();
    return {_chess_clock, holder->animation_lock_generation()};
}

void CountHeroPower::_pop_lock(const ClockLock& lock) {
    if (auto* holder = dynamic_cast<AnimationLockHolder*>(lock.holder.data())) {
        holder->pop_animation_lock_of(lock.generation);
    }
}

// Lets callers through one at a time in order of arrival. A true result must be paired with
// _leave_gate, or everyone behind waits for good. On false the caller has nothing to release, but
// still owes its callback.
Task<bool> CountHeroPower::_enter_gate() {
    if (!is_in_scene()) {
        co_return false;
    }
    const quint64 ticket = _next_ticket++;
    _gate.push_back(ticket);
    // The signal wakes every waiter, so each one checks again: with tickets 5 and 6 waiting, 6
    // goes back to sleep until 5 has been in and out.
    while (_busy || _gate.front() != ticket) {
        co_await wait_signal(this, &CountHeroPower::gate_opened);
        if (!is_in_scene()) {
            // A ticket left behind at the front would block all later ones, so it is removed and
            // the others are woken to look again.
            std::erase(_gate, ticket);
            emit gate_opened();
            co_return false;
        }
    }
    _gate.pop_front();
    _busy = true;
    co_return true;
}

void CountHeroPower::_leave_gate(const ClockLock& lock) {
    _arm_goal = 0.0;
    // Cleared before the signal goes out, because the woken waiters test it straight away.
    _busy = false;
    _pop_lock(lock);
    emit gate_opened();
}

// ---- the relic flights

void CountHeroPower::activate_relic(int index, QPointF start, OnceCallback on_landed) {
    // The range is tested before the array is read. A bad index, a lit socket or a rig off the
    // scene needs no flight, and the caller hears of the landing at once.
    if (index < 0 || index >= CondeRelicTable::RELIC_COUNT ||
        _sockets[index].look == CondeRelic::SUMMONED_LOOK || !is_in_scene()) {
        on_landed();
        return;
    }
    // Counted from the moment of queueing, not of take-off, so sync_progress and
    // first_unlit_summoned leave the socket alone while it waits.
    _sockets[index].flights += 1;
    _queue.push_back({index, start, std::move(on_landed)});
    // One runner is enough: flights added while it is active are picked up by its loop.
    if (!_queue_running) {
        _run_queue();
    }
}

Task<> CountHeroPower::_run_queue() {
    _queue_running = true;
    while (!_queue.empty() && is_in_scene()) {
        Flight flight = std::move(_queue.front());
        _queue.pop_front();
        // _fly also waits for a milestone it sets off, so the next relic does not start during the
        // ceremony.
        co_await _fly(std::move(flight));
    }
    _queue_running = false;
    // Catches up with the stage that sync_progress left alone while the queue ran. An empty record
    // means there is no progress to follow.
    if (!_record.isEmpty()) {
        _change_stage(stage_for_count(_shown_count), true);
    }
}

Task<> CountHeroPower::_fly(Flight flight) {
    const int i = flight.index;
    const double start = now();
    const QPointF to = _socket_centre(i);
    const QPointF from = FigureMotion::is_finite(flight.start) ? flight.start : portal_centre();
    const QString path = CondeRelicTable::relic_texture_path(i);
    const QImage picture = PictureDrawing::load(path);
    // Fits the longer side to RELIC_SIZE, so a picture of 200 by 100 is scaled by RELIC_SIZE /
    // 200. The flight starts at 1.9 times that and shrinks to it.
    const double relic_scale =
        picture.isNull() ? 1.0 : RELIC_SIZE / std::max(picture.width(), picture.height());

    SpriteElement* relic = _effects.spawn(path, from, 121, 1.9 * relic_scale, false);
    SpriteElement* trail = _effects.spawn(QString::fromLatin1(CountEffects::PULSE), from, 120, 0.35, true,
                                          with_alpha(CRIMSON, 0.85f));
    _play(_relic_sound, 0.95 + 0.04 * i);
    // spawn multiplies by the screen scale itself, but the tween sets the sprite's scale directly,
    // so its goal must include it.
    const double landed_scale = relic_scale * _effects.screen_scale();
    Tween::create(relic)
        ->property(relic, "position", to, FLIGHT_SECONDS)
        .ease(Easing::CubicInOut)
        .parallel()
        .property(relic, "scale", QPointF(landed_scale, landed_scale), FLIGHT_SECONDS)
        .ease(Easing::CubicInOut)
        .parallel()
        .property(relic, "rotation", 2 * M_PI, FLIGHT_SECONDS)
        .ease(Easing::CubicInOut);
    Tween::create(trail)->property(trail, "position", to, FLIGHT_SECONDS).ease(Easing::CubicInOut);
    co_await wait_until(start + FLIGHT_SECONDS);

    relic->queue_free();
    trail->queue_free();
    Socket& socket = _sockets[i];
    socket.flights = std::max(0, socket.flights - 1);
    socket.look = CondeRelic::SUMMONED_LOOK;
    // The socket swells to one and a half times its size, and _update_sockets eases it back while
    // the glow is brighter.
    socket.pop = 1.5;
    if (socket.relic) {
        socket.relic->set_state(socket.look);
    }
    _effects.burst(QString::fromLatin1(CountEffects::PULSE), _socket_centre(i), 0.5, 0.45, GOLD);
    // By now the socket is lit, but the count has not yet been updated and no milestone has begun.
    flight.on_landed();

    const int before = _shown_count;
    _shown_count = _count_lit();
    emit progress_changed(_shown_count);
    for (const int milestone : {3, 6, 9}) {
        // Only a landing that crosses the threshold counts: going from 2 to 3 plays the first
        // ceremony, while a landing that leaves the count at 3 does not repeat it.
        if (before < milestone && milestone <= _shown_count) {
            co_await _milestone(milestone);
        }
    }
}

Task<> CountHeroPower::_milestone(int milestone) {
    const ClockLock lock = _push_lock();
    const double start = now();
    _play(_milestone_sound, milestone >= 9 ? 0.85 : 1.0);
    // An impulse that process wears down at 2.4 per second, gone after about 0.42 s. The arms, in
    // contrast, stay up until _arm_goal is set back.
    _flash = 1.0;
    _arm_goal = 1.0;
    _change_stage(stage_for_count(milestone), true);
    if (milestone == 3) {
        _effects.burst(QString::fromLatin1(CountEffects::PULSE), portal_centre(), 1.1, 0.7, CRIMSON);
    } else if (milestone == 6) {
        _shake = 1.0;
        // The burst wants a screen point, so the 20 units above the Count are converted with the
        // screen scale.
        const QPointF at = _count_anchor() - QPointF(0, 20 * _effects.screen_scale());
        _effects.burst(QString::fromLatin1(CountEffects::CHAINS), at, 1.2, 0.9, FigureMotion::WHITE, 0.2,
                       -0.3 + 0.6 * _rng.generateDouble());
    } else {
        _shake = 0.5;
        _effects.burst(QString::fromLatin1(CountEffects::GOLDEN_EXPLOSION), portal_centre(), 1.5, 1.0,
                       FigureMotion::WHITE);
        _effects.burst(QString::fromLatin1(CountEffects::PULSE), global_position(), 2.2, 0.9,
                       with_alpha(GOLD, 0.9f), 0.4);
    }
    co_await wait_until(start + milestone_seconds(milestone));
    _arm_goal = 0.0;
    _pop_lock(lock);
}

// ---- the whisper, the pact, the banquet and the guard

Task<> CountHeroPower::cast_sussurro_das_sombras(OnceCallback on_discovery_open) {
    // Awaited into a local first: GCC 12 miscompiles a co_await inside the condition of a branch
    // that itself co_returns.
    const bool entered = co_await _enter_gate();
    // Off the scene nothing is played, but the callback still runs so that the caller can carry
    // on.
    if (!entered) {
        on_discovery_open();
        co_return;
    }
    const ClockLock lock = _push_lock();
    const double start = now();
    _play(_cast_sound, 0.9);
    _arm_goal = 1.0;
    _flash = 1.0;
    // Guarded, because the cards could be destroyed during one of the waits; that is why they are
    // tested again after each.
    QPointer<Element> cards = _whisper_pivot;
    if (cards) {
        // The last whisper left the cards enlarged, transparent and hidden, so every property is
        // set back before they rise again.
        cards->set_position(0, -10);
        cards->set_scale(0.1);
        cards->set_opacity(0.0);
        cards->set_rotation(0.0);
        cards->show();
        Tween::create(cards, "whisper")
            ->property(cards, "position", QPointF(0, -118), 0.45)
            .ease(Easing::BackOut)
            .parallel()
            .property(cards, "scale", QPointF(0.62, 0.62), 0.45)
            .ease(Easing::BackOut)
            .parallel()
            .property(cards, "opacity", 1.0, 0.25);
    }
    co_await wait_until(start + 0.45);
    _effects.burst(QString::fromLatin1(CountEffects::PULSE),
                   cards ? cards->global_position() : portal_centre(), 0.8, 0.5, light_violet());
    // The cards rise until 0.45 s, hang there until 0.73 s and then fade for 0.22 s, to 0.95 s.
    co_await wait_until(start + 0.73);
    if (cards) {
        Tween::create(cards, "whisper")
            ->property(cards, "scale", QPointF(0.85, 0.85), 0.22)
            .parallel()
            .property(cards, "opacity", 0.0, 0.22);
    }
    co_await wait_until(start + WHISPER_SECONDS);
    if (cards) {
        // A tween that is still running would go on changing the hidden cards, so it is stopped
        // first.
        if (Tween* running = Tween::find(cards, "whisper")) {
            running->kill();
        }
        cards->hide();
    }
    // Called while the gate and the clock's lock are still held, so the discovery opens before
    // another gated action can start.
    on_discovery_open();
    _leave_gate(lock);
}

void CountHeroPower::apply_pacto_de_eternidade(QPointF at) {
    if (!is_in_scene()) {
        return;
    }
    // The seal starts tiny and transparent. It takes neither the gate nor the clock's lock, so it
    // can appear during any other action.
    SpriteElement* seal = _effects.spawn(QString::fromLatin1(CondeRelicTable::PACT_SEAL_PATH),
                                         FigureMotion::is_finite(at) ? at : portal_centre(), 123, 0.05, false,
                                         QVector4D(1, 1, 1, 0));
    const double grown = 0.42 * _effects.screen_scale();
    // Growth, fade-in and turning start together; the fade-out follows the longest of them, the
    // 0.9 s turn, so the seal is gone after about 1.3 s.
    Tween::create(seal)
        ->property(seal, "scale", QPointF(grown, grown), 0.35)
        .ease(Easing::BackOut)
        .parallel()
        .property(seal, "opacity", 1.0, 0.2)
        .parallel()
        .property(seal, "rotation", 0.6, 0.9)
        .property(seal, "opacity", 0.0, 0.4)
        .callback(seal, [seal] { seal->queue_free(); });
}

Task<> CountHeroPower::trigger_pacto_de_eternidade(QPointF from, QPointF to, OnceCallback on_preserved,
                                                   int relic_index) {
    if (!is_in_scene()) {
        on_preserved();
        co_return;
    }
    const double start = now();
    const QPointF origin = FigureMotion::is_finite(from) ? from : portal_centre();
    const QPointF target = FigureMotion::is_finite(to) ? to : portal_centre();
    // The first seal stamps the origin and is still fading when a second one leaves it at 0.4 s,
    // reaching the target at 0.95 s.
    apply_pacto_de_eternidade(origin);
    co_await wait_until(start + 0.4);
    SpriteElement* seal =
        _effects.spawn(QString::fromLatin1(CondeRelicTable::PACT_SEAL_PATH), origin, 122, 0.2, false);
    const double shrunk = 0.08 * _effects.screen_scale();
    Tween::create(seal)
        ->property(seal, "position", target, 0.55)
        .ease(Easing::SineInOut)
        .parallel()
        .property(seal, "scale", QPointF(shrunk, shrunk), 0.55)
        .ease(Easing::SineInOut)
        .callback(seal, [seal] { seal->queue_free(); });
    co_await wait_until(start + PACT_SECONDS);
    // An index outside the sockets just skips the mark. The small seal itself is shown by
    // _update_sockets, and only while the socket is not lit as summoned.
    if (relic_index >= 0 && relic_index < CondeRelicTable::RELIC_COUNT) {
        _sockets[relic_index].pact = true;
    }
    on_preserved();
}

void CountHeroPower::cast_banquete_de_sangue(QList<QPointF> targets) {
    // Bare points become hits with empty callbacks; the list's type then selects the coroutine
    // below.
    QList<HitTarget> hits;
    for (const QPointF& target : targets) {
        hits.append(HitTarget{target, OnceCallback(), false});
    }
    cast_banquete_de_sangue(std::move(hits));
}

Task<> CountHeroPower::cast_banquete_de_sangue(QList<HitTarget> targets) {
    // Awaited into a local first: GCC 12 miscompiles a co_await inside the condition of a branch
    // that itself co_returns.
    const bool entered = co_await _enter_gate();
    if (!entered) {
        // Every target is reported at once, in list order, so no hit is lost when the banquet
        // cannot play.
        for (HitTarget& target : targets) {
            target.on_hit();
        }
        co_return;
    }
    const ClockLock lock = _push_lock();
    // A running deadline: each step adds to it and not to the current time, so late frames do not
    // pile up. Three targets take 0.25 + 3 * 0.16 + 0.2 = 0.93 s, and an empty list 0.45 s.
    double at = now();
    _play(_cast_sound, 0.8);
    _arm_goal = 1.0;
    _flash = 1.0;
    at += 0.25;
    co_await wait_until(at);
    for (HitTarget& target : targets) {
        const QPointF pos = FigureMotion::is_finite(target.pos) ? target.pos : portal_centre();
        _effects.beam(portal_centre(), pos);
        at += 0.09;
        co_await wait_until(at);
        _effects.burst(QString::fromLatin1(CountEffects::BANQUET_BLAST), pos, 0.55, 0.4, FigureMotion::WHITE);
        _play(_blast_sound, 0.9 + 0.25 * _rng.generateDouble());
        _flash = 0.7;
        // The hit is reported together with the blast, 0.09 s after its beam appeared.
        target.on_hit();
        at += 0.07;
        co_await wait_until(at);
    }
    at += 0.2;
    co_await wait_until(at);
    _leave_gate(lock);
}

Task<> CountHeroPower::cast_guarda_real(QPointF spawn, OnceCallback on_colossus_summoned) {
    // Awaited into a local first: GCC 12 miscompiles a co_await inside the condition of a branch
    // that itself co_returns.
    const bool entered = co_await _enter_gate();
    if (!entered) {
        on_colossus_summoned();
        co_return;
    }
    const ClockLock lock = _push_lock();
    const double start = now();
    _play(_cast_sound, 0.7);
    _arm_goal = 1.0;
    _flash = 1.0;
    _effects.burst(QString::fromLatin1(CountEffects::PULSE), portal_centre(), 1.2, 0.6, CRIMSON);
    co_await wait_until(start + 0.35);
    const QPointF at = FigureMotion::is_finite(spawn) ? spawn : portal_centre();
    // The impact appears at 0.35 s and has finished growing at 0.65 s, which is when the colossus
    // is reported.
    SpriteElement* impact =
        _effects.spawn(QString::fromLatin1(CountEffects::GUARD_IMPACT), at, 121, 0.1, false);
    const double grown = 0.95 * _effects.screen_scale();
    Tween::create(impact)->property(impact, "scale", QPointF(grown, grown), 0.3).ease(Easing::BackOut);
    co_await wait_until(start + 0.65);
    _play(_blast_sound, 0.7);
    on_colossus_summoned();
    // The fade runs on its own tween, which frees the sprite, while the gate stays closed until
    // GUARD_SECONDS.
    Tween::create(impact)->property(impact, "opacity", 0.0, 0.45).callback(impact, [impact] {
        impact->queue_free();
    });
    co_await wait_until(start + GUARD_SECONDS);
    _leave_gate(lock);
}

// ---- every frame

void CountHeroPower::process(double dt) {
    const bool shown = is_visible_in_tree();
    // Settled before the early return, so the particles also stop when the medallion is hidden.
    // Everything after it stands still while hidden and goes on from there.
    if (_particles && _particles->is_emitting() != shown) {
        _particles->set_emitting(shown);
    }
    if (!shown) {
        return;
    }
    dt = std::min(dt, FrameClock::FIGURE_MAX_DT);
    _t += dt;
    _used_weight = FigureMotion::step_toward(_used_weight, _used ? 1.0 : 0.0, 3.0 * dt);
    _flash = std::max(0.0, _flash - 2.4 * dt);
    _shake = std::max(0.0, _shake - 1.8 * dt);
    // The exponential form makes the easing independent of the frame rate: 0.1 s covers about half
    // of the remaining way, in one frame or in several.
    _arm_raise += (_arm_goal - _arm_raise) * (1.0 - std::exp(-7.0 * dt));
    _body_opacity = FigureMotion::step_toward(_body_opacity, BODY_OPACITY[_stage], 0.9 * dt);
    _hands_opacity = FigureMotion::step_toward(_hands_opacity, HANDS_OPACITY[_stage], 0.9 * dt);
    _hands_sink = FigureMotion::step_toward(_hands_sink, HANDS_SINK[_stage], 18.0 * dt);
    _update_count(dt);
    _update_portal_and_auras(dt);
    _update_sockets(dt);
    _update_hover();
}

// Needs no dt: the poses are worked out afresh from _t and the eased values, so no error builds
// up.
void CountHeroPower::_update_count(double) {
    const double t = _t;
    const double breath = std::sin(1.6 * t);
    if (_count_pivot) {
        QPointF at(0, 8);
        if (_shake > 0.0) {
            // Different frequencies in x and y give a rattle rather than a circle, at most 4 units
            // each way when _shake is 1.
            at += QPointF(std::sin(61 * t), std::cos(47 * t)) * 4.0 * _shake;
        }
        _count_pivot->set_position(at);
    }
    if (_torso) {
        // 0.36 is the torso's resting scale; it has to be repeated because the breathing replaces
        // the scale.
        _torso->set_scale(QPointF(0.36, 0.36 * (1 + 0.022 * breath)));
    }
    if (_head) {
        _head->set_position(0, -12 - 1.2 * breath);
        _head->set_rotation(0.04 * std::sin(0.7 * t));
    }
    if (_cape) {
        _cape->set_rotation(0.03 * std::sin(1.1 * t));
        _cape->set_skew(0.05 * std::sin(1.3 * t + 0.4));
    }
    // One angle serves both arms with opposite signs; raising them widens the spread by up to 0.22
    // and lifts the shoulders by 10 units.
    const double spread = ARM_REST_SPREAD + 0.22 * _arm_raise;
    if (_left_arm) {
        _left_arm->set_rotation(-spread + 0.07 * std::sin(1.4 * t));
        _left_arm->set_position(-44, -18 - 10 * _arm_raise);
    }
    if (_right_arm) {
        _right_arm->set_rotation(spread - 0.07 * std::sin(1.4 * t + 0.6));
        _right_arm->set_position(44, -18 - 10 * _arm_raise);
    }
    if (_hands) {
        _hands->set_position(0, _hands_sink);
    }
    const double w = _used_weight;
    // A used power darkens red and green to 0.7 but blue only to 0.75, which leaves a cool tint.
    // The stage's opacity goes in as the fourth value of the same call.
    const float r = float(1 - 0.3 * w);
    const float b = float(1 - 0.25 * w);
    if (_body) {
        _body->set_modulate(r, r, b, _body_opacity);
    }
    if (_hands) {
        _hands->set_modulate(r, r, b, _hands_opacity);
    }
}

void CountHeroPower::_update_portal_and_auras(double dt) {
    const double t = _t;
    if (_portal) {
        // Added up frame by frame, since the flash changes the speed; an angle taken from _t times
        // the speed would jump. The remainder keeps it within half a turn either way.
        _portal->set_rotation(std::remainder(_portal->rotation() + dt * (0.25 + 0.9 * _flash), 2 * M_PI));
        _portal->set_scale(0.82 * (1 + 0.03 * std::sin(2.1 * t) + 0.12 * _flash));
        // Only red is raised, a faint warm sign that the power can be used now.
        const double glow = _usable && !_used ? 0.12 : 0.0;
        _portal->set_modulate(float(1 + 0.5 * _flash + glow), float(1 + 0.2 * _flash),
                              float(1 + 0.3 * _flash), 1.0f);
    }
    for (int i = 0; i < 3; ++i) {
        // The old stage's aura fades out while the new one fades in, so the two overlap for a
        // moment.
        _aura_opacity[i] = FigureMotion::step_toward(_aura_opacity[i], _stage == i + 1 ? 1.0 : 0.0, 1.2 * dt);
        _aura_boost[i] = FigureMotion::step_toward(_aura_boost[i], 1.0, 1.5 * dt);
        SpriteElement* aura = _auras[i];
        if (!aura) {
            continue;
        }
        aura->set_visible(_aura_opacity[i] > 0.01);
        if (aura->is_visible()) {
            aura->set_rotation(
                std::remainder(aura->rotation() + AURA_SPIN[i] * dt * _aura_boost[i], 2 * M_PI));
            aura->set_opacity(_aura_opacity[i] * (0.85 + 0.15 * std::sin(1.7 * t + (i + 1))));
        }
    }
}

void CountHeroPower::_update_sockets(double dt) {
    for (int i = 0; i < CondeRelicTable::RELIC_COUNT; ++i) {
        Socket& socket = _sockets[i];
        socket.pop = FigureMotion::step_toward(socket.pop, 1.0, 2.5 * dt);
        if (socket.relic) {
            socket.relic->set_scale(socket.pop);
            socket.relic->set_time(_t);
        }
        if (socket.glow) {
            if (socket.look == CondeRelic::IN_HAND_LOOK) {
                socket.glow->show();
                // The index shifts the phase, so relics in hand pulse one after another, with the
                // alpha between 0.10 and 0.60.
                socket.glow->set_modulate(with_alpha(CRIMSON, float(0.35 + 0.25 * std::sin(3.4 * _t + i))));
            } else if (socket.look == CondeRelic::SUMMONED_LOOK) {
                socket.glow->show();
                // Rests at 0.18 and starts at 0.43 when a relic lands with a pop of 1.5.
                socket.glow->set_modulate(
                    with_alpha(GOLD, float(0.18 + 0.5 * std::max(0.0, socket.pop - 1.0))));
            } else {
                socket.glow->hide();
            }
        }
        if (socket.seal) {
            socket.seal->set_visible(socket.pact && socket.look != CondeRelic::SUMMONED_LOOK);
        }
    }
}

void CountHeroPower::_update_hover() {
    bool hovered = false;
    if (show_hover_label && tree()) {
        // In local coordinates the hover circle shrinks and grows with the medallion.
        const QPointF local = to_local(tree()->input().pointer_position());
        hovered = std::isfinite(local.x()) && QLineF(QPointF(0, 0), local).length() <= HOVER_RADIUS;
    }
    _hovered = hovered;
    if (!_hover_label) {
        return;
    }
    _hover_label->set_visible(hovered);
    if (!hovered) {
        return;
    }
    const QString text = hover_text();
    _hover_label->set_text(text);
    // The medallion is drawn at a fraction of its size: the text keeps its own size on screen.
    const double k = 1 / std::max(std::abs(global_scale().x()), 0.01);
    // At a global scale of 0.25 the factor is 4. The lower limit of 0.01 keeps it finite, at most
    // 100.
    _hover_label->set_scale(k);
    // 22 units for each line, so three lines give 66.
    const double height = 22.0 * (text.count(QLatin1Char('\n')) + 1);
    const double width = _hover_label->size().width() > 0 ? _hover_label->size().width() : 460.0;
    _hover_label->set_size(width, height);
    // Sizes are multiplied by k because the label is scaled by it. That centres the text and
    // leaves its lower edge 6 screen units above the hover circle.
    _hover_label->set_position(-width * k / 2, -HOVER_RADIUS - (6 + height) * k);
}
