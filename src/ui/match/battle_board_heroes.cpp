// The application steps that write both heroes and the satellites from a snapshot: the side
// panels, the opponent's card backs, the hero displays, the quest and secret displays (and the
// reveals that hold a snapshot back), the counters, the trackers, the clock, the showcase, the
// opening-hand window and the history.
#include "core/card_database.h"
#include "models/hero_display_text.h"
#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/text_element.h"
#include "platform/scene/text_style.h"
#include "platform/services.h"
#include "ui/board/arena/armor_shield.h"
#include "ui/board/arena/counter_tag.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/arena/mana_gems.h"
#include "ui/board/arena/ribbon.h"
#include "ui/board/arena/stat_gem.h"
#include "ui/board/class_tracker.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/match/battle_board.h"
#include "ui/match/card_showcase_satellite.h"
#include "ui/match/chess_clock_satellite.h"
#include "ui/match/clock_panel_satellite.h"
#include "ui/match/golem_holder_satellite.h"
#include "ui/match/history_drawer_satellite.h"
#include "ui/match/legendary_panel_satellite.h"
#include "ui/match/mulligan_satellite.h"
#include "ui/match/quest_secret_hud_satellite.h"
#include "ui/match/quest_secret_router_satellite.h"

#include <QtMath>
#include <algorithm>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;
using C = MatchCounters;

const QVector4D GLOW_CAN_ATTACK{0.34f, 1.0f, 0.61f, 0.95f};
const QVector4D GLOW_CORRUPTED{0.49f, 0.89f, 1.0f, 0.55f};
// Shares its first three components with GLOW_CAN_ATTACK and differs in the last, which is 0.
const QVector4D GLOW_NONE{0.34f, 1.0f, 0.61f, 0.0f};
const QColor POWER_GOLD{0xFF, 0xD1, 0x66};
const QColor POWER_ROSE{0xFF, 0x75, 0x8F};
const QColor POWER_PALE_GOLD{0xFF, 0xE5, 0x7F};
const QColor POWER_CYAN{0x8F, 0xE8, 0xFF};
const QColor POWER_WARM_WHITE{0xFF, 0xE0, 0x8A};
const QColor ENEMY_POWER_CYAN{0x9D, 0xE8, 0xFF};
const QColor CARD_BACK_FILL{0x3A, 0x22, 0x12};
const QColor CARD_BACK_GOLD{0xC9, 0x96, 0x3A};
const QColor CARD_BACK_TEAL{0x3C, 0xCF, 0xAE};

// Looked up anew on each call and may be null, so callers check it before use.
CardDatabase* catalogue() {
    return Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
}

// Temporary mana counts on the left side only: 3 current, 1 temporary and a maximum of 5 read
// "4/5". The left number can therefore exceed the right one.
QString mana_text(const QJsonObject& player) {
    // Summed wide, so that two huge numbers neither wrap nor outgrow the mana panel.
    return QStringLiteral("%1/%2")
        .arg(R::shown_number(qint64(R::get_int(player, K::Player, u"current_mana")) +
                             R::get_int(player, K::Player, u"temp_mana")))
        .arg(R::shown_number(R::get_int(player, K::Player, u"max_mana")));
}

// The title colour of the viewer's hero power follows its art.
QColor power_title_colour(const QJsonObject& player) {
    // The order of the tests matters: a named art key wins over corruption, so a corrupted player
    // with one of these arts keeps that art's colour. An art key starting with inv_ gives cyan
    // even without corruption.
    const QString key = R::get_string(player, K::Player, u"hero_power_art_key");
    if (key == u"conde_hp_soberania") {
        return POWER_GOLD;
    }
    if (key == u"conde_selo_devotos" || key == u"conde_hp_sombra") {
        return POWER_ROSE;
    }
    if (key == u"hp_feixe_luz_purificadora") {
        return POWER_PALE_GOLD;
    }
    if (Json::get_bool(player, u"is_corrupted") || key.startsWith(u"inv_")) {
        return POWER_CYAN;
    }
    return POWER_WARM_WHITE;
}

