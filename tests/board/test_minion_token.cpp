/*
 * Checks the minion token at three levels. The static look_for turns a JSON record and two
 * selection flags into a plain Look, and the oval functions compute the portrait mask; both run
 * without a scene. A live token in a SceneTree then shows that setup carries the look into its
 * child elements and that routed pointer events come back as signals. The last test renders
 * several tokens to an image for viewing by eye.
 */
#include "core/card_database.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/board/token/minion_token.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class TestMinionToken : public QObject {
    Q_OBJECT
private slots:
    // Hover scaling runs on the shared FrameClock, so each test starts it afresh.
    void init() { FrameClock::instance().reset(); }

    // The rows rank the borders: chosen attacker, then valid target, then able to attack. Keywords
    // alone give none.
    void borders_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("target");
        QTest::addColumn<bool>("attacker");
        QTest::addColumn<QString>("colour"); // empty: no border
        QTest::addColumn<int>("width");
        QTest::newRow("can attack and valid target")
            << QJsonObject{{"can_attack", true}} << true << false << "#FF5C6C" << 4;
        QTest::newRow("chosen attacker wins")
            << QJsonObject{{"can_attack", true}} << true << true << "#FFE05C" << 4;
        QTest::newRow("can attack") << QJsonObject{{"can_attack", true}} << false << false << "#57FF9C" << 3;
        QTest::newRow("only poisonous")
            << QJsonObject{{"keywords", QJsonArray{"PECONHA"}}} << false << false << "" << 0;
        QTest::newRow("only a guard")
            << QJsonObject{{"keywords", QJsonArray{"GUARDIAO"}}} << false << false << "" << 0;
    }
    void borders() {
        QFETCH(QJsonObject, data);
        QFETCH(bool, target);
        QFETCH(bool, attacker);
        QFETCH(QString, colour);
        QFETCH(int, width);
        const MinionToken::Look l = MinionToken::look_for(data, target, attacker);
        QCOMPARE(l.border, !colour.isEmpty());
        // Without a border the colour and width are not compared, so the 0 in those rows is only a
        // filler.
        if (l.border) {
            QCOMPARE(l.border_colour, QColor(colour));
            QCOMPARE(l.border_width, width);
        }
    }

    void status_line_frame_and_overlays() {
        // Guard and closed body show up as flags (guard, shield) and not as words, while the death
        // mark comes from statuses rather than keywords.
        const QJsonObject data{{"keywords", QJsonArray{"SOMBRA", "GUARDIAO", "PECONHA", "CORPO_FECHADO"}},
                               {"statuses", QJsonArray{"MARCA_DA_MORTE"}},
                               {"is_silenced", true}};
        const MinionToken::Look l = MinionToken::look_for(data, false, false);
        // The words come out in a fixed order, not in that of the record, where SOMBRA precedes
        // PECONHA.
        QCOMPARE(l.status_line, QString("PEÇONHA · SOMBRA · SILENCIADO"));
        // Poison wins the frame although GUARDIAO is listed before it; alone, GUARDIAO gives the
        // guard frame, as checked below.
        QCOMPARE(l.frame_state, QString("peconha"));
        QVERIFY(l.guard && l.shield && l.veil && l.death_mark && !l.frost);
        const MinionToken::Look all = MinionToken::look_for(
            QJsonObject{{"keywords", QJsonArray{"DRENAR", "PECONHA"}}, {"is_frozen", true}}, false, false);
        QCOMPARE(all.status_line, QString("PEÇONHA · DRENAR · PARALISADO"));
        QVERIFY(all.frost);
        QCOMPARE(MinionToken::look_for(QJsonObject{{"keywords", QJsonArray{"GUARDIAO"}}}, false, false)
                     .frame_state,
                 QString("guardiao"));
        QCOMPARE(MinionToken::look_for(QJsonObject{}, false, false).status_line, QString());
    }

    void names_letters_and_stat_colours() {
        const MinionToken::Look saci = MinionToken::look_for(QJsonObject{{"name", "Saci"}}, false, false);
        QCOMPARE(saci.letters, QString("SA"));
        QCOMPARE(saci.name, QString("Saci"));
        // An empty record still gives a drawable look: "?" for the letters, a generic name and a
        // health of 1.
        const MinionToken::Look nameless = MinionToken::look_for(QJsonObject{}, false, false);
        QCOMPARE(nameless.letters, QString("?"));
        QCOMPARE(nameless.name, QString("Lacaio"));
        QCOMPARE(nameless.health, QString("1"));
        // Health 2 is below the maximum of 4, so it turns red.
        const MinionToken::Look hurt = MinionToken::look_for(
            QJsonObject{{"health", 2}, {"max_health", 4}, {"base_health", 3}}, false, false);
        QCOMPARE(hurt.health_colour, QColor("#FF8080"));
        // Both values are one above their base and no max_health is given, so both turn green.
        const MinionToken::Look raised = MinionToken::look_for(
            QJsonObject{{"attack", 3}, {"base_attack", 2}, {"health", 4}, {"base_health", 3}}, false, false);
        QCOMPARE(raised.attack_colour, QColor("#7BFF95"));
        QCOMPARE(raised.health_colour, QColor("#7BFF95"));
        // The card_id stands in for the art key only when that field is absent. An art_key present
        // but empty stays empty, so a record can ask for no art.
        QCOMPARE(MinionToken::look_for(QJsonObject{{"card_id", "saci"}}, false, false).art_key,
                 QString("saci"));
        QCOMPARE(
            MinionToken::look_for(QJsonObject{{"card_id", "saci"}, {"art_key", ""}}, false, false).art_key,
            QString());
    }

    // The mask is an ellipse around (0.5, 0.5) with half axes of 0.5 / 1.04 across and 0.5 / 1.02
    // down, just inside the image. In terms of the squared distance, where 1 is the edge, 0.9 is
    // still fully opaque, 0.96 lies in the soft rim, and anything beyond 1 is clear.
    void oval_mask() {
        QCOMPARE(MinionToken::oval_alpha(0.5, 0.5), 1.0);
        QCOMPARE(MinionToken::oval_alpha(0.02, 0.02), 0.0);
        QCOMPARE(MinionToken::oval_alpha(0.5 + 0.5 / 1.04 + 0.001, 0.5), 0.0);
        QCOMPARE(MinionToken::oval_alpha(0.5, 0.5 + 0.5 / 1.02 * std::sqrt(0.9)), 1.0);
        const qreal rim = MinionToken::oval_alpha(0.5, 0.5 + 0.5 / 1.02 * std::sqrt(0.96));
        QVERIFY(rim > 0.3 && rim < 0.7);
        // A 2:1 image shows that the oval stretches with the art instead of staying a circle.
        QImage art(200, 100, QImage::Format_ARGB32);
        art.fill(Qt::red);
        const QImage masked = MinionToken::oval_masked(art);
        QCOMPARE(masked.size(), art.size());
        QCOMPARE(qAlpha(masked.pixel(100, 50)), 255);
        QCOMPARE(qAlpha(masked.pixel(1, 1)), 0);
        // Halfway down the left edge, x is 1 / 200 = 0.005, so the squared distance is about
        // (0.495 * 1.04 / 0.5)² = 1.06: outside the oval, though not in a corner.
        QCOMPARE(qAlpha(masked.pixel(1, 50)), 0);
        // An equal cacheKey means that the second call returned the same image data rather than a
        // freshly masked copy.
        QCOMPARE(MinionToken::oval_masked(art).cacheKey(), masked.cacheKey());
    }

    void token_shows_its_record_and_reports_presses_and_hovering() {
        SceneTree tree;
        tree.set_size(QSizeF(400, 300));
        auto* token = new MinionToken(tree.root());
        // The panel sits at (10, 8) in the token and measures 98 by 120, so in the scene it spans
        // (110, 88) to (208, 208). The pointer at (150, 150) below is inside it, and (5, 5) is
        // outside the token.
        token->set_position(100, 80);
        token->setup(QJsonObject{{"uid", "m7"},
                                 {"name", "Saci"},
                                 {"keywords", QJsonArray{"GUARDIAO", "SOMBRA"}},
                                 {"is_frozen", true},
                                 {"can_attack", true}});
        QCOMPARE(token->find_as<TextElement>("NamePlate/Label")->text(), QString("Saci"));
        QVERIFY(token->find("GuardBadge")->is_visible());
        QVERIFY(!token->find("DeathMarkBadge")->is_visible());
        QVERIFY(token->find("PortraitPanel/Veil")->is_visible());
        QVERIFY(token->find("PortraitPanel/Frost")->is_visible());
        QVERIFY(!token->find("Shield")->is_visible());
        // The record names no art, so the art element stays hidden and the first letters of the
        // name take its place.
        QVERIFY(!token->find("PortraitPanel/Art")->is_visible());
        QCOMPARE(token->find_as<TextElement>("PortraitPanel/Letters")->text(), QString("SA"));
        // GUARDIAO is left out of the line because the guard badge already shows it.
        QCOMPARE(token->find_as<TextElement>("StatusLine")->text(), QString("SOMBRA · PARALISADO"));
        // Kept across the next setup call, which therefore has to restyle the existing panel
        // instead of building a new one.
        auto* panel = token->find_as<StyleBoxElement>("PortraitPanel");
        QCOMPARE(panel->style_box().border_color, QColor("#57FF9C"));
        QCOMPARE(panel->style_box().shadow_size, 12);
        QCOMPARE(panel->position(), QPointF(10, 8));
        QCOMPARE(panel->size(), QSizeF(98, 120));

        // The record still says can_attack, so the red target colour has to win over the green one
        // set before.
        token->setup(token->card_data, true, false);
        QCOMPARE(panel->style_box().border_color, QColor("#FF5C6C"));
        token->setup(QJsonObject()); // an empty record changes nothing
        QCOMPARE(token->find_as<TextElement>("NamePlate/Label")->text(), QString("Saci"));
        token->setup(QJsonObject{{"uid", "m7"}, {"name", "Saci"}});

        // The spies read arguments by position: the first of token_clicked is the uid, and the
        // second of token_hovered is true on entering and false on leaving.
        QSignalSpy clicked(token, &MinionToken::token_clicked);
        QSignalSpy hovered(token, &MinionToken::token_hovered);
        InputRouter& input = tree.input();
        input.pointer_move(QPointF(150, 150), Qt::NoButton);
        QCOMPARE(hovered.count(), 1);
        QCOMPARE(hovered.at(0).at(1).toBool(), true);
        // Raised at once, before the clock moves, while the scale needs time to pass and is read
        // only after 0.1 s.
        QCOMPARE(token->z_index(), 20);
        FrameClock::instance().advance(0.1);
        QCOMPARE(token->scale(), QPointF(1.09, 1.09));
        input.pointer_press(QPointF(150, 150), Qt::LeftButton);
        input.pointer_release(QPointF(150, 150), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QString("m7"));
        input.pointer_move(QPointF(5, 5), Qt::NoButton);
        QCOMPARE(hovered.count(), 2);
        QCOMPARE(hovered.at(1).at(1).toBool(), false);
        QCOMPARE(token->z_index(), 0);
        // The same 0.1 s is enough to shrink back, and the z index has already returned to 0 by
        // then.
        FrameClock::instance().advance(0.1);
        QCOMPARE(token->scale(), QPointF(1.0, 1.0));
    }

    void screenshot_of_tokens() {
        CardDatabase db;
        Services::add("CardDatabase", &db);
        SceneTree tree;
        tree.set_size(QSizeF(560, 180));
        // Each record comes with its valid target and chosen attacker flags, in the order setup
        // takes them. The four tokens cover able to attack, targeted with raised attack and
        // reduced health, chosen with several statuses, and nameless.
        const QList<std::pair<QJsonObject, std::pair<bool, bool>>> records{
            {QJsonObject{{"name", "Saci"},
                         {"attack", 2},
                         {"health", 3},
                         {"can_attack", true},
                         {"card_id", "orixa_exu"}},
             {false, false}},
            {QJsonObject{{"name", "Mapinguari"},
                         {"card_id", "orixa_ogum"},
                         {"attack", 5},
                         {"base_attack", 4},
                         {"health", 2},
                         {"max_health", 6},
                         {"keywords", QJsonArray{"GUARDIAO", "CORPO_FECHADO"}}},
             {true, false}},
            {QJsonObject{{"name", "Cuca"},
                         {"keywords", QJsonArray{"PECONHA", "SOMBRA"}},
                         {"statuses", QJsonArray{"MARCA_DA_MORTE"}},
                         {"is_frozen", true}},
             {false, true}},
            {QJsonObject{{"attack", 1}}, {false, false}},
        };
        int i = 0;
        for (const auto& [data, flags] : records) {
            auto* token = new MinionToken(tree.root());
            // A step of 135 puts the fourth token at 20 + 3 * 135 = 425, within the 560 wide
            // scene.
            token->set_position(20 + 135 * i, 20);
            token->setup(data, flags.first, flags.second);
            ++i;
        }
        const QImage shot = SceneRenderer::render(tree, QSize(560, 180), 1.0, QColor(24, 30, 36));
        const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots");
        QDir().mkpath(dir);
        // Only saving is checked; the picture isn't compared with a reference, so a change in
        // looks won't fail here.
        QVERIFY(shot.save(QDir(dir).filePath("minion_tokens.png")));
        Services::remove("CardDatabase");
    }
};

VD_TEST(TestMinionToken)
#include "test_minion_token.moc"
