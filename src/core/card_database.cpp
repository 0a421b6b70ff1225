/*
 * Loads the catalogue along two paths and answers lookups from memory. Heroes and starter decks
 * are parsed on the calling thread, while two workers parse the cards and the decks with stages
 * into a Bulk; the first access through _bulk waits for it and stores it. Queries then scan the
 * lists or use the hash indexes built during the load. Card, hero, frame and portrait pictures are
 * read on demand through one cache, whose key prefixes keep the kinds apart. A reload first waits
 * for running workers, then empties everything and starts the load again.
 */
#include "core/card_database.h"

#include "models/card_data.h"

#include "platform/json.h"
#include "platform/packaged_files.h"
#include "platform/split_json_array.h"

#include <QFile>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString NEUTRO = QStringLiteral("NEUTRO");
const QString LENDARIA = QStringLiteral("LENDARIA");
const QString CONDE_CARD_ID = QStringLiteral("conde_o_conde");
const QString TEMPO_ARCHETYPE = QStringLiteral("SENHORES_DO_TEMPO");
constexpr int PORTRAIT_COLUMNS = 5;
constexpr int PORTRAIT_ROWS = 2;

bool is_patron(const QJsonObject& card) {
    return Json::get_bool(card, u"is_patron");
}
bool is_devotion(const QJsonObject& card) {
    return Json::get_bool(card, u"is_devotion");
}

// One part of the cards file read by the worker that parsed it: its records with their ids and
// whether they are collectible, so that joining the parts only appends and indexes.
struct CardPart {
    // Entry i of cards, ids and collectible belongs to the same record. listings skips the cards
    // that are not collectible, so it must not be indexed with the same i.
    QList<QJsonObject> cards;
    QStringList ids;
    QList<bool> collectible;
    QList<CardListing> listings; // of the collectible cards, in order

    void take(QJsonArray part) {
        cards.reserve(part.size());
        ids.reserve(part.size());
        collectible.reserve(part.size());
        for (const QJsonValue& value : part) {
            if (!value.isObject()) {
                continue;
            }
            const QJsonObject card = value.toObject();
            cards.append(card);
            ids.append(Json::get_string(card, u"id"));
            // A card that leaves the flag out counts as collectible.
            collectible.append(Json::get_bool(card, u"collectible", true));
            if (collectible.last()) {
                listings.append(CardListing::of(card));
            }
        }
    }
};

} // namespace

CardDatabase::CardDatabase(QObject* parent) : QObject(parent) {
    _load_all_data();
    // The first screen shows the board: its picture is decoded while the rest of start-up runs.
    const QString board = PackagedFiles::instance().resolve(QStringLiteral("assets/art/board_bg.png"));
    if (!board.isEmpty()) {
        // The worker captures only the path, not this, so it shares no member with the main
        // thread.
        _pending_board = std::async(std::launch::async, [board] {
            QImage image(board);
            return image.isNull() ? QImage{} : image;
        });
    }
}

CardDatabase::~CardDatabase() {
    _drop_pending();
}

void CardDatabase::reload_all_data() {
    _drop_pending();
    // The old records are freed once the workers are reading the new ones, not before.
    Bulk old_bulk;
    // From here until the new data is collected _bulk_data is empty. old_bulk lives to the end of
    // this method, which is after _load_all_data has launched the workers.
    std::swap(old_bulk, _bulk_data);
    _all_heroes.clear();
    _heroes_by_id.clear();
    _heroes_by_class.clear();
    _starter_decks = {};
    _picture_cache.clear();
    _board_picture = {};
    // No board worker is started on a reload, so clearing this flag is what makes the next
    // get_board_texture read the file again.
    _board_read = false;
    _load_all_data();
}

// A future is valid only from its launch until its first get, so a result already collected is
// passed over here. Waiting for _pending_bulk covers the decks and stages worker as well, since
// _read_bulk returns only after taking that worker's result.
void CardDatabase::_drop_pending() {
    if (_pending_bulk.valid()) {
        _pending_bulk.wait();
        _pending_bulk = {};
    }
    if (_pending_board.valid()) {
        _pending_board.wait();
        _pending_board = {};
    }
}

