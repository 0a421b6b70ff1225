#pragma once
// The read-only catalogue: cards, heroes, starter and computer decks and campaign stages from the five
// packaged JSON files, with the pictures that go with them. Records are handed out as the catalogue
// holds them (implicitly shared); a caller's change to its copy never reaches the catalogue.
// The heroes and starter decks are read at once; the large files (cards, computer decks, stages) and
// the board picture are read on worker threads from construction on, and the first call that needs
// them waits for them, so start-up is not held up by them.
#include "core/card_listing.h"
#include "platform/scene/picture_cache.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <future>

class CardDatabase : public QObject {
    Q_OBJECT
public:
    static constexpr const char* CARDS_FILE = "data/cards.json";
    static constexpr const char* HEROES_FILE = "data/heroes.json";
    static constexpr const char* STARTER_DECKS_FILE = "data/starter_decks.json";
    static constexpr const char* BOT_DECKS_FILE = "data/bot_decks.json";
    static constexpr const char* CAMPAIGN_STAGES_FILE = "data/campaign_stages.json";
    static constexpr int DECK_SIZE = 30;
    // Card, hero and frame pictures: a studio page of 30 cards is 7.5 MiB, a match's cards and
    // heroes about 8; the board picture, on every screen, is kept apart from them.
    static constexpr qint64 PICTURE_CACHE_BYTES = 32 * 1024 * 1024;
    // Workers that parse the cards file side by side.
    static constexpr int PARSE_WORKERS = 4;

    explicit CardDatabase(QObject* parent = nullptr);

    // Empties every list, index, deck object and the picture cache, then reads the five files again.
    Q_INVOKABLE void reload_all_data();

    ~CardDatabase() override;

    const QList<QJsonObject>& all_cards() const { return _bulk().all_cards; }
    const QList<QJsonObject>& collectible_cards() const { return _bulk().collectible_cards; }
    // The collectible cards in the same order, each with what the studio's filters read of it.
    const QList<CardListing>& collectible_listings() const { return _bulk().collectible_listings; }
    const QList<QJsonObject>& all_heroes() const { return _all_heroes; }
    const QJsonObject& starter_decks() const { return _starter_decks; }
    const QJsonObject& bot_decks() const { return _bulk().bot_decks; }
    const QJsonArray& campaign_stages() const { return _bulk().campaign_stages; }

    QJsonObject get_card(const QString& card_id) const { return _bulk().cards_by_id.value(card_id); }
    // Hero by id, else by class key, else the first hero of the file.
    QJsonObject get_hero(const QString& id_or_class) const;

    static QString normalize_hero_class_alias(const QString& hero_class);
    static bool is_card_allowed_for_hero(const QJsonObject& card, const QString& hero_class);

    QStringList get_starter_deck_cards(const QString& hero_class) const;
    QString get_starter_deck_orixa(const QString& hero_class) const;
    bool get_starter_deck_has_conde(const QString& hero_class) const;
    QJsonArray get_bot_decks_for_hero(const QString& id_or_class) const;

    QList<QJsonObject> get_all_orixas() const;
    QList<QJsonObject> get_all_devotion_cards() const;
    QList<QJsonObject> get_devotion_cards_for(const QString& hero_class, const QString& orixa_id) const;
    QList<QJsonObject> get_minions_by_cost(int cost) const;
    // The "Senhores do Tempo · Irokô" deck of the class: its tempo cards, then the starter deck, then
    // any other class card, at most 30 ids and never above a card's copy limit.
    QStringList get_iroko_tempo_deck_cards(const QString& hero_class) const;
    static int copy_limit(const QJsonObject& card);

    QList<QJsonObject> get_stages_for_hero_class(const QString& hero_class, int season = 1) const;
    QJsonObject get_story_stage(const QString& stage_id) const {
        return _bulk().campaign_stages_by_id.value(stage_id);
    }

    // Pictures: a null image means none.
    QImage get_story_enemy_portrait(const QJsonObject& stage);
    QImage get_card_texture(const QString& art_key);
    QImage get_hero_texture(const QString& art_key);
    QImage get_board_texture();
    QImage get_frame_texture(const QString& prefix, const QString& hero_class);
    QImage get_token_state_texture(const QString& state);

    // The cell of a 5 x 2 portrait sheet, in real numbers.
    static QRectF portrait_region(const QSizeF& sheet_size, int frame);

private:
    // What the large files hold; read off the main thread.
    struct Bulk {
        QList<QJsonObject> all_cards;
        QList<QJsonObject> collectible_cards;
        QList<CardListing> collectible_listings;
        QHash<QString, QJsonObject> cards_by_id;
        QJsonObject bot_decks;
        QJsonArray campaign_stages;
        QHash<QString, QJsonObject> campaign_stages_by_id;
    };

    void _load_all_data();
    // The bulk data, waiting for the worker the first time.
    const Bulk& _bulk() const;
    // Waits for the workers and drops what they read.
    void _drop_pending();
    // The file's path on disk, or empty (and logged) when the file is missing.
    static QString _resolve_data_file(const char* packaged_path);
    // Hands the file's bytes to parse; gives nothing for a file that cannot be read.
    static void _read_data_file(const QString& resolved, const std::function<void(const QByteArray&)>& parse);
    // The cards file read here, then joined with the decks and stages read by `others`.
    static Bulk _read_bulk(const QString& cards_file, std::future<Bulk>& others);
    static void _take_cards(Bulk& bulk, const QByteArray& text);
    static void _take_stages(Bulk& bulk, const QByteArray& text);
    void _take_heroes(const QByteArray& text);
    QImage _load_picture(const QString& packaged_path) const;
    QImage _cached_picture(const QString& cache_key, const QString& packaged_path);

    QList<QJsonObject> _all_heroes;
    QHash<QString, QJsonObject> _heroes_by_id;
    QHash<QString, QJsonObject> _heroes_by_class;
    QJsonObject _starter_decks;
    // Taken from the worker by the first const call that needs it; the catalogue is used from the
    // main thread only, the workers touch none of its members.
    mutable Bulk _bulk_data;
    mutable std::future<Bulk> _pending_bulk;
    std::future<QImage> _pending_board;
    // The board picture every screen shows, read once (null when it cannot be read).
    QImage _board_picture;
    bool _board_read = false;
    // Card, hero and frame pictures by key (a null image records a miss), within a bound: a
    // session that shows every card of the catalogue keeps only the most recently used.
    PictureCache<QString> _picture_cache{PICTURE_CACHE_BYTES};
};
