/*
 * Drives a CountHeroPower medallion on a simulated clock and checks what it shows, plays, locks
 * and calls back. Records reach it through sync_progress, which sets the sockets directly, while
 * activate_relic and the casts run over time and end in callbacks. The recording audio backend and
 * lock holder log sounds and locks with their times, so order and duration can be checked
 * afterwards. init() renews the clock, random seed, audio, tree and lock log for each test, and
 * time moves only when a test steps or advances the clock.
 */
#include "platform/audio/audio_server.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/random_source.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/time/frame_clock.h"
#include "support/recording_lock_holder.h"
#include "support/test_registry.h"
#include "ui/rigs/count/count_hero_power.h"
#include "ui/rigs/count/count_hero_power_template.h"
#include "ui/rigs/count/relic_state_view.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <memory>

namespace {

// Effects can end only on a step, so the timing checks allow up to one frame of lateness.
constexpr double FRAME = 1.0 / 60;
constexpr double EPS = 1e-6;
// Stands for "no position" where a call takes a start or target point; the callbacks must still
// run.
const QPointF NO_POINT(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());

// The first n indexes are summoned and the others take rest, so summoned(2, "IN_HAND") has 0 and 1
// summoned and 2 to 8 in hand.
QJsonObject summoned(int n, const QString& rest = QStringLiteral("UNDISCOVERED")) {
    QJsonArray relics;
    for (int i = 0; i < 9; ++i) {
        relics.append(QJsonObject{{"index", i}, {"state", i < n ? QStringLiteral("SUMMONED") : rest}});
    }
    return QJsonObject{{"rules_version", 2}, {"count", n}, {"relics", relics}};
}

// Simulated seconds, not wall time.
double now() {
    return FrameClock::instance().time();
}

} // namespace

class TestCountHeroPower : public QObject {
    Q_OBJECT

    std::unique_ptr<SceneTree> _tree;
    // Not owned: the audio server holds the backend, and init() points this at the new one before
    // each test.
    RecordingAudioBackend* _audio = nullptr;
    vd::test::RecordingLockHolder _lock;

    // Places the medallion at the centre of the 1280 by 720 tree at half scale, so one screen
    // pixel is two of its own units. With in_scene false it gets no parent, and the test must
    // delete it.
    CountHeroPower* medallion(bool in_scene = true) {
        auto* made = qobject_cast<CountHeroPower*>(CountHeroPowerTemplate::build());
        made->set_position(640, 360);
        made->set_scale(0.5);
        if (in_scene) {
            _tree->root()->add_child(made);
        }
        made->set_chess_clock(&_lock);
        return made;
    }
    // The plays of one sound player: (seconds since the first play of any player, pitch).
    QList<QPair<double, double>> plays(const QString& player) const {
        QList<QPair<double, double>> found;
        for (const auto& play : _audio->plays()) {
            if (play.player == player) {
                found.append({play.at_ms / 1000.0, play.pitch});
            }
        }
        return found;
    }
    // Stops at the first frame at or past the given time, so it may overshoot by almost a frame.
    // EPS keeps rounding in the summed steps from adding one frame too many.
    static void step_to(double at) {
        while (now() < at - EPS) {
            FrameClock::instance().step(FRAME);
        }
    }

private slots:
    void init() {
        FrameClock::instance().reset();
        // A fixed seed makes random choices repeat from run to run.
        RandomSource::global().seed(11);
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves the unique_ptr empty.
        _audio = backend.get();
        AudioServer::instance().set_backend(std::move(backend));
        _tree = std::make_unique<SceneTree>();
        _tree->set_size(QSizeF(1280, 720));
        _lock.depth = 0;
        _lock.events.clear();
    }
    // Frees the tree and the medallion in it while the lock holder it was given still exists.
    void cleanup() { _tree.reset(); }

