/*
 * Feeds match snapshots to the card showcase overlay and checks which cards it accepts, what its
 * labels say, how long it holds a card and when a run ends. Time moves only when a test advances
 * the shared FrameClock, so durations are counted in frames, not waited for. The overlay's
 * playback signal drives a recording lock holder, which shows whether a run takes one lock and
 * gives it back. Tree, overlay and spy are rebuilt for each test; the catalogue and the lock
 * recorder outlive them.
 */
#include "core/card_database.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/scene_tree.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/recording_lock_holder.h"
#include "support/screenshots.h"
#include "support/test_registry.h"
#include "ui/effects/card_showcase_overlay.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

constexpr double FRAME = 1.0 / 60.0;
const QString LEGENDARY = QStringLiteral("conde_o_conde");
const QString PATRON = QStringLiteral("orixa_exu");
const QString ORDINARY = QStringLiteral("capitao_imediato_caolho");

// The value field carries the index of the player who showed the card. The message has the form
// "badge||detail"; without the separator the text is all detail and the header keeps its default
// badge.
QJsonObject showcase(const QString& card, const QString& message = {}, int player = 0,
                     const QString& target = {}) {
    return {{"type", "CARD_SHOWCASE"},
            {"source_uid", card},
            {"target_uid", target},
            {"value", player},
            {"message", message}};
}

// The viewer is player 0, so that side is labelled "Ana (Você)". Player 1 has an empty name on
// purpose: the owner label must then fall back to "Oponente". The match id matters too, since a
// changed id clears the queue.
QJsonObject snapshot(const QJsonArray& events, const QString& match = QStringLiteral("m1")) {
    return {{"match_id", match},
            {"viewer_player_index", 0},
            {"players", QJsonArray{QJsonObject{{"name", "Ana"}}, QJsonObject{{"name", ""}}}},
            {"recent_events", events}};
}

// The events are identical, yet the tests expect each one to count: 30 of them make enqueue return
// 30, so equal cards within a snapshot are not merged.
QJsonArray many(int count) {
    QJsonArray events;
    for (int i = 0; i < count; ++i) {
        events.append(showcase(ORDINARY));
    }
    return events;
}

} // namespace

class TestCardShowcaseOverlay : public QObject {
    Q_OBJECT
    std::unique_ptr<CardDatabase> _catalogue;
    std::unique_ptr<SceneTree> _tree;
    CardShowcaseOverlay* _overlay = nullptr;
    std::unique_ptr<QSignalSpy> _started;
    vd::test::RecordingLockHolder _lock;

    void step(double seconds) { FrameClock::instance().advance(seconds, FRAME); }
    // Runs frames until the overlay plays its next item; the seconds that took.
    double until_next_start() {
        const qsizetype before = _started->size();
        double waited = 0;
        // Three ways out: a new start, the end of playback, or 10 simulated seconds so that a
        // stuck overlay cannot hang the test. Called during the final card, it therefore returns
        // the time until the run ends.
        while (_started->size() == before && _overlay->is_playing() && waited < 10) {
            step(FRAME);
            waited += FRAME;
        }
        return waited;
    }

private slots:
    void initTestCase() {
        _catalogue = std::make_unique<CardDatabase>();
        // The service registry gets a raw pointer while the unique_ptr keeps ownership, so
        // cleanupTestCase has to remove the entry before the catalogue is destroyed with the test
        // object.
        Services::add(QStringLiteral("CardDatabase"), _catalogue.get());
    }
    void cleanupTestCase() { Services::remove(QStringLiteral("CardDatabase")); }

