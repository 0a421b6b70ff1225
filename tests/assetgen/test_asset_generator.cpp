/*
 * Checks the generated pictures and sounds from two sides. Some tests read the packaged folder
 * that the build lays out and compare it with the manifest, down to single pixels of frames and
 * sheets. Others feed a small or empty catalogue through AssetManifest::build and
 * AssetGenerator::run into a temporary folder, then look at the files and the run's counts. In
 * both cases the manifest entry is the reference: its path locates the file, and its size, columns
 * and rows say how a sheet is cut into cells.
 */
#include "asset_catalogue.h"
#include "asset_generator.h"
#include "asset_manifest.h"
#include "platform/audio/audio_sample.h"
#include "platform/json.h"
#include "platform/packaged_files.h"
#include "sound_writer.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QtMath>

namespace {

QString package_dir() {
    return PackagedFiles::instance().package_dir();
}

// Keeps the manifest's order. The break stops at the first matching prefix, so an entry that fits
// two prefixes is kept once and the counts taken from the result stay right.
QList<AssetEntry> only(const QList<AssetEntry>& entries, const QStringList& prefixes) {
    QList<AssetEntry> kept;
    for (const AssetEntry& entry : entries) {
        for (const QString& prefix : prefixes) {
            if (entry.path.startsWith(prefix)) {
                kept << entry;
                break;
            }
        }
    }
    return kept;
}

// The result points into the caller's list, so that list must outlive it and stay unmodified; null
// means no entry has exactly this path.
const AssetEntry* find(const QList<AssetEntry>& entries, const QString& path) {
    for (const AssetEntry& entry : entries) {
        if (entry.path == path) {
            return &entry;
        }
    }
    return nullptr;
}

// Converting to ARGB32 gives later pixel reads an alpha channel whatever format the file uses. A
// file that cannot be loaded yields a null image with size 0x0.
QImage picture(const QString& path) {
    return QImage(QDir(package_dir()).filePath(path)).convertToFormat(QImage::Format_ARGB32);
}

// Rounds to the nearest pixel, so 201.6 reads column 202. The rounded point must lie inside the
// image.
int alpha_at(const QImage& image, QPointF point) {
    return qAlpha(image.pixel(point.toPoint()));
}

// The largest alpha on a circle, sampled every few degrees.
int max_alpha_on_circle(const QImage& image, QPointF centre, qreal radius) {
    // Takes 72 samples on the ring alone, not on the area within it. With centre (140, 158) and
    // radius 62, degree 0 reads (202, 158) and degree 90 reads (140, 220), as y grows downwards. A
    // result of 0 means every sample was fully transparent.
    int found = 0;
    for (int degree = 0; degree < 360; degree += 5) {
        const QPointF at =
            centre +
            QPointF(qCos(qDegreesToRadians(qreal(degree))), qSin(qDegreesToRadians(qreal(degree)))) * radius;
        found = qMax(found, alpha_at(image, at));
    }
    return found;
}

// Covers the ways a card can get its key: the first has no art_key and falls back to its id, two
// share saci_art and must give one picture, one key climbs out of the folder, one card has only an
// id, and the last element is not an object.
const QByteArray SAMPLE_CARDS = R"([
    {"id": "boto_rosado", "name": "Boto Cor-de-Rosa", "hero_class": "ANHANGA", "tribe": "FERA"},
    {"id": "saci", "art_key": "saci_art", "name": "Saci Pererê", "card_type": "SPELL"},
    {"id": "saci_copy", "art_key": "saci_art", "name": "Saci de novo"},
    {"id": "fuga", "art_key": "../../fora"},
    {"id": "sem_nome"},
    "not a card"
])";
// The second hero has neither name nor art_key, yet a picture named after its id is expected.
const QByteArray SAMPLE_HEROES = R"([
    {"id": "hero_anhanga", "name": "Anhangá", "hero_class": "ANHANGA", "art_key": "hero_anhanga"},
    {"id": "hero_sem_arte", "hero_class": "CALISTO"}
])";
// Only s1 is expected to count: it gives cell 3 of the sheet and the extra card key mapinguari.
// The path of s2 leaves the assets folder, and s3 asks for frame 12 where a 5x2 sheet ends at 9.
const QByteArray SAMPLE_STAGES = R"([
    {"id": "s1", "hero_class": "ANHANGA", "enemy_name": "Mapinguari", "portrait_sheet": "assets/art/story/mata_5x2.png",
     "portrait_frame": 3, "fallback_art_key": "mapinguari"},
    {"id": "s2", "portrait_sheet": "../../../tmp/escape.png", "portrait_frame": 1},
    {"id": "s3", "portrait_sheet": "assets/art/story/mata_5x2.png", "portrait_frame": 12}
])";

} // namespace