    void entering_builds_nine_sockets_on_the_ring() {
        CountHeroPower* m = medallion();
        for (int i = 0; i < 9; ++i) {
            // Node names count from 01 with two digits while the indexes count from 0: socket 4 is
            // "Socket05".
            Element* socket = m->find(QString("RelicSocketsLayer/Socket%1").arg(i + 1, 2, 10, QChar('0')));
            QVERIFY(socket);
            QVERIFY(socket->find("SocketGlow") && socket->find("PactSealMini"));
            QVERIFY(qobject_cast<RelicStateView*>(socket->find("RelicSprite")));
            QCOMPARE(socket->position(), CountHeroPower::socket_position(i));
        }
        // Screen y grows downwards, so x = 0 and y = -117 put the first socket at the top of the
        // ring.
        QVERIFY(qAbs(CountHeroPower::socket_position(0).y() + 117) < 1e-9);
        QVERIFY(qAbs(CountHeroPower::socket_position(0).x()) < 1e-9);
        QVERIFY(CountHeroPower::socket_position(2).x() > 0); // clockwise on screen
        QVERIFY(!m->find("CountPivot/WhisperCardsPivot")->is_visible());
        QVERIFY(!m->find("HoverLabel")->is_visible());
        QCOMPARE(m->stage(), 0);
        // The radius is therefore 165 units, the limit that the hover test probes from both sides.
        QCOMPARE(m->medallion_diameter(), 330.0);
        // The number in the name counts from 1, so 05 gives index 4.
        QCOMPARE(m->devotee_relic_index("conde_peca_05_adaga_cerimonial"), 4);
    }

    void syncs_jump_to_the_stage_without_milestones() {
        CountHeroPower* m = medallion();
        QSignalSpy changed(m, &HeroPowerRig::progress_changed);
        // Pairs of count and expected stage. The stage rises at 3, 6 and 9, and 4 shows that a
        // count in between leaves it alone.
        const QList<QPair<int, int>> steps{{0, 0}, {3, 1}, {4, 1}, {6, 2}, {9, 3}};
        const double body[] = {0.0, 0.45, 0.8, 1.0};
        for (const auto& [count, stage] : steps) {
            m->sync_progress(summoned(count));
            QCOMPARE(m->shown_count(), count);
            QCOMPARE(m->stage(), stage);
            QCOMPARE(m->body_opacity(), body[stage]);
        }
        // Five syncs but four signals: the first one asks for 0, which is already shown.
        QCOMPARE(changed.count(), 4);
        m->sync_progress(summoned(2), false); // darkening needs no permission
        QCOMPARE(m->shown_count(), 2);
        QCOMPARE(m->stage(), 0);
        QCOMPARE(m->body_opacity(), 0.0);
        QCOMPARE(m->socket_look(2), 0);
        QCOMPARE(changed.last().at(0).toInt(), 2);
        // Gives a milestone started by mistake time to show up in the lock log or the sounds.
        FrameClock::instance().advance(2.0);
        QVERIFY(_lock.events.isEmpty());
        QVERIFY(plays("MilestoneSfx").isEmpty());
    }

    void a_sync_without_increase_leaves_new_relics_dark() {
        CountHeroPower* m = medallion();
        m->sync_progress(summoned(1));
        // Compared with the first sync, relic 1 is newly summoned and relics 2 to 8 are now in
        // hand.
        QJsonObject next = summoned(2, "IN_HAND");
        m->sync_progress(next, false);
        QCOMPARE(m->socket_look(1), 0); // left as it was
        QCOMPARE(m->socket_look(2), 1); // in hand shows at once
        QCOMPARE(m->shown_count(), 1);
        // Relic 1 is summoned in the record but its socket is still dark, so it is the first one
        // left to light; -1 means none is left.
        QCOMPARE(m->first_unlit_summoned(next), 1);
        m->sync_progress(next, true);
        QCOMPARE(m->socket_look(1), 2);
        QCOMPARE(m->shown_count(), 2);
        QCOMPARE(m->first_unlit_summoned(next), -1);
        FrameClock::instance().advance(1.0);
        QVERIFY(plays("RelicSfx").isEmpty() && _lock.events.isEmpty());
    }

