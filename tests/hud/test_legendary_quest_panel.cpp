/*
 * Feeds player records to a LegendaryQuestPanel and checks the status line, the compact bar, its
 * visibility and the detail text sent out on a press. PanelScene holds one panel for the player
 * and one for the enemy, and a registered CardDatabase turns the card ids into the names expected
 * here. The data passes from quest() through player_with() into update_snapshot(), and the results
 * are read straight from the labels.
 */
#include "core/card_database.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/screenshots.h"
#include "support/test_registry.h"
#include "ui/board/arena/objective_panel.h"
#include "ui/board/arena/pill_bar.h"
#include "ui/hud/legendary_quest_panel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString QUEST = QStringLiteral("s2_missao_chupacabra");
const QString REWARD = QStringLiteral("s2_recompensa_chupacabra");

// Taking a QJsonValue and not an object lets the tests put null, a number or an empty record under
// the key as well as a real quest.
QJsonObject player_with(const QJsonValue& quest) {
    return QJsonObject{{"legendary_quest", quest}};
}

QJsonObject quest(int progress, int target, bool completed = false, bool delivered = false) {
    return QJsonObject{{"card_id", QUEST},
                       {"reward_card_id", REWARD},
                       {"objective", "Drene 20 de Vida."},
                       {"progress", progress},
                       {"target", target},
                       {"completed", completed},
                       {"reward_delivered", delivered}};
}

struct PanelScene {
    SceneTree tree;
    CardDatabase catalogue;
    LegendaryQuestPanel* own = nullptr;
    LegendaryQuestPanel* enemy = nullptr;

    // The catalogue has to be registered before a snapshot arrives, because the panel's title and
    // reward name are looked up by card id. The step at the end gives both panels one frame before
    // the test begins.
    PanelScene() {
        FrameClock::instance().reset();
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        tree.set_size(QSizeF(760, 200));
        own = make(false, QPointF(16, 16));
        enemy = make(true, QPointF(392, 16));
        FrameClock::instance().step(0.016);
    }
    ~PanelScene() { Services::remove(QStringLiteral("CardDatabase")); }
    // The side is set before the panel enters the tree. The tree owns the panel from then on, so
    // the raw pointers in the struct are never deleted here.
    LegendaryQuestPanel* make(bool is_enemy, const QPointF& at) {
        auto* panel = new LegendaryQuestPanel();
        panel->enemy = is_enemy;
        tree.root()->add_child(panel);
        panel->apply_compact(21, 16);
        panel->set_position(at);
        panel->set_size(QSizeF(352, 96));
        return panel;
    }
};

} // namespace

class TestLegendaryQuestPanel : public QObject {
    Q_OBJECT

private slots:
    void status_value_and_bar_data() {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("value");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("17 of 24") << quest(17, 24) << "17 / 24 · Em andamento"
                                  << "17/24" << 17.0 / 24.0;
        // Progress above the target is cut down to it, so 30 of 24 reads 24/24 and the bar stops
        // at 1.0. In the next row -3 of 0 becomes 0 of 1, which also keeps the ratio from dividing
        // by zero.
        QTest::newRow("30 of 24") << quest(30, 24) << "24 / 24 · Em andamento"
                                  << "24/24" << 1.0;
        QTest::newRow("below zero, target 0") << quest(-3, 0) << "0 / 1 · Em andamento"
                                              << "0/1" << 0.0;
        QTest::newRow("completed, delivered")
            << quest(24, 24, true, true) << "Concluída · recompensa entregue"
            << "Concluída" << 1.0;
        // Only the delivery flag differs from the row above: the status line tells the two cases
        // apart, while the compact value and the full bar are the same.
        QTest::newRow("completed, waiting") << quest(24, 24, true) << "Concluída · aguardando espaço na mão"
                                            << "Concluída" << 1.0;
    }
    void status_value_and_bar() {
        QFETCH(QJsonObject, record);
        QFETCH(QString, status);
        QFETCH(QString, value);
        QFETCH(qreal, ratio);
        PanelScene scene;
        scene.own->update_snapshot(player_with(record));
        QVERIFY(scene.own->is_visible());
        QCOMPARE(scene.own->status_label->text(), status);
        QCOMPARE(scene.own->compact_value(), value);
        QCOMPARE(scene.own->compact_body()->value_label->text(), value);
        QCOMPARE(scene.own->compact_body()->bar->ratio(), ratio);
        QCOMPARE(scene.own->compact_body()->title_label->text(), QStringLiteral("A Fome do Sertão"));
    }

    void hidden_without_a_quest_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::newRow("missing") << QJsonObject();
        QTest::newRow("null") << player_with(QJsonValue::Null);
        QTest::newRow("empty") << player_with(QJsonObject());
        QTest::newRow("not a record") << player_with(3);
    }
    void hidden_without_a_quest() {
        QFETCH(QJsonObject, player);
        PanelScene scene;
        // A valid quest is shown first, so the check at the end proves that the update hid the
        // panel and not that it had never appeared.
        scene.own->update_snapshot(player_with(quest(1, 2)));
        QVERIFY(scene.own->is_visible());
        scene.own->update_snapshot(player);
        QVERIFY(!scene.own->is_visible());
    }

    void the_detail_text_goes_out_on_a_press() {
        PanelScene scene;
        QSignalSpy details(scene.enemy, &LegendaryQuestPanel::details_requested);
        QJsonObject record = quest(17, 24);
        scene.enemy->update_snapshot(player_with(record));
        PointerEvent press;
        press.type = PointerEvent::Type::Press;
        press.button = Qt::LeftButton;
        // The press is handed straight to the compact body without any hit testing, so the
        // position of the panel plays no part in this test.
        scene.enemy->compact_body()->pointer_event(press);
        QCOMPARE(details.size(), 1);
        QCOMPARE(details[0][0].value<Element*>(), scene.enemy);
        QCOMPARE(details[0][1].toString(),
                 QStringLiteral("Missão do adversário\nA Fome do Sertão\nDrene 20 de Vida.\n"
                                "17 / 24 · Em andamento\nRecompensa: Rei da Noite Seca"));
        // Unknown cards: the default name and no reward line.
        record.insert("card_id", "no_such_card");
        record.insert("reward_card_id", "no_such_card");
        scene.own->update_snapshot(player_with(record));
        // An unknown quest card falls back to a general title. An unknown reward drops its whole
        // line, which leaves four lines where the enemy's text had five.
        QCOMPARE(scene.own->_detail_text(),
                 QStringLiteral(
                     "Sua missão lendária\nMissão lendária\nDrene 20 de Vida.\n17 / 24 · Em andamento"));
        QCOMPARE(scene.own->title_label->text(), QStringLiteral("SUA MISSÃO LENDÁRIA"));
        QCOMPARE(scene.enemy->title_label->text(), QStringLiteral("MISSÃO DO ADVERSÁRIO"));
    }

    void screenshot_of_both_panels() {
        PanelScene scene;
        scene.own->update_snapshot(player_with(quest(17, 24)));
        scene.enemy->update_snapshot(player_with(quest(24, 24, true, true)));
        // The frame lets both panels take in their new snapshots before they are drawn. The test
        // asks only that the image file exists and compares no pixels.
        FrameClock::instance().step(0.016);
        QVERIFY(
            QFile::exists(vd::test::save_screenshot(scene.tree, QStringLiteral("legendary_quest_panels"))));
    }
};

VD_TEST(TestLegendaryQuestPanel)
#include "test_legendary_quest_panel.moc"