class TestAssetGenerator : public QObject {
    Q_OBJECT
private slots:
    void packaged_folder_holds_every_file_of_the_manifest() {
        const QDir package(package_dir());
        // The emptiness test is needed on its own, because a QDir made from an empty path means
        // the current directory, which exists.
        QVERIFY2(!package_dir().isEmpty() && package.exists(), "the build lays out the packaged folder");
        const QList<AssetEntry> entries =
            AssetManifest::build(AssetCatalogue::load(package.filePath("data")));
        for (const AssetEntry& entry : entries) {
            const QString file = package.filePath(entry.path);
            QVERIFY2(QFile::exists(file), qPrintable(entry.path));
            if (entry.kind == AssetEntry::Kind::Picture) {
                // The reader can take the dimensions from the file's header, so the pixels need
                // not be decoded here.
                QImageReader reader(file);
                QCOMPARE(reader.size(), entry.size);
                // Cells are cut by whole-number division, so a remainder would shift the later
                // frames. A 1200x640 sheet of 5x2 passes, with cells of 240x320.
                QCOMPARE(entry.size.width() % entry.columns, 0);
                QCOMPARE(entry.size.height() % entry.rows, 0);
                continue;
            }
            QFile sound(file);
            QVERIFY(sound.open(QIODevice::ReadOnly));
            const auto sample = AudioSample::decode(sound.readAll(), entry.path);
            QVERIFY2(sample, qPrintable(entry.path));
            QCOMPARE(sample->channels(), AssetManifest::SOUND_CHANNELS);
            QVERIFY2(sample->duration_seconds() > 0.03 &&
                         sample->duration_seconds() < AssetManifest::MAX_SOUND_SECONDS,
                     qPrintable(entry.path));
        }
        // The count is pinned, so adding or removing a battle sound means changing this number
        // too.
        QCOMPARE(AssetManifest::battle_sound_files().size(), 42);
    }

    void every_card_and_hero_of_the_catalogue_has_a_picture() {
        const QDir package(package_dir());
        QFile cards(package.filePath("data/cards.json"));
        QFile heroes(package.filePath("data/heroes.json"));
        // If either file cannot be opened the whole test is reported as skipped, not failed.
        if (!cards.open(QIODevice::ReadOnly) || !heroes.open(QIODevice::ReadOnly)) {
            QSKIP("no packaged catalogue in this build");
        }
        for (const QJsonValue& value : Json::parse_array(cards.readAll()).value_or(QJsonArray())) {
            const QJsonObject card = Json::to_object(value);
            // The id stands in for a missing art_key, the same fallback the sample catalogue test
            // expects.
            const QString key = Json::get_string(card, u"art_key", Json::get_string(card, u"id"));
            QVERIFY2(package.exists("assets/art/cards/" + key + ".png"), qPrintable(key));
        }
        for (const QJsonValue& value : Json::parse_array(heroes.readAll()).value_or(QJsonArray())) {
            const QString key = Json::get_string(Json::to_object(value), u"art_key");
            QVERIFY2(package.exists("assets/art/heroes/" + key + ".png"), qPrintable(key));
        }
    }