const CardDatabase::Bulk& CardDatabase::_bulk() const {
    if (_pending_bulk.valid()) {
        // get moves the result out and leaves the future invalid, so the wait happens once per
        // load and later calls return the stored data directly.
        _bulk_data = _pending_bulk.get();
    }
    return _bulk_data;
}

QString CardDatabase::_resolve_data_file(const char* packaged_path) {
    const QString resolved = PackagedFiles::instance().resolve(QString::fromLatin1(packaged_path));
    if (resolved.isEmpty()) {
        qWarning("CardDatabase: missing file %s", packaged_path);
    }
    return resolved;
}

// When the file is missing or cannot be opened, parse is not called at all, so whatever it would
// have filled keeps its empty starting value.
void CardDatabase::_read_data_file(const QString& resolved,
                                   const std::function<void(const QByteArray&)>& parse) {
    if (resolved.isEmpty()) {
        return;
    }
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // Parsing straight from the mapped file spares copying a megabyte of text on every load.
    const qint64 size = file.size();
    if (uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
        // fromRawData does not copy: the bytes are valid only until unmap, so parse must not keep
        // the array or a view into it after returning.
        parse(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size)));
        file.unmap(mapped);
        return;
    }
    // Reached when the file is empty or cannot be mapped.
    parse(file.readAll());
}

void CardDatabase::_load_all_data() {
    // Paths are resolved here, in file order, so a missing file is reported at once and the workers
    // never touch the resolver.
    const QString cards_file = _resolve_data_file(CARDS_FILE);
    const QString heroes_file = _resolve_data_file(HEROES_FILE);
    const QString starter_decks_file = _resolve_data_file(STARTER_DECKS_FILE);
    const QString bot_decks_file = _resolve_data_file(BOT_DECKS_FILE);
    const QString stages_file = _resolve_data_file(CAMPAIGN_STAGES_FILE);
    // The decks and stages are read beside the cards, on a worker of their own: the load then
    // lasts about as long as the cards alone, the largest file. Both start before the small
    // files are read here, so that they are under way meanwhile.
    auto others = std::async(std::launch::async, [bot_decks_file, stages_file] {
        Bulk part;
        _read_data_file(bot_decks_file, [&part](const QByteArray& text) {
            part.bot_decks = Json::parse_object(text).value_or(QJsonObject{});
        });
        _read_data_file(stages_file, [&part](const QByteArray& text) { _take_stages(part, text); });
        return part;
    });
    // The closure owns the first worker's future. It is mutable because _read_bulk takes that
    // future by non-const reference and get changes it.
    _pending_bulk = std::async(std::launch::async, [cards_file, others = std::move(others)]() mutable {
        return _read_bulk(cards_file, others);
    });
    // These two run on the calling thread and may fill members directly, whereas the workers hand
    // their results back in a Bulk.
    _read_data_file(heroes_file, [this](const QByteArray& text) { _take_heroes(text); });
    _read_data_file(starter_decks_file, [this](const QByteArray& text) {
        _starter_decks = Json::parse_object(text).value_or(QJsonObject{});
    });
}

CardDatabase::Bulk CardDatabase::_read_bulk(const QString& cards_file, std::future<Bulk>& others) {
    Bulk bulk;
    _read_data_file(cards_file, [&bulk](const QByteArray& text) { _take_cards(bulk, text); });
    // Taken after the cards are parsed, so that both files are read at the same time and only the
    // remainder, if any, is waited for.
    Bulk part = others.get();
    bulk.bot_decks = std::move(part.bot_decks);
    bulk.campaign_stages = std::move(part.campaign_stages);
    bulk.campaign_stages_by_id = std::move(part.campaign_stages_by_id);
    return bulk;
}

