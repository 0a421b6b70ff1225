#include "core/card_database.h"
#include "dev_server_harness.h"
#include "devserver/match_script.h"
#include "support/test_registry.h"

#include <QTest>

class TestMatchScript : public QObject {
    Q_OBJECT

private slots:
    void scripts_that_cannot_be_played_are_refused_data() {
        QTest::addColumn<QByteArray>("text");
        const QByteArray two = "\"players\":[{},{}]";
        QTest::newRow("not JSON") << QByteArray("steps:");
        QTest::newRow("no steps") << QByteArray("{\"steps\":[]}");
        QTest::newRow("a step that is no object")
            << QByteArray("{\"steps\":[3,{" + two + ",\"is_game_over\":true}]}");
        QTest::newRow("a step of one player")
            << QByteArray("{\"steps\":[{\"players\":[{}],\"is_game_over\":true}]}");
        QTest::newRow("no game over at the end") << QByteArray("{\"steps\":[{" + two + "}]}");
    }

    void scripts_that_cannot_be_played_are_refused() {
        QFETCH(QByteArray, text);
        QString error;
        QVERIFY(!MatchScript::parse(text, &error));
        QVERIFY(!error.isEmpty());
    }

    void the_shipped_scripts_play_and_name_catalogue_cards() {
        MatchScripts scripts;
        QStringList errors;
        QVERIFY(scripts.load(QStringLiteral(VD_DEVSERVER_MATCHES_DIR), &errors));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        const CardDatabase catalogue;
        for (const QString& name : scripts.names()) {
            const MatchScript* script = scripts.script_for(name);
            QVERIFY(script->step_count() >= 3);
            for (const QString& card : script->card_ids()) {
                QVERIFY2(!catalogue.get_card(card).isEmpty(), qPrintable(name + ": " + card));
            }
        }
    }
};

VD_TEST(TestMatchScript)
#include "test_match_script.moc"