    void a_sample_catalogue_gives_one_picture_per_key_and_nothing_outside() {
        const AssetCatalogue catalogue =
            AssetCatalogue::from_json(SAMPLE_CARDS, SAMPLE_HEROES, SAMPLE_STAGES);
        QStringList keys;
        for (const ArtSubject& card : catalogue.cards()) {
            keys << card.key;
        }
        // The filter drops the empty string from the expected list, leaving four keys. Order
        // counts: cards in file order, with the duplicate saci_art once, then the fallback key of
        // the stage.
        QCOMPARE(keys, (QStringList{"boto_rosado", "saci_art", "sem_nome", "", "mapinguari"})
                           .filter(QRegularExpression(".+")));
        QCOMPARE(catalogue.heroes().size(), 2);
        QCOMPARE(catalogue.portrait_sheets().size(), 1);
        QCOMPARE(catalogue.portrait_sheets()[0].cells.keys(), QList<int>{3});

        QTemporaryDir scratch;
        const QString out = scratch.filePath("package");
        // Narrowed to the folders the sample data feeds, so the fixed files elsewhere in the
        // manifest are not generated.
        const QList<AssetEntry> entries =
            only(AssetManifest::build(catalogue),
                 {"assets/art/cards/", "assets/art/heroes/", "assets/art/story/"});
        const AssetGenerator::Result result = AssetGenerator::run(entries, out, 2);
        QVERIFY(result.failed.isEmpty());
        const QDir dir(out);
        for (const char* path :
             {"assets/art/cards/boto_rosado.png", "assets/art/cards/saci_art.png",
              "assets/art/cards/sem_nome.png", "assets/art/cards/mapinguari.png",
              "assets/art/cards/inv_hero_anhanga.png", "assets/art/heroes/hero_anhanga.png",
              "assets/art/heroes/hero_sem_arte.png"}) {
            QVERIFY2(dir.exists(path), path);
        }
        // The sheet has its full size although the catalogue fills just one cell of it.
        QCOMPARE(QImage(dir.filePath("assets/art/story/mata_5x2.png")).size(), QSize(1200, 640));
        QVERIFY(!QFile::exists(scratch.filePath("fora.png")));
        QVERIFY(!QFile::exists("/tmp/escape.png"));
        // Two cards of the catalogue never share a picture.
        QVERIFY(QImage(dir.filePath("assets/art/cards/boto_rosado.png")) !=
                QImage(dir.filePath("assets/art/cards/sem_nome.png")));
    }

    void without_a_catalogue_only_the_fixed_files_are_made() {
        // A folder that does not exist gives an empty catalogue, not an error, and the manifest
        // can still be built from it.
        const AssetCatalogue catalogue = AssetCatalogue::load(QStringLiteral("/nonexistent-catalogue"));
        QVERIFY(!catalogue.has_cards());
        const QList<AssetEntry> entries = AssetManifest::build(catalogue);
        QVERIFY(only(entries, {"assets/art/heroes/"}).isEmpty());
        QCOMPARE(only(entries, {"assets/art/cards/"}).size(), AssetManifest::client_art_subjects().size());
        QVERIFY(find(entries, "assets/art/board_bg.png"));
        QCOMPARE(only(entries, {"assets/art/frames/"}).size(), 13 * 5 + 3);
    }

    void a_second_run_writes_the_same_bytes_and_touches_nothing() {
        const QList<AssetEntry> entries =
            only(AssetManifest::build(AssetCatalogue()),
                 {"assets/tokens/07_", "assets/art/frames/frame_NEUTRO", "assets/sfx/batalha/jingle_turn",
                  "assets/sfx/batalha/draw_"});
        // Confirms that the prefixes pick six entries, pictures and sounds together, which is the
        // number both runs are measured against.
        QCOMPARE(entries.size(), 6);
        QTemporaryDir scratch;
        const AssetGenerator::Result first = AssetGenerator::run(entries, scratch.path(), 3);
        QCOMPARE(first.written, 6);
        // Runs into the same folder on purpose: the second run meets the files of the first, so
        // all six must move from written to unchanged.
        const AssetGenerator::Result second = AssetGenerator::run(entries, scratch.path(), 3);
        QCOMPARE(second.written, 0);
        QCOMPARE(second.unchanged, 6);
        QVERIFY(second.failed.isEmpty());
    }

