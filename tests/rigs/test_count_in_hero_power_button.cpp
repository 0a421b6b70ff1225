/*
 * Two hero power buttons, one fed as the player's own and one as the opponent's, are driven with
 * small JSON player records and checked through the medallion and panel they host. Records go in
 * through update_from_player; the tests then read the medallion from count_power() and the panel
 * from conde_panel() and compare counts, texts, relic states and positions. Time moves only when a
 * test advances the shared FrameClock, so whatever depends on it needs an advance before it is
 * checked.
 */
#include "platform/json.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/text_element.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/rigs/count/conde_progress_panel.h"
#include "ui/rigs/count/count_hero_power.h"
#include "ui/rigs/count/count_hero_power_template.h"
#include "ui/rigs/count/relic_state_view.h"

#include <QTest>

namespace {

// A player of the Count's quest: `summoned` devotees summoned, relic 8 in hand.
QJsonObject player(int summoned) {
    QJsonArray relics;
    // player(3) gives indices 0, 1 and 2 as SUMMONED, then index 8 as IN_HAND; 3 to 7 have no
    // entry at all. Keep the argument at 8 or below, since 9 would list index 8 twice.
    for (int i = 0; i < summoned; ++i) {
        relics.append(QJsonObject{{"index", i}, {"state", "SUMMONED"}});
    }
    relics.append(QJsonObject{{"index", 8}, {"state", "IN_HAND"}, {"name", "Coração"}});
    return QJsonObject{
        {"hero_class", "NECROMANTE"},
        {"conde_progress", QJsonObject{{"rules_version", 2}, {"count", summoned}, {"relics", relics}}}};
}

} // namespace

class TestCountInHeroPowerButton : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this before each test function, so both templates are registered again for the
    // second test, and the clock shared by the whole process starts from a known state.
    void init() {
        FrameClock::instance().reset();
        CountHeroPowerTemplate::register_template();
        CondeProgressPanel::register_template();
    }

    void the_button_hosts_and_feeds_the_real_medallion_and_panel() {
        SceneTree tree;
        tree.set_size(QSizeF(1280, 720));
        HeroPowerButton* mine = HeroPowerButton::instantiate();
        HeroPowerButton* theirs = HeroPowerButton::instantiate();
        for (HeroPowerButton* b : {mine, theirs}) {
            b->set_size(206, 200);
            tree.root()->add_child(b);
        }
        // In a scene 720 high the centres fall at y 580 and y 140, on either side of the middle at
        // 360; the panel placement checks below depend on that.
        mine->set_position(500, 480);
        theirs->set_position(500, 40);
        mine->update_from_player(player(3), true);
        theirs->update_from_player(player(3), false);
        auto* count = qobject_cast<CountHeroPower*>(mine->count_power());
        QVERIFY(count);
        QCOMPARE(count->shown_count(), 3); // the first record lights at once
        QCOMPARE(count->stage(), 1);
        QCOMPARE(mine->conde_panel_button()->text(), QString("3/9 ▾"));

        // Later records light nothing by themselves; the match screen's sync or a landing does.
        mine->update_from_player(player(4), true);
        // The pointer taken after the first feed is still used here, so the button must keep the
        // same medallion from one feed to the next.
        QCOMPARE(count->shown_count(), 3);
        count->sync_progress(Json::get_object(player(4), u"conde_progress"), true);
        QCOMPARE(mine->conde_panel_button()->text(), QString("4/9 ▾"));

        mine->toggle_conde_panel();
        theirs->toggle_conde_panel();
        auto* own_panel = qobject_cast<CondeProgressPanel*>(mine->conde_panel());
        auto* their_panel = qobject_cast<CondeProgressPanel*>(theirs->conde_panel());
        QVERIFY(own_panel && their_panel && own_panel != their_panel);
        QCOMPARE(own_panel->title_label()->text(), QString("Ascensão das Sombras — você"));
        QCOMPARE(their_panel->title_label()->text(), QString("Ascensão das Sombras — oponente"));
        // State 1 is the in-hand look and 0 the plain grey one; both players were fed the same
        // IN_HAND entry for relic 8, so only the side flag makes the difference.
        QCOMPARE(own_panel->relic_view(8)->state(), 1);
        QCOMPARE(their_panel->relic_view(8)->state(), 0); // in the opponent's hand: not shown
        QCOMPARE(qobject_cast<CountHeroPower*>(theirs->count_power())->socket_look(8),
                 1); // the medallion shows it
        // The opponent's button sits in the upper half: its panel opens below it.
        QVERIFY(their_panel->position().y() > theirs->to_global(QPointF(103, 100)).y());
        QVERIFY(own_panel->position().y() + own_panel->size().height() <
                mine->to_global(QPointF(103, 100)).y());

        FrameClock::instance().advance(0.5);
        // A record without conde_progress must hide the medallion and the open panel. Both are
        // read through the old pointers afterwards, so they have to be hidden, not deleted.
        mine->update_from_player(QJsonObject{{"hero_class", "NECROMANTE"}}, true);
        QVERIFY(!count->is_visible());
        QVERIFY(!own_panel->is_visible());
    }

    // The medallion is drawn at a fraction of its size; its hover text keeps a readable size on
    // screen and stands above the medallion, at the opponent's small button too.
    void the_hover_text_is_readable_on_the_small_button() {
        SceneTree tree;
        tree.set_size(QSizeF(1920, 1080));
        HeroPowerButton* theirs = HeroPowerButton::instantiate();
        theirs->set_size(150, 146);
        tree.root()->add_child(theirs);
        theirs->set_position(1200, 200);
        theirs->update_from_player(player(3), false);
        auto* count = qobject_cast<CountHeroPower*>(theirs->count_power());
        QVERIFY(count);
        // (75, 73) is the middle of the 150 by 146 button, at (1275, 273) in the scene. The short
        // advance that follows gives the hover text time to appear.
        tree.input().pointer_move(theirs->to_global(QPointF(75, 73)), Qt::NoButton);
        FrameClock::instance().advance(0.05);
        auto* label = count->find_as<TextElement>("HoverLabel");
        QVERIFY(label && label->is_visible_in_tree());
        // The font size is in the label's own units, so it is multiplied by the scale of all its
        // parents: 40 pixels at a scale of 0.3 would read as 12. The absolute value keeps a
        // mirrored scale from giving a negative size.
        const qreal on_screen = label->style().font.pixelSize() * std::abs(label->global_scale().x());
        QVERIFY2(on_screen >= 12.0, qPrintable(QString::number(on_screen)));
        const QRectF box = label->global_transform().mapRect(label->rect());
        // 0.46 of the height 146 is about 67, so the text must end at or above y 206.8, counting
        // one pixel of slack.
        QVERIFY(box.bottom() <= theirs->to_global(QPointF(75, 73)).y() - 0.46 * 146 + 1);
        QVERIFY(box.width() > 200);
    }
};

VD_TEST(TestCountInHeroPowerButton)
#include "test_count_in_hero_power_button.moc"
