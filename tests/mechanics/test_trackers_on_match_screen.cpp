// The real class trackers on the real match screen: made by name, refreshed from the applied
// snapshots, and only the viewer's milestones written into the toast line.
#include "match_rig.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/element_templates.h"
#include "support/test_registry.h"
#include "ui/board/pirate_fleet_controller.h"
#include "ui/mechanics/alchemy_elixir_controller.h"
#include "ui/mechanics/class_tracker_templates.h"
#include "ui/mechanics/conde_quest_controller.h"
#include "ui/mechanics/incubate_quest_controller.h"
#include "ui/mechanics/mycelium_network_controller.h"
#include "ui/mechanics/oxumare_magic_controller.h"
#include "ui/mechanics/turn_timer_controller.h"

#include <QJsonArray>
#include <QTest>

using vd::test::MatchRig;

namespace {

// Runs the registered trackers on a match screen and checks that applied snapshots reach their
// readouts and the one toast label. This helper builds a full player record in which the devotees,
// hijacks and spells can be moved separately. A test enters the match with a first snapshot, then
// delivers further ones and reads the board after each. All the trackers write to the same label,
// so a step changes one of the viewer's numbers at a time, or relies on the refresh order to
// decide which message remains.
QJsonObject side(const QString& name, int devotees, int hijacks, int spells) {
    return {{"name", name},
            {"hero_class", "SOBERANO_DOS_ESPOROS"},
            {"orixa_id", "orixa_oxumare"},
            {"orixa_name", "Oxumarê"},
            {"orixa_ritual_progress", spells},
            {"orixa_ritual_target", 8},
            {"board", QJsonArray{QJsonObject{{"uid", name + "1"}, {"keywords", QJsonArray{"PARASITADO"}}}}},
            {"counters", QJsonObject{{"CONDE_QUEST_ACTIVE", 1},
                                     {"CONDE_PECAS", devotees},
                                     {"SEQUESTRADOS_MATCH", hijacks},
                                     {"SPELLS_CAST_MATCH", spells}}}};
}

// The viewer index is 0, so the first record is always the viewer and the second the opponent.
QJsonObject both(const QJsonObject& me, const QJsonObject& opp) {
    return {{"viewer_player_index", 0}, {"players", QJsonArray{me, opp}}};
}

// The trackers' templates for the test's life.
struct RealTrackers {
    RealTrackers() { ClassTrackerTemplates::register_all(); }
    // The template registry is shared through instance(), so names left in it would still be found
    // by tests that run later in the same process.
    ~RealTrackers() {
        for (const char* name :
             {CondeQuestController::TEMPLATE_NAME, MyceliumNetworkController::TEMPLATE_NAME,
              OxumareMagicController::TEMPLATE_NAME}) {
            ElementTemplates::instance().unregister_template(QString::fromLatin1(name));
        }
    }
};

} // namespace

class TestTrackersOnMatchScreen : public QObject {
    Q_OBJECT
private slots:
    void the_screen_refreshes_the_real_trackers() {
        // Declared before the rig so that the templates exist when the screen is built, and are
        // removed only after the rig has been destroyed.
        RealTrackers trackers;
        MatchRig match;
        BattleBoard* board =
            match.enter_with(QStringLiteral("midgame"), both(side("Ana", 4, 0, 3), side("Bia", 2, 0, 0)));
        // The board holds its trackers through a more general pointer; the cast gives null unless
        // the object made by name is really this class.
        QVERIFY(dynamic_cast<CondeQuestController*>(board->_conde_tracker.data()));
        QVERIFY(dynamic_cast<MyceliumNetworkController*>(board->_enemy_mycelium_tracker.data()));
        QVERIFY(dynamic_cast<OxumareMagicController*>(board->_oxumare_tracker.data()));
        QVERIFY(board->_enemy_conde_tracker->is_enemy_tracker);
        const TrackerReadout mine = board->_conde_tracker->get_readout(CondeQuestController::KIND_CONDE);
        QCOMPARE(mine.badge, QStringLiteral("4/9 Devotos"));
        // 4 of 9 is 44.4 percent, shown as 44.
        QVERIFY(mine.tooltip.contains(QStringLiteral("Sua Missão Ativa · 4 de 9 Devotos Únicos (44%)")));
        const TrackerReadout theirs =
            board->_enemy_conde_tracker->get_readout(CondeQuestController::KIND_CONDE);
        // The same tracker class serves both sides; the enemy one words its tooltip for the
        // opponent and counts Bia's 2 devotees.
        QVERIFY(theirs.tooltip.contains(QStringLiteral("Missão do Oponente · 2 de 9")));
        // Each side's network counts both boards.
        QCOMPARE(board->_mycelium_tracker->get_readout().badge, QStringLiteral("2 Parasitados"));
        // No PARASITADOS_CAMPO counter is sent, so the boards are counted: one parasited minion on
        // each side makes 2 for both trackers.
        QCOMPARE(board->_enemy_mycelium_tracker->get_readout().badge, QStringLiteral("2 Parasitados"));
        QCOMPARE(board->_oxumare_tracker->get_readout().badge, QStringLiteral("3 / 8 Magias"));
        // The snapshot used to enter the match already writes a toast, for Ana's 4 devotees.
        QCOMPARE(board->_toast_lbl->text(), QStringLiteral("Devoto do Conde invocado (4/9 únicos)!"));

        // The opponent's milestones are heard by nobody.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              both(side("Ana", 4, 0, 3), side("Bia", 9, 3, 9)));
        match.settle();
        // Bia goes from 2 to 9 devotees, 0 to 3 hijacks and 0 to 9 spells while Ana's numbers
        // stand still, so the text must stay as it was.
        QCOMPARE(board->_toast_lbl->text(), QStringLiteral("Devoto do Conde invocado (4/9 únicos)!"));

        // Ana goes from 4 to 9 devotees and Bia repeats her last numbers, so the new text can only
        // come from the viewer's side.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              both(side("Ana", 9, 0, 3), side("Bia", 9, 3, 9)));
        match.settle();
        const QString awakened =
            QStringLiteral("9/9 DEVOTOS! Jogue O Conde (10M 5/15) para destravar Soberania Absoluta!");
        QCOMPARE(board->_toast_lbl->text(), awakened);
        // The message must still be there after five seconds of running, with no new snapshot in
        // between.
        match.run_for(5.0);
        QCOMPARE(board->_toast_lbl->text(), awakened);

        // Only Ana's hijacks change, from 0 to 1. Her devotees stay at 9, so the earlier message
        // is not written again over this one.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              both(side("Ana", 9, 1, 3), side("Bia", 9, 3, 9)));
        match.settle();
        QCOMPARE(board->_toast_lbl->text(),
                 QStringLiteral("Sequestro Neural (1): Hospedeiro Infectado eclodiu no seu campo!"));
        // Ana's spells go from 3 to 8, which reaches the ritual's threshold; her other numbers
        // stay as they were.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              both(side("Ana", 9, 1, 8), side("Bia", 9, 3, 9)));
        match.settle();
        QCOMPARE(board->_toast_lbl->text(),
                 QStringLiteral(
                     "RITUAL DE OXUMARÊ COMPLETO (8 MAGIAS)! OXUMARÊ, SENHOR DOS CICLOS ENTROU NA MÃO!"));
        QCOMPARE(board->_oxumare_tracker->get_readout().badge, QStringLiteral("OXUMARÊ NA MÃO (8)"));
    }

