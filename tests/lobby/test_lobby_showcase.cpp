// The lobby's showcase: the summary of what the match will hold and the texts that follow the selection, with
// the frame clock stepped by hand.
#include "lobby_rig.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "support/test_registry.h"
#include "ui/lobby/lobby_showcase.h"

#include <QTest>

using namespace vd::test;

// Checks the numbers in the showcase's summary and that its deck name follows the session. The two
// summary tests call the static summary_text with a bare CardDatabase and compare the counts at
// the start or end of the text with sums worked out here. The last test needs a whole lobby,
// entered online with a saved deck selected, because it watches a label react to a change made
// outside the menu.
class TestLobbyShowcase : public QObject {
    Q_OBJECT
private slots:
    void summary_counts_the_match_deck_data() {
        QTest::addColumn<QString>("orixa");
        QTest::addColumn<bool>("conde");
        QTest::addColumn<int>("cards");
        QTest::newRow("plain 30") << "" << false << 30;
        // With no cards the two halves of the text differ: it starts with 0 in the deck and still
        // ends with 30 in the match.
        QTest::newRow("empty list counts 30") << "" << false << 0;
        QTest::newRow("count") << "" << true << 30;
    }
    void summary_counts_the_match_deck() {
        QFETCH(QString, orixa);
        QFETCH(bool, conde);
        QFETCH(int, cards);
        CardDatabase db;
        QStringList list;
        // The ids are just numbered, since the check depends on how many there are.
        for (int i = 0; i < cards; ++i) {
            list << QStringLiteral("c%1").arg(i);
        }
        const QString text = LobbyShowcase::summary_text(&db, QString(), list, orixa, conde);
        // The Count adds ten cards to the match, so the "count" row expects 30 + 10 = 40.
        const int expected = (cards == 0 ? 30 : cards) + (conde ? 10 : 0);
        QVERIFY2(text.startsWith(QStringLiteral("%1 cartas no baralho").arg(cards)), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("  ·  %1 na partida").arg(expected)), qPrintable(text));
    }

    void summary_adds_the_patron_and_its_devotions() {
        CardDatabase db;
        const QJsonObject hero = db.get_hero(QStringLiteral("CHUPACABRA"));
        const QStringList cards = db.get_starter_deck_cards(QStringLiteral("CHUPACABRA"));
        for (const QJsonObject& orixa : db.get_all_orixas()) {
            const QString id = Json::get_string(orixa, u"id");
            const int devotions = int(db.get_devotion_cards_for(QStringLiteral("CHUPACABRA"), id).size());
            // The sum is 30 deck cards, the devotions, one card for the patron itself and ten for
            // the Count. With two devotions that makes 43, or 42 for orixa_iroko, which adds no
            // card of its own. The 30 relies on the starter list passed in counting as 30.
            const int expected = 30 + devotions + (id == QLatin1String("orixa_iroko") ? 0 : 1) + 10;
            const QString text =
                LobbyShowcase::summary_text(&db, Json::get_string(hero, u"id"), cards, id, true);
            QVERIFY2(text.endsWith(QStringLiteral("%1 na partida").arg(expected)), qPrintable(text));
        }
    }

    void the_showcase_follows_a_selection_written_elsewhere() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter_online({lobby.deck("d1")}, QStringLiteral("d1"));
        QVERIFY(menu);
        QVERIFY(menu->has_saved_selection());
        // The label is read straight after this call with no frame stepped, so the change has to
        // reach it before update_deck_selection returns.
        lobby.session().update_deck_selection([](DeckSelection& s) { s.selected_deck_name = "Renomeado"; });
        QCOMPARE(menu->deck_name_label()->text(), QStringLiteral("Renomeado"));
    }
};

VD_TEST(TestLobbyShowcase)
#include "test_lobby_showcase.moc"