    void init() {
        _tree = std::make_unique<SceneTree>();
        _tree->set_size(QSizeF(640, 400));
        _overlay = new CardShowcaseOverlay(_tree->root());
        // Compared with the part of the message before "||": "SEGREDO REVELADO||Teste" is skipped
        // because its badge is in this list.
        _overlay->skip_badges = {QStringLiteral("SEGREDO REVELADO")};
        _overlay->set_position(16, 16);
        _started = std::make_unique<QSignalSpy>(_overlay, &CardShowcaseSatellite::showcase_started);
        // The recorder is a member shared by the tests, so its depth and events are emptied before
        // the new overlay is connected; otherwise pushes() would include earlier tests.
        _lock.depth = 0;
        _lock.events.clear();
        connect(_overlay, &CardShowcaseSatellite::playback_state_changed, this,
                [this](bool playing) { playing ? _lock.push_animation_lock() : _lock.pop_animation_lock(); });
        step(FRAME);
    }
    void cleanup() {
        // The spy goes first because it is attached to the overlay that lives in the tree.
        _started.reset();
        _tree.reset();
    }

    void three_together_count_and_hold_by_the_backlog() {
        QCOMPARE(_overlay->enqueue(snapshot({showcase(ORDINARY), showcase(LEGENDARY), showcase(PATRON)})), 3);
        QVERIFY(_overlay->is_visible());
        QCOMPARE(_overlay->counter_label()->text(), QStringLiteral("1/3"));
        QVERIFY(_overlay->counter_label()->is_visible());
        QVERIFY(_overlay->skip_button()->is_visible());
        QCOMPARE(_lock.depth, 1);
        // The hold shrinks with the backlog: an ordinary card with two more waiting is held 1.12
        // s, while the same card alone gets 1.42 s.
        QCOMPARE(_overlay->current_hold(), 1.12);
        const double first = until_next_start();
        // 1.12 s of hold plus about 0.20 s to change cards. The 0.05 s tolerance equals three
        // frames of 1/60 s.
        QVERIFY2(std::abs(first - 1.32) < 0.05, qPrintable(QString::number(first)));
        QCOMPARE(_overlay->current_hold(), 1.42);
        QCOMPARE(_overlay->counter_label()->text(), QStringLiteral("2/3"));
        // 1.42 s of hold plus the same 0.20 s change gives about 1.62 s.
        QCOMPARE(until_next_start() > 1.6, true);
        QCOMPARE(_overlay->current_hold(), 1.42);
        const double last = until_next_start();
        // Nothing follows the third card, so this measures the end of the run: 1.42 s of hold plus
        // a longer exit of about 0.35 s.
        QVERIFY2(std::abs(last - 1.77) < 0.05, qPrintable(QString::number(last)));
        QVERIFY(!_overlay->is_playing());
        QVERIFY(!_overlay->is_visible());
        QCOMPARE(_lock.depth, 0);
        // The lock spans the whole run; one push covers three cards, with no release between them.
        QCOMPARE(_lock.pushes(), 1);
    }

    void one_alone_has_no_counter_and_shows_its_owner() {
        QCOMPARE(_overlay->enqueue(snapshot({showcase(ORDINARY)})), 1);
        QVERIFY(!_overlay->counter_label()->is_visible());
        QVERIFY(!_overlay->skip_button()->is_visible());
        QCOMPARE(_overlay->current_hold(), 1.42);
        QCOMPARE(_overlay->header_label()->text(), QStringLiteral("✦ CARTA ATIVADA"));
        QCOMPARE(_overlay->owner_label()->text(), QStringLiteral("Ana (Você)"));
        QCOMPARE(_started->size(), 1);
        QCOMPARE(_started->at(0).at(0).toString(), ORDINARY);
        QCOMPARE(_started->at(0).at(2).toBool(), true);
    }

    // A skipped card must leave no trace: it is not counted by enqueue, starts no playback and
    // never takes the lock, so a hidden secret does not show up as a pause either.
    void a_skipped_badge_adds_nothing_and_holds_nothing() {
        QCOMPARE(_overlay->enqueue(snapshot({showcase(ORDINARY, QStringLiteral("SEGREDO REVELADO||Teste"))})),
                 0);
        QVERIFY(!_overlay->is_playing());
        QCOMPARE(_overlay->get_pending_count(), 0);
        QCOMPARE(_lock.pushes(), 0);
    }

