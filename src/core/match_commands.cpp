/*
 * Builds the commands for the game server as JSON objects, each named by its "action" field; it
 * sends nothing and keeps no state between calls. Commands that start a match carry the token, the
 * player's name, a hero and a deck. match_start() puts these together, and pve_match() and
 * join_room() pass it their additional fields, while story_match() builds its own command because
 * the stage decides hero and fallback deck. The commands of a running match carry only ids and
 * numbers, and several of them reuse "insert_index" for a number that is not a position.
 */
#include "core/match_commands.h"

#include "core/card_database.h"
#include "platform/json.h"

#include <QJsonArray>
#include <cmath>

// JOIN_PVP and CREATE_PVE are built through match_start() below, CREATE_STORY by story_match().
const QStringList MatchCommands::MATCH_START_ACTIONS = {
    QStringLiteral("FIND_MATCH"), QStringLiteral("CREATE_PVE"),   QStringLiteral("CREATE_PVP"),
    QStringLiteral("JOIN_PVP"),   QStringLiteral("CREATE_STORY"),
};

namespace {
// A field that the server reads as absent when it is empty.
void insert_if_not_empty(QJsonObject& command, const QString& key, const QString& value) {
    if (!value.isEmpty()) {
        command.insert(key, value);
    }
}

// Gives an empty class without a catalogue; match_start() then turns to the start class.
QString hero_class_of(const CardDatabase* catalogue, const QString& hero_id) {
    return catalogue ? Json::get_string(catalogue->get_hero(hero_id), u"hero_class") : QString();
}
} // namespace

QJsonObject MatchCommands::match_start(const Player& player, const QString& action,
                                       const QJsonObject& extra) {
    // An empty selection stands in when the player has none. It is a local of its own because the
    // reference below must have something to refer to until the command is built.
    const DeckSelection none;
    const DeckSelection& selection = player.selection ? *player.selection : none;
    const CardDatabase* catalogue = player.catalogue;
    QStringList deck = selection.selected_deck_cards;
    // A deck that is not full is replaced whole, never topped up: with 29 cards selected, the
    // starter deck of the selected hero's class is sent, while hero_id remains the selected hero.
    if (!selection.holds_full_deck()) {
        QString hero_class = hero_class_of(catalogue, selection.selected_hero_id);
        if (hero_class.isEmpty()) {
            hero_class = DeckSelection::START_HERO_CLASS;
        }
        // Without a catalogue there is no starter deck to read, and the command goes out with an
        // empty card list.
        deck = catalogue ? catalogue->get_starter_deck_cards(hero_class) : QStringList();
    }
    QJsonObject command{
        {QStringLiteral("action"), action},
        {QStringLiteral("token"), player.token},
        {QStringLiteral("player_name"), player.name},
        {QStringLiteral("hero_id"), selection.selected_hero_id},
        {QStringLiteral("deck_cards"), QJsonArray::fromStringList(deck)},
        // The patron and the Count flag stay the selection's even when the deck fell back.
        {QStringLiteral("orixa_id"), selection.selected_orixa_id},
        {QStringLiteral("has_conde_quest"), selection.selected_has_conde_quest},
    };
    // The additional fields go in last, and insert() replaces an existing key, so a field in extra
    // wins over the one built from the selection.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        command.insert(it.key(), it.value());
    }
    return command;
}

