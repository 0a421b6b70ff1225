/*
 * Checks the showcase overlay inside a real match board: a state update delivered through the
 * match rig must reach the overlay and, while a card plays, hold the board's showcase lock. One
 * update carries a revealed secret, which must not be queued, and the next an ordinary showcase,
 * which must play and then let go.
 */
#include "match/match_rig.h"
#include "platform/scene/element_templates.h"
#include "support/test_registry.h"
#include "ui/effects/card_showcase_overlay.h"

#include <QJsonArray>
#include <QTest>

using vd::test::MatchRig;

class TestShowcaseOnTheMatchScreen : public QObject {
    Q_OBJECT

    static QJsonObject showcase(const QString& message) {
        return {{"type", "CARD_SHOWCASE"},
                {"source_uid", "conde_o_conde"},
                {"target_uid", "HERO_1"},
                {"value", 0},
                {"message", message}};
    }

private slots:
    // The template has to be registered before the match is entered, because the board's showcase
    // element is expected to be this overlay type. The registry is shared, so cleanup takes the
    // entry out again.
    void init() { CardShowcaseOverlay::register_template(); }
    void cleanup() { ElementTemplates::instance().unregister_template(CardShowcaseSatellite::TEMPLATE_NAME); }

    void the_screen_shows_showcased_cards_but_not_revealed_secrets() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        auto* overlay = qobject_cast<CardShowcaseOverlay*>(board->_card_showcase.data());
        QVERIFY(overlay);
        QCOMPARE(overlay->position(), QPointF(16, 356));
        match.deliver(QStringLiteral("STATE_UPDATE"),
                      match.fixture(QStringLiteral("midgame"),
                                    {{"recent_events",
                                      QJsonArray{showcase(QStringLiteral("SEGREDO REVELADO||Teste"))}}}));
        match.step();
        // The test sets no skip badges itself; the overlay on the board must already leave this
        // badge out.
        QCOMPARE(overlay->get_pending_count(), 0);
        match.deliver(
            QStringLiteral("STATE_UPDATE"),
            match.fixture(QStringLiteral("midgame"),
                          {{"recent_events", QJsonArray{showcase(QStringLiteral("O CONDE||Alvo: Rival"))}}}));
        match.step();
        QVERIFY(overlay->is_playing());
        QVERIFY(overlay->is_visible_in_tree());
        QVERIFY(board->_showcase_lock_held);
        // Two seconds outlast a lone card's run, about 1.77 s in the overlay's own tests.
        match.run_for(2.0);
        QVERIFY(!overlay->is_playing());
        QVERIFY(!board->_showcase_lock_held);
    }
};

VD_TEST(TestShowcaseOnTheMatchScreen)
#include "test_showcase_on_the_match_screen.moc"