void CardDatabase::_take_cards(Bulk& bulk, const QByteArray& text) {
    // The largest file: parsed in parts on workers side by side, each reading its own records.
    std::array<CardPart, PARSE_WORKERS> read;
    // Each part is dropped once its records are read, so the whole array is never held beside them.
    const bool whole = SplitJsonArray::parse_each(text, PARSE_WORKERS, SplitJsonArray::MIN_PART_BYTES,
                                                  [&read](size_t index, QJsonArray&& part) {
                                                      if (index < read.size()) {
                                                          // Each part fills the slot of its own index, so the
                                                          // join below follows the index order whichever part
                                                          // finished first.
                                                          read[index].take(std::move(part));
                                                      }
                                                  });
    // A text that did not parse as a whole leaves the card lists and the index empty; the parts
    // that did parse are not used.
    if (!whole) {
        return;
    }
    qsizetype count = 0;
    for (const CardPart& part : read) {
        count += part.cards.size();
    }
    bulk.all_cards.reserve(count);
    bulk.cards_by_id.reserve(count);
    for (const CardPart& part : read) {
        bulk.all_cards.append(part.cards);
        bulk.collectible_listings.append(part.listings);
        for (qsizetype i = 0; i < part.cards.size(); ++i) {
            // A card without an id stays in the lists but cannot be looked up. When two cards
            // share an id, both stay in the lists and the index holds the later one.
            if (!part.ids[i].isEmpty()) {
                bulk.cards_by_id.insert(part.ids[i], part.cards[i]);
            }
            if (part.collectible[i]) {
                bulk.collectible_cards.append(part.cards[i]);
            }
        }
    }
}

void CardDatabase::_take_heroes(const QByteArray& text) {
    if (const auto heroes = Json::parse_array(text)) {
        for (const QJsonValue& value : *heroes) {
            if (!value.isObject()) {
                continue;
            }
            const QJsonObject hero = value.toObject();
            _all_heroes.append(hero);
            const QString id = Json::get_string(hero, u"id");
            const QString hero_class = Json::get_string(hero, u"hero_class");
            if (!id.isEmpty()) {
                _heroes_by_id.insert(id, hero);
            }
            // When several heroes share a class, the last in the file answers for it, while the
            // list keeps them all in file order.
            if (!hero_class.isEmpty()) {
                _heroes_by_class.insert(hero_class, hero);
            }
        }
    }
}

void CardDatabase::_take_stages(Bulk& bulk, const QByteArray& text) {
    if (const auto stages = Json::parse_array(text)) {
        // Kept as parsed, including entries that are not objects, so code that walks this array
        // has to test each entry itself.
        bulk.campaign_stages = *stages;
        for (const QJsonValue& value : *stages) {
            if (!value.isObject()) {
                continue;
            }
            const QJsonObject stage = value.toObject();
            // A numeric id is indexed under its text, as the lookups receive ids as text.
            const QJsonValue id = stage.value(u"id");
            // Seventeen significant digits keep different doubles apart, and a whole number gets
            // no decimal point: the id 12 is indexed as "12".
            const QString key = id.isDouble() ? QString::number(id.toDouble(), 'g', 17) : Json::to_string(id);
            if (!key.isEmpty()) {
                bulk.campaign_stages_by_id.insert(key, stage);
            }
        }
    }
}

QJsonObject CardDatabase::get_hero(const QString& id_or_class) const {
    if (const auto it = _heroes_by_id.constFind(id_or_class); it != _heroes_by_id.cend()) {
        return *it;
    }
    if (const auto it = _heroes_by_class.constFind(id_or_class); it != _heroes_by_class.cend()) {
        return *it;
    }
    // An unknown key gives the first hero, so an empty result means that no heroes are loaded, not
    // that the key was wrong.
    return _all_heroes.isEmpty() ? QJsonObject{} : _all_heroes.first();
}

QString CardDatabase::normalize_hero_class_alias(const QString& hero_class) {
    return CardData::normalize_hero_class(hero_class);
}

bool CardDatabase::is_card_allowed_for_hero(const QJsonObject& card, const QString& hero_class) {
    return CardClassRule::of_card(card).allows(CardData::normalize_hero_class(hero_class));
}

QStringList CardDatabase::get_starter_deck_cards(const QString& hero_class) const {
    return Json::get_string_list(Json::get_object(_starter_decks, hero_class), u"cards");
}

QString CardDatabase::get_starter_deck_orixa(const QString& hero_class) const {
    return Json::get_string(Json::get_object(_starter_decks, hero_class), u"orixa_id");
}

bool CardDatabase::get_starter_deck_has_conde(const QString& hero_class) const {
    return Json::get_bool(Json::get_object(_starter_decks, hero_class), u"has_conde_quest");
}