// An ACTIVE power shows its cost and a LOCKED one its progress out of 9, so 4 pieces read "(4/9)".
// Any other type, a missing one included, is titled as passive.
QString power_title(const QJsonObject& player) {
    const QString type = R::get_string(player, K::Player, u"hero_power_type");
    const QString name = R::get_string(player, K::Player, u"hero_power_name");
    if (type == u"ACTIVE") {
        return QStringLiteral("%1 (%2 Mana)")
            .arg(name)
            .arg(R::get_int(player, K::Player, u"hero_power_cost"));
    }
    if (type == u"LOCKED") {
        return QStringLiteral("Trancado: %1 (%2/9)").arg(name).arg(C::get(player, C::CONDE_PECAS));
    }
    return QStringLiteral("Passiva: ") + name;
}

// Hides the holder at zero or below but still writes the label, so the text is current whenever
// the holder shows again. Either pointer may be null.
void show_number(Element* holder, TextElement* label, int value) {
    if (holder) {
        holder->set_visible(value > 0);
    }
    if (label) {
        label->set_text(QString::number(R::shown_number(value)));
    }
}

} // namespace

// Plays the reveals one after another, each awaited before the next starts. The snapshot is taken
// by value because a coroutine can outlive its caller's argument: the copy lives in the
// coroutine's own frame across the co_await.
Task<void> BattleBoard::_play_secret_reveals(QJsonObject snapshot) {
    if (!_quest_secret_router) {
        co_return;
    }
    const int viewer = R::viewer_index(snapshot);
    const QList<QJsonObject> reveals = _quest_secret_router->collect_secret_reveals(snapshot);
    for (const QJsonObject& reveal : reveals) {
        // Checked again for each reveal, because the HUDs or the router may have gone while the
        // previous reveal was awaited.
        if (_quest_secret_huds.size() != 2 || !_quest_secret_huds[0] || !_quest_secret_huds[1] ||
            !_quest_secret_router) {
            co_return;
        }
        // A reveal without a player_id reads as -1, which matches neither seat 0 nor seat 1, and
        // so plays on the opponent's HUD.
        QuestSecretHudSatellite* hud =
            Json::get_int(reveal, u"player_id", -1) == viewer ? _quest_secret_huds[0] : _quest_secret_huds[1];
        // Announced before the animation is awaited, so listeners hear of the secret as its reveal
        // starts and not after it.
        _quest_secret_router->emit_secret_triggered(reveal);
        co_await hud->trigger_secret_reveal(Json::get_string(reveal, u"secret_id"),
                                            Json::get_object(reveal, u"card_data"));
    }
}

// The tooltips are set here as well as the numbers; the viewer's own labels get theirs when they
// are built. Labels that do not exist are skipped.
void BattleBoard::_apply_enemy_side_panel(const Sides& sides) {
    if (_enemy_deck_lbl) {
        _enemy_deck_lbl->set_text(
            QString::number(R::shown_number(R::get_int(sides.opp, K::Player, u"deck_count"))));
        _enemy_deck_lbl->set_tooltip_text(QStringLiteral("Cartas no baralho do oponente"));
    }
    if (_enemy_mana_lbl) {
        _enemy_mana_lbl->set_text(mana_text(sides.opp));
        _enemy_mana_lbl->set_tooltip_text(QStringLiteral("Mana do oponente"));
    }
}

void BattleBoard::_rebuild_enemy_hand(const Sides& sides) {
    // A count from the server sizes this loop: held to a fan the row can show.
    const int count = std::clamp(R::get_int(sides.opp, K::Player, u"hand_count"), 0, MAX_ENEMY_CARD_BACKS);
    // Taken as a copy, so the removals below do not disturb the loop. When the count changes,
    // every back is made again, because the tilt of each one depends on the count as well as on
    // its place.
    const std::vector<Element*> old = _enemy_hand_row->children();
    if (int(old.size()) == count) {
        return; // the same fan: a back is made from its place and the count alone
    }
    for (Element* back : old) {
        _enemy_hand_row->remove_child(back);
        back->queue_free();
    }
    for (int i = 0; i < count; ++i) {
        _enemy_hand_row->add_child(_make_enemy_card_back(i, count));
    }
}

