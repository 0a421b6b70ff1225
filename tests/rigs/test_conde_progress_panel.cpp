/*
 * Fills a CondeProgressPanel from JSON records and reads back its labels, relic slots, seals and
 * group titles. A record goes in through show_progress together with whether the viewer owns it
 * and an optional title, and the fills table pairs such calls with the texts and looks they must
 * give. Other tests cover the panel before its first record, what a second record keeps or clears,
 * and closing by pointer inside a SceneTree.
 */
#include "models/conde_relic_table.h"
#include "platform/json.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/rigs/count/conde_progress_panel.h"
#include "ui/rigs/count/relic_state_view.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// The exact colour matters: fills() counts a group as reached only when its title equals it.
const QColor GOLD(0xC6, 0xA1, 0x5B);

// The viewer's record with four devotees summoned, relic 7 in hand and relic 8 under the pact.
QJsonObject mixed_record() {
    // Indexes 4 to 6 are absent, so their slots must stay at look 0. Relic 7 has a name because
    // the tooltip column reads it.
    QJsonArray relics;
    for (int i = 0; i < 4; ++i) {
        relics.append(
            QJsonObject{{"index", i}, {"state", "SUMMONED"}, {"name", QString("Devoto %1").arg(i)}});
    }
    relics.append(QJsonObject{{"index", 7}, {"state", "IN_HAND"}, {"name", "Ampulheta"}});
    relics.append(QJsonObject{{"index", 8}, {"state", "PACT"}, {"pact_used", true}});
    return QJsonObject{{"rules_version", 2}, {"count", 4}, {"relics", relics}};
}

// The mixed record with the whisper's two fields.
QJsonObject with_whisper(bool active, int uses) {
    // Works on a fresh record, so the rows of the table don't share changes.
    QJsonObject record = mixed_record();
    record.insert("sussurro_active", active);
    record.insert("sussurro_uses", uses);
    return record;
}

} // namespace

// The panels stand alone except in the close button test, which needs a tree to route the pointer.
class TestCondeProgressPanel : public QObject {
    Q_OBJECT

private slots:
    // The clock is shared by the whole process, so time run up by another test must not carry
    // over.
    void init() { FrameClock::instance().reset(); }