QJsonArray CardDatabase::get_bot_decks_for_hero(const QString& id_or_class) const {
    const QJsonObject hero = get_hero(id_or_class);
    // The decks are keyed by class, so a hero id is first turned into its hero's class. An unknown
    // key ends up with the first hero's decks through get_hero; with no heroes loaded, the
    // argument itself serves as the class.
    const QString hero_class = _all_heroes.isEmpty() ? id_or_class : Json::get_string(hero, u"hero_class");
    const QJsonValue decks = bot_decks().value(hero_class);
    if (decks.isArray()) {
        return decks.toArray();
    }
    // A class may hold a single deck as a bare object; it is wrapped so that callers get a list
    // either way.
    if (decks.isObject()) {
        return QJsonArray{decks};
    }
    return {};
}

QList<QJsonObject> CardDatabase::get_all_orixas() const {
    QList<QJsonObject> result;
    std::copy_if(all_cards().cbegin(), all_cards().cend(), std::back_inserter(result), is_patron);
    return result;
}

QList<QJsonObject> CardDatabase::get_all_devotion_cards() const {
    QList<QJsonObject> result;
    std::copy_if(all_cards().cbegin(), all_cards().cend(), std::back_inserter(result), is_devotion);
    return result;
}

QList<QJsonObject> CardDatabase::get_devotion_cards_for(const QString& hero_class,
                                                        const QString& orixa_id) const {
    QList<QJsonObject> result;
    // An empty orixa_id would otherwise match devotion cards whose own devotion_orixa is empty.
    if (orixa_id.isEmpty()) {
        return result;
    }
    for (const QJsonObject& card : all_cards()) {
        // The class must match exactly: a card without one counts as NEUTRO and is returned only
        // when NEUTRO is asked for, not added to another class's cards.
        if (is_devotion(card) && Json::get_string(card, u"hero_class", NEUTRO) == hero_class &&
            Json::get_string(card, u"devotion_orixa") == orixa_id) {
            result.append(card);
        }
    }
    return result;
}

QList<QJsonObject> CardDatabase::get_minions_by_cost(int cost) const {
    QList<QJsonObject> result;
    for (const QJsonObject& card : collectible_cards()) {
        // A card without a cost is left out instead of being matched by the number get_int gives
        // for a missing field. A card without a type counts as a minion.
        if (Json::get_string(card, u"card_type", QStringLiteral("MINION")) == u"MINION" && !is_patron(card) &&
            card.contains(u"cost") && Json::get_int(card, u"cost") == cost) {
            result.append(card);
        }
    }
    return result;
}

// One copy for LENDARIA and two for other rarities; a card that names no rarity counts as COMUM
// and gets two.
int CardDatabase::copy_limit(const QJsonObject& card) {
    return Json::get_string(card, u"rarity", QStringLiteral("COMUM")) == LENDARIA ? 1 : 2;
}

// Three passes in order of preference fill the same list, and counts carries over from one to the
// next, so a card already at its limit gets no further copy later. If the first pass yields 12
// ids, the other two share the remaining 18 places. The deck stays below DECK_SIZE when all three
// run out of cards.
QStringList CardDatabase::get_iroko_tempo_deck_cards(const QString& hero_class) const {
    QStringList deck;
    QHash<QString, int> counts;
    const auto append = [&](const QString& id) {
        deck.append(id);
        ++counts[id];
    };

    for (const QJsonObject& card : collectible_cards()) {
        if (Json::get_string(card, u"hero_class") != hero_class ||
            Json::get_string(card, u"archetype") != TEMPO_ARCHETYPE) {
            continue;
        }
        const QString id = Json::get_string(card, u"id");
        // The size is tested before each copy, so with 29 ids in the deck a card that allows two
        // copies enters once.
        for (int copy = 0; copy < copy_limit(card) && deck.size() < DECK_SIZE; ++copy) {
            append(id);
        }
    }

    for (const QString& id : get_starter_deck_cards(hero_class)) {
        if (deck.size() >= DECK_SIZE) {
            break;
        }
        if (id.startsWith(u"conde_")) {
            continue;
        }
        const auto& cards_by_id = _bulk().cards_by_id;
        const auto it = cards_by_id.constFind(id);
        if (it == cards_by_id.cend()) {
            continue;
        }
        const QJsonObject& card = *it;
        if (!Json::get_bool(card, u"collectible") || is_patron(card) || is_devotion(card)) {
            continue;
        }
        // The starter list names a card once per copy, so each occurrence adds at most one.
        if (counts.value(id) < copy_limit(card)) {
            append(id);
        }
    }

    for (const QJsonObject& card : collectible_cards()) {
        if (deck.size() >= DECK_SIZE) {
            break;
        }
        const QString id = Json::get_string(card, u"id");
        if (Json::get_string(card, u"hero_class") != hero_class || is_patron(card) || is_devotion(card) ||
            id == CONDE_CARD_ID) {
            continue;
        }
        // Tops the card up to its limit: a card with a limit of two that is in the deck once gets
        // one more, and one already at its limit gets none.
        while (deck.size() < DECK_SIZE && counts.value(id) < copy_limit(card)) {
            append(id);
        }
    }
    return deck;
}

