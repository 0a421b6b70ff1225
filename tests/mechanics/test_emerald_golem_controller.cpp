// The emerald golem: the next level, the token by level, a full board and the notification.
#include "support/test_registry.h"
#include "ui/mechanics/emerald_golem_controller.h"

#include <QTest>

// Checks the emerald golem rules by calling the controller directly on hand-made boards. The
// data-driven test seeds a player's previous level, summons once, and compares the token, the
// stored level and the emitted signal with the row. The other test covers the refusal on a full
// board and what a match reset leaves behind. Each test builds its own controller, because
// golem_level carries state from one summon to the next.
class TestEmeraldGolemController : public QObject {
    Q_OBJECT
private slots:
    void the_next_golem_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("cost");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("name");
        const QString golem = QStringLiteral("Golem de Esmeralda");
        QTest::newRow("first") << 0 << 1 << 1 << "token_golem_esmeralda_t1" << golem;
        QTest::newRow("five") << 4 << 5 << 5 << "token_golem_esmeralda_t2" << golem;
        QTest::newRow("nine") << 8 << 9 << 9 << "token_golem_esmeralda_6_6" << golem;
        QTest::newRow("ten") << 9 << 10 << 10 << "token_colosso_esmeralda_10_10"
                             << "Colosso de Esmeralda";
        // Cost stops at 10 while the level goes on: after level 29 the token is a 30/30 that still
        // costs 10.
        QTest::newRow("thirty") << 29 << 30 << 10 << "token_colosso_esmeralda_10_10"
                                << "Colosso de Esmeralda";
        // Level 30 is the ceiling, so a player already at 30 gets 30 again and not 31.
        QTest::newRow("beyond thirty") << 30 << 30 << 10 << "token_colosso_esmeralda_10_10"
                                       << "Colosso de Esmeralda";
    }
    void the_next_golem() {
        QFETCH(int, before);
        QFETCH(int, level);
        EmeraldGolemController golems;
        golems.golem_level.insert(1, before);
        // Asking for the next level must not advance it: the summon below still has to produce
        // this same level.
        QCOMPARE(golems.get_next_level(1), level);
        QStringList heard;
        connect(&golems, &EmeraldGolemController::golem_summoned, this,
                [&heard](int player, int lvl, const QString& art) {
                    heard << QStringLiteral("%1 %2 %3").arg(player).arg(lvl).arg(art);
                });
        // One entry is already on the board, so the checks can tell that the token is appended at
        // the end.
        QJsonArray board{QJsonObject()};
        // The third argument adds the GUARDIAO keyword; the call without it in the next test gets
        // only the first two.
        const QJsonObject token = golems.summon_emerald_golem(1, board, true);
        QFETCH(QString, art);
        QCOMPARE(board.size(), 2);
        QCOMPARE(board.last().toObject(), token);
        QCOMPARE(token.value("card_id").toString(), art);
        QCOMPARE(token.value("art_key").toString(), art);
        QTEST(token.value("name").toString(), "name");
        QTEST(token.value("cost").toInt(), "cost");
        QCOMPARE(token.value("attack").toInt(), level);
        QCOMPARE(token.value("max_health").toInt(), level);
        QCOMPARE(token.value("tribe").toString(), QStringLiteral("GOLEM"));
        QCOMPARE(token.value("keywords").toArray(), (QJsonArray{"GOLEM", "ELEMENTAL", "GUARDIAO"}));
        QCOMPARE(token.value("owner_player_id").toInt(), 1);
        QCOMPARE(golems.golem_level.value(1), level);
        QCOMPARE(heard, QStringList{QStringLiteral("1 %1 %2").arg(level).arg(art)});
    }

    void a_full_board_makes_nothing() {
        EmeraldGolemController golems;
        int heard = 0;
        connect(&golems, &EmeraldGolemController::golem_summoned, this, [&heard] { ++heard; });
        // Seven entries make the board full. They are plain numbers, so the refusal rests on the
        // size and not on card fields.
        QJsonArray board{1, 2, 3, 4, 5, 6, 7};
        QVERIFY(golems.summon_emerald_golem(0, board).isEmpty());
        QCOMPARE(board.size(), 7);
        // A refused summon must not use up a level or emit the signal.
        QCOMPARE(golems.golem_level.value(0), 0);
        QCOMPARE(heard, 0);
        QJsonArray empty;
        QCOMPARE(golems.summon_emerald_golem(0, empty).value("keywords").toArray(),
                 (QJsonArray{"GOLEM", "ELEMENTAL"}));
        // Player 4 is added so that the reset has to drop the extra key: the table must end as
        // exactly players 0 and 1 at level 0.
        golems.golem_level.insert(4, 3);
        golems.double_next_golem_trigger.insert(0, true);
        golems.reset_match();
        QCOMPARE(golems.golem_level, (QHash<int, int>{{0, 0}, {1, 0}}));
        QVERIFY(!golems.double_next_golem_trigger.value(0));
        // A level below the first, here -3, falls back to the first art.
        QCOMPARE(EmeraldGolemController::get_art_for_level(-3), QStringLiteral("token_golem_esmeralda_t1"));
    }
};

VD_TEST(TestEmeraldGolemController)
#include "test_emerald_golem_controller.moc"
