/*
 * Turns three JSON lists into the subjects to be painted. Cards are read first, then heroes, then
 * campaign stages, and the order matters: a stage may add a card picture of its own, but the first
 * subject with a given key wins, so a listed card is kept. Entries with unusable keys, sheet paths
 * or frames are skipped without stopping the load.
 */
#include "asset_catalogue.h"

#include "platform/json.h"
#include "platform/packaged_files.h"

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so callers cannot tell
// them apart.
QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QString readable_name(const QString& key) {
    QString name = key;
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return name;
}

} // namespace

AssetCatalogue AssetCatalogue::load(const QString& data_dir) {
    const QDir dir(data_dir);
    return from_json(read_file(dir.filePath("cards.json")), read_file(dir.filePath("heroes.json")),
                     read_file(dir.filePath("campaign_stages.json")));
}

AssetCatalogue AssetCatalogue::from_json(const QByteArray& cards, const QByteArray& heroes,
                                         const QByteArray& stages) {
    AssetCatalogue catalogue;
    if (const auto list = Json::parse_array(cards)) {
        catalogue._has_cards = true;
        for (const QJsonValue& value : *list) {
            const QJsonObject card = Json::to_object(value);
            const QString id = Json::get_string(card, u"id");
            ArtSubject subject;
            // Cards that share an art_key end up as one picture, painted from the first of them.
            subject.key = Json::get_string(card, u"art_key", id);
            subject.name = Json::get_string(card, u"name", readable_name(subject.key));
            // Upper-cased because the painter compares these fields with upper-case literals.
            subject.hero_class = Json::get_string(card, u"hero_class", "NEUTRO").toUpper();
            subject.tribe = Json::get_string(card, u"tribe", "VARANDEL").toUpper();
            subject.card_type = Json::get_string(card, u"card_type", "MINION").toUpper();
            subject.rarity = Json::get_string(card, u"rarity", "COMUM").toUpper();
            catalogue.add_card(subject);
        }
    }
    if (const auto list = Json::parse_array(heroes)) {
        for (const QJsonValue& value : *list) {
            const QJsonObject hero = Json::to_object(value);
            ArtSubject subject;
            subject.key = Json::get_string(hero, u"art_key", Json::get_string(hero, u"id"));
            subject.name = Json::get_string(hero, u"name", readable_name(subject.key));
            subject.hero_class = Json::get_string(hero, u"hero_class").toUpper();
            subject.card_type = "HERO";
            subject.rarity = "LENDARIA";
            catalogue.add_hero(subject);
        }
    }
    if (const auto list = Json::parse_array(stages)) {
        // Maps a sheet path to its position in _sheets. A position stays valid when the list
        // grows, whereas a stored pointer might not.
        QMap<QString, int> sheet_index;
        for (const QJsonValue& value : *list) {
            const QJsonObject stage = Json::to_object(value);
            const QString sheet = Json::get_string(stage, u"portrait_sheet");
            const QString fallback = Json::get_string(stage, u"fallback_art_key");
            ArtSubject enemy;
            enemy.name = Json::get_string(stage, u"enemy_name", Json::get_string(stage, u"title"));
            enemy.hero_class = Json::get_string(stage, u"hero_class").toUpper();
            enemy.card_type = "HERO";
            enemy.rarity = Json::get_bool(stage, u"is_boss") ? "LENDARIA" : "EPICA";
            // Done before the sheet checks, so a stage with no usable sheet can still supply its
            // fallback picture.
            if (!fallback.isEmpty()) {
                ArtSubject card = enemy;
                card.key = fallback;
                catalogue.add_card(card);
            }
            // A sheet is written where the catalogue says, so it must stay a picture inside assets/.
            if (!PackagedFiles::is_safe_path(sheet) || !sheet.startsWith(QLatin1String("assets/")) ||
                !sheet.endsWith(QLatin1String(".png"))) {
                continue;
            }
            const int frame = Json::get_int(stage, u"portrait_frame");
            // Ten cells in a 5 x 2 sheet allow frames 0 to 9 only.
            if (frame < 0 || frame > 9) {
                continue;
            }
            if (!sheet_index.contains(sheet)) {
                sheet_index.insert(sheet, int(catalogue._sheets.size()));
                catalogue._sheets.append(PortraitSheet{sheet, {}});
            }
            // Taken after the possible append, which could move the elements and leave an earlier
            // reference dangling.
            PortraitSheet& target = catalogue._sheets[sheet_index.value(sheet)];
            // When two stages name the same cell, the earlier one keeps it. The key joins path and
            // frame, as in "assets/a.png#3", and so differs from cell to cell.
            if (!target.cells.contains(frame)) {
                enemy.key = sheet + QLatin1Char('#') + QString::number(frame);
                target.cells.insert(frame, enemy);
            }
        }
    }
    return catalogue;
}

// An existing key also returns true: the result says the key is usable, not that something was
// added.
bool AssetCatalogue::add_card(const ArtSubject& subject) {
    // The key becomes a file name: anything that could leave the picture folder is refused.
    if (!PackagedFiles::is_safe_key(subject.key)) {
        return false;
    }
    if (!_card_index.contains(subject.key)) {
        _card_index.insert(subject.key, int(_cards.size()));
        _cards.append(subject);
    }
    return true;
}

// Refused keys and duplicates are dropped silently, so the first hero with a key stays.
void AssetCatalogue::add_hero(const ArtSubject& subject) {
    if (!PackagedFiles::is_safe_key(subject.key) || _hero_index.contains(subject.key)) {
        return;
    }
    _hero_index.insert(subject.key, int(_heroes.size()));
    _heroes.append(subject);
}