QList<QJsonObject> CardDatabase::get_stages_for_hero_class(const QString& hero_class, int season) const {
    // Both sides are compared in upper case, so the case of the caller's class and of the stage's
    // does not matter.
    const QString asked = hero_class.toUpper();
    QList<QJsonObject> result;
    for (const QJsonValue& value : campaign_stages()) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject stage = value.toObject();
        if (Json::get_int(stage, u"season", 1) == season &&
            Json::get_string(stage, u"hero_class").toUpper() == asked) {
            result.append(stage);
        }
    }
    // The stable sort keeps stages with the same stage_number in file order.
    std::stable_sort(result.begin(), result.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return Json::get_int(a, u"stage_number") < Json::get_int(b, u"stage_number");
    });
    return result;
}

QImage CardDatabase::_load_picture(const QString& packaged_path) const {
    // The resolver already refuses a path that would leave the packaged folders.
    const QString resolved = PackagedFiles::instance().resolve(packaged_path);
    if (resolved.isEmpty()) {
        return {};
    }
    QImage image(resolved);
    return image.isNull() ? QImage{} : image;
}

QImage CardDatabase::_cached_picture(const QString& cache_key, const QString& packaged_path) {
    // The test is on the pointer, so a stored null image is a hit too: a missing picture is not
    // searched for again while its entry stays in the cache.
    if (const QImage* kept = _picture_cache.find(cache_key)) {
        return *kept;
    }
    QImage image = _load_picture(packaged_path);
    _picture_cache.insert(cache_key, image);
    return image;
}

QImage CardDatabase::get_card_texture(const QString& art_key) {
    // The key becomes part of a file path, so it is checked before the path is built; a refused
    // key gets a null image and no cache entry.
    if (art_key.isEmpty() || !PackagedFiles::is_safe_key(art_key)) {
        return {};
    }
    return _cached_picture(QStringLiteral("card:") + art_key,
                           QStringLiteral("assets/art/cards/") + art_key + QStringLiteral(".png"));
}

QImage CardDatabase::get_hero_texture(const QString& art_key) {
    if (art_key.isEmpty() || !PackagedFiles::is_safe_key(art_key)) {
        return {};
    }
    // Heroes have their own prefix because the same art_key can name one picture in the heroes
    // folder and another in the cards folder.
    const QString key = QStringLiteral("hero:") + art_key;
    if (const QImage* kept = _picture_cache.find(key)) {
        return *kept;
    }
    QImage image = _load_picture(QStringLiteral("assets/art/heroes/") + art_key + QStringLiteral(".png"));
    if (image.isNull()) {
        image = _load_picture(QStringLiteral("assets/art/cards/") + art_key + QStringLiteral(".png"));
    }
    // Stored under the hero key even when the card picture stood in or nothing was found, so the
    // next call skips both folders.
    _picture_cache.insert(key, image);
    return image;
}

QImage CardDatabase::get_board_texture() {
    // If the start-up worker's picture has not been collected yet, this waits for it. Otherwise
    // the file is read here once, as after a reload or when the constructor found no path.
    // _board_read is kept apart from the picture because a null image alone cannot tell a failed
    // read from one not yet tried.
    if (_pending_board.valid()) {
        _board_picture = _pending_board.get();
        _board_read = true;
    } else if (!_board_read) {
        _board_picture = _load_picture(QStringLiteral("assets/art/board_bg.png"));
        _board_read = true;
    }
    return _board_picture;
}

