/*
 * Drives a HeroQuestSecretHUD through quest, secret badge and reveal scenarios and checks what it
 * shows, emits and locks. HudScene puts one display and an effect layer into a scene tree, and
 * time passes when a test calls step or run, so durations are measured on the stepped clock and
 * not on the wall clock. A reveal takes a badge out of the HUD and into the effect layer, where
 * flying() and revealed_card() look for the badge and the card. Clock and service registry are
 * shared singletons, so a scene resets the one and registers its catalogue with the other before
 * it builds the HUD.
 */
#include "core/card_database.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/recording_lock_holder.h"
#include "support/screenshots.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/hud/hero_quest_secret_hud.h"
#include "ui/hud/secret_badge.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// These ids are looked up in a real CardDatabase, so the cards must exist there. If SECRET_A went
// missing, the "own known card" row would show the tooltip instead of asking for a preview.
const QString SECRET_A = QStringLiteral("neutro_corsario_do_mar_tenebroso");
const QString SECRET_B = QStringLiteral("s2_missao_mestre_tatico");
const QString QUEST = QStringLiteral("s2_missao_chupacabra");

constexpr double FRAME = 1.0 / 60.0;

// A screen of 1920 × 1080 with one display at (300, 700) over an effect layer, the catalogue and a
// recording clock holder.
struct HudScene {
    SceneTree tree;
    CardDatabase catalogue;
    vd::test::RecordingLockHolder lock;
    Element* overlay = nullptr;
    HeroQuestSecretHUD* hud = nullptr;

    // The order matters: the clock is reset first so that each scene starts from the same time,
    // and the catalogue is registered before the HUD exists. The side and the lock holder are set
    // before add_child, so they are in place when the HUD enters the tree. One frame then runs
    // before the test body.
    explicit HudScene(bool local) {
        FrameClock::instance().reset();
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        tree.set_size(QSizeF(1920, 1080));
        hud = new HeroQuestSecretHUD();
        hud->is_local_player = local;
        hud->clock_owner = &lock;
        hud->set_position(300, 700);
        tree.root()->add_child(hud);
        overlay = new Element();
        tree.root()->add_child(overlay, QStringLiteral("VFXOverlayLayer"));
        hud->vfx_layer = overlay;
        step();
    }
    // The registry holds the address of a member, so the entry has to go before the members are
    // destroyed and the pointer dangles.
    ~HudScene() { Services::remove(QStringLiteral("CardDatabase")); }

    void step(double dt = FRAME) { FrameClock::instance().step(dt); }
    void run(double seconds) { FrameClock::instance().advance(seconds, FRAME); }
    // A deleted element stays a child of the layer until the queue is flushed, so badges already
    // queued are left out. Without that check a finished reveal would still seem to have a badge
    // in flight.
    QList<SecretBadge*> flying() const {
        QList<SecretBadge*> out;
        for (Element* child : overlay->children()) {
            if (auto* badge = qobject_cast<SecretBadge*>(child); badge && !badge->is_queued_for_deletion()) {
                out << badge;
            }
        }
        return out;
    }
    CardUI* revealed_card() const {
        for (Element* child : overlay->children()) {
            if (auto* card = qobject_cast<CardUI*>(child); card && !card->is_queued_for_deletion()) {
                return card;
            }
        }
        return nullptr;
    }
};

QStringList ids_of(const QList<SecretBadge*>& badges) {
    QStringList ids;
    for (const SecretBadge* badge : badges) {
        ids << badge->secret_id;
    }
    return ids;
}

} // namespace