// Returns a back that has no parent yet; _rebuild_enemy_hand adds it to the row, which then holds
// it. The inner frame and the star are children of the back and turn with it.
Element* BattleBoard::_make_enemy_card_back(int index, int count) const {
    StyleBoxFlat outer;
    outer.bg_color = CARD_BACK_FILL;
    outer.border_color = CARD_BACK_GOLD;
    outer.set_border_width_all(2);
    outer.set_corner_radius_all(5);
    auto* back = new Panel(outer);
    back->set_name(QStringLiteral("EnemyCardBack"));
    back->set_custom_minimum_size(CARD_BACK_SIZE);
    back->set_size(CARD_BACK_SIZE);
    back->set_pointer_mode(PointerMode::Ignore);
    StyleBoxFlat inner;
    inner.bg_color = QColor(0, 0, 0, 0);
    inner.border_color = CARD_BACK_TEAL;
    inner.set_border_width_all(1);
    inner.set_corner_radius_all(3);
    auto* panel = new Panel(inner, back);
    // Inset by 5 on each side, hence 10 less in both width and height.
    panel->set_rect(QRectF(5, 5, CARD_BACK_SIZE.width() - 10, CARD_BACK_SIZE.height() - 10));
    auto* star = new Label(QStringLiteral("✦"), 18, back);
    star->set_colour(CARD_BACK_GOLD);
    star->set_alignment(Qt::AlignCenter);
    star->set_rect(QRectF(QPointF(0, 0), CARD_BACK_SIZE));
    // Turning about the middle of the bottom edge spreads the tops of the cards while their feet
    // stay together.
    back->set_pivot(QPointF(CARD_BACK_SIZE.width() / 2, CARD_BACK_SIZE.height()));
    // Tilt is symmetric about the middle of the row: with 4 backs the factors are -1.5, -0.5, 0.5
    // and 1.5, and a single back stands upright.
    back->set_rotation(qDegreesToRadians((index - (count - 1) / 2.0) * CARD_BACK_TURN_DEGREES));
    return back;
}

