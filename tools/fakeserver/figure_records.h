#pragma once
// The player records that show each class figure on a hero power button, one per figure kind: the
// figures' tests and the benchmarks read the same records.
#include <QJsonObject>
#include <vector>

namespace FigureRecords {

// A class without a figure of its own; a usable hero power glows ready on its button.
inline QJsonObject none(bool usable = true) {
    return QJsonObject{
        {"hero_class", "CHUPACABRA"}, {"hero_power_type", "ACTIVE"}, {"hero_power_usable", usable}};
}

inline QJsonObject alchemist() {
    return QJsonObject{{"hero_class", "O_ALQUIMISTA"}, {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},    {"active_elixir_index", 2},
                       {"drunk_elixirs_mask", 5},      {"counters", QJsonObject{{"AWAKENING_LEVEL", 1}}}};
}

inline QJsonObject ginga() {
    return QJsonObject{{"hero_class", "MESTRE_GINGA"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Passo de Ginga"},
                       {"hero_power_usable", true}};
}

inline QJsonObject bishop() {
    return QJsonObject{{"hero_class", "O_BISPO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"AWAKENING_LEVEL", 2}}}};
}

inline QJsonObject deck_cannon() {
    return QJsonObject{{"hero_class", "CAPITAO_CANGACO"},
                       {"hero_power_type", "PASSIVE"},
                       {"counters", QJsonObject{{"DECK_CANNON", 1}, {"DECK_CANNON_DAMAGE", 2}}}};
}

inline QJsonObject dragon() {
    return QJsonObject{{"hero_class", "GUERREIRO_IMORTAL"},
                       {"hero_power_type", "PASSIVE"},
                       {"counters", QJsonObject{{"AP_SOPRO", 1}}}};
}

inline QJsonObject hunter() {
    return QJsonObject{
        {"hero_class", "TIBIRICA"}, {"hero_power_type", "ACTIVE"}, {"hero_power_usable", true}};
}

inline QJsonObject invader() {
    return QJsonObject{{"hero_class", "INVASOR_MARCIANO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Colheita Biológica"},
                       {"hero_power_usable", true}};
}

inline QJsonObject necromancer() {
    return QJsonObject{{"hero_class", "NECROMANTE"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"NEC_DEATHS", 11}}}};
}

inline QJsonObject spore_sovereign() {
    return QJsonObject{{"hero_class", "SOBERANO_DOS_ESPOROS"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Inocular Esporos"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"PARASITADOS_CAMPO", 2}}}};
}

inline QJsonObject warlock() {
    return QJsonObject{{"hero_class", "CIPRIANO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"soul_fragments", 3}};
}

inline QJsonObject tactical_master() {
    return QJsonObject{{"hero_class", "MESTRE_TATICO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"TIROS", 7}}}};
}

// Every figure kind built so far, by its player record.
inline const std::vector<QJsonObject>& all() {
    // One figure a line, so that figures added side by side merge cleanly.
    // clang-format off
    static const std::vector<QJsonObject> records{
        alchemist(),
        bishop(),
        deck_cannon(),
        dragon(),
        ginga(),
        hunter(),
        invader(),
        necromancer(),
        spore_sovereign(),
        tactical_master(),
        warlock(),
    };
    // clang-format on
    return records;
}

} // namespace FigureRecords
