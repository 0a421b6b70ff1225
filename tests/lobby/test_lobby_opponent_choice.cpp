// The lobby's choice of the computer opponent: the drop-downs' texts and the remembered deck index, with the
// frame clock stepped by hand.
#include "lobby_rig.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "support/test_registry.h"
#include "ui/lobby/lobby_opponent_choice.h"

#include <QTest>

using namespace vd::test;

// Checks that what the lobby offers as computer opponents agrees with the card database. The first
// test compares the drop-downs' texts, and the lists LobbyOpponentChoice builds, with labels put
// together from the same catalogue. The second writes a deck index into the session, picks heroes
// and reads back which index was kept. In both, control runs from a pick in the menu to the
// session and the deck drop-down, with no frame stepped between the pick and the check.
class TestLobbyOpponentChoice : public QObject {
    Q_OBJECT
private slots:
    void opponent_drop_down_texts() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter();
        CardDatabase& db = lobby.catalogue.catalogue;
        QCOMPARE(menu->opponent_option()->text(), QStringLiteral("Herói Aleatório"));
        // The one extra item is the random hero at index 0, so heroes start at index 1 and pick(1)
        // below lands on all_heroes().first().
        QCOMPARE(menu->opponent_option()->item_count(), int(db.all_heroes().size()) + 1);
        QCOMPARE(menu->opponent_deck_option()->text(), QStringLiteral("Sinergia Aleatória (6 Decks/Herói)"));
        // An empty hero id asks for the list that goes with a random hero. Labels count from 1
        // while the data holds an index from 0, so item 6 reads "Deck 6" and carries 5.
        const auto random = LobbyOpponentChoice::opponent_deck_items(&db, QString());
        QCOMPARE(random.size(), 7);
        QCOMPARE(random[1], qMakePair(QStringLiteral("Deck 1 da IA"), 0));
        QCOMPARE(random[6], qMakePair(QStringLiteral("Deck 6 da IA"), 5));

        const QJsonObject hero = db.all_heroes().first();
        QVERIFY(menu->opponent_option()->pick(1));
        QCOMPARE(menu->opponent_option()->text(), Json::get_string(hero, u"name"));
        const QJsonArray bots = db.get_bot_decks_for_hero(Json::get_string(hero, u"id"));
        QVERIFY(!bots.isEmpty());
        QCOMPARE(menu->opponent_deck_option()->text(),
                 QStringLiteral("Sinergia Aleatória (%1 Decks)").arg(bots.size()));
        const auto items = LobbyOpponentChoice::opponent_deck_items(&db, Json::get_string(hero, u"id"));
        const QJsonObject first = Json::to_object(bots.at(0));
        // The expected label is built from the database, so the test does not depend on the
        // catalogue's wording.
        QString expected = QStringLiteral("1 · ") + Json::get_string(first, u"name");
        const QString patron = Json::get_string(db.get_card(Json::get_string(first, u"orixa_id")), u"name");
        // A deck whose patron has no name gets no brackets. Otherwise only the part before the
        // first comma is shown, so "Name, the Title" becomes " (Name)".
        if (!patron.isEmpty()) {
            expected += " (" + patron.section(u',', 0, 0).trimmed() + ")";
        }
        QCOMPARE(items[1], qMakePair(expected, 0));
    }

    void opponent_deck_index_survives_only_when_offered() {
        LobbyRig lobby;
        GameSession& s = lobby.session();
        // Written before enter(), so the lobby meets an index that is already there. The random
        // hero's list offers 0 to 5, so 3 stays.
        s.selected_opponent_deck_index = 3;
        MainMenu* menu = lobby.enter();
        QCOMPARE(menu->opponent_deck_option()->item_count(), 7);
        QCOMPARE(s.selected_opponent_deck_index, 3);
        CardDatabase& db = lobby.catalogue.catalogue;
        for (int i = 1; i < menu->opponent_option()->item_count(); ++i) {
            const QString hero = menu->opponent_option()->item_data(i).toString();
            const int offered = int(db.get_bot_decks_for_hero(hero).size());
            // Set again before each pick, because the hero before may have turned it into -1.
            s.selected_opponent_deck_index = 3;
            QVERIFY(menu->opponent_option()->pick(i));
            QCOMPARE(s.selected_opponent_hero_id, hero);
            // Index 3 is the fourth deck, so a hero needs at least four to keep it: with 4 offered
            // it stays 3, with 3 offered it falls back to -1, the random choice.
            QCOMPARE(s.selected_opponent_deck_index, offered > 3 ? 3 : -1);
        }
    }
};

VD_TEST(TestLobbyOpponentChoice)
#include "test_lobby_opponent_choice.moc"
