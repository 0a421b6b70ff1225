/*
 * Exercises picture lookup against a small package directory that is rebuilt before each test with
 * empty data files, so the pictures a test finds are the ones it has written itself. The tests
 * give pictures different sizes or colours and read those back to tell which file was used, or
 * compare cache keys to tell a cached picture from one decoded again. Between them they cover
 * fallbacks, remembered misses, the bounded card cache and the cutting of portraits out of a
 * sheet. A database is built inside each test, after the directory has been redirected.
 */
#include "card_database_fixture.h"
#include "core/card_database.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QVERIFY returns from this helper alone when saving fails: the failure is recorded, but the
// calling test carries on.
void save_picture(const QString& path, const QSize& size, const QColor& colour) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

// A 5 x 2 sheet whose cells are told apart by colour: red = column * 50, green = row * 100.
void save_portrait_sheet(const QString& path, const QSize& size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage sheet(size, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    for (int frame = 0; frame < 10; ++frame) {
        // Places the cells with the same function the portrait lookup is tested with, so the
        // colours alone could not reveal a wrong layout; story_portrait_cut therefore also
        // compares the region with fixed coordinates. Frame 7 gets column 2 and row 1, hence the
        // colour (100, 100, 0).
        painter.fillRect(CardDatabase::portrait_region(size, frame),
                         QColor((frame % 5) * 50, (frame / 5) * 100, 0));
    }
    // Painting has to end before the image is saved.
    painter.end();
    QVERIFY(sheet.save(path));
}

} // namespace

class TestCardDatabasePictures : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object and is emptied before each test. It is declared before
    // _scope, so the scope is destroyed first.
    QTemporaryDir _dir;
    std::unique_ptr<PackageDirScope> _scope;

    QString path(const QString& packaged) const { return _dir.filePath(packaged); }