    // Follows one flight from start to landing: 0.55 seconds in the air, then a milestone that
    // holds the lock for 0.75 seconds because the count reaches 3.
    void a_landing_at_three_plays_its_milestone_under_the_lock() {
        CountHeroPower* m = medallion();
        m->sync_progress(summoned(2));
        QSignalSpy changed(m, &HeroPowerRig::progress_changed);
        QList<double> landed;
        const double start = now();
        m->activate_relic(2, QPointF(100, 600), OnceCallback([&landed] { landed << now(); }));
        QVERIFY(m->socket_in_flight(2));
        QVERIFY(m->is_busy());
        m->sync_progress(summoned(3)); // the flying relic is left to its landing
        QCOMPARE(m->socket_look(2), 0);
        QCOMPARE(m->shown_count(), 2);
        // 0.53 seconds is 31.8 frames, so the clock stops after 32, at about 0.533, still short of
        // the landing at 0.55.
        step_to(start + 0.53);
        QVERIFY(landed.isEmpty());
        step_to(start + 0.55 + FRAME);
        QCOMPARE(landed.size(), 1);
        QVERIFY(landed[0] >= start + 0.55 - EPS);
        QCOMPARE(m->shown_count(), 3);
        QCOMPARE(changed.last().at(0).toInt(), 3);
        QCOMPARE(m->stage(), 1);
        // The lock is already held in the frame of the landing, which leaves no gap between the
        // two.
        QCOMPARE(_lock.depth, 1);
        step_to(start + 2.0);
        QCOMPARE(landed.size(), 1);
        // One push and one pop; the time between them is how long the lock was held.
        QCOMPARE(_lock.events.size(), 2);
        const double held = _lock.events[1].at - _lock.events[0].at;
        QVERIFY2(held >= 0.75 - EPS && held <= 0.75 + FRAME + EPS, qPrintable(QString::number(held)));
        QVERIFY(qAbs(_lock.events[0].at - landed[0]) < EPS);
        QCOMPARE(plays("RelicSfx").size(), 1);
        // The pitch climbs by 0.04 with the relic's index: index 2 gives 1.03.
        QCOMPARE(plays("RelicSfx")[0].second, 0.95 + 0.04 * 2);
        QCOMPARE(plays("MilestoneSfx").size(), 1);
        QCOMPARE(plays("MilestoneSfx")[0].second, 1.0);
        QVERIFY(!m->is_busy());
    }

    void a_bad_index_or_a_lit_socket_calls_back_at_once() {
        CountHeroPower* m = medallion();
        m->sync_progress(summoned(1));
        int calls = 0;
        // 9 and -1 lie outside 0 to 8, and 0 is already lit. None has a flight to wait for, yet a
        // caller relying on the callback must still get it exactly once.
        for (const int index : {9, -1, 0}) {
            m->activate_relic(index, NO_POINT, OnceCallback([&calls] { ++calls; }));
        }
        QCOMPARE(calls, 3);
        QVERIFY(!m->is_busy());
        FrameClock::instance().advance(1.0);
        QCOMPARE(calls, 3);
        QVERIFY(_audio->plays().empty());
    }

