#pragma once
// Lenient readers of the match records the server sends: the snapshot, its players, events,
// pending choice, story stage and reward, and the card records of hands and boards. A missing key
// (or one of another type) takes the record's default, whole numbers are cut toward zero, a number
// read as a truth value is true when not 0, list entries that are not objects are skipped, and a
// record-valued field that is missing, null or not an object is absent. Nothing here refuses a
// record.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class MatchRecords {
public:
    // The record kinds with their own defaults. A hand card or a minion falls back to the card
    // face defaults for the keys it shares with every card.
    enum class Kind {
        Snapshot,
        Player,
        Event,
        Choice,
        Option,
        StoryStage,
        StoryReward,
        Card,
        HandCard,
        Minion
    };

    // Defaults that differ by reader; the tables hold the first reader's.
    static inline const QString OWN_NAME_WINNER = QStringLiteral("Você");
    static inline const QString OPPONENT_NAME = QStringLiteral("Oponente");
    static inline const QString OWN_NAME_INTRO = QStringLiteral("Jogador");
    static inline const QString STORY_ENEMY_NAME = QStringLiteral("Inimigo");
    static inline const QString HERO_POWER_NAME_PROMPT = QStringLiteral("Poder");
    static inline const QString CHOICE_TITLE_FIELD = QStringLiteral("Escolha o alvo");
    static inline const QString CARD_NAME_TOKEN = QStringLiteral("Lacaio");
    static constexpr int HERO_FACE_HEALTH = 5;
    // The incubation tracker counts a missing target as 1; an event whose value is a player index
    // reads a missing one as -1.
    static constexpr int INCUBATE_TARGET_TRACKER = 1;
    static constexpr int EVENT_PLAYER_VALUE_MISSING = -1;
    // What one snapshot can make the screen build: twice a real hand of 10 cards, the 7 minions a
    // row holds by the rules (the arena has room for no more: an eighth would push the rows past the
    // screen), a choice among at most every entity of the field. Entries past these are not read.
    static constexpr int MAX_HAND_CARDS = 20;
    static constexpr int MAX_BOARD_MINIONS = 7;
    static constexpr int MAX_CHOICE_OPTIONS = 32;
    // A turn reports a few dozen events; every reader of a snapshot's events reads at most these.
    static constexpr int MAX_RECENT_EVENTS = 512;
    // Numbers as the screen writes them: a value past these stands at the bound.
    static constexpr int SHOWN_NUMBER_MIN = -999;
    static constexpr int SHOWN_NUMBER_MAX = 999;
    static int shown_number(qint64 value);
    static inline const QString HERO_UID_PREFIX = QStringLiteral("HERO_");
    static inline const QString HAND_LEFT_PREFIX = QStringLiteral("HAND_LEFT_");
    static inline const QString CHOICE_UID_PREFIX = QStringLiteral("choice_");

    // The default of a key of a record kind; undefined for a key without a fixed default (a chained
    // one, such as base_cost, or one the kind does not hold).
    static QJsonValue default_of(Kind kind, QStringView key);
    static int get_int(const QJsonObject& record, Kind kind, QStringView key);
    static double get_double(const QJsonObject& record, Kind kind, QStringView key);
    static bool get_bool(const QJsonObject& record, Kind kind, QStringView key);
    static QString get_string(const QJsonObject& record, Kind kind, QStringView key);

    // Snapshot.
    static int viewer_index(const QJsonObject& snapshot);
    static int opponent_index(const QJsonObject& snapshot) { return 1 - viewer_index(snapshot); }
    // The entry of players at an absolute index; empty when out of the list or not an object.
    static QJsonObject player(const QJsonObject& snapshot, int index);
    // Both sides can be drawn: at least two players, a viewer index of 0 or 1, and objects at the
    // viewer's and the opponent's index.
    static bool has_two_players(const QJsonObject& snapshot);
    // The match id as text, whatever JSON type carries it; empty when missing.
    static QString match_id(const QJsonObject& snapshot);
    static QJsonObject viewer_player(const QJsonObject& snapshot) {
        return player(snapshot, viewer_index(snapshot));
    }
    static QJsonObject opponent_player(const QJsonObject& snapshot) {
        return player(snapshot, opponent_index(snapshot));
    }
    static bool is_viewer_turn(const QJsonObject& snapshot);
    // Whose turn it is, for the readers that take the viewer's when the snapshot does not say.
    static int turn_player_or_viewer(const QJsonObject& snapshot);
    static QList<QJsonObject> recent_events(const QJsonObject& snapshot);
    // Absent also as an empty object.
    static std::optional<QJsonObject> pending_choice(const QJsonObject& snapshot);
    static std::optional<QJsonObject> story_stage(const QJsonObject& snapshot);
    static std::optional<QJsonObject> story_reward(const QJsonObject& snapshot);
    // Present as any object, even an empty one.
    static std::optional<QJsonObject> mulligan(const QJsonObject& snapshot);

    // Player.
    static QList<QJsonObject> hand(const QJsonObject& player);
    static QList<QJsonObject> board(const QJsonObject& player);
    static std::optional<QJsonObject> legendary_quest(const QJsonObject& player);
    static std::optional<QJsonObject> conde_progress(const QJsonObject& player);
    // Fields that a counter stands in for when they are missing.
    static bool stone_forged(const QJsonObject& player);
    static int active_elixir_index(const QJsonObject& player);
    static int drunk_elixirs_mask(const QJsonObject& player);

    // Uids: a missing key, JSON null or another type read as the empty text.
    static QString uid(const QJsonObject& record, QStringView key);
    // The absolute index named by "HERO_<n>", -1 for any other text.
    static int hero_index(const QString& uid);
    // The uid of player index's hero, "HERO_<index>".
    static QString hero_uid(int index);

    // Choice.
    static QList<QJsonObject> options(const QJsonObject& choice);
    // The selection's identity: selection_id, else the choice_key.
    static QString selection_id(const QJsonObject& choice);
    // The deciding player, the viewer when missing.
    static int choice_player_index(const QJsonObject& choice, int viewer);

    // Story reward: the unlocked names, the single name only when the list is empty.
    static QStringList unlocked_card_names(const QJsonObject& reward);

    // Card faces (hand cards, minions, choice cards): the chained keys.
    static QString card_id(const QJsonObject& card);
    static QString art_key(const QJsonObject& card);
    static int base_cost(const QJsonObject& card);
    static int base_attack(const QJsonObject& card);
    // 1, or 5 on a "HERO" face.
    static int health(const QJsonObject& card);
    static int max_health(const QJsonObject& card);
    static int base_health(const QJsonObject& card);
    static int remaining_turn_triggers(const QJsonObject& minion);

    // The object entries of a list, others skipped; at most limit of them.
    static QList<QJsonObject> objects(const QJsonValue& list, qsizetype limit = -1);
};
