/*
 * Reads minion, card and player records to tell pirates and ships apart, choose a nautical frame
 * and judge whether boarding is active. The static helpers build on one another, from the tribe
 * test to the frame and boarding tests, and keep no state. sync_from_snapshot runs them over one
 * player's board and hand and leaves the result in a stored readout, which get_readout hands back
 * until the next sync. A new match id seen there also clears the once-per-match triggers. The
 * cannon volley stands apart: a sprite that plays four frames and frees itself.
 */
#include "ui/board/pirate_fleet_controller.h"

#include "platform/scene/sprite_element.h"
#include "platform/time/tween.h"

#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"

#include <QStringList>
#include <algorithm>

namespace {
QString upper_tribe(const QJsonObject& record) {
    return Json::get_string(record, u"tribe").toUpper();
}
bool is_cocoon(const QJsonObject& record) {
    return Json::get_bool(record, u"is_dormant_cocoon");
}
} // namespace

void PirateFleetController::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(TEMPLATE_NAME),
                                                   [] { return new PirateFleetController(); });
}

bool PirateFleetController::is_ship(const QJsonObject& card_data) {
    return upper_tribe(card_data) == QLatin1String("NAVIO");
}

bool PirateFleetController::is_pirate_or_ship(const QJsonObject& card_data) {
    if (card_data.isEmpty()) {
        return false;
    }
    const QString tribe = upper_tribe(card_data);
    return tribe == QLatin1String("PIRATA") || tribe == QLatin1String("NAVIO") ||
           Json::get_string_list(card_data, u"statuses").contains(QStringLiteral("PIRATA_TEMP"));
}

int PirateFleetController::get_nautical_state_frame(const QJsonObject& card_data) {
    // Tested before the tribe, so a ship still in its cocoon shows no overlay either.
    if (card_data.isEmpty() || Json::get_bool(card_data, u"is_dormant_cocoon")) {
        return -1;
    }
    // A ship shows 0 whatever its statuses: a corroded one does not reach the tests below.
    if (is_ship(card_data)) {
        return 0;
    }
    if (!is_pirate_or_ship(card_data)) {
        return -1;
    }
    const QStringList keywords = Json::get_string_list(card_data, u"keywords");
    const QStringList statuses = Json::get_string_list(card_data, u"statuses");
    const auto either = [&](const char* flag) {
        return keywords.contains(QLatin1String(flag)) || statuses.contains(QLatin1String(flag));
    };
    // The order ranks the states when several hold: a pirate that is both corroded and cursed
    // shows 2, and cursed gold comes before the plain curse.
    if (Json::get_bool(card_data, u"is_corroded") || statuses.contains(QStringLiteral("CORROIDO"))) {
        return 2;
    }
    if (either("OURO_AMALDICOADO")) {
        return 3;
    }
    if (either("AMALDICOADO") || keywords.contains(QStringLiteral("REVIVE_WITH_1_HP"))) {
        return 1;
    }
    return -1;
}

bool PirateFleetController::is_abordagem_active(const QJsonObject& player_snap, const QString& entering_uid) {
    if (player_snap.isEmpty()) {
        return false;
    }
    if (Json::get_int(player_snap, u"hero_attacks_this_turn") > 0 ||
        (Json::get_int(player_snap, u"hero_attack") > 0 &&
         !Json::get_bool(player_snap, u"hero_can_attack"))) {
        return true;
    }
    // The entering minion is left out only when one is named: a pirate without a uid still counts.
    const QList<QJsonObject> board = MatchRecords::board(player_snap);
    return std::any_of(board.cbegin(), board.cend(), [&entering_uid](const QJsonObject& minion) {
        return !is_cocoon(minion) && is_pirate_or_ship(minion) &&
               (entering_uid.isEmpty() || Json::get_string(minion, u"uid") != entering_uid);
    });
}

void PirateFleetController::reset_for_match(const QString& match_id) {
    _match_id = match_id;
    _once_per_match.reset_match();
}

TrackerReadout PirateFleetController::get_readout(const QString&) const {
    return _readout;
}

void PirateFleetController::sync_from_snapshot(const QJsonObject& snapshot, int player_index) {
    // Cleared first, so that each early return below leaves no line from an earlier snapshot.
    _readout = TrackerReadout();
    const QString match_id = Json::get_string(snapshot, u"match_id");
    // A snapshot without a match id, or with the one already held, keeps the triggers.
    if (!match_id.isEmpty() && match_id != _match_id) {
        reset_for_match(match_id);
    }
    if (player_index < 0 || player_index >= Json::get_array(snapshot, u"players").size()) {
        return;
    }
    const QJsonObject player = MatchRecords::player(snapshot, player_index);
    int pirates = 0;
    int ships = 0;
    for (const QJsonObject& minion : MatchRecords::board(player)) {
        if (is_cocoon(minion)) {
            continue;
        }
        if (is_ship(minion)) {
            // A ship counts in both totals: two pirates and one ship read as 3 Pirata(s) (1
            // Navio).
            ++ships;
            ++pirates;
        } else if (is_pirate_or_ship(minion)) {
            ++pirates;
        }
    }
    const QList<QJsonObject> hand = MatchRecords::hand(player);
    const bool pirate_in_hand = std::any_of(hand.cbegin(), hand.cend(), [](const QJsonObject& card) {
        return is_pirate_or_ship(card) ||
               Json::get_string_list(card, u"keywords").contains(QStringLiteral("ABORDAGEM"));
    });
    // Boarding made active by the hero's attack alone does not bring up the line; it takes a
    // pirate or ship on the board, or a fitting card in hand.
    if (pirates == 0 && !pirate_in_hand) {
        return;
    }
    _readout.shown = true;
    _readout.badge =
        PIRATE_FLAG + QStringLiteral(" Frota: %1 Pirata(s)%2 · %3")
                          .arg(QString::number(pirates),
                               ships > 0 ? QStringLiteral(" (%1 Navio)").arg(ships) : QString(),
                               is_abordagem_active(player) ? QStringLiteral("ABORDAGEM ATIVA ⚔")
                                                           : QStringLiteral("Abordagem inativa"));
}

void PirateFleetController::spawn_cannon_volley_vfx(Element* layer, QPointF point) {
    if (!layer) {
        return;
    }
    auto* sprite = new SpriteElement(layer);
    sprite->set_grid(4, 2);
    sprite->set_picture_path(QString::fromLatin1(TEX_NAUTICAL_SHEET), true);
    sprite->set_centered(true);
    sprite->set_position(point);
    sprite->set_scale(0.46);
    sprite->set_z_index(95);
    sprite->set_frame(4);
    Tween& tween = *Tween::create(sprite);
    // The sprite starts on frame 4, so three steps of 1/12 s lead to 5, 6 and 7; each callback
    // keeps its own copy of the frame number.
    for (int frame = 5; frame <= 7; ++frame) {
        tween.interval(1.0 / CANNON_FPS).callback(sprite, [sprite, frame] { sprite->set_frame(frame); });
    }
    // The last frame holds one frame's time before the fade: 4/12 s + 0.1 s in all, longer than
    // the clock is held for it.
    tween.interval(1.0 / CANNON_FPS);
    // The layer owns the sprite while it plays; freeing it after the fade keeps volleys from
    // piling up on the layer.
    tween.property(sprite, "opacity", 0.0, 0.1).callback(sprite, [sprite] { sprite->queue_free(); });
}