// QTest calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. Each test builds its own HudScene, so no state
// of a HUD passes from one to the next.
class TestHeroQuestSecretHUD : public QObject {
    Q_OBJECT

private slots:
    void the_quest_counter_and_its_frame_steps() {
        HudScene scene(true);
        HeroQuestSecretHUD* hud = scene.hud;
        hud->show_quest(scene.catalogue.get_card(QUEST), 0, 0);
        QVERIFY(hud->is_quest_visible());
        QCOMPARE(hud->quest_label->text(), QStringLiteral("0/1"));
        // The badges make room for a visible quest: their container stands at x 88 here and at x
        // 24 once the quest has gone, as the completion test checks.
        QCOMPARE(hud->secrets_container->position(), QPointF(88, 0));
        // Idle at 6 frames a second: one step in 1/6 s, three in one long frame of 0.5 s.
        scene.run(0.5);
        QCOMPARE(hud->quest_sprite->frame(), 3);
        scene.step(0.5);
        QCOMPARE(hud->quest_sprite->frame(), 6);
        // Progress: the whole cycle at 14 a second, then back to 6.
        hud->update_quest_progress(2, 5);
        QCOMPARE(hud->quest_label->text(), QStringLiteral("2/5"));
        QCOMPARE(hud->boost_frames_left(), 8);
        scene.step(8.0 / 14.0 + 0.001);
        QCOMPARE(hud->boost_frames_left(), 0);
        // Eight steps on from frame 6 would land on frame 6 again in a cycle of eight. Frame 0
        // therefore shows that the frame reached before the boost is not carried over and that
        // idling resumes from the start of the cycle.
        QCOMPARE(hud->quest_sprite->frame(), 0);
        // An idle frame lasts about 0.167 s. This step stops at about 0.157 s, still on frame 0,
        // and the 0.02 s after it crosses the boundary, which proves the slower rate is back.
        scene.step(1.0 / 6.0 - 0.01);
        QCOMPARE(hud->quest_sprite->frame(), 0);
        scene.step(0.02);
        QCOMPARE(hud->quest_sprite->frame(), 1);
        // It floats within 2.5 px.
        QVERIFY(std::abs(hud->quest_sprite->y() - HeroQuestSecretHUD::QUEST_SPRITE_POS.y()) <= 2.5);
    }

    void the_completion_holds_frame_four_and_hides_after_it() {
        HudScene scene(true);
        HeroQuestSecretHUD* hud = scene.hud;
        QSignalSpy flash(hud, &HeroQuestSecretHUD::quest_reward_flash);
        hud->sync_quest(QJsonObject{{"card_id", QUEST}, {"progress", 3}, {"target", 5}});
        scene.run(0.5);
        hud->update_quest_progress(5, 5);
        hud->complete_quest();
        QCOMPARE(hud->quest_sprite->frame(), 4);
        QCOMPARE(flash.size(), 1);
        // The quest counts as not visible from the moment it completes, although its anchor stays
        // on screen until the held frame has been shown. The two checks must not be swapped for
        // one another.
        QVERIFY(!hud->is_quest_visible());
        // Decided: while completing, the quest calls only rewrite the counter.
        hud->show_quest(QJsonObject(), 1, 6);
        hud->update_quest_progress(2, 6);
        hud->sync_quest(QJsonObject{{"card_id", QUEST}, {"progress", 5}, {"target", 5}, {"completed", true}});
        // The 2/6 comes from update_quest_progress. The completed record synchronised after it
        // says 5/5 and leaves the counter alone.
        QCOMPARE(hud->quest_label->text(), QStringLiteral("2/6"));
        // The anchor must still be there after 0.5 s and be gone after 0.9 s, so the hold may end
        // at any time between the two.
        scene.run(0.5);
        QCOMPARE(hud->quest_sprite->frame(), 4);
        QVERIFY(hud->quest_anchor->is_visible());
        scene.run(0.4);
        QVERIFY(!hud->quest_anchor->is_visible());
        QVERIFY(!hud->is_completing());
        QCOMPARE(hud->secrets_container->position(), QPointF(24, 0));
        // The next synchronisation brings a live quest back.
        hud->sync_quest(QJsonObject{{"card_id", QUEST}, {"progress", 1}, {"target", 4}});
        QVERIFY(hud->is_quest_visible());
        QCOMPARE(hud->quest_label->text(), QStringLiteral("1/4"));
        hud->sync_quest(QJsonObject());
        QVERIFY(!hud->quest_anchor->is_visible());
    }

