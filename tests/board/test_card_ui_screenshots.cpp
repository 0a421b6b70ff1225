#include "core/card_database.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

namespace {

// Stand-ins for packaged pictures the build has not generated: a frame with an open art window,
// round gems. Drawn only when the catalogue has no frame for NEUTRO.
QImage stand_in_frame() {
    // 360 x 504 is the 180 x 252 card at double resolution. The scale(2, 2) below lets the shapes
    // be given in card units.
    QImage image(360, 504, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(3, 3, 174, 246), 12, 12);
    QPainterPath window;
    window.addRect(QRectF(16, 30, 148, 117));
    // Subtracting the window leaves a transparent hole in the frame, so art lying beneath it stays
    // visible. Filling the outer path alone would cover it.
    p.fillPath(outer.subtracted(window), QColor(74, 52, 34));
    p.setPen(QPen(QColor(201, 150, 58), 3));
    p.drawPath(outer);
    p.fillRect(QRectF(18, 158, 144, 73), QColor(40, 28, 20));
    p.fillRect(QRectF(38, 6, 128, 22), QColor(60, 40, 24));
    return image;
}

QImage stand_in_gem(const QColor& colour) {
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(QColor(243, 213, 138), 6));
    p.drawEllipse(QRectF(8, 8, 80, 80));
    return image;
}

// The seed picks the hue, and the second colour lies a third of the colour wheel further on: seed
// 5 gives 235 and (235 + 120) % 360 = 355. The gradient covers the whole image, so no clearing
// fill is needed first.
QImage stand_in_art(int seed) {
    QImage image(296, 234, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 296, 234);
    g.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 120, 170));
    g.setColorAt(1, QColor::fromHsv((seed * 47 + 120) % 360, 140, 80));
    p.fillRect(image.rect(), g);
    return image;
}

// Cards without a description are passed over so that the rule text area has something to show. If
// no card fits, a minimal record named after its type keeps the picture complete.
QJsonObject first_card(CardDatabase& db, const QString& type) {
    for (const QJsonObject& card : db.all_cards()) {
        if (card.value("card_type").toString() == type && !card.value("description").toString().isEmpty()) {
            return card;
        }
    }
    return QJsonObject{{"name", type}, {"card_type", type}, {"cost", 3}};
}

// Takes the record by value, so the overrides do not reach the base card, which several shots
// share.
QJsonObject with(QJsonObject o, const QJsonObject& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        o.insert(it.key(), it.value());
    }
    return o;
}

} // namespace

class TestCardUiScreenshots : public QObject {
    Q_OBJECT
private slots:
    void card_faces() {
        FrameClock::instance().reset();
        CardDatabase db;
        Services::add("CardDatabase", &db);
        const QJsonObject minion = first_card(db, "MINION");
        const QJsonObject spell = first_card(db, "SPELL");
        const QJsonObject hero = first_card(db, "HERO");
        struct Shot {
            QJsonObject data;
            bool in_hand;
        };
        // The order matters: the checks at the end pick cards by index. Index 1 is the plain
        // spell, 3 the playable minion whose left edge is sampled for green, and 5 the prepared
        // spell.
        const QList<Shot> shots{
            {minion, false},
            {spell, false},
            {hero, false},
            {with(minion, {{"is_playable", true}}), true},
            {with(spell, {{"is_playable", true}, {"condition_met", true}}), true},
            {with(spell, {{"is_prepared", true}, {"prepared_discount", 2}, {"cost", 1}, {"base_cost", 3}}),
             true},
            {with(minion,
                  {{"health", 1}, {"max_health", 4}, {"base_health", 4}, {"cost", 5}, {"base_cost", 3}}),
             false},
            {with(minion, {{"attack", 6}, {"base_attack", 3}, {"hand_bonus_health", 2}, {"health", 7}}),
             true},
        };
        SceneTree tree;
        tree.set_size(QSizeF(4 * 210 + 20, 2 * 290 + 30));
        const bool have_frames = !db.get_frame_texture("frame_", "NEUTRO").isNull();
        QList<CardUI*> cards;
        for (int i = 0; i < shots.size(); ++i) {
            auto* card = new CardUI(tree.root());
            // Four cards to a row, 210 px apart across and 290 px down. Index 5 lands at (30 +
            // 210, 30 + 290) = (240, 320). The green sample further down uses the same formula for
            // index 3.
            card->set_position(30 + 210 * (i % 4), 30 + 290 * (i / 4));
            card->setup(shots[i].data, shots[i].in_hand);
            if (!have_frames) {
                // The pictures go in after setup(), so they replace whatever it chose for these
                // sprites.
                card->find_as<SpriteElement>("Face/Frame")->set_picture(stand_in_frame());
                card->find_as<SpriteElement>("Face/ManaGem")->set_picture(stand_in_gem(QColor(40, 110, 200)));
                card->find_as<SpriteElement>("Face/AttackIcon")
                    ->set_picture(stand_in_gem(QColor(200, 130, 30)));
                card->find_as<SpriteElement>("Face/HealthIcon")
                    ->set_picture(stand_in_gem(QColor(190, 30, 40)));
                card->find_as<SpriteElement>("Face/Art")->set_picture(stand_in_art(i));
            }
            cards << card;
        }
        FrameClock::instance().advance(0.2);
        const QImage shot = SceneRenderer::render(tree, tree.size().toSize(), 1.0, QColor(22, 30, 26));
        const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots");
        QDir().mkpath(dir);
        QVERIFY(shot.save(QDir(dir).filePath("card_faces.png")));
        // The playable card's glow is green beside its edge; the spell shows no attack gem.
        QVERIFY(shot.pixelColor(QPoint(30 + 210 * 3 + 1, 30 + 126)).green() > 120);
        QVERIFY(!cards[1]->find("Face/AttackIcon")->is_visible());
        QVERIFY(cards[5]->find("Face/PreparationBadge")->is_visible());
        Services::remove("CardDatabase");
    }
};

VD_TEST(TestCardUiScreenshots)
#include "test_card_ui_screenshots.moc"