// The stage's class decides the hero and which deck is acceptable. The player's selection is only
// read, so a deck that does not fit the stage stays selected for other matches.
QJsonObject MatchCommands::story_match(const Player& player, const QString& stage_id) {
    const DeckSelection none;
    const DeckSelection& selection = player.selection ? *player.selection : none;
    const CardDatabase* catalogue = player.catalogue;
    const QJsonObject stage = catalogue ? catalogue->get_story_stage(stage_id) : QJsonObject();
    // An unknown stage, or a missing catalogue, is treated as a stage of the start class; stage_id
    // is still sent as given.
    const QString stage_class =
        stage.isEmpty() ? DeckSelection::START_HERO_CLASS : Json::get_string(stage, u"hero_class");
    QString hero_id = catalogue ? Json::get_string(catalogue->get_hero(stage_class), u"id") : QString();
    // The selected hero is used only when the catalogue gives no id for the stage's class.
    if (hero_id.isEmpty()) {
        hero_id = selection.selected_hero_id;
    }
    // Compared with the stage's class below. For a stage of class B, a full deck whose hero is of
    // class A fails the comparison, so B's starter deck is sent with B's hero.
    const QString selected_class = hero_class_of(catalogue, selection.selected_hero_id);

    QJsonObject command{
        {QStringLiteral("action"), QStringLiteral("CREATE_STORY")},
        {QStringLiteral("token"), player.token},
        {QStringLiteral("stage_id"), stage_id},
        {QStringLiteral("player_name"), player.name},
        {QStringLiteral("hero_id"), hero_id},
    };
    // A deck of another class's hero, or not of 30 cards, gives way to the stage class's starter
    // deck, and its patron and Count flag with it.
    if (selection.holds_full_deck() && selected_class == stage_class) {
        command.insert(QStringLiteral("deck_cards"),
                       QJsonArray::fromStringList(selection.selected_deck_cards));
        command.insert(QStringLiteral("orixa_id"), selection.selected_orixa_id);
        command.insert(QStringLiteral("has_conde_quest"), selection.selected_has_conde_quest);
    } else {
        // Cards, patron and Count flag are all taken from the same starter deck, unlike in
        // match_start(), where only the cards fall back. Without a catalogue they become an empty
        // list, an empty id and false.
        command.insert(QStringLiteral("deck_cards"),
                       QJsonArray::fromStringList(catalogue ? catalogue->get_starter_deck_cards(stage_class)
                                                            : QStringList()));
        command.insert(QStringLiteral("orixa_id"),
                       catalogue ? catalogue->get_starter_deck_orixa(stage_class) : QString());
        command.insert(QStringLiteral("has_conde_quest"),
                       catalogue && catalogue->get_starter_deck_has_conde(stage_class));
    }
    return command;
}

QJsonObject MatchCommands::pve_match(const Player& player) {
    const DeckSelection none;
    const DeckSelection& selection = player.selection ? *player.selection : none;
    QJsonObject extra{{QStringLiteral("opponent_hero_id"), selection.selected_opponent_hero_id}};
    // Index 0 is a real choice and is sent; a negative index means none was chosen, and the field
    // is left out. The opponent's hero id is sent even when empty.
    if (selection.selected_opponent_deck_index >= 0) {
        extra.insert(QStringLiteral("opponent_deck_index"), selection.selected_opponent_deck_index);
    }
    return match_start(player, QStringLiteral("CREATE_PVE"), extra);
}

// The code is normalised so that typing differences do not matter: " ab12 " becomes "AB12". An
// empty code is not rejected here.
QJsonObject MatchCommands::join_room(const Player& player, const QString& room_code) {
    return match_start(player, QStringLiteral("JOIN_PVP"),
                       {{QStringLiteral("room_code"), room_code.trimmed().toUpper()}});
}

QJsonObject MatchCommands::cancel_matchmaking() {
    return {{QStringLiteral("action"), CANCEL_MATCHMAKING}};
}

QJsonObject MatchCommands::leave_match() {
    return {{QStringLiteral("action"), QStringLiteral("LEAVE_MATCH")}};
}

// The two indexes are sent even at -1, the default in GameSession::play_card(), while an empty
// target id leaves its key out. Card "c1" at index 2 without targets gives insert_index 2,
// entry_player_index -1 and no target fields.
QJsonObject MatchCommands::play_card(const QString& card_uid, int insert_index, const QString& target_uid,
                                     const QString& secondary_target_uid, int entry_player_index) {
    QJsonObject command{
        {QStringLiteral("action"), QStringLiteral("PLAY_CARD")},
        {QStringLiteral("entry_player_index"), entry_player_index},
        {QStringLiteral("card_uid"), card_uid},
        {QStringLiteral("insert_index"), insert_index},
    };
    insert_if_not_empty(command, QStringLiteral("target_uid"), target_uid);
    insert_if_not_empty(command, QStringLiteral("secondary_target_uid"), secondary_target_uid);
    return command;
}