    void the_one_line_and_iroko_trackers_on_the_screen() {
        RealTrackers trackers;
        MatchRig match;
        // Mask 5 is binary 101, so the first and third elixirs are drunk: the gems read ♦◇♦◇◇ and
        // the count is 2 of 5.
        const QJsonObject me{{"name", "Ana"},
                             {"hero_class", "O_ALQUIMISTA"},
                             {"orixa_id", "orixa_iroko"},
                             {"drunk_elixirs_mask", 5},
                             {"board", QJsonArray{QJsonObject{{"uid", "s1"}, {"tribe", "NAVIO"}}}},
                             {"counters", QJsonObject{{"TEMPORAL_ACTIVATIONS_MATCH", 6}}}};
        // The opponent has the same patron and the same 6 activations, so that the enemy side gets
        // an Irokô tracker of its own.
        const QJsonObject opp{{"name", "Bia"},
                              {"orixa_id", "orixa_iroko"},
                              {"counters", QJsonObject{{"TEMPORAL_ACTIVATIONS_MATCH", 6}}}};
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), both(me, opp));
        QVERIFY(dynamic_cast<TurnTimerController*>(board->_enemy_iroko_tracker.data()));
        QCOMPARE(board->_alchemy_tracker->get_readout().badge,
                 QStringLiteral("⚗ Fúria (+3 Atq)  ·  Gemas: ♦◇♦◇◇ (2/5)"));
        // The one minion of tribe NAVIO is counted twice over, as a pirate and as a ship.
        QCOMPARE(board->_pirate_fleet->get_readout().badge,
                 PirateFleetController::PIRATE_FLAG +
                     QStringLiteral(" Frota: 1 Pirata(s) (1 Navio) · ABORDAGEM ATIVA ⚔"));
        QCOMPARE(board->_iroko_tracker->get_readout().badge, QStringLiteral("IROKÔ NA MÃO"));
        QCOMPARE(board->_toast_lbl->text(),
                 QStringLiteral("RITUAL DE IROKÔ COMPLETO (6 ATIVAÇÕES TEMPORAIS)! IROKÔ, "
                                "SENHOR DO TEMPO ENTROU NA MÃO!"));
        // A copy of the first record, so that the stone and the second pantheon are the only
        // changes; the 6 activations stay and bring no new ritual message.
        QJsonObject forged = me;
        forged.insert("stone_forged", true);
        forged.insert("secondary_orixa_id", "orixa_xango");
        forged.insert("secondary_orixa_name", "Xangô");
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), both(forged, opp));
        match.settle();
        // The incubation tracker is refreshed before the alchemy tracker: the stone is written last.
        QCOMPARE(board->_incubate_tracker->get_readout().badge, QStringLiteral("✦ 2º Panteão: Xangô"));
        // Both the pantheon and the stone are news in this one update, and the later write
        // replaces the earlier. Changing the order in which the board refreshes its trackers would
        // change this text.
        QCOMPARE(board->_toast_lbl->text(),
                 QStringLiteral("A GRANDE OBRA CONCLUÍDA! PEDRA FILOSOFAL FORJADA NA MÃO!"));
    }
};

VD_TEST(TestTrackersOnMatchScreen)
#include "test_trackers_on_match_screen.moc"