    void nine_landings_play_the_three_milestones_in_order() {
        CountHeroPower* m = medallion();
        // A record without relics or count leaves all sockets dark, so all nine flights can start.
        m->sync_progress(QJsonObject{{"rules_version", 2}});
        QList<int> landed;
        for (int i = 0; i < 9; ++i) {
            m->activate_relic(i, NO_POINT, OnceCallback([&landed, i] { landed << i; }));
        }
        // Nine flights one after another take 4.95 seconds and the three holds 2.55, together 7.5;
        // the last 0.5 is slack.
        FrameClock::instance().advance(9 * 0.55 + 0.75 + 0.75 + 1.05 + 0.5);
        QCOMPARE(landed, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(m->shown_count(), 9);
        QCOMPARE(m->stage(), 3);
        const auto milestones = plays("MilestoneSfx");
        QCOMPARE(milestones.size(), 3);
        QCOMPARE(milestones[0].second, 1.0);
        QCOMPARE(milestones[1].second, 1.0);
        // The final milestone sounds lower than the first two and holds the lock longer, 1.05
        // seconds instead of 0.75.
        QCOMPARE(milestones[2].second, 0.85);
        QCOMPARE(_lock.pushes(), 3);
        QCOMPARE(_lock.depth, 0);
        // Three pushes and pops make six events, so 4 and 5 are the last pair.
        const double last_hold = _lock.events[5].at - _lock.events[4].at;
        QVERIFY(last_hold >= 1.05 - EPS && last_hold <= 1.05 + FRAME + EPS);
        QVERIFY(!m->is_busy());
    }

    // All three casts are asked for before the clock moves. They must run in the order asked, each
    // starting when the one before it ends, and each with its own lock.
    void gated_actions_asked_in_one_frame_run_one_after_another() {
        CountHeroPower* m = medallion();
        QStringList calls;
        const double start = now();
        m->cast_guarda_real(QPointF(600, 200), OnceCallback([&calls] { calls << "guard"; }));
        QList<HitTarget> targets{{QPointF(500, 200), OnceCallback([&calls] { calls << "hit 1"; }), false},
                                 {NO_POINT, OnceCallback([&calls] { calls << "hit 2"; }), false}};
        m->cast_banquete_de_sangue(targets);
        m->cast_sussurro_das_sombras(OnceCallback([&calls] { calls << "whisper"; }));
        QVERIFY(m->is_busy());
        FrameClock::instance().advance(3.5);
        QCOMPARE(calls, (QStringList{"guard", "hit 1", "hit 2", "whisper"}));
        const auto casts = plays("CastSfx");
        QCOMPARE(casts.size(), 3);
        const double first = casts[0].first;
        // Start times relative to the first cast: the guard lasts 1.1 seconds, and the whisper
        // also waits for a banquet of two hits.
        const double expected[] = {0.0, 1.1, 1.1 + CountHeroPower::banquet_seconds(2)};
        const double pitches[] = {0.7, 0.8, 0.9};
        for (int i = 0; i < 3; ++i) {
            const double at = casts[i].first - first;
            QVERIFY2(at >= expected[i] - 0.002 && at <= expected[i] + FRAME + 0.002,
                     qPrintable(QString::number(at)));
            QCOMPARE(casts[i].second, pitches[i]);
        }
        QCOMPARE(plays("BlastSfx").size(), 3); // the guard's impact and two banquet hits
        // Starts at 1 because entry 0 is the guard's impact; only the banquet hits are held to
        // this pitch range.
        for (int i = 1; i < 3; ++i) {
            QVERIFY(plays("BlastSfx")[i].second >= 0.9 && plays("BlastSfx")[i].second <= 1.15);
        }
        QCOMPARE(_lock.pushes(), 3);
        QCOMPARE(_lock.depth, 0);
        QVERIFY(!m->is_busy());
        QVERIFY(qAbs(start - now()) > 3.0);
    }

    // Unlike the gated casts, flights don't make a whisper wait, and a pact doesn't wait for the
    // whisper.
    void a_whisper_during_flights_and_a_pact_start_at_once() {
        CountHeroPower* m = medallion();
        m->activate_relic(0, NO_POINT, OnceCallback());
        m->activate_relic(1, NO_POINT, OnceCallback());
        const double start = now();
        double whispered = -1;
        double preserved = -1;
        m->cast_sussurro_das_sombras(OnceCallback([&whispered] { whispered = now(); }));
        // Checked before the clock moves, which proves that the whisper started inside the call.
        QCOMPARE(plays("CastSfx").size(), 1);
        QCOMPARE(_lock.depth, 1); // the whisper's; the flights hold none
        QVERIFY(m->find("CountPivot/WhisperCardsPivot")->is_visible());
        m->trigger_pacto_de_eternidade(NO_POINT, QPointF(900, 650),
                                       OnceCallback([&preserved] { preserved = now(); }), 5);
        step_to(start + 1.2);
        // Both were started at the same moment and both take 0.95 seconds, so neither delayed the
        // other.
        QVERIFY(whispered >= start + 0.95 - EPS && whispered <= start + 0.95 + FRAME + EPS);
        QVERIFY(preserved >= start + 0.95 - EPS && preserved <= start + 0.95 + FRAME + EPS);
        QVERIFY(m->socket_pact(5));
        QVERIFY(!m->find("CountPivot/WhisperCardsPivot")->is_visible());
        // The pact takes no lock, and two landings stay below the first milestone at 3, so the
        // whisper's push is the only one.
        QCOMPARE(_lock.pushes(), 1);
        QCOMPARE(_lock.depth, 0);
        QCOMPARE(m->shown_count(), 2);
    }

    void off_screen_every_callback_runs_at_once_without_sound_or_lock() {
        CountHeroPower* m = medallion(false);
        QStringList calls;
        m->activate_relic(0, NO_POINT, OnceCallback([&calls] { calls << "landed"; }));
        m->cast_sussurro_das_sombras(OnceCallback([&calls] { calls << "whisper"; }));
        m->cast_banquete_de_sangue(
            QList<HitTarget>{{QPointF(1, 1), OnceCallback([&calls] { calls << "hit 1"; }), false},
                             {QPointF(2, 2), OnceCallback([&calls] { calls << "hit 2"; }), false}});
        m->cast_guarda_real(NO_POINT, OnceCallback([&calls] { calls << "guard"; }));
        m->trigger_pacto_de_eternidade(NO_POINT, NO_POINT, OnceCallback([&calls] { calls << "pact"; }), 1);
        // Each callback has already run when its call returns, so the list follows the order of
        // the calls.
        QCOMPARE(calls, (QStringList{"landed", "whisper", "hit 1", "hit 2", "guard", "pact"}));
        QVERIFY(!m->is_busy());
        // Time passes to show that nothing was left scheduled that would call back a second time.
        FrameClock::instance().advance(2.0);
        QCOMPARE(calls.size(), 6);
        QVERIFY(_lock.events.isEmpty());
        QVERIFY(_audio->plays().empty());
        delete m;
    }

    // The guard is running with the whisper queued behind it, and relic 0 is flying with 1 and 2
    // queued. Leaving must not lose a callback, since a caller may be waiting for each.
    void leaving_the_screen_calls_back_the_waiting_work() {
        CountHeroPower* m = medallion();
        QStringList calls;
        m->cast_guarda_real(NO_POINT, OnceCallback([&calls] { calls << "guard"; }));
        m->cast_sussurro_das_sombras(OnceCallback([&calls] { calls << "whisper"; }));
        for (int i = 0; i < 3; ++i) {
            m->activate_relic(i, NO_POINT,
                              OnceCallback([&calls, i] { calls << QString("landed %1").arg(i); }));
        }
        FrameClock::instance().advance(0.1);
        _tree->root()->remove_child(m);
        // Flights that had not started call back during the removal; the flight and the guard
        // already under way finish later on the clock.
        QCOMPARE(calls, (QStringList{"landed 1", "landed 2"}));
        FrameClock::instance().advance(2.0);
        QCOMPARE(calls, (QStringList{"landed 1", "landed 2", "whisper", "landed 0", "guard"}));
        // Only the guard, begun on screen, took the lock, and it must still give it back.
        QCOMPARE(_lock.pushes(), 1);
        QCOMPARE(_lock.depth, 0);
        QVERIFY(!m->is_busy());
        // Out of the tree, the medallion is no longer freed by cleanup().
        delete m;
    }

    void without_a_holder_the_actions_run_unlocked() {
        CountHeroPower* m = medallion();
        // A plain QObject has no lock to offer, so it must be treated like no holder at all.
        QObject not_a_holder;
        m->set_chess_clock(&not_a_holder);
        bool done = false;
        m->cast_guarda_real(NO_POINT, OnceCallback([&done] { done = true; }));
        m->set_chess_clock(nullptr);
        // Even an empty list of targets plays its cast sound, the second of the two counted below.
        m->cast_banquete_de_sangue(QList<HitTarget>{});
        FrameClock::instance().advance(2.0);
        QVERIFY(done);
        QVERIFY(_lock.events.isEmpty());
        QCOMPARE(plays("CastSfx").size(), 2);
    }

    void used_dims_the_count_and_ready_warms_the_portal() {
        CountHeroPower* m = medallion();
        m->sync_progress(summoned(9));
        // The first flag warms the portal and the second dims the count, as the two halves of this
        // test show.
        m->set_power_state(true, false);
        FrameClock::instance().advance(0.1);
        const auto* portal = m->find("PortalLayer/PortalSprite");
        QVERIFY(portal->modulate().x() >= 1.12f - 1e-4f);
        m->set_power_state(false, true);
        // By 0.34 seconds the fade to the used look must be complete, with a weight of exactly 1.
        FrameClock::instance().advance(0.34);
        QCOMPARE(m->used_weight(), 1.0);
        const QVector4D body = m->find("CountPivot/CountBodyGroup")->modulate();
        QVERIFY(qAbs(body.x() - 0.7f) < 1e-4f && qAbs(body.z() - 0.75f) < 1e-4f);
        QVERIFY(qAbs(portal->modulate().x() - 1.0f) < 0.05f);
    }

    void hovering_shows_the_quest_lines() {
        CountHeroPower* m = medallion();
        // There is no count field here, so the 4/9 in the label has to come from the summoned
        // relics.
        m->sync_progress(QJsonObject{{"rules_version", 2},
                                     {"relics", summoned(4)["relics"]},
                                     {"next_reward", "<b>Coroa</b>"},
                                     {"conde_state", "READY"}});
        _tree->input().pointer_move(QPointF(640 + 80, 360), Qt::NoButton); // 160 units from the centre
        FrameClock::instance().advance(0.05);
        auto* label = m->find_as<TextElement>("HoverLabel");
        QVERIFY(label->is_visible());
        QCOMPARE(label->text(), QString("Ascensão das Sombras · 4/9 Devotos\nPróximo: <b>Coroa</b>\n"
                                        "O Conde: pronto para ser jogado (custa 2 a menos)"));
        // Without this check the tags in the reward would be taken as formatting instead of shown
        // as text.
        QVERIFY(!label->is_markup());
        _tree->input().pointer_move(QPointF(640 + 85, 360), Qt::NoButton); // 170 units
        FrameClock::instance().advance(0.05);
        QVERIFY(!label->is_visible());
        // The pointer is now at the very centre, so only the flag can keep the label hidden.
        m->show_hover_label = false;
        _tree->input().pointer_move(QPointF(640, 360), Qt::NoButton);
        FrameClock::instance().advance(0.05);
        QVERIFY(!label->is_visible());
        // With no relics listed the count field is used. The reward line goes and the Conde reads
        // as locked, because this record names neither next_reward nor conde_state.
        m->sync_progress(QJsonObject{{"count", 7}});
        QCOMPARE(m->hover_text(), QString("Ascensão das Sombras · 7/9 Devotos\nO Conde: trancado até 9/9"));
    }

    void sockets_show_looks_glows_and_seals() {
        CountHeroPower* m = medallion();
        // Relic 1 gets its seal from the state and relic 3 from pact_used, while relic 2 is
        // summoned and shows none despite pact_used. Relic 3 is listed twice to settle which entry
        // counts.
        m->sync_progress(QJsonObject{
            {"relics",
             QJsonArray{QJsonObject{{"index", 0}, {"state", "IN_HAND"}},
                        QJsonObject{{"index", 1}, {"state", "PACT"}},
                        QJsonObject{{"index", 2}, {"state", "SUMMONED"}, {"pact_used", true}},
                        QJsonObject{{"index", 3}, {"state", "SUMMONED"}},
                        QJsonObject{{"index", 3}, {"state", "UNDISCOVERED"}, {"pact_used", true}}}}});
        FrameClock::instance().advance(0.05);
        const auto socket = [m](int i) {
            return m->find(QString("RelicSocketsLayer/Socket%1").arg(i + 1, 2, 10, QChar('0')));
        };
        QCOMPARE(qobject_cast<RelicStateView*>(socket(0)->find("RelicSprite"))->state(), 1);
        QVERIFY(socket(0)->find("SocketGlow")->is_visible());
        QVERIFY(socket(0)->find("SocketGlow")->modulate().x() > 0.7f); // crimson
        QVERIFY(socket(1)->find("PactSealMini")->is_visible());
        QVERIFY(!socket(2)->find("PactSealMini")->is_visible());
        QVERIFY(socket(2)->find("SocketGlow")->modulate().y() > 0.6f); // gold
        QCOMPARE(m->socket_look(3), 0);                                // the later entry wins
        QVERIFY(socket(3)->find("PactSealMini")->is_visible());
        QVERIFY(!socket(4)->find("SocketGlow")->is_visible());
        m->sync_progress(QJsonObject{}); // names no relic
        // Relics that a record leaves out keep their look, in hand as well as summoned.
        QCOMPARE(m->socket_look(0), 1);
        QCOMPARE(m->socket_look(2), 2);
    }
};

VD_TEST(TestCountHeroPower)
#include "test_count_hero_power.moc"