    void ogg_pages_get_a_fixed_serial_and_a_valid_checksum() {
        // 4410 samples at 44100 Hz make a tenth of a second of constant level.
        QByteArray bytes = SoundWriter::ogg(std::vector<float>(4410, 0.25f), 44100);
        QVERIFY(bytes.startsWith("OggS"));
        // The stream serial sits in bytes 14 to 17 of an Ogg page header, low byte first. This
        // reads the first page.
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 14), 0x56415244u);
        // The page checksum covers the serial as well, so it must be recomputed when the serial is
        // replaced, or a decoder that verifies it rejects the page.
        QVERIFY(AudioSample::decode(bytes, "x.ogg"));
        // Forty bytes still hold the 27-byte fixed part of the page header, serial included, but
        // the stream is cut short and must be refused. The text below lacks the OggS mark
        // altogether.
        QByteArray broken = bytes.left(40);
        QVERIFY(!SoundWriter::fix_ogg_serial(broken, 1));
        QByteArray garbage("not an ogg stream at all, just text");
        QVERIFY(!SoundWriter::fix_ogg_serial(garbage, 1));
    }

    void openings_and_windows_stay_transparent_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QPointF>("opening");   // in cell pixels
        QTest::addColumn<qreal>("radius");      // transparent up to here
        QTest::addColumn<qreal>("outside");     // transparent from here (0: not checked)
        QTest::addColumn<QList<int>>("closed"); // frames that cover the opening on purpose
        // Measured from the top left corner of a cell, so one point serves all frames of a sheet.
        const QPointF mold(140, 158);
        QTest::newRow("base molds")
            << "assets/tokens/09_SpriteSheet_Moldes_Poderes_Heroicos_Base_e_Conde_5x2.png" << mold << 62.0
            << 120.0 << QList<int>{};
        QTest::newRow("corrupted molds")
            << "assets/tokens/10_SpriteSheet_Moldes_Poderes_Cartas_Heroicas_e_Ossain_5x2.png" << mold << 62.0
            << 120.0 << QList<int>{};
        QTest::newRow("spore molds")
            << "assets/tokens/11_SpriteSheet_Moldes_Poder_Heroico_Soberano_Esporos_2x1.png" << mold << 62.0
            << 120.0 << QList<int>{};
        QTest::newRow("anhanga molds") << "assets/tokens/16_SpriteSheet_Moldes_Poder_Heroico_Anhanga_2x1.png"
                                       << mold << 62.0 << 120.0 << QList<int>{};
        QTest::newRow("necromancy molds") << "assets/tokens/necromante/necromante_power_molds_4x1.png" << mold
                                          << 62.0 << 120.0 << QList<int>{};
        // All ten frames are listed as closed, which leaves only the outer ring to be checked for
        // this sheet.
        QTest::newRow("elixir molds")
            << "assets/tokens/12_SpriteSheet_Poder_Heroico_5_Elixires_e_Gemas_5x2.png" << mold << 62.0
            << 120.0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // An outside value of 0 switches the outer ring off, so only the openings are checked
        // here.
        QTest::newRow("awakening molds") << "assets/tokens/despertar/hero_powers_v2_4x3.png"
                                         << QPointF(119, 137) << 62.0 << 0.0 << QList<int>{};
        QTest::newRow("token base states")
            << "assets/tokens/07_SpriteSheet_Oval_Vertical_Estados_Base_e_Destruicao_4x2.png"
            << QPointF(124, 140) << 64.0 << 0.0 << QList<int>{};
        // Frames count row by row from 0, so 3 and 7 are the last column of the two rows.
        QTest::newRow("token special states")
            << "assets/tokens/08_SpriteSheet_Oval_Vertical_8_Estados_Especiais_4x2.png" << QPointF(124, 140)
            << 64.0 << 0.0 << QList<int>{3, 7};
        QTest::newRow("oval token frame")
            << "assets/art/frames/token_CHUPACABRA.png" << QPointF(59, 68) << 46.0 << 0.0 << QList<int>{};
    }

    void openings_and_windows_stay_transparent() {
        QFETCH(QString, path);
        QFETCH(QPointF, opening);
        QFETCH(qreal, radius);
        QFETCH(qreal, outside);
        QFETCH(QList<int>, closed);
        const QList<AssetEntry> entries = AssetManifest::build(AssetCatalogue());
        // The entry lives inside the list above, which is why the list is kept in a variable and
        // not passed as a temporary.
        const AssetEntry* entry = find(entries, path);
        QVERIFY(entry);
        const QImage image = picture(path);
        // Comes before any pixel is read, so a missing picture or one of the wrong size stops the
        // test here.
        QCOMPARE(image.size(), entry->size);
        const QSize cell = entry->cell();
        for (int frame = 0; frame < entry->columns * entry->rows; ++frame) {
            // Remainder gives the column and whole division the row: in a sheet of 5 columns,
            // frame 7 is column 2 of row 1.
            const QPointF origin((frame % entry->columns) * cell.width(),
                                 (frame / entry->columns) * cell.height());
            const QPointF centre = origin + opening;
            if (!closed.contains(frame)) {
                // The centre is read separately because the ring does not touch it.
                QCOMPARE(alpha_at(image, centre), 0);
                QCOMPARE(max_alpha_on_circle(image, centre, radius), 0);
            }
            if (outside > 0) {
                // This ring is centred on the cell, not on the opening, which may lie off the
                // middle.
                const QPointF cell_centre = origin + QPointF(cell.width() / 2.0, cell.height() / 2.0);
                QCOMPARE(max_alpha_on_circle(image, cell_centre, outside), 0);
            }
        }
    }

    void hero_power_pictures_hold_the_class_medallion() {
        // Where a power has no art, its portrait is this picture: the opening is filled, and each
        // class's medallion has its own colours.
        const QImage neutral = picture("assets/art/frames/hp_NEUTRO.png");
        const QImage ginga = picture("assets/art/frames/hp_MESTRE_GINGA.png");
        QCOMPARE(neutral.size(), QSize(280, 280));
        // All three points lie within 62 pixels of (140, 158), the area that open molds leave
        // transparent; here it must be solid.
        for (const QPointF point : {QPointF(140, 158), QPointF(100, 158), QPointF(140, 210)}) {
            QCOMPARE(alpha_at(neutral, point), 255);
            QCOMPARE(alpha_at(ginga, point), 255);
        }
        QVERIFY(neutral.pixelColor(100, 158) != ginga.pixelColor(100, 158));
    }

    void card_frame_leaves_the_art_window_open() {
        const QImage frame = picture("assets/art/frames/frame_NEUTRO.png");
        QCOMPARE(frame.size(), QSize(360, 504));
        // Card pixels (16, 30, 148, 117), at twice the card's size.
        for (const QPointF point :
             {QPointF(34, 62), QPointF(326, 62), QPointF(34, 292), QPointF(326, 292), QPointF(180, 177)}) {
            // Doubled, the window spans x 32 to 328 and y 60 to 294. The points are its centre and
            // its four corners, each moved two pixels inwards.
            QCOMPARE(alpha_at(frame, point), 0);
        }
        QCOMPARE(alpha_at(frame, QPointF(180, 390)), 255); // rule-text panel
    }

    void frames_of_every_sheet_can_be_told_apart() {
        for (const AssetEntry& entry : AssetManifest::build(AssetCatalogue())) {
            // Sounds have no cells, and a picture with a single frame has nothing to be compared
            // with.
            if (entry.kind != AssetEntry::Kind::Picture || entry.columns * entry.rows == 1) {
                continue;
            }
            const QImage image = picture(entry.path);
            const QSize cell = entry.cell();
            QList<QImage> frames;
            for (int frame = 0; frame < entry.columns * entry.rows; ++frame) {
                frames << image.copy(QRect(
                    QPoint((frame % entry.columns) * cell.width(), (frame / entry.columns) * cell.height()),
                    cell));
            }
            for (int a = 0; a < frames.size(); ++a) {
                // Starting after a compares each pair once and no frame with itself: 8 frames make
                // 28 pairs. One differing pixel is enough to tell two frames apart.
                for (int b = a + 1; b < frames.size(); ++b) {
                    QVERIFY2(frames[a] != frames[b],
                             qPrintable(entry.path + QString(" frames %1 and %2").arg(a).arg(b)));
                }
            }
        }
    }
};

// As the Q_OBJECT class is defined in a .cpp file, its generated moc code has to be included here,
// after the class.
VD_TEST(TestAssetGenerator)
#include "test_asset_generator.moc"
