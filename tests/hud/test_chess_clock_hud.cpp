/*
 * Checks what the clock display shows and plays as controller readings arrive: time texts, colours
 * by threshold, dimming of the idle side, the floating increment and the final ticks. Ticks go to
 * a recording audio backend, so their number, pitch and volume can be read back. Tests that need
 * time put the controller in a tree and let FrameClock drive it; the colour test calls the
 * display's handlers directly.
 */
#include "models/blitz_clock_rules.h"
#include "platform/audio/audio_server.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/chess_clock_hud.h"

#include <QTest>

class TestChessClockHUD : public QObject {
    Q_OBJECT

    RecordingAudioBackend* _audio = nullptr;

    QList<double> tick_pitches() const {
        QList<double> pitches;
        for (const auto& play : _audio->plays()) {
            if (play.file == u"clock_tick") {
                pitches << play.pitch;
            }
        }
        return pitches;
    }

private slots:
    void init() {
        FrameClock::instance().reset();
        // A driver name other than "headless" is forced so that the tick gets built, whatever
        // display the test run has.
        PlatformIdentity::instance().set_display_driver_name(QStringLiteral("xcb"));
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves backend empty. AudioServer
        // then owns the object, and _audio only reads its record.
        _audio = backend.get();
        AudioServer::instance().set_backend(std::move(backend));
    }
    void cleanup() { PlatformIdentity::instance().reset(); }

    void last_ten_seconds_tick_high_and_low() {
        SceneTree tree;
        auto* clock = new ChessClockController(tree.root());
        auto* hud = new ChessClockHUD();
        tree.root()->add_child(hud); // entering builds the tick
        FrameClock::instance().step(0.01);
        // Bound before the clocks start, so the display hears the controller from the first
        // reading on.
        hud->bind_controller(clock, 0);
        clock->start_match_clocks("m", 0, 11.0, 5.0);
        FrameClock::instance().advance(1.0, 0.05);
        QCOMPARE(hud->player_time_lbl->text(), QStringLiteral("10.0"));
        QCOMPARE(tick_pitches().size(), 1);
        clock->push_animation_lock();
        FrameClock::instance().advance(2.0, 0.05);
        QCOMPARE(tick_pitches().size(), 1); // standing still while locked
        clock->pop_animation_lock();
        FrameClock::instance().advance(11.0, 0.05);
        const QList<double> pitches = tick_pitches();
        // Two ticks a second over the last ten seconds make 20, counting the one heard at 10.0
        // before the lock.
        QCOMPARE(pitches.size(), 20); // the idle side at 5 s never ticks, nor does 0
        for (int i = 0; i < pitches.size(); ++i) {
            // The pitches strictly alternate, starting high; the two locked seconds do not upset
            // the sequence.
            QCOMPARE(pitches[i], i % 2 == 0 ? ChessClockHUD::TICK_HIGH : ChessClockHUD::TICK_LOW);
        }
        QCOMPARE(_audio->plays().front().volume_db, ChessClockHUD::TICK_DB);
        QCOMPARE(hud->player_time_lbl->text(), QStringLiteral("00.0"));
        QCOMPARE(hud->opponent_time_lbl->text(), QStringLiteral("05.0"));
    }

    void colours_follow_the_thresholds_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("critical");
        QTest::newRow("600") << 600.0 << ChessClockHUD::COLOR_PARCHMENT << false;
        QTest::newRow("59") << 59.0 << ChessClockHUD::COLOR_AMBER << false;
        QTest::newRow("15") << 15.0 << BlitzClockRules::WARNING_COLOUR << false;
        // Exactly 10 still has the warning colour; the critical state starts only below it, as the
        // 9.99 row shows.
        QTest::newRow("10") << 10.0 << BlitzClockRules::WARNING_COLOUR << false;
        QTest::newRow("9.99") << 9.99 << ChessClockHUD::COLOR_CRITICAL << true;
    }
    void colours_follow_the_thresholds() {
        QFETCH(double, seconds);
        QFETCH(QColor, colour);
        QFETCH(bool, critical);
        ChessClockHUD hud;
        hud._on_active_player_changed(0);
        hud._on_clock_updated(0, seconds);
        QCOMPARE(hud.player_time_lbl->colour(), colour);
        QCOMPARE(hud.is_critical(0), critical);
        QCOMPARE(float(hud.player_clock_panel->opacity()), 1.0f);
        hud._on_clock_updated(1, seconds);
        // Side 1 is not the active player, so its panel is dimmed. Casting both values to float
        // keeps single precision rounding of 0.58 from failing the comparison.
        QCOMPARE(float(hud.opponent_clock_panel->opacity()), 0.58f);
    }

    void increment_floats_and_goes() {
        SceneTree tree;
        auto* hud = new ChessClockHUD(tree.root());
        hud->_on_emergency_increment(0, 4.0);
        // Counts the display's direct children that are labels reading "+4s"; the cast gives null
        // for other elements, which the check on label skips.
        const auto floats = [hud] {
            int n = 0;
            for (Element* child : hud->children()) {
                auto* label = qobject_cast<Label*>(child);
                n += label && label->text() == u"+4s" ? 1 : 0;
            }
            return n;
        };
        QCOMPARE(floats(), 1);
        // After 1.3 s the label must be gone from the children, not merely faded out, or each
        // increment would leave one behind.
        FrameClock::instance().advance(1.3, 0.05);
        QCOMPARE(floats(), 0);
    }

    void headless_run_builds_no_tick() {
        // Overrides the name set in init, and must come before the display enters the tree, since
        // that is when the tick is built.
        PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
        SceneTree tree;
        auto* clock = new ChessClockController(tree.root());
        auto* hud = new ChessClockHUD();
        tree.root()->add_child(hud); // entering builds the tick
        FrameClock::instance().step(0.01);
        QVERIFY(!hud->_tick_audio);
        hud->bind_controller(clock);
        clock->start_match_clocks("m", 0, 3.0, 600);
        FrameClock::instance().advance(4.0, 0.05);
        QVERIFY(tick_pitches().isEmpty());
        // The fallen flag proves that the clock really ran from 3 s down to 0, so the silence
        // comes from the missing tick and not from a clock that stood still.
        QVERIFY(clock->is_flagged);
    }
};

VD_TEST(TestChessClockHUD)
#include "test_chess_clock_hud.moc"
