/*
 * Checks the scripts a match is played from, first as text to be refused and then as the shipped
 * set. The refusal cases go through the parser directly, one broken script per row. The other
 * tests load the shipped directory and walk the scripts step by step, comparing their cards with
 * the client's catalogue and their hero classes with the hero asked for.
 */
#include "core/card_database.h"
#include "dev_server_harness.h"
#include "devserver/match_script.h"
#include "platform/json.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QSet>

#include <QTest>

class TestMatchScript : public QObject {
    Q_OBJECT

private slots:
    void scripts_that_cannot_be_played_are_refused_data() {
        QTest::addColumn<QByteArray>("text");
        // Valid players for the rows below, so that a row using them has just the fault it is
        // named after.
        const QByteArray two = "\"players\":[{},{}]";
        QTest::newRow("not JSON") << QByteArray("steps:");
        QTest::newRow("no steps") << QByteArray("{\"steps\":[]}");
        // The second step is sound and ends the game, which leaves the number 3 as the fault.
        QTest::newRow("a step that is no object")
            << QByteArray("{\"steps\":[3,{" + two + ",\"is_game_over\":true}]}");
        QTest::newRow("a step of one player")
            << QByteArray("{\"steps\":[{\"players\":[{}],\"is_game_over\":true}]}");
        QTest::newRow("no game over at the end") << QByteArray("{\"steps\":[{" + two + "}]}");
        // The number 1 is not taken for true: the key must hold a JSON boolean.
        QTest::newRow("echo_attack not true or false")
            << QByteArray("{\"steps\":[{" + two + ",\"echo_attack\":1,\"is_game_over\":true}]}");
    }

    void scripts_that_cannot_be_played_are_refused() {
        QFETCH(QByteArray, text);
        QString error;
        // A refusal has two parts, no script returned and a reason written to error; a silent
        // failure does not pass.
        QVERIFY(!MatchScript::parse(text, &error));
        QVERIFY(!error.isEmpty());
    }

    void the_shipped_scripts_play_and_name_catalogue_cards() {
        MatchScripts scripts;
        QStringList errors;
        QVERIFY(scripts.load(QStringLiteral(VD_DEVSERVER_MATCHES_DIR), &errors));
        // Joining the messages by line shows the faults of several scripts in one run.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const CardDatabase catalogue;
        for (const QString& name : scripts.names()) {
            const MatchScript* script = scripts.script_for(name);
            QVERIFY(script->step_count() >= 3);
            for (const QString& card : script->card_ids()) {
                // The catalogue answers an unknown id with an empty card, so a misspelt id fails
                // here with the script's name beside it.
                QVERIFY2(!catalogue.get_card(card).isEmpty(), qPrintable(name + ": " + card));
            }
        }
    }

    void a_hero_script_plays_that_class_on_both_sides_data() {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("hero_class");
        QTest::newRow("archer") << "hero_tibirica"
                                << "TIBIRICA";
        QTest::newRow("invader") << "hero_invasor_marciano"
                                 << "INVASOR_MARCIANO";
        QTest::newRow("necromancer") << "hero_necromante"
                                     << "NECROMANTE";
    }
    void a_hero_script_plays_that_class_on_both_sides() {
        QFETCH(QString, hero);
        QFETCH(QString, hero_class);
        MatchScripts scripts;
        QVERIFY(scripts.load(QStringLiteral(VD_DEVSERVER_MATCHES_DIR)));
        const MatchScript* script = scripts.script_for_match("pve", hero);
        // Comparing pointers shows that the hero leads to the very script stored under its
        // prefixed name, not to another with similar contents.
        QVERIFY(script == scripts.script_for(MatchScripts::PVE_PREFIX + hero));
        QSet<QString> powers;
        for (int i = 0; i < script->step_count(); ++i) {
            const QJsonArray players = Json::get_array(script->step(i), u"players");
            QCOMPARE(Json::get_string(Json::to_object(players.at(1)), u"hero_class"), hero_class);
            for (const QJsonValue& event : Json::get_array(script->step(i), u"recent_events")) {
                if (Json::get_string(Json::to_object(event), u"type") == QLatin1String("HERO_POWER")) {
                    const QString source = Json::get_string(Json::to_object(event), u"source_uid");
                    // A source other than HERO_0 is counted as side 1 here; the final comparison
                    // of the set then fails if it was not HERO_1.
                    const int side = source == QLatin1String("HERO_0") ? 0 : 1;
                    // Player 1's class is checked at each step, player 0's where its hero uses the
                    // power. With HERO_0 as source, players.at(0) must have the class.
                    QCOMPARE(Json::get_string(Json::to_object(players.at(side)), u"hero_class"), hero_class);
                    powers.insert(source);
                }
            }
        }
        // Both heroes must have used their power somewhere in the script; otherwise the class
        // check on side 0 might not have run at all.
        QCOMPARE(powers, QSet<QString>({"HERO_0", "HERO_1"}));
    }
};

VD_TEST(TestMatchScript)
#include "test_match_script.moc"