QImage CardDatabase::get_frame_texture(const QString& prefix, const QString& hero_class) {
    const QString name = prefix + hero_class;
    if (!PackagedFiles::is_safe_key(name)) {
        return {};
    }
    const QString key = QStringLiteral("frame:") + name;
    if (const QImage* kept = _picture_cache.find(key)) {
        return *kept;
    }
    QImage image = _load_picture(QStringLiteral("assets/art/frames/") + name + QStringLiteral(".png"));
    // A class without its own frame takes the NEUTRO one of the same prefix, stored under the
    // asked class's key. When NEUTRO itself was asked for, the second load would only repeat the
    // first.
    if (image.isNull() && hero_class != NEUTRO) {
        image =
            _load_picture(QStringLiteral("assets/art/frames/") + prefix + NEUTRO + QStringLiteral(".png"));
    }
    _picture_cache.insert(key, image);
    return image;
}

QImage CardDatabase::get_token_state_texture(const QString& state) {
    // Lower-casing the state first lets spellings that differ only in case share one file and one
    // cache entry.
    const QString name = QStringLiteral("token_state_") + state.toLower();
    if (!PackagedFiles::is_safe_key(name)) {
        return {};
    }
    return _cached_picture(QStringLiteral("frame:") + name,
                           QStringLiteral("assets/art/frames/") + name + QStringLiteral(".png"));
}

// Cells are numbered row by row from 0. On a 1000 x 400 sheet each cell is 200 x 200, and frame 7
// lies in column 7 % 5 = 2 and row 7 / 5 = 1, so its corner is at (400, 200). The row relies on
// integer division, and the frame is not checked here: the caller keeps it within 0 to 9.
QRectF CardDatabase::portrait_region(const QSizeF& sheet_size, int frame) {
    const qreal cell_w = sheet_size.width() / PORTRAIT_COLUMNS;
    const qreal cell_h = sheet_size.height() / PORTRAIT_ROWS;
    return {(frame % PORTRAIT_COLUMNS) * cell_w, (frame / PORTRAIT_COLUMNS) * cell_h, cell_w, cell_h};
}

// Cuts the enemy's cell out of the stage's portrait sheet and caches that cell. Without a sheet
// path, or when the sheet cannot be loaded or is too small, the card picture named by
// fallback_art_key is used, and a null image if that is empty.
QImage CardDatabase::get_story_enemy_portrait(const QJsonObject& stage) {
    if (stage.isEmpty()) {
        return {};
    }
    const QString sheet_path = Json::get_string(stage, u"portrait_sheet");
    if (!sheet_path.isEmpty()) {
        // A frame outside the sheet's ten cells is taken as the first cell rather than cut off the sheet.
        int frame = Json::get_int(stage, u"portrait_frame");
        if (frame < 0 || frame >= PORTRAIT_COLUMNS * PORTRAIT_ROWS) {
            frame = 0;
        }
        // Built after the frame is corrected, so an out-of-range frame shares the entry of cell 0.
        const QString key =
            QStringLiteral("story_atlas:") + sheet_path + QLatin1Char(':') + QString::number(frame);
        if (const QImage* kept = _picture_cache.find(key)) {
            return *kept;
        }
        const QImage sheet = _load_picture(sheet_path);
        if (!sheet.isNull() && sheet.width() >= PORTRAIT_COLUMNS && sheet.height() >= PORTRAIT_ROWS) {
            const QRectF region = portrait_region(sheet.size(), frame);
            // Edges rounded one by one, so neighbouring cells share their borders exactly.
            const int left = qRound(region.left());
            const int top = qRound(region.top());
            // On a sheet 512 wide a cell is 102.4, so the edges round to 0, 102, 205, 307, 410 and
            // 512. The widths alternate between 102 and 103 and add up to 512, with no gap or
            // overlap.
            const QRect pixels(left, top, qRound(region.right()) - left, qRound(region.bottom()) - top);
            // copy gives the cell pixels of its own, so the cache does not hold the whole sheet in
            // memory for one portrait.
            QImage portrait = sheet.copy(pixels);
            _picture_cache.insert(key, portrait);
            return portrait;
        }
    }
    const QString fallback = Json::get_string(stage, u"fallback_art_key");
    return fallback.isEmpty() ? QImage{} : get_card_texture(fallback);
}