    void the_detail_line_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("above");  // expected start of the effect text
        QTest::addColumn<QString>("absent"); // text the effect must not hold
        // Spaces around "||" are trimmed from the badge, and the detail is cut at "·": "Alvo:
        // Rival" stays as the target line and "Paralisa um lacaio" is dropped.
        QTest::newRow("badge and target")
            << QStringLiteral("MALDIÇÃO || Alvo: Rival · Paralisa um lacaio") << QStringLiteral("MALDIÇÃO")
            << QStringLiteral("[b][color=#7CE8FF]Alvo: Rival[/color][/b]\n") << QStringLiteral("Paralisa");
        QTest::newRow("default badge") << QStringLiteral("Vem do além") << QStringLiteral("✦ CARTA ATIVADA")
                                       << QStringLiteral("[color=#FFE082]Vem do além[/color]\n") << QString();
        // Brackets in a message are escaped as [lb] and [rb], so "[b]y[/b]" is shown literally
        // instead of being read as markup.
        QTest::newRow("brackets stay text")
            << QStringLiteral("x||[b]y[/b]") << QStringLiteral("x")
            << QStringLiteral("[color=#FFE082][lb]b[rb]y[lb]/b[rb][/color]\n") << QString();
        // The detail only repeats the card's own description, so no detail line is expected. An
        // empty "above" turns off the prefix check, and the missing detail is recognised by the
        // absence of its colour #FFE082.
        QTest::newRow("repeated description")
            << QStringLiteral("Aparição:||Aparição: revele a relíquia Anel de Rubi. Drenar.")
            << QStringLiteral("Aparição:") << QString() << QStringLiteral("#FFE082");
    }
    void the_detail_line() {
        QFETCH(QString, message);
        QFETCH(QString, badge);
        QFETCH(QString, above);
        QFETCH(QString, absent);
        // The "absent" column doubles as a switch: only the repeated description row needs the
        // card whose description matches its message.
        const QString card = absent == u"#FFE082" ? QStringLiteral("conde_peca_01_anel_rubi") : ORDINARY;
        QCOMPARE(_overlay->enqueue(snapshot({showcase(card, message)})), 1);
        QCOMPARE(_overlay->header_label()->text(), badge);
        const QString effect = _overlay->effect_label()->text();
        if (!above.isEmpty()) {
            QVERIFY2(effect.startsWith(above), qPrintable(effect));
        }
        if (!absent.isEmpty()) {
            QVERIFY2(!effect.contains(absent), qPrintable(effect));
        }
    }

    // All 30 count as accepted, but the oldest six are dropped. Playback thus opens on the
    // seventh, "7/30", and the pending count of 24 includes the card on screen. Such a long
    // backlog cuts the hold to 0.78 s.
    void thirty_keep_the_newest_twenty_four() {
        QCOMPARE(_overlay->enqueue(snapshot(many(30))), 30);
        QCOMPARE(_overlay->counter_label()->text(), QStringLiteral("7/30"));
        QCOMPARE(_overlay->get_pending_count(), 24);
        QCOMPARE(_overlay->current_hold(), 0.78);
    }

    void skip_all_reports_idle_and_empties() {
        _overlay->enqueue(snapshot(many(5)));
        QCOMPARE(_lock.depth, 1);
        _overlay->skip_all();
        QVERIFY(!_overlay->is_visible());
        QCOMPARE(_overlay->get_pending_count(), 0);
        QCOMPARE(_lock.depth, 0);
        // Three more seconds of frames show that no start was left scheduled; the one recorded
        // start is the card that was playing before the skip.
        step(3.0);
        QCOMPARE(_started->size(), 1);
    }

    // The old run is ended before the new card is queued. The lock is released and taken again,
    // hence two pushes but a depth of 1.
    void a_new_match_clears_before_queuing() {
        _overlay->enqueue(snapshot(many(5)));
        QCOMPARE(_overlay->enqueue(snapshot({showcase(PATRON, {}, 1)}, QStringLiteral("m2"))), 1);
        QCOMPARE(_overlay->get_pending_count(), 1);
        QCOMPARE(_started->last().at(0).toString(), PATRON);
        QCOMPARE(_overlay->owner_label()->text(), QStringLiteral("Oponente"));
        QCOMPARE(_lock.depth, 1);
        QCOMPARE(_lock.pushes(), 2);
    }

    void unknown_and_empty_cards_are_dropped() {
        QCOMPARE(_overlay->enqueue(snapshot({showcase(QStringLiteral("no_such_card")), showcase({})})), 0);
        QCOMPARE(_overlay->enqueue({}), 0);
        QCOMPARE(_lock.pushes(), 0);
    }

    void a_card_arriving_during_the_last_hold_waits_for_the_exit() {
        _overlay->enqueue(snapshot({showcase(ORDINARY)}));
        step(0.5);
        _overlay->enqueue(snapshot({showcase(LEGENDARY)}));
        QVERIFY(_overlay->skip_button()->is_visible());
        const double waited = until_next_start();
        // The second card does not shorten the hold already running: the first still takes its
        // full 1.77 s as a lone card, of which 0.5 s have passed, leaving about 1.27 s. The lock
        // is kept across the join.
        QVERIFY2(std::abs(waited - (1.77 - 0.5)) < 0.05, qPrintable(QString::number(waited)));
        QCOMPARE(_lock.pushes(), 1);
    }

    void off_screen_it_stays_idle() {
        auto* loose = new CardShowcaseOverlay();
        QSignalSpy states(loose, &CardShowcaseSatellite::playback_state_changed);
        // The return value counts accepted cards, not played ones: without a tree it is still 1,
        // although nothing stays queued and no state change is signalled.
        QCOMPARE(loose->enqueue(snapshot({showcase(ORDINARY)})), 1);
        QVERIFY(!loose->is_playing());
        QCOMPARE(loose->get_pending_count(), 0);
        QCOMPARE(states.size(), 0);
        delete loose;
    }

    void leaving_the_screen_while_playing_ends_the_run() {
        _overlay->enqueue(snapshot(many(3)));
        QCOMPARE(_lock.depth, 1);
        // Removal itself must end the run and release the lock, with no further frame needed;
        // otherwise the lock would outlive the overlay on screen.
        _tree->root()->remove_child(_overlay);
        QCOMPARE(_lock.depth, 0);
        QCOMPARE(_overlay->get_pending_count(), 0);
        // After remove_child the tree no longer owns the overlay, so the test deletes it.
        delete _overlay;
    }

    // The legendary card and the patron get the gold border whichever side plays them; for an
    // ordinary card the border depends on the player, blue for the viewer and red for the
    // opponent.
    void screenshots_of_the_panel_themes_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("player");
        QTest::addColumn<QColor>("border");
        QTest::newRow("gold") << LEGENDARY << 0 << QColor(0xFF, 0xD7, 0x68);
        QTest::newRow("patron_enemy") << PATRON << 1 << QColor(0xFF, 0xD7, 0x68);
        QTest::newRow("ordinary_ally") << ORDINARY << 0 << QColor(0x5C, 0xE6, 0xFF);
        QTest::newRow("ordinary_enemy") << ORDINARY << 1 << QColor(0xFF, 0x7A, 0x6B);
    }
    void screenshots_of_the_panel_themes() {
        QFETCH(QString, card);
        QFETCH(int, player);
        QFETCH(QColor, border);
        _overlay->enqueue(snapshot({showcase(card, QStringLiteral("Alvo: Rival · resto"), player)}));
        // Long enough for the panel to reach full opacity, yet well inside the hold, so the
        // picture shows neither the entry nor the exit.
        step(0.4);
        QCOMPARE(_overlay->root_panel()->opacity(), 1.0);
        QCOMPARE(_overlay->root_panel()->style_box().border_color, border);
        const QString path =
            vd::test::save_screenshot(*_tree, QStringLiteral("card_showcase_") + QTest::currentDataTag());
        QVERIFY(!path.isEmpty());
    }
};

VD_TEST(TestCardShowcaseOverlay)
#include "test_card_showcase_overlay.moc"