    void before_the_first_fill() {
        CondeProgressPanel panel;
        QCOMPARE(panel.name(), QString("CondeProgressPanel"));
        QVERIFY(panel.is_visible());
        QCOMPARE(panel.z_index(), 60);
        QCOMPARE(panel.title_label()->text(), QString("Ascensão das Sombras"));
        // The wording is shorter than after a fill: even an empty record turns it into "0/9
        // Devotos distintos invocados".
        QCOMPARE(panel.counter_label()->text(), QString("0/9 Devotos"));
        QCOMPARE(panel.close_button()->text(), QString("✕"));
        QCOMPARE(panel.close_button()->size(), QSizeF(44, 40));
        QVERIFY(!panel.close_button()->is_focused());
        QCOMPARE(panel.group_title(2)->text(), QString("Domínio das Trevas (6)"));
        QVERIFY(panel.next_reward_label()->text().isEmpty());
        QCOMPARE(panel.state_label()->colour(), GOLD);
        QCOMPARE(panel.legend_label()->text(), CondeProgressPanel::LEGEND);
        // These labels wrap, so a narrower width would break their text into more lines and make
        // the panel taller.
        for (Label* wrapping : {panel.next_reward_label(), panel.legend_label(), panel.history_label()}) {
            QVERIFY(wrapping->size().width() >= 560);
        }
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(panel.relic_slot(i)->size(), QSizeF(58, 58));
            QCOMPARE(panel.relic_view(i)->state(), 0);
            QVERIFY(!panel.relic_seal(i)->is_visible());
            QCOMPARE(panel.relic_seal(i)->size(), QSizeF(24, 24));
        }
        QCOMPARE(panel.size(), panel.minimum_size());
    }

    void fills_data() {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("is_owner");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("counter");
        // One look for each slot: 0 is dark, 1 is in the owner's hand, 2 is summoned. Seals are
        // listed apart because a slot can be dark and sealed at once, as relic 8 is.
        QTest::addColumn<QList<int>>("looks");
        QTest::addColumn<QList<bool>>("seals");
        QTest::addColumn<QString>("tooltip_7");
        QTest::addColumn<QList<bool>>("reached");
        QTest::addColumn<QString>("state_line");
        const QList<int> grey(9, 0);
        const QList<bool> none(9, false);
        QList<bool> seal_8 = none;
        seal_8[8] = true;
        QTest::newRow("viewer's mixed record")
            << mixed_record() << true << "você"
            << "Ascensão das Sombras — você"
            << "4/9 Devotos distintos invocados" << QList<int>{2, 2, 2, 2, 0, 0, 0, 1, 0} << seal_8
            << "Ampulheta — Na sua mão" << QList<bool>{true, false, false}
            << "O Conde: trancado até invocar os 9 Devotos (4/9).";
        // Only the ownership and title change. Relic 7 drops from look 1 to 0 and its tooltip
        // reads as undiscovered, so the panel does not reveal what the opponent holds.
        QTest::newRow("the same as the opponent's")
            << mixed_record() << false << "oponente"
            << "Ascensão das Sombras — oponente"
            << "4/9 Devotos distintos invocados" << QList<int>{2, 2, 2, 2, 0, 0, 0, 0, 0} << seal_8
            << "Ampulheta — Não descoberta" << QList<bool>{true, false, false}
            << "O Conde: trancado até invocar os 9 Devotos (4/9).";
        // An empty title also drops the dash from the heading.
        QTest::newRow("whisper active")
            << with_whisper(true, 2) << true << ""
            << "Ascensão das Sombras"
            << "4/9 Devotos distintos invocados · Sussurro usado 2×" << QList<int>{2, 2, 2, 2, 0, 0, 0, 1, 0}
            << seal_8 << "Ampulheta — Na sua mão" << QList<bool>{true, false, false}
            << "O Conde: trancado até invocar os 9 Devotos (4/9).";
        QTest::newRow("whisper uses hidden while inactive")
            << with_whisper(false, 5) << true << ""
            << "Ascensão das Sombras"
            << "4/9 Devotos distintos invocados" << QList<int>{2, 2, 2, 2, 0, 0, 0, 1, 0} << seal_8
            << "Ampulheta — Na sua mão" << QList<bool>{true, false, false}
            << "O Conde: trancado até invocar os 9 Devotos (4/9).";
        // Without relics the slots stay grey while all three groups are reached: the groups follow
        // the count, not the slots.
        QTest::newRow("ready at nine")
            << QJsonObject{{"count", 9}, {"conde_state", "READY"}} << true << ""
            << "Ascensão das Sombras"
            << "9/9 Devotos distintos invocados" << grey << none << "" << QList<bool>{true, true, true}
            << "O Conde: pronto — pode ser jogado e custa 2 a menos.";
        // The count alone does not unlock the Conde; the same 9 with LOCKED keeps the locked line.
        QTest::newRow("locked at nine follows the state")
            << QJsonObject{{"count", 9}, {"conde_state", "LOCKED"}} << true << ""
            << "Ascensão das Sombras"
            << "9/9 Devotos distintos invocados" << grey << none << "" << QList<bool>{true, true, true}
            << "O Conde: trancado até invocar os 9 Devotos (9/9).";
        QList<bool> seal_5 = none;
        seal_5[5] = true;
        // An unknown state gives look 0, yet pact_used still seals slot 5. The bare 3 is not an
        // object and index 12 lies outside 0 to 8, so both must be passed over without disturbing
        // the other slots.
        QTest::newRow("unknown state and malformed entries")
            << QJsonObject{{"count", 6},
                           {"relics",
                            QJsonArray{QJsonObject{{"index", 5}, {"state", "PERDIDA"}, {"pact_used", true}},
                                       QJsonObject{{"index", 6}, {"state", "ESQUECIDA"}}, 3,
                                       QJsonObject{{"index", 12}, {"state", "SUMMONED"}}}}}
            << true << ""
            << "Ascensão das Sombras"
            << "6/9 Devotos distintos invocados" << grey << seal_5 << "" << QList<bool>{true, true, false}
            << "O Conde: trancado até invocar os 9 Devotos (6/9).";
        QTest::newRow("empty record")
            << QJsonObject{} << true << ""
            << "Ascensão das Sombras"
            << "0/9 Devotos distintos invocados" << grey << none << "" << QList<bool>{false, false, false}
            << "O Conde: trancado até invocar os 9 Devotos (0/9).";
    }
    void fills() {
        QFETCH(QJsonObject, record);
        QFETCH(bool, is_owner);
        QFETCH(QString, title);
        QFETCH(QList<int>, looks);
        QFETCH(QList<bool>, seals);
        QFETCH(QList<bool>, reached);
        CondeProgressPanel panel;
        // Hidden first, so the visibility check proves that show_progress itself brings the panel
        // up.
        panel.hide();
        panel.show_progress(record, is_owner, title);
        QVERIFY(panel.is_visible());
        QTEST(panel.title_label()->text(), "heading");
        QTEST(panel.counter_label()->text(), "counter");
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(panel.relic_view(i)->state(), looks[i]);
            QCOMPARE(panel.relic_seal(i)->is_visible(), seals[i]);
        }
        QTEST(panel.relic_slot(7)->tooltip_text(), "tooltip_7");
        // Groups are numbered from 1 and the list from 0. A count of 4 reaches the first group, 6
        // the first two and 9 all three.
        for (int g = 1; g <= 3; ++g) {
            QCOMPARE(panel.group_title(g)->colour() == GOLD, reached[g - 1]);
        }
        QTEST(panel.state_label()->text(), "state_line");
        QCOMPARE(panel.size(), panel.minimum_size());
    }

    void tooltips_labels_and_history_are_plain_server_text() {
        CondeProgressPanel panel;
        QJsonArray history;
        // Ten entries go in and the last six, T5 to T10, are expected, oldest first.
        for (int turn = 1; turn <= 10; ++turn) {
            history.append(QJsonObject{{"turn", turn}, {"text", QString("<i>passo %1</i>").arg(turn)}});
        }
        // The tags and the %1 must come out as typed; a placeholder would be lost if the finished
        // text went through another arg() call.
        panel.show_progress(QJsonObject{{"relics", QJsonArray{QJsonObject{{"index", 8}, {"state", "LOST"}},
                                                              QJsonObject{{"index", 0}, {"state", "PACT"}}}},
                                        {"next_reward", "<b>Cálice</b> %1"},
                                        {"history", history}},
                            true);
        // With no name the tooltip falls back to "Devoto", and a state it has no wording for is
        // shown raw.
        QCOMPARE(panel.relic_slot(8)->tooltip_text(), QString("Devoto — LOST"));
        QCOMPARE(panel.relic_slot(0)->tooltip_text(), QString("Devoto — Protegida pelo Pacto"));
        QCOMPARE(panel.next_reward_label()->text(), QString("Próxima recompensa: <b>Cálice</b> %1"));
        QVERIFY(!panel.next_reward_label()->is_markup() && !panel.history_label()->is_markup());
        QCOMPARE(panel.history_label()->text(),
                 QString("Histórico:\nT5 · <i>passo 5</i>\nT6 · <i>passo 6</i>\nT7 · <i>passo 7</i>\n"
                         "T8 · <i>passo 8</i>\nT9 · <i>passo 9</i>\nT10 · <i>passo 10</i>"));
        // Kept to show that the panel shrinks again once the long log is gone.
        const QSizeF tall = panel.size();
        // Slots the next record does not name keep their look; the log empties.
        panel.show_progress(QJsonObject{{"count", 1}}, true);
        QCOMPARE(panel.relic_slot(8)->tooltip_text(), QString("Devoto — LOST"));
        QVERIFY(panel.relic_seal(0)->is_visible());
        QCOMPARE(panel.history_label()->text(), QString("Histórico: nada ainda."));
        QVERIFY(panel.next_reward_label()->text().isEmpty());
        QVERIFY(panel.size().height() < tall.height());
    }

    void the_close_button_hides_the_panel() {
        SceneTree tree;
        tree.set_size(QSizeF(1280, 720));
        auto* panel = new CondeProgressPanel();
        tree.root()->add_child(panel);
        panel->show_progress(mixed_record(), true, "você");
        // The panel takes the pointer over its own area, not beyond it.
        QCOMPARE(tree.input().element_at(QPointF(5, panel->size().height() - 5)), panel);
        QVERIFY(!tree.input().element_at(QPointF(panel->size().width() + 5, 5)));
        // Listens before the click, so a signal sent during it is counted.
        QSignalSpy closed(panel, &HeroPowerRigPanel::closed);
        vd::test::click(tree, panel->close_button());
        QVERIFY(!panel->is_visible());
        QCOMPARE(closed.count(), 1);
    }
};

VD_TEST(TestCondeProgressPanel)
#include "test_conde_progress_panel.moc"
