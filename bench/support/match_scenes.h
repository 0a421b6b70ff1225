#pragma once
// Snapshots of the full board at its busiest, shared by the benchmarks of the match screen: the
// most crowded HUD (weapons, armour, secrets, counters, ten opponent cards, the story rule banner
// and objective panels in both columns), and one snapshot of 20 events (two attacks with their
// damage, ten hits from one token, two heals, an opponent's spell glyph, two themed bursts and a
// condition halo).
#include "support/match_screen_stage.h"
#include "ui/board/arena/objective_panel.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>

namespace MatchScenes {

// Both sides are necromancers, whose figures move on their buttons, unless `power` gives the sides
// another hero power record.
inline QJsonObject crowded_hud(const QJsonObject& power = {}) {
    QJsonArray players;
    for (int index = 0; index < 2; ++index) {
        QJsonObject side = MatchScreenStage::player(index, 0);
        side.insert("hero_class", "NECROMANTE");
        side.insert("weapon_name", "Peixeira");
        side.insert("weapon_attack", 3);
        side.insert("weapon_durability", 2);
        side.insert("hero_attack", 3);
        side.insert("hero_armor", 4);
        side.insert("secrets_count", 2);
        side.insert("counters", QJsonObject{{"NEC_DEATHS", 7}, {"PRESSAGIO", 2}, {"EMERALD_GOLEM_LEVEL", 3}});
        if (index == 1) {
            side.insert("hand_count", 10);
        }
        for (auto it = power.begin(); it != power.end(); ++it) {
            side.insert(it.key(), it.value());
        }
        players.append(side);
    }
    QJsonObject snapshot = MatchScreenStage::full_board(0);
    snapshot.insert("players", players);
    snapshot.insert("story_stage", QJsonObject{{"stage_id", "capitulo_1_3"},
                                               {"title", "A Mata Escura"},
                                               {"is_boss", true},
                                               {"enemy_name", "Curupira"},
                                               {"modifier_name", "Névoa"},
                                               {"modifier_description",
                                                "Os lacaios inimigos entram com +1 de Vida e Furtividade "
                                                "até o fim do primeiro turno."}});
    return snapshot;
}

// Applies the crowded HUD and shows objective panels in both columns (the class trackers that
// fill them are stood in for by fixed contents).
inline void crowd(MatchScreenStage& stage, const QJsonObject& power = {}) {
    stage.board->_apply_state(crowded_hud(power));
    MatchScreenStage::step(120); // summons and layout settle
    const QStringList keys{"orixa_e", "conde_e", "conde_p", "mycelium_p", "orixa_p"};
    for (const QString& key : keys) {
        if (ObjectivePanel* panel = stage.board->_objective_panels.value(key)) {
            panel->set_content(QStringLiteral("Patrono Oxum"), QStringLiteral("2/3"), 2.0 / 3,
                               QColor("#7FD6FF"));
            panel->show();
        }
    }
    stage.board->_queue_arena_layout();
    MatchScreenStage::step(30);
}

inline QJsonObject event(const char* type, const QString& source, const QString& target, int value = 0,
                         const QString& message = {}) {
    return {{"type", type},
            {"source_uid", source},
            {"target_uid", target},
            {"value", value},
            {"message", message}};
}

inline QJsonArray busy_events() {
    QJsonArray events{event("ATTACK", "m0_0", "m1_0", 2), event("DAMAGE", "m0_0", "m1_0", 2),
                      event("ATTACK", "m1_1", "HERO_0", 3), event("DAMAGE", "m1_1", "HERO_0", 3)};
    for (int i = 0; i < 10; ++i) {
        events.append(event("DAMAGE", "m0_2", QStringLiteral("m1_%1").arg(i % 7), 1 + i % 6));
    }
    events.append(event("HEAL", "HERO_0", "HERO_0", 2));
    events.append(event("HEAL", "m0_3", "m0_4", 3));
    events.append(event("PLAY_CARD", "spell_1", "", 4, "Oponente jogou Chuva de Brasas"));
    events.append(event("STONE_FORGED", "m0_5", "m0_5", 0, "Pedra forjada"));
    events.append(event("RELIC_FOUND", "HERO_1", "m1_3", 0, "Relíquia"));
    events.append(event("CONDITION_TRIGGERED", "m0_6", "", 0));
    return events;
}

inline QJsonObject busy_snapshot() {
    QJsonObject snapshot = MatchScreenStage::full_board(0);
    snapshot.insert("recent_events", busy_events());
    return snapshot;
}

} // namespace MatchScenes