// The mana amount travels under "insert_index": preparing with 3 mana sends insert_index 3.
QJsonObject MatchCommands::prepare_card(const QString& card_uid, int mana) {
    return {
        {QStringLiteral("action"), QStringLiteral("PREPARE_CARD")},
        {QStringLiteral("card_uid"), card_uid},
        {QStringLiteral("insert_index"), mana},
    };
}

QJsonObject MatchCommands::use_hero_power(const QString& target_uid) {
    QJsonObject command{{QStringLiteral("action"), QStringLiteral("USE_HERO_POWER")}};
    insert_if_not_empty(command, QStringLiteral("target_uid"), target_uid);
    return command;
}

// The minion's id goes under "card_uid" and the power's index under "insert_index", where -1 is
// passed on unchanged.
QJsonObject MatchCommands::use_primordial_power(const QString& minion_uid, int power_index) {
    return {
        {QStringLiteral("action"), QStringLiteral("PRIMORDIAL_POWER")},
        {QStringLiteral("card_uid"), minion_uid},
        {QStringLiteral("insert_index"), power_index},
    };
}

// Both ids are part of every attack and are sent as given, even when empty, unlike the optional
// targets of play_card().
QJsonObject MatchCommands::attack_target(const QString& attacker_uid, const QString& target_uid) {
    return {
        {QStringLiteral("action"), QStringLiteral("ATTACK")},
        {QStringLiteral("attacker_uid"), attacker_uid},
        {QStringLiteral("target_uid"), target_uid},
    };
}

// The index is sent whatever the mode; only the card id is left out when empty.
QJsonObject MatchCommands::query_targets(const QString& mode, int insert_index, const QString& card_uid) {
    QJsonObject command{
        {QStringLiteral("action"), QStringLiteral("QUERY_TARGETS")},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("insert_index"), insert_index},
    };
    insert_if_not_empty(command, QStringLiteral("card_uid"), card_uid);
    return command;
}

QJsonObject MatchCommands::query_attack_targets(const QString& attacker_uid) {
    return {
        {QStringLiteral("action"), QStringLiteral("QUERY_ATTACK_TARGETS")},
        {QStringLiteral("attacker_uid"), attacker_uid},
    };
}

// The key comes first here but second in GameSession::resolve_choice(), so mind the order when
// passing arguments on. The chosen option travels under "insert_index".
QJsonObject MatchCommands::resolve_choice(const QString& choice_key, int option_index) {
    return {
        {QStringLiteral("action"), QStringLiteral("RESOLVE_CHOICE")},
        {QStringLiteral("choice_key"), choice_key},
        {QStringLiteral("insert_index"), option_index},
    };
}

QJsonObject MatchCommands::end_turn(double reported_clock_seconds) {
    QJsonObject command{{QStringLiteral("action"), QStringLiteral("END_TURN")}};
    // The default of -1.0 in GameSession::end_turn() leaves the field out, while 0.0 is sent as a
    // real reading. The finite test keeps out infinity, which would pass the comparison but has no
    // JSON number.
    if (std::isfinite(reported_clock_seconds) && reported_clock_seconds >= 0.0) {
        command.insert(QStringLiteral("reported_clock_seconds"), reported_clock_seconds);
    }
    return command;
}

QJsonObject MatchCommands::report_clock_timeout() {
    return {{QStringLiteral("action"), QStringLiteral("CLOCK_TIMEOUT")}};
}

// The time is the caller's own reading and no clock is read here, so any delay between taking it
// and sending counts towards a round trip measured from it.
QJsonObject MatchCommands::clock_ping(qint64 client_send_ms) {
    return {
        {QStringLiteral("action"), QStringLiteral("CLOCK_PING")},
        {QStringLiteral("client_send_ms"), client_send_ms},
    };
}
