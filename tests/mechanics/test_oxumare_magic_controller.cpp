// The Oxumarê tracker: the spell count to its three states, the announcement once per life, and
// the spell-counting rules.
#include "support/test_registry.h"
#include "ui/mechanics/oxumare_magic_controller.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Checks the Oxumarê tracker's readout, its one announcement and the static rules for counting
// spells. This helper starts from a player who has the patron and lets the given fields override
// or extend that record. The count leads from progress towards 8, to the card in hand, to the
// passive once the card is on the board. The announcement is remembered by the tracker object, so
// the order of snapshots matters in that test, while the static functions take all their state as
// arguments.
QJsonObject viewer(const QJsonObject& fields) {
    QJsonObject player{{"orixa_id", "orixa_oxumare"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        player.insert(it.key(), it.value());
    }
    return player;
}

// The count sits inside "counters", as in a player record; rows that add other fields take that
// inner object out again.
QJsonObject spells(int count) {
    return {{"counters", QJsonObject{{"SPELLS_CAST_MATCH", count}}}};
}

// The card is silenced on purpose: the passive is still expected to read as active.
const QJsonArray OXUMARE_ON_BOARD{QJsonObject{{"card_id", "orixa_oxumare"}, {"is_silenced", true}}};

} // namespace

class TestOxumareMagicController : public QObject {
    Q_OBJECT
private slots:
    void three_states_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<int>("bar");
        QTest::newRow("nothing counted") << viewer({}) << "0 / 8 Magias"
                                         << "Inclui fichas counts_as_spell · Faltam 8" << 0;
        // With no spell counter the ritual progress is used: 5 done, 8 - 5 = 3 to go.
        QTest::newRow("the ritual progress stands in")
            << viewer({{"orixa_ritual_progress", 5}}) << "5 / 8 Magias"
            << "Inclui fichas counts_as_spell · Faltam 3" << 5;
        // With both present the counter decides, so the row expects 2 and 8 - 2 = 6 to go, not the
        // 5 of the ritual.
        QTest::newRow("the counter wins")
            << viewer({{"orixa_ritual_progress", 5}, {"counters", spells(2)["counters"]}}) << "2 / 8 Magias"
            << "Inclui fichas counts_as_spell · Faltam 6" << 2;
        // The badge shows the real total of 15, but the bar stays at its maximum of 8.
        QTest::newRow("fifteen in the hand") << viewer(spells(15)) << "OXUMARÊ NA MÃO (15)"
                                             << "Aparição conjurará 12 magias aleatórias ao entrar!" << 8;
        // The viewer's patron is a different one; the card on the board alone is enough to show
        // the tracker.
        QTest::newRow("on the board of another patron's viewer")
            << QJsonObject{{"orixa_id", "orixa_exu"},
                           {"board", OXUMARE_ON_BOARD},
                           {"counters", spells(20)["counters"]}}
            << "PASSIVA DIVINA ATIVA"
            << "Aura: Toda Magia invoca lacaio de mesmo custo (20 magias)" << 8;
    }
    void three_states() {
        QFETCH(QJsonObject, player);
        OxumareMagicController tracker;
        QVERIFY(!tracker.get_readout().shown);
        tracker.sync_from_player_snapshot(player);
        const TrackerReadout readout = tracker.get_readout();
        QVERIFY(readout.shown);
        QCOMPARE(readout.title, QStringLiteral("CICLO DE OXUMARÊ"));
        QTEST(readout.badge, "badge");
        QTEST(readout.sub, "sub");
        QTEST(readout.bar_value, "bar");
        QCOMPARE(readout.bar_max, 8);
        QVERIFY(readout.bar_shown);
        QCOMPARE(readout.bar_color, QColor("#3CE8B5"));
        QCOMPARE(readout.tooltip.count(u'\n'), 2);
    }

    void not_shown_without_the_patron() {
        OxumareMagicController tracker;
        // A bare string on the board is not a card record, so it does not count as Oxumarê being
        // there.
        tracker.sync_from_player_snapshot(
            {{"orixa_id", "orixa_exu"}, {"board", QJsonArray{"orixa_oxumare"}}});
        QVERIFY(!tracker.get_readout().shown);
        // The tracker is shown first, so that the empty record has something to hide.
        tracker.sync_from_player_snapshot(viewer({}));
        tracker.sync_from_player_snapshot(QJsonObject());
        QVERIFY(!tracker.get_readout().shown);
    }

    void the_ritual_is_announced_once_in_a_life() {
        OxumareMagicController tracker;
        int heard = 0;
        connect(&tracker, &ClassTracker::ritual_unlocked, this, [&heard] { ++heard; });
        // Nine spells are past the threshold, but with the card already on the board there is
        // nothing to announce, and the announcement is not used up either.
        QJsonObject on_board = viewer(spells(9));
        on_board.insert("board", OXUMARE_ON_BOARD);
        tracker.sync_from_player_snapshot(on_board);
        QCOMPARE(heard, 0);
        tracker.sync_from_player_snapshot(viewer(spells(7)));
        QCOMPARE(heard, 0);
        tracker.sync_from_player_snapshot(viewer(spells(8)));
        QCOMPARE(heard, 1);
        // The fall to 0 does not clear the memory, so reaching 8 a second time on the same tracker
        // stays silent.
        tracker.sync_from_player_snapshot(viewer(spells(0))); // a rematch
        tracker.sync_from_player_snapshot(viewer(spells(8)));
        QCOMPARE(heard, 1);
        QVERIFY(tracker.ritual_announced());
    }

    void counts_spells_data() {
        QTest::addColumn<QJsonObject>("card");
        QTest::addColumn<bool>("counted");
        QTest::newRow("spell") << QJsonObject{{"card_type", "SPELL"}} << true;
        QTest::newRow("lower-case spell") << QJsonObject{{"card_type", "spell"}} << true;
        // The type is matched without regard to case, and a token spell counts without needing the
        // flag.
        QTest::newRow("token spell") << QJsonObject{{"card_type", "Token_Spell"}} << true;
        QTest::newRow("token counted as a spell")
            << QJsonObject{{"card_type", "TOKEN"}, {"counts_as_spell", true}} << true;
        QTest::newRow("minion") << QJsonObject{{"card_type", "MINION"}, {"counts_as_spell", false}} << false;
        QTest::newRow("nothing") << QJsonObject() << false;
    }
    void counts_spells() {
        QFETCH(QJsonObject, card);
        QFETCH(bool, counted);
        QCOMPARE(OxumareMagicController::is_card_spell_counted(card), counted);
        // From 7 a counted card makes 8, which unlocks and triggers the summon; an uncounted one
        // leaves 7 and does neither.
        const OxumareMagicController::SpellCast seventh =
            OxumareMagicController::register_spell_cast(card, 7, true);
        QCOMPARE(seventh.spells_cast, counted ? 8 : 7);
        QCOMPARE(seventh.unlocked_oxumare, counted);
        QCOMPARE(seventh.trigger_summon, counted);
        // With the last argument false nothing is summoned for any row. The unlock holds even for
        // an uncounted card, because the total of 9 is already past 8.
        QVERIFY(!OxumareMagicController::register_spell_cast(card, 9, false).trigger_summon);
        QVERIFY(OxumareMagicController::register_spell_cast(card, 9, false).unlocked_oxumare);
    }
};

VD_TEST(TestOxumareMagicController)
#include "test_oxumare_magic_controller.moc"
