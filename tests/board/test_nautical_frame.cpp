/*
 * Checks how PirateFleetController reads a minion's JSON record to pick its nautical frame, and
 * how it recognises pirates and ships. Expected frames are 0 for a ship, 1 for cursed, 2 for
 * corroded, 3 for gold and -1 for none. The records differ in small ways, such as keyword against
 * status or letter case, because those differences decide the result.
 */
#include "support/test_registry.h"
#include "ui/board/pirate_fleet_controller.h"

#include <QJsonDocument>
#include <QTest>

class TestNauticalFrame : public QObject {
    Q_OBJECT
private slots:
    void frame_data() {
        // Records are kept as JSON text and parsed in the test, so a row can also hold a field of
        // the wrong type.
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("frame");
        QTest::newRow("empty record") << QByteArray("{}") << -1;
        QTest::newRow("ship") << QByteArray(R"({"tribe":"NAVIO"})") << 0;
        QTest::newRow("ship in lower case") << QByteArray(R"({"tribe":"navio"})") << 0;
        // Being a ship is settled before corrosion, so neither the flag nor the status moves it to
        // frame 2.
        QTest::newRow("corroded ship stays a ship")
            << QByteArray(R"({"tribe":"NAVIO","is_corroded":true,"statuses":["CORROIDO"]})") << 0;
        // A dormant cocoon suppresses the frame for ships and pirates alike, even for a cursed
        // one.
        QTest::newRow("dormant ship cocoon")
            << QByteArray(R"({"tribe":"NAVIO","is_dormant_cocoon":true})") << -1;
        QTest::newRow("dormant pirate cocoon")
            << QByteArray(R"({"tribe":"PIRATA","is_dormant_cocoon":true,"keywords":["AMALDICOADO"]})") << -1;
        QTest::newRow("plain pirate") << QByteArray(R"({"tribe":"PIRATA"})") << -1;
        QTest::newRow("cursed pirate") << QByteArray(R"({"tribe":"PIRATA","keywords":["AMALDICOADO"]})") << 1;
        QTest::newRow("cursed by status")
            << QByteArray(R"({"tribe":"Pirata","statuses":["AMALDICOADO"]})") << 1;
        // This marker counts as a curse only among keywords, while AMALDICOADO counts in either
        // list.
        QTest::newRow("revive keyword")
            << QByteArray(R"({"tribe":"PIRATA","keywords":["REVIVE_WITH_1_HP"]})") << 1;
        QTest::newRow("revive status only")
            << QByteArray(R"({"tribe":"PIRATA","statuses":["REVIVE_WITH_1_HP"]})") << -1;
        // Corrosion outranks the curse: 2, not 1.
        QTest::newRow("corroded cursed pirate")
            << QByteArray(R"({"tribe":"PIRATA","is_corroded":true,"keywords":["AMALDICOADO"]})") << 2;
        QTest::newRow("corroded by status")
            << QByteArray(R"({"tribe":"PIRATA","statuses":["CORROIDO"]})") << 2;
        // Corrosion is read from the flag or from statuses, never from keywords, and in exact
        // upper case. The tribe, by contrast, matches in any case.
        QTest::newRow("corrosion keyword does not count")
            << QByteArray(R"({"tribe":"PIRATA","keywords":["CORROIDO"]})") << -1;
        QTest::newRow("lower-case corrosion status does not count")
            << QByteArray(R"({"tribe":"PIRATA","statuses":["corroido"]})") << -1;
        QTest::newRow("gold wins over curse")
            << QByteArray(R"({"tribe":"PIRATA","keywords":["AMALDICOADO","OURO_AMALDICOADO"]})") << 3;
        QTest::newRow("gold by status")
            << QByteArray(R"({"tribe":"PIRATA","statuses":["OURO_AMALDICOADO"]})") << 3;
        QTest::newRow("untrimmed keyword does not count")
            << QByteArray(R"({"tribe":"PIRATA","keywords":[" AMALDICOADO"]})") << -1;
        // The PIRATA_TEMP status makes a minion of another tribe count as a pirate, so its curse
        // gives 1. The same word among keywords enlists nobody, and the result is -1.
        QTest::newRow("enlisted sailor")
            << QByteArray(R"({"tribe":"FERA","statuses":["PIRATA_TEMP","AMALDICOADO"]})") << 1;
        QTest::newRow("enlistment as keyword does not count")
            << QByteArray(R"({"tribe":"FERA","keywords":["PIRATA_TEMP","AMALDICOADO"]})") << -1;
        QTest::newRow("other tribe cursed")
            << QByteArray(R"({"tribe":"FERA","keywords":["AMALDICOADO"]})") << -1;
        // A string where a list belongs is treated as holding no keywords; its text isn't
        // searched.
        QTest::newRow("lists of another type")
            << QByteArray(R"({"tribe":"PIRATA","keywords":"AMALDICOADO"})") << -1;
    }
    void frame() {
        QFETCH(QByteArray, record);
        QFETCH(int, frame);
        QCOMPARE(PirateFleetController::get_nautical_state_frame(QJsonDocument::fromJson(record).object()),
                 frame);
    }

    void pirate_and_ship_tests() {
        // An empty record, without a tribe, is neither pirate nor ship. The last check keeps
        // is_ship narrower than is_pirate_or_ship: a pirate passes only the latter.
        QVERIFY(!PirateFleetController::is_pirate_or_ship({}));
        QVERIFY(PirateFleetController::is_pirate_or_ship({{"tribe", "pirata"}}));
        QVERIFY(PirateFleetController::is_ship({{"tribe", "Navio"}}));
        QVERIFY(!PirateFleetController::is_ship({{"tribe", "PIRATA"}}));
    }
};

VD_TEST(TestNauticalFrame)
#include "test_nautical_frame.moc"