// Writes one hero from one player record and is shared by both sides: is_player picks the widgets,
// and side 0 is the viewer whatever their seat in the match. Most widgets are checked for null one
// by one, so a missing one does not stop the others from being updated.
void BattleBoard::_update_hero_ui(const QJsonObject& player, bool is_player) {
    const int side = is_player ? 0 : 1;
    const std::optional<QJsonObject> stage = R::story_stage(_state);
    // A story stage changes the opponent's portrait, name and ribbon; the viewer's side ignores
    // it.
    const bool story_enemy = !is_player && stage.has_value();

    if (Label* badge = _gold_badges[side]) {
        const HeroDisplayText::GoldBadge gold = HeroDisplayText::gold_badge(player);
        badge->set_visible(!gold.text.isEmpty());
        // With no gold to show, the badge is hidden and its text goes back to the plain diamond it
        // was built with.
        badge->set_text(gold.text.isEmpty() ? QStringLiteral("◆") : gold.text);
        badge->set_tooltip_text(gold.tooltip);
        badge->set_colour(gold.colour);
    }

    HeroNiche* niche = is_player ? _player_hero_btn : _enemy_hero_btn;
    PictureRect* holder = is_player ? _player_hero_portrait : _enemy_hero_portrait;
    if (holder) {
        QImage portrait;
        CardDatabase* cards = catalogue();
        // The story portrait is tried first, and the hero's own art is used when there is no stage
        // or no picture was found for it.
        if (cards && story_enemy) {
            portrait = cards->get_story_enemy_portrait(*stage);
        }
        if (cards && portrait.isNull()) {
            portrait = cards->get_hero_texture(R::get_string(player, K::Player, u"hero_art_key"));
        }
        if (!portrait.isNull()) {
            holder->set_picture(portrait); // none found: the previous portrait stays
        }
        if (niche) {
            // The niche takes its picture from the holder and not from the local image, so when
            // nothing was found it is given the earlier portrait again.
            niche->set_portrait(holder->picture());
        }
    }
    if (Label* name = is_player ? _player_hero_name_lbl : _enemy_hero_name_lbl) {
        name->set_text(HeroDisplayText::hero_name(player, story_enemy));
        if (niche) {
            // The name label is hidden when built and serves as the store for the name; players
            // see it as the niche's tooltip.
            niche->set_tooltip_text(name->text());
        }
    }
    if (!is_player && _enemy_ribbon) {
        _enemy_ribbon->set_text(HeroDisplayText::ribbon_text(player, story_enemy));
    }

    if (StatGem* hp = is_player ? _player_hp_gem : _enemy_hp_gem) {
        // The gem shows the number as shown_number returns it, while the tooltip gives the
        // record's own value along with the maximum.
        hp->label->set_text(QString::number(R::shown_number(R::get_int(player, K::Player, u"health"))));
        hp->label->set_tooltip_text(QStringLiteral("Vida: %1/%2")
                                        .arg(R::get_int(player, K::Player, u"health"))
                                        .arg(R::get_int(player, K::Player, u"max_health")));
    }
    if (StatGem* attack = is_player ? _player_atk_gem : _enemy_atk_gem) {
        show_number(attack, attack->label, R::get_int(player, K::Player, u"hero_attack"));
    }
    if (ArmorShield* shield = is_player ? _player_armor_shield : _enemy_armor_shield) {
        show_number(shield, shield->label, R::get_int(player, K::Player, u"hero_armor"));
        shield->label->set_tooltip_text(
            QStringLiteral("Armadura: %1").arg(R::get_int(player, K::Player, u"hero_armor")));
    }
    if (CounterTag* weapon = is_player ? _player_weapon_tag : _enemy_weapon_tag) {
        const QString weapon_name = R::get_string(player, K::Player, u"weapon_name");
        const int durability = R::get_int(player, K::Player, u"weapon_durability");
        // Both a name and durability are needed, so a weapon worn down to 0 disappears even if the
        // record still names it. Attack 3 with durability 2 reads "(3/2)" after the name.
        const bool shown = durability > 0 && !weapon_name.isEmpty();
        weapon->set_visible(shown);
        if (shown) {
            weapon->set_pair(QStringLiteral("%1 (%2/%3)")
                                 .arg(weapon_name)
                                 .arg(R::get_int(player, K::Player, u"weapon_attack"))
                                 .arg(durability),
                             QString());
        }
    }
    if (niche) {
        // Only the viewer's hero lights up when it can attack.
        if (is_player && R::get_bool(player, K::Player, u"hero_can_attack")) {
            niche->set_glow(GLOW_CAN_ATTACK);
        } else if (Json::get_bool(player, u"is_corrupted")) {
            niche->set_glow(GLOW_CORRUPTED);
        } else {
            niche->set_glow(GLOW_NONE);
        }
    }

    if (is_player) {
        if (_player_hero_power_btn) {
            _player_hero_power_btn->update_from_player(player, true);
        }
        // Unlike the button above, the title and description labels are not checked, so they must
        // be built before the first snapshot is applied.
        _player_hero_power_title_lbl->set_text(power_title(player));
        _player_hero_power_title_lbl->set_colour(power_title_colour(player));
        _player_hero_power_desc->set_text(R::get_string(player, K::Player, u"hero_power_description"));
        return;
    }
    if (_enemy_hero_power_btn) {
        _enemy_hero_power_btn->update_from_player(player, false);
    }
    // The opponent has a single label for the power, with the name on the first line and the
    // description below it.
    _enemy_hero_power_lbl->set_text(R::get_string(player, K::Player, u"hero_power_name") + u'\n' +
                                    R::get_string(player, K::Player, u"hero_power_description"));
    // A default TextStyle supplies the normal colour, which undoes the cyan once the corruption is
    // over.
    _enemy_hero_power_lbl->set_colour(Json::get_bool(player, u"is_corrupted") ? ENEMY_POWER_CYAN
                                                                              : TextStyle().colour);
    if (_enemy_sombra_tag) {
        _enemy_sombra_tag->set_visible(R::get_bool(player, K::Player, u"hero_in_sombra"));
    }
}

