// Content patches can replace the five catalogue files, so their bytes come from outside. The input
// is split at 0x1E bytes into the five files; the catalogue is loaded from them and every lookup that
// walks the records is exercised.
#include "core/card_database.h"
#include "platform/json.h"
#include "platform/packaged_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// Made on the first call and reused for every later input, so the packaged files are redirected
// just once. The data folder is created up front because QFile does not create missing parent
// folders.
QTemporaryDir* package_dir() {
    static QTemporaryDir* dir = [] {
        auto* made = new QTemporaryDir;
        QDir().mkpath(made->filePath("data"));
        PackagedFiles::instance().set_package_dir(made->path());
        return made;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    // Sets up the redirected folder before the first input arrives.
    package_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* const files[] = {CardDatabase::CARDS_FILE, CardDatabase::HEROES_FILE,
                                 CardDatabase::STARTER_DECKS_FILE, CardDatabase::BOT_DECKS_FILE,
                                 CardDatabase::CAMPAIGN_STAGES_FILE};
    // Splitting always gives at least one part, so empty input still writes an empty cards file.
    // Parts past the fifth are ignored.
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\x1e');
    for (int i = 0; i < 5; ++i) {
        QFile file(package_dir()->filePath(QString::fromLatin1(files[i])));
        if (i < parts.size()) {
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                file.write(parts[i]);
            }
        } else {
            // Without this, a file left by an earlier input would leak into this one and the
            // result would not be reproducible. Input "A", 0x1E, "B" writes the cards and heroes
            // files and removes the other three.
            file.remove();
        }
    }

    // Built anew for each input, after the files are in place.
    CardDatabase db;
    // The two fixed entries keep the class lookups running even when the input yields no heroes.
    QStringList classes{"", "CHUPACABRA"};
    for (const QJsonObject& hero : db.all_heroes()) {
        classes.append(Json::get_string(hero, u"hero_class"));
        // Ids are tried as class names as well, which also gives the lookups keys that may match
        // no class.
        classes.append(Json::get_string(hero, u"id"));
    }
    for (const QString& hero_class : classes) {
        db.get_hero(hero_class);
        db.get_bot_decks_for_hero(hero_class);
        db.get_starter_deck_cards(hero_class);
        db.get_iroko_tempo_deck_cards(hero_class);
        db.get_stages_for_hero_class(hero_class, 1);
        db.get_stages_for_hero_class(hero_class, 2);
    }
    for (const QJsonObject& card : db.all_cards()) {
        CardDatabase::is_card_allowed_for_hero(card, QStringLiteral("CALISTO"));
        db.get_card_texture(Json::get_string(card, u"art_key"));
        // Pairs every card's class with every orixa, so the work grows with the product of the two
        // lists.
        for (const QJsonObject& orixa : db.get_all_orixas()) {
            db.get_devotion_cards_for(Json::get_string(card, u"hero_class"), Json::get_string(orixa, u"id"));
        }
    }
    for (const QJsonValue& stage : db.campaign_stages()) {
        db.get_story_enemy_portrait(stage.toObject());
    }
    db.get_minions_by_cost(0);
    db.get_all_devotion_cards();
    return 0;
}