private slots:
    void init() {
        QVERIFY(_dir.isValid());
        // Removes the directory itself as well as its contents; the mkpath call that follows
        // creates it again along with data. Without this, pictures from an earlier test would
        // satisfy lookups that are meant to miss.
        QDir(_dir.path()).removeRecursively();
        QDir().mkpath(_dir.filePath("data"));
        // These three files hold a JSON array at the top, the two deck files below an object. Each
        // QFile closes at the end of its pass, which flushes the text before a database reads it.
        for (const char* name : {"cards", "heroes", "campaign_stages"}) {
            QFile file(_dir.filePath(QStringLiteral("data/%1.json").arg(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[]");
        }
        for (const char* name : {"starter_decks", "bot_decks"}) {
            QFile file(_dir.filePath(QStringLiteral("data/%1.json").arg(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{}");
        }
        _scope = std::make_unique<PackageDirScope>(_dir.path());
    }
    // Ends the redirection before the next init. Otherwise the assignment there would construct
    // the new scope first and destroy the old one afterwards.
    void cleanup() { _scope.reset(); }

    void card_and_hero_pictures() {
        save_picture(path("assets/art/cards/onca.png"), {8, 8}, Qt::red);
        save_picture(path("assets/art/heroes/hero_a.png"), {6, 6}, Qt::blue);
        CardDatabase db;
        QCOMPARE(db.get_card_texture("onca").size(), QSize(8, 8));
        QVERIFY(db.get_card_texture("").isNull());
        QVERIFY(db.get_card_texture("../data/cards").isNull());
        QCOMPARE(db.get_hero_texture("hero_a").size(), QSize(6, 6));
        QCOMPARE(db.get_hero_texture("onca").size(), QSize(8, 8)); // falls back to the card folder
        QVERIFY(db.get_hero_texture("").isNull());
        // The board is written after the database was built but before it is first asked for, and
        // it must still be found: a miss sticks once it has been requested, as the next test
        // shows.
        save_picture(path("assets/art/board_bg.png"), {4, 4}, Qt::green);
        QVERIFY(!db.get_board_texture().isNull());
    }

    void misses_are_remembered_until_reload() {
        CardDatabase db;
        QVERIFY(db.get_card_texture("later").isNull());
        QVERIFY(db.get_board_texture().isNull());
        save_picture(path("assets/art/cards/later.png"), {3, 3}, Qt::red);
        save_picture(path("assets/art/board_bg.png"), {3, 3}, Qt::red);
        // The files exist by now, but the earlier misses are still the answer; the reload is what
        // clears them.
        QVERIFY(db.get_card_texture("later").isNull());
        QVERIFY(db.get_board_texture().isNull());
        db.reload_all_data();
        QVERIFY(!db.get_card_texture("later").isNull());
        QVERIFY(!db.get_board_texture().isNull());
    }

    void board_read_ahead_is_the_one_handed_out_until_reload() {
        save_picture(path("assets/art/board_bg.png"), {5, 4}, Qt::green);
        CardDatabase db;
        const QImage board = db.get_board_texture();
        QCOMPARE(board.size(), QSize(5, 4));
        QCOMPARE(board.pixelColor(0, 0), QColor(Qt::green));
        // Overwrites the file with another size, so 5 x 4 afterwards means the picture already
        // held and 2 x 2 means a new read.
        save_picture(path("assets/art/board_bg.png"), {2, 2}, Qt::red);
        QCOMPARE(db.get_board_texture().size(), QSize(5, 4));
        db.reload_all_data();
        QCOMPARE(db.get_board_texture().size(), QSize(2, 2));
    }

    void the_board_stays_while_card_pictures_come_and_go() {
        save_picture(path("assets/art/board_bg.png"), {5, 4}, Qt::green);
        // A 1024 x 1024 picture at 4 bytes a pixel takes 4 MiB. The division rounds down, so one
        // extra picture already passes the bound and the second leaves a margin. With a bound of
        // 64 MiB, for example, this would be 18 pictures.
        const int cards = int(CardDatabase::PICTURE_CACHE_BYTES / (1024 * 1024 * 4)) + 2;
        for (int i = 0; i < cards; ++i) {
            save_picture(path(QStringLiteral("assets/art/cards/big_%1.png").arg(i)), {1024, 1024}, Qt::blue);
        }
        CardDatabase db;
        // Copies of a QImage share their cache key, while a newly decoded image gets another one,
        // so the key shows whether a picture came from the cache even though the pixels are the
        // same.
        const qint64 board = db.get_board_texture().cacheKey();
        const qint64 first = db.get_card_texture("big_0").cacheKey();
        for (int i = 1; i < cards; ++i) {
            QCOMPARE(db.get_card_texture(QStringLiteral("big_%1").arg(i)).size(), QSize(1024, 1024));
        }
        // The card pictures passed the bound: the oldest is read again, the board is not.
        QVERIFY(db.get_card_texture("big_0").cacheKey() != first);
        QCOMPARE(db.get_board_texture().cacheKey(), board);
    }

    void undecodable_picture_is_none() {
        QDir().mkpath(path("assets/art/cards"));
        QFile file(path("assets/art/cards/broken.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        // Closes the file so that the bytes are on disk before the lookup tries to decode them.
        file.close();
        CardDatabase db;
        QVERIFY(db.get_card_texture("broken").isNull());
    }

    void frames_fall_back_to_neutral() {
        save_picture(path("assets/art/frames/frame_NEUTRO.png"), {5, 5}, Qt::gray);
        save_picture(path("assets/art/frames/frame_CALISTO.png"), {7, 7}, Qt::gray);
        save_picture(path("assets/art/frames/token_state_guardiao.png"), {9, 9}, Qt::gray);
        CardDatabase db;
        QCOMPARE(db.get_frame_texture("frame_", "CALISTO").size(), QSize(7, 7));
        // No frame exists for TIBIRICA, so the NEUTRO picture with the same prefix is used,
        // recognisable by its 5 x 5 size.
        QCOMPARE(db.get_frame_texture("frame_", "TIBIRICA").size(), QSize(5, 5));
        // The fallback stays within the prefix: frame_NEUTRO.png is there, but it does not stand
        // in for an absent mana_ picture.
        QVERIFY(db.get_frame_texture("mana_", "NEUTRO").isNull());
        QVERIFY(db.get_frame_texture("mana_", "CALISTO").isNull());
        QVERIFY(db.get_frame_texture("../", "x").isNull());
        // The state is given in upper case while the file name is in lower case, so the lookup has
        // to convert it.
        QCOMPARE(db.get_token_state_texture("GUARDIAO").size(), QSize(9, 9));
        QVERIFY(db.get_token_state_texture("peconha").isNull());
    }

    void story_portrait_cut_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("frame 0") << 0 << QPoint(0, 0);
        // On a 1000 x 400 sheet a cell is 200 x 200. Frame 7 is column 7 % 5 = 2 and row 7 / 5 =
        // 1, which puts its corner at (400, 200).
        QTest::newRow("frame 7") << 7 << QPoint(400, 200);
        QTest::newRow("frame 9") << 9 << QPoint(800, 200);
    }
    void story_portrait_cut() {
        QFETCH(int, frame);
        QFETCH(QPoint, origin);
        save_portrait_sheet(path("assets/art/story/sheet.png"), {1000, 400});
        CardDatabase db;
        QCOMPARE(CardDatabase::portrait_region(QSizeF(1000, 400), frame), QRectF(origin, QSizeF(200, 200)));
        const QImage portrait = db.get_story_enemy_portrait(
            {{"portrait_sheet", "assets/art/story/sheet.png"}, {"portrait_frame", frame}});
        QCOMPARE(portrait.size(), QSize(200, 200));
        const QColor expected((frame % 5) * 50, (frame / 5) * 100, 0);
        // Checking two opposite corners catches a cut that is shifted and takes in pixels of a
        // neighbouring cell.
        QCOMPARE(portrait.pixelColor(0, 0), expected);
        QCOMPARE(portrait.pixelColor(199, 199), expected);
    }

    void story_portrait_fallbacks() {
        // Five columns on a width of 4 leave 0.8 pixel for a cell, too little to cut, so the card
        // picture named by fallback_art_key is expected instead.
        save_picture(path("assets/art/story/narrow.png"), {4, 400}, Qt::blue);
        save_picture(path("assets/art/cards/fallback.png"), {16, 16}, Qt::red);
        CardDatabase db;
        QVERIFY(db.get_story_enemy_portrait({}).isNull());
        const QJsonObject narrow{{"portrait_sheet", "assets/art/story/narrow.png"},
                                 {"fallback_art_key", "fallback"}};
        QCOMPARE(db.get_story_enemy_portrait(narrow).size(), QSize(16, 16));
        QCOMPARE(db.get_story_enemy_portrait({{"fallback_art_key", "fallback"}}).size(), QSize(16, 16));
        QVERIFY(db.get_story_enemy_portrait({{"portrait_sheet", "assets/art/story/none.png"}}).isNull());

        // A sheet that failed is looked for again on the next call.
        const QJsonObject late{{"portrait_sheet", "assets/art/story/late.png"}, {"portrait_frame", 1}};
        QVERIFY(db.get_story_enemy_portrait(late).isNull());
        // A 50 x 20 sheet has cells of 50 / 5 = 10 by 20 / 2 = 10 pixels. Unlike a card miss, this
        // one needs no reload.
        save_portrait_sheet(path("assets/art/story/late.png"), {50, 20});
        QCOMPARE(db.get_story_enemy_portrait(late).size(), QSize(10, 10));
    }
};

VD_TEST(TestCardDatabasePictures)
#include "test_card_database_pictures.moc"