// Needs both HUDs: if either is missing, neither is synced and the router is not run. The router
// itself is optional, and without it the HUDs still get their quests and secrets. HUD 0 belongs to
// the viewer and HUD 1 to the opponent.
void BattleBoard::_sync_quest_secret_huds(const Sides& sides) {
    if (_quest_secret_huds.size() != 2 || !_quest_secret_huds[0] || !_quest_secret_huds[1]) {
        return;
    }
    if (_quest_secret_router) {
        _quest_secret_router->route(_state);
    }
    _quest_secret_huds[0]->sync_quest(R::legendary_quest(sides.me));
    _quest_secret_huds[1]->sync_quest(R::legendary_quest(sides.opp));
    _quest_secret_huds[0]->sync_secrets(R::get_int(sides.me, K::Player, u"secrets_count"),
                                        Json::get_array(sides.me, u"active_secrets"));
    // The opponent's secrets are a count only.
    _quest_secret_huds[1]->sync_secrets(R::get_int(sides.opp, K::Player, u"secrets_count"), QJsonArray());
}

void BattleBoard::_apply_own_side_panel(const Sides& sides) {
    if (_player_deck_lbl) {
        _player_deck_lbl->set_text(
            QString::number(R::shown_number(R::get_int(sides.me, K::Player, u"deck_count"))));
    }
    if (_player_grave_lbl) {
        _player_grave_lbl->set_text(
            QString::number(R::shown_number(R::get_int(sides.me, K::Player, u"graveyard_count"))));
    }
    if (_player_mana_lbl) {
        _player_mana_lbl->set_text(mana_text(sides.me));
    }
    // The same sum as in mana_text, so the gems and the number agree until the limit on drawn
    // diamonds applies. Temporary mana can push current above maximum, for example 10 + 2 against
    // 10.
    _rebuild_mana_orbs(R::shown_number(qint64(R::get_int(sides.me, K::Player, u"current_mana")) +
                                       R::get_int(sides.me, K::Player, u"temp_mana")),
                       R::get_int(sides.me, K::Player, u"max_mana"));
}

void BattleBoard::_rebuild_mana_orbs(int current, int maximum) {
    if (_mana_gems) {
        // The diamonds drawn are held to a count the panel can show.
        _mana_gems->set_counts(std::clamp(current, 0, MAX_MANA_DIAMONDS),
                               std::clamp(maximum, 0, MAX_MANA_DIAMONDS));
    }
}

QString BattleBoard::_format_counters_text(const QJsonObject& player) const {
    return HeroDisplayText::counters_text(player);
}

// Gives one line per secret. An id stands in for the name when there is no catalogue or the card
// has no name there, so no secret drops out of the list.
QString BattleBoard::_format_active_secrets(const QJsonObject& player) const {
    CardDatabase* cards = catalogue();
    QStringList names;
    for (const QJsonValue& entry : Json::get_array(player, u"active_secrets")) {
        const QString id = Json::to_string(entry);
        const QString name = cards ? Json::get_string(cards->get_card(id), u"name") : QString();
        names << (name.isEmpty() ? id : name);
    }
    return names.join(u'\n');
}

// Both counter labels must exist. The legendary panels are updated as a pair or not at all.
void BattleBoard::_apply_counters(const Sides& sides) {
    _player_counter_lbl->set_text(_format_counters_text(sides.me));
    _enemy_counter_lbl->set_text(_format_counters_text(sides.opp));
    _sync_counter_tags(sides.me, sides.opp);
    if (_legendary_quest_panels.size() == 2 && _legendary_quest_panels[0] && _legendary_quest_panels[1]) {
        _legendary_quest_panels[0]->update_snapshot(sides.me);
        _legendary_quest_panels[1]->update_snapshot(sides.opp);
    }
    // Only the viewer's secrets are listed by name; the opponent's label gets no such tooltip.
    _player_counter_lbl->set_tooltip_text(_format_active_secrets(sides.me));
}