    void quest_hover_previews_the_card_with_its_progress() {
        HudScene scene(false);
        QSignalSpy requested(scene.hud, &HeroQuestSecretHUD::card_preview_requested);
        QSignalSpy dismissed(scene.hud, &HeroQuestSecretHUD::card_preview_dismissed);
        scene.hud->_on_quest_hover(true);
        QCOMPARE(requested.size(), 0); // no card yet: only a dismissal
        QCOMPARE(dismissed.size(), 1);
        scene.hud->sync_quest(QJsonObject{{"card_id", QUEST}, {"progress", 2}, {"target", 5}});
        scene.hud->_on_quest_hover(true);
        QCOMPARE(requested.size(), 1);
        const QString description = requested[0][0].value<QJsonObject>().value("description").toString();
        QVERIFY(description.endsWith(QStringLiteral("\n\nProgresso: 2 / 5")));
        QCOMPARE(requested[0][1].value<Element*>(), scene.hud->quest_hitbox);
    }

    void badges_follow_the_count_on_the_grid() {
        HudScene scene(true);
        HeroQuestSecretHUD* hud = scene.hud;
        hud->sync_secrets(7, QJsonArray{SECRET_A, SECRET_B});
        QList<SecretBadge*> badges = hud->get_secret_badges();
        QCOMPARE(badges.size(), 5);
        // Three badges fill the first row and the rest go to a second one, 40 px apart across and
        // 64 px down: index 4 lands at (40, 104).
        const QList<QPointF> grid{{0, 40}, {40, 40}, {80, 40}, {0, 104}, {40, 104}};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(badges[i]->position(), grid[i]);
            QCOMPARE(badges[i]->float_phase, i * 1.35);
        }
        QCOMPARE(ids_of(badges), (QStringList{SECRET_A, SECRET_B, "", "", ""}));
        QVERIFY(!hud->_add_secret());
        // The newest go first; the kept ones take the new ids.
        hud->sync_secrets(2, QJsonArray{SECRET_B});
        badges = hud->get_secret_badges();
        // Ids are written by position and a short list leaves the rest as they were. The badges
        // held A and B, the list [B] overwrites the first, and the second keeps its own B, which
        // gives B twice.
        QCOMPARE(ids_of(badges), (QStringList{SECRET_B, SECRET_B}));
        QCOMPARE(hud->secret_badge_count(), 2);
        // The indicator's hit box overlaps no badge's in any slot, and stays in the display.
        hud->show_quest(QJsonObject(), 0, 1);
        hud->sync_secrets(5, {});
        // The boxes are compared in global coordinates after 0.6 s, so whatever the new badges and
        // the quest have moved by then is part of the check.
        scene.run(0.6);
        const QRectF quest = hud->quest_hitbox->global_transform().mapRect(hud->quest_hitbox->rect());
        const QRectF area = hud->global_transform().mapRect(hud->rect());
        QVERIFY(area.contains(quest));
        for (SecretBadge* badge : hud->get_secret_badges()) {
            const QRectF box = badge->secret_hitbox->global_transform().mapRect(badge->secret_hitbox->rect());
            QVERIFY2(!box.intersects(quest), qPrintable(QStringLiteral("slot at %1").arg(box.x())));
        }
        // The opponent's side never keeps ids.
        HudScene theirs(false);
        theirs.hud->sync_secrets(2, QJsonArray{SECRET_A, SECRET_B});
        QCOMPARE(ids_of(theirs.hud->get_secret_badges()), (QStringList{"", ""}));
    }

    void privacy_and_the_tip_placement_data() {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qreal>("hud_x");
        QTest::addColumn<bool>("previews");
        QTest::addColumn<bool>("tip_right");
        QTest::newRow("own known card") << true << SECRET_A << 300.0 << true << true;
        QTest::newRow("own unknown card") << true << "no_such_card" << 300.0 << false << true;
        QTest::newRow("opponent") << false << SECRET_A << 300.0 << false << true;
        QTest::newRow("opponent by the right edge") << false << QString() << 1750.0 << false << false;
    }
    void privacy_and_the_tip_placement() {
        QFETCH(bool, local);
        QFETCH(QString, id);
        QFETCH(qreal, hud_x);
        QFETCH(bool, previews);
        QFETCH(bool, tip_right);
        HudScene scene(local);
        // At y 1000 on a screen 1080 high the badge sits close to the bottom edge, so a tip that
        // merely followed it could run off the screen. The two checks on y below need this
        // position to mean anything.
        scene.hud->set_position(hud_x, 1000);
        scene.hud->sync_secrets(1, QJsonArray{id});
        scene.run(0.4);
        QSignalSpy requested(scene.hud, &HeroQuestSecretHUD::card_preview_requested);
        SecretBadge* badge = scene.hud->get_secret_badges().value(0);
        if (!local) {
            badge->secret_id = id; // even an id put there by hand stays private
        }
        emit badge->hover_changed(badge, true);
        QCOMPARE(requested.size(), previews ? 1 : 0);
        PanelContainer* tip = scene.hud->tooltip();
        QCOMPARE(tip->is_visible(), !previews);
        if (!previews) {
            const QRectF box = badge->secret_hitbox->global_transform().mapRect(badge->secret_hitbox->rect());
            // The tip stands 8 px to the right of the hit box, or 8 px to its left when the HUD is
            // at x 1750 and the right side has no room. Its own width is subtracted in that case.
            QCOMPARE(tip->position().x(), tip_right ? box.right() + 8 : box.left() - 8 - tip->size().width());
            QVERIFY(tip->position().y() >= 8);
            QVERIFY(tip->position().y() + tip->size().height() <= 1080 - 8);
            QCOMPARE(tip->z_index(), 130);
        } else {
            QCOMPARE(requested[0][0].value<QJsonObject>().value("id").toString(), SECRET_A);
        }
        emit badge->hover_changed(badge, false);
        QVERIFY(!tip->is_visible());
    }

    void a_reveal_plays_its_table_on_the_stepped_clock() {
        HudScene scene(false);
        HeroQuestSecretHUD* hud = scene.hud;
        hud->sync_secrets(3, {});
        scene.run(0.5);
        QSignalSpy shakes(hud, &HeroQuestSecretHUD::screen_shake_requested);
        QSignalSpy finished(hud, &HeroQuestSecretHUD::secret_reveal_finished);
        SecretBadge* last = hud->get_secret_badges().last();
        const double start = FrameClock::instance().time();
        hud->trigger_secret_reveal(SECRET_A, scene.catalogue.get_card(SECRET_A));
        QCOMPARE(scene.lock.depth, 1);
        // The very badge that was last in the HUD is now in the effect layer; it is the same
        // object and not a copy. An opponent's badges carry no ids, so the newest one is taken.
        QCOMPARE(scene.flying(), QList<SecretBadge*>{last});
        QCOMPARE(hud->secret_badge_count(), 2);
        hud->sync_secrets(0, {}); // frozen while revealing
        QCOMPARE(hud->secret_badge_count(), 2);
        QList<int> frames;
        double near_centre_at = -1, card_at = -1;
        int card_frame = -1;
        // The limit of 3 s on the stepped clock ends the loop even if the signal never comes, so a
        // broken reveal fails the checks below instead of hanging the run.
        while (finished.isEmpty() && FrameClock::instance().time() - start < 3.0) {
            scene.step();
            const QList<SecretBadge*> flying = scene.flying();
            if (!flying.isEmpty()) {
                const int frame = flying[0]->get_frame();
                if (frames.isEmpty() || frames.last() != frame) {
                    frames << frame;
                }
                const QPointF d = flying[0]->global_position() - QPointF(960, 540);
                if (near_centre_at < 0 && std::hypot(d.x(), d.y()) < 3.0) {
                    near_centre_at = FrameClock::instance().time() - start;
                }
            }
            if (card_at < 0 && scene.revealed_card()) {
                card_at = FrameClock::instance().time() - start;
                card_frame = flying.isEmpty() ? -1 : flying[0]->get_frame();
                QCOMPARE(scene.revealed_card()->effective_z(), 119);
                // The badge is drawn one level above the card, so it covers the card while both
                // are on the layer.
                QCOMPARE(flying[0]->effective_z(), 120);
            }
        }
        QCOMPARE(frames, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(near_centre_at > 0.3 && near_centre_at < 0.45);
        QCOMPARE(card_frame, 5);
        QVERIFY(card_at >= 0.74 && card_at < 0.8);
        QCOMPARE(shakes.size(), 1);
        QCOMPARE(shakes[0][0].toDouble(), 7.0);
        const double took = FrameClock::instance().time() - start;
        // A stage can end only on a frame, so the total may run over the nominal 2.28 s a little.
        // Ten frames of slack are about 0.167 s, which puts the upper limit near 2.447 s.
        QVERIFY2(took >= 2.28 && took < 2.28 + 10 * FRAME, qPrintable(QString::number(took)));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(scene.lock.depth, 0);
        QCOMPARE(scene.lock.pushes(), 1);
        // Elements queued for deletion remain children until they are freed, so the layer is
        // expected to be empty one step after the signal and not at the signal itself.
        scene.step();
        QVERIFY(scene.overlay->children().empty());
        QCOMPARE(hud->secret_badge_count(), 2);
        hud->sync_secrets(2, {});
        QCOMPARE(hud->secret_badge_count(), 2);
    }

    void reveals_without_a_card_a_badge_or_the_tree() {
        HudScene scene(true);
        HeroQuestSecretHUD* hud = scene.hud;
        hud->sync_secrets(2, QJsonArray{SECRET_A, SECRET_B});
        scene.run(0.3);
        QSignalSpy finished(hud, &HeroQuestSecretHUD::secret_reveal_finished);
        // The own reveal takes the badge with its id; without a card it ends after the read pause.
        const double start = FrameClock::instance().time();
        hud->trigger_secret_reveal(SECRET_A, QJsonObject());
        QCOMPARE(ids_of(hud->get_secret_badges()), QStringList{SECRET_B});
        while (finished.isEmpty() && FrameClock::instance().time() - start < 3.0) {
            scene.step();
            QVERIFY(!scene.revealed_card());
        }
        const double took = FrameClock::instance().time() - start;
        // Without a card the reveal is 0.22 s shorter than the 2.28 s of the one that shows a
        // card.
        QVERIFY2(took >= 2.06 && took < 2.06 + 10 * FRAME, qPrintable(QString::number(took)));
        // No badge left: one is made at the first slot and flies all the same.
        hud->sync_secrets(0, {});
        hud->trigger_secret_reveal(SECRET_B, scene.catalogue.get_card(SECRET_B));
        QCOMPARE(scene.flying().size(), 1);
        QCOMPARE(scene.flying()[0]->global_position(),
                 hud->secrets_container->global_position() + QPointF(0, 40));
        // Leaving the tree mid-reveal finishes it at once and gives the lock back.
        scene.run(0.8);
        // In the timed reveal above the card appears before 0.8 s, so at this point both a badge
        // and a card are on the layer and both have to be cleared away when the HUD leaves.
        QCOMPARE(scene.lock.depth, 1);
        // After remove_child the tree no longer owns the HUD, which is why the test deletes it by
        // hand at its end.
        scene.tree.root()->remove_child(hud);
        scene.step();
        scene.step();
        QCOMPARE(finished.size(), 2);
        QCOMPARE(scene.lock.depth, 0);
        scene.run(0.1);
        QVERIFY(scene.flying().isEmpty());
        QVERIFY(!scene.revealed_card());
        // Off the tree from the start: finished in the same call.
        hud->trigger_secret_reveal(SECRET_A, QJsonObject());
        QCOMPARE(finished.size(), 3);
        QCOMPARE(scene.lock.depth, 0);
        // Three reveals make three pushes: the one started off the tree takes the lock too and
        // gives it back within the same call.
        QCOMPARE(scene.lock.pushes(), 3);
        delete hud;
    }

    void screenshot_of_a_reveal_at_frame_five() {
        HudScene scene(true);
        scene.hud->sync_quest(QJsonObject{{"card_id", QUEST}, {"progress", 2}, {"target", 5}});
        scene.hud->sync_secrets(3, QJsonArray{SECRET_A});
        scene.run(0.5);
        scene.hud->trigger_secret_reveal(SECRET_A, scene.catalogue.get_card(SECRET_A));
        while (scene.flying().isEmpty() || scene.flying()[0]->get_frame() != 5) {
            scene.step();
        }
        scene.run(0.05);
        QVERIFY(scene.revealed_card());
        QVERIFY(QFile::exists(vd::test::save_screenshot(scene.tree, QStringLiteral("secret_reveal_frame5"))));
        // The reveal is played to its end before the scene is torn down. Frame 5 comes at about
        // 0.75 s, so another 2 s passes the 2.28 s it needs.
        scene.run(2.0);
    }
};

VD_TEST(TestHeroQuestSecretHUD)
#include "test_hero_quest_secret_hud.moc"