void BattleBoard::_sync_class_trackers(const Sides& sides) {
    // Lets each call below pass a tracker that may be null. Trackers that need no second player
    // receive an empty record for it.
    const auto by_player = [](ClassTracker* tracker, const QJsonObject& player,
                              const QJsonObject& other = {}) {
        if (tracker) {
            tracker->sync_from_player_snapshot(player, other);
        }
    };
    by_player(_conde_tracker, sides.me);
    by_player(_enemy_conde_tracker, sides.opp);
    // The mycelium trackers also read the other player, so the two records swap places for the
    // opponent's tracker.
    by_player(_mycelium_tracker, sides.me, sides.opp);
    by_player(_enemy_mycelium_tracker, sides.opp, sides.me);
    by_player(_oxumare_tracker, sides.me);
    by_player(_iroko_tracker, sides.me);
    by_player(_enemy_iroko_tracker, sides.opp);
    // These trackers take the whole match state and the viewer's seat, and pick out the players
    // they need themselves.
    for (ClassTracker* tracker : {_incubate_tracker.data(), _alchemy_tracker.data(), _pirate_fleet.data()}) {
        if (tracker) {
            tracker->sync_from_snapshot(_state, sides.viewer);
        }
    }
    if (_golem_holder) {
        // Indexed by seat in the match and not by viewer and opponent, so entry 0 is seat 0 even
        // when the viewer sits in seat 1.
        for (int index : {0, 1}) {
            const QJsonObject player = R::player(_state, index);
            _golem_holder->golem_level[index] = C::get(player, C::EMERALD_GOLEM_LEVEL);
            _golem_holder->double_next_golem_trigger[index] = C::flag(player, C::DOUBLE_NEXT_GOLEM_TRIGGER);
        }
    }
}

// The viewer's seat is recorded even when there is no clock to sync.
void BattleBoard::_sync_clock(const Sides& sides) {
    if (_chess_clock_hud) {
        _chess_clock_hud->set_local_player_id(sides.viewer);
    }
    _clock_viewer_idx = sides.viewer;
    if (!_chess_clock) {
        return;
    }
    _chess_clock->sync_from_snapshot(_state, sides.viewer);
    // The handlers are called directly after the sync, so both readouts and the active side
    // already match the snapshot when this returns.
    _on_arena_clock_updated(0, _chess_clock->get_remaining(0));
    _on_arena_clock_updated(1, _chess_clock->get_remaining(1));
    _on_arena_active_changed(_chess_clock->active_player());
}

void BattleBoard::_enqueue_showcase() {
    if (_card_showcase) {
        _card_showcase->enqueue_from_state(_state);
    }
}

void BattleBoard::_apply_opening(const Sides& sides) {
    if (R::mulligan(_state)) {
        // Marks this match's intro as shown, since the opening-hand window takes its place. Going
        // through a variant turns a numeric or a text id into the same kind of string, so 42
        // becomes "42".
        _intro_shown_match_id = _state.value(u"match_id").toVariant().toString();
        _hide_match_intro();
    } else {
        _maybe_show_match_intro(sides);
    }
    if (_mulligan_overlay) {
        // Synced outside the mulligan too, so the overlay also receives the snapshots that no
        // longer have one.
        _mulligan_overlay->sync_from_snapshot(_state);
    }
}

void BattleBoard::_update_history() {
    if (_history_panel) {
        _history_panel->update_snapshot(_state);
    }
}

void BattleBoard::_stop_clock_for_game_over() {
    if (_chess_clock) {
        // Drops the locks as well as stopping the clocks, so that no animation still holds the
        // clock once the match is over.
        _chess_clock->clear_animation_locks();
        _chess_clock->stop_clocks();
    }
}

void BattleBoard::_clear_showcase_queue() {
    if (_card_showcase) {
        _card_showcase->clear_queue();
    }
}
