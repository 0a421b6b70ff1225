/*
 * Turns a hero's identity and power state into one frame of one sprite sheet, plus an ordered list
 * of portrait keys. choose() first reduces the raw id and class to one canonical spelling with
 * normalize_hero_id(), since the tables and branches compare exact lower-case ids, then walks a
 * chain of cases in which the first match wins. portrait_keys() skips that step and expects an id
 * that is already canonical. The only lasting data are constant tables built on first use, so the
 * functions may be called in any order.
 */
#include "ui/board/hero_power/hero_power_button_mold.h"

#include <algorithm>
#include <vector>

namespace {

struct Alias {
    const char* canonical;
    // Compared with a trimmed, lower-cased id, so an entry with capitals would never match;
    // class_key is compared with an upper-cased class and must be in capitals.
    std::vector<const char*> raw_ids;
    const char* class_key;
};

// Known raw ids of each canonical hero and the class key that names it.
const std::vector<Alias>& aliases() {
    static const std::vector<Alias> table = {
        {"seu_chupacabra", {"seu_chupacabra", "hero_seu_chupacabra", "chupacabra"}, "CHUPACABRA"},
        {"mestre_tatico", {"mestre_tatico", "hero_mestre_tatico"}, "MESTRE_TATICO"},
        {"guerreiro_imortal", {"guerreiro_imortal", "hero_guerreiro_imortal"}, "GUERREIRO_IMORTAL"},
        {"capitao_cangaco", {"capitao_cangaco", "hero_capitao_cangaco"}, "CAPITAO_CANGACO"},
        {"paje_araquem", {"paje_araquem", "hero_paje_araquem"}, "PAJE_ARAQUEM"},
        {"mestre_ginga", {"mestre_ginga", "hero_mestre_ginga"}, "MESTRE_GINGA"},
        {"valerius_aritmante", {"valerius_aritmante", "hero_valerius", "valerius", "aritmante"}, "ARITMANTE"},
        {"invasor_marciano", {"invasor_marciano", "hero_invasor_marciano"}, "INVASOR_MARCIANO"},
        {"o_bispo", {"o_bispo", "hero_o_bispo", "bispo"}, "O_BISPO"},
        {"soberano_dos_esporos",
         {"soberano_dos_esporos", "hero_soberano_dos_esporos", "esporos"},
         "SOBERANO_DOS_ESPOROS"},
        {"o_alquimista", {"o_alquimista", "hero_o_alquimista", "alquimista"}, "O_ALQUIMISTA"},
        {"anhanga", {"anhanga", "hero_anhanga", "guardiao_mata"}, "ANHANGA"},
    };
    return table;
}

// Frames of the 5 × 2 base and corrupted sheets; any other hero wears frame 0.
int class_mold_frame(const QString& canonical) {
    // Frame 9 is left out because choose() uses it for the locked, Conde and Ossain molds. A hero
    // without an entry can still get here: a corrupted o_alquimista takes frame 0 of the corrupted
    // sheet.
    static const QHash<QString, int> frames = {
        {"seu_chupacabra", 0},     {"mestre_tatico", 1},    {"guerreiro_imortal", 2},
        {"capitao_cangaco", 3},    {"paje_araquem", 4},     {"mestre_ginga", 5},
        {"valerius_aritmante", 6}, {"invasor_marciano", 7}, {"o_bispo", 8},
    };
    return frames.value(canonical, 0);
}

// Row of the 4 × 3 awakening sheet. A result of -1 makes choose() pass over the awakening case, so
// such a hero keeps its usual mold at any awakening level.
int awakening_row(const QString& canonical) {
    if (canonical == QLatin1String("paje_araquem")) {
        return 0;
    }
    if (canonical == QLatin1String("calisto")) {
        return 1;
    }
    if (canonical == QLatin1String("o_bispo")) {
        return 2;
    }
    return -1;
}

bool is_own_frame_hero(const QString& canonical) {
    return canonical == QLatin1String("cipriano") || canonical == QLatin1String("calisto") ||
           canonical == QLatin1String("tibirica");
}

} // namespace

// Has an entry for each id that normalize_hero_id() can return, so frame_class() reaches NEUTRO
// only with an id from elsewhere. The class names also stand in aliases(); a new or renamed hero
// has to be changed in both.
const QHash<QString, QString>& HeroPowerButtonMold::hero_class_by_canonical() {
    static const QHash<QString, QString> table = {
        {"seu_chupacabra", "CHUPACABRA"},
        {"mestre_tatico", "MESTRE_TATICO"},
        {"guerreiro_imortal", "GUERREIRO_IMORTAL"},
        {"capitao_cangaco", "CAPITAO_CANGACO"},
        {"paje_araquem", "PAJE_ARAQUEM"},
        {"mestre_ginga", "MESTRE_GINGA"},
        {"valerius_aritmante", "ARITMANTE"},
        {"invasor_marciano", "INVASOR_MARCIANO"},
        {"o_bispo", "O_BISPO"},
        {"soberano_dos_esporos", "SOBERANO_DOS_ESPOROS"},
        {"o_alquimista", "O_ALQUIMISTA"},
        {"anhanga", "ANHANGA"},
        {"cipriano", "CIPRIANO"},
        {"calisto", "CALISTO"},
        {"tibirica", "TIBIRICA"},
        {"necromante", "NECROMANTE"},
    };
    return table;
}

// Heroes without an entry, such as o_alquimista and necromante, simply add no corrupted picture in
// portrait_keys().
const QHash<QString, QString>& HeroPowerButtonMold::corrupted_hero_art_by_canonical() {
    static const QHash<QString, QString> table = {
        {"seu_chupacabra", "inv_hero_chupacabra"},
        {"mestre_tatico", "inv_hero_tatico"},
        {"guerreiro_imortal", "inv_hero_guerreiro"},
        {"capitao_cangaco", "inv_hero_cangaco"},
        {"paje_araquem", "inv_hero_paje"},
        {"mestre_ginga", "inv_hero_ginga"},
        {"valerius_aritmante", "inv_hero_aritmante"},
        {"invasor_marciano", "inv_hero_marciano"},
        {"o_bispo", "inv_hero_bispo"},
        {"soberano_dos_esporos", "inv_hero_esporos"},
        {"anhanga", "inv_hero_anhanga"},
    };
    return table;
}

// A known id outweighs the class: "bispo" with class "ANHANGA" gives "o_bispo". The class decides
// only when the id is unknown, as with "x" and " o_bispo ", which becomes "O_BISPO" and gives
// "o_bispo". NECROMANTE is the exception: it is tested first, so that class wins over any id.
QString HeroPowerButtonMold::normalize_hero_id(const QString& raw_id, const QString& hero_class) {
    const QString id = raw_id.trimmed().toLower();
    const QString class_key = hero_class.trimmed().toUpper();
    if (id == QLatin1String("necromante") || id == QLatin1String("hero_necromante") ||
        id == QLatin1String("necromante_placeholder") || class_key == QLatin1String("NECROMANTE")) {
        return QStringLiteral("necromante");
    }
    for (const Alias& alias : aliases()) {
        for (const char* raw : alias.raw_ids) {
            if (id == QLatin1String(raw)) {
                return QString::fromLatin1(alias.canonical);
            }
        }
    }
    // These ids have no alias row; the plain and the prefixed form are both taken, so
    // "hero_calisto" gives "calisto".
    for (const char* own : {"cipriano", "calisto", "tibirica"}) {
        if (id == QLatin1String(own) || id == QLatin1String("hero_") + QLatin1String(own)) {
            return QString::fromLatin1(own);
        }
    }
    // The three classes without an alias match only as the server spells them.
    if (hero_class == QLatin1String("CIPRIANO") || hero_class == QLatin1String("CALISTO") ||
        hero_class == QLatin1String("TIBIRICA")) {
        return hero_class.toLower();
    }
    for (const Alias& alias : aliases()) {
        if (class_key == QLatin1String(alias.class_key)) {
            return QString::fromLatin1(alias.canonical);
        }
    }
    return QStringLiteral("seu_chupacabra");
}

// The order of the cases is the rule. The state molds (locked, Conde, Ossain, awakening) come
// before the hero molds and all require an uncorrupted hero, so corruption sends the request
// straight on to the hero's own case.
HeroPowerButtonMold::Choice HeroPowerButtonMold::choose(const Request& request) {
    Choice choice;
    const QString hero = normalize_hero_id(request.hero_id, request.hero_class);
    choice.canonical_id = hero;
    const bool corrupted = request.is_corrupted;
    // Sets the path, grid and frame together, because a frame number means nothing without the
    // grid it was counted in.
    const auto sheet = [&choice](const char* path, int columns, int rows, int frame) {
        choice.sheet = QString::fromLatin1(path);
        choice.columns = columns;
        choice.rows = rows;
        choice.frame = frame;
    };

    // Tested before the Conde case, which wears the same frame but keeps its cost gem; swapped, a
    // locked hero with the Conde equipped would show a cost.
    if (request.is_locked && !corrupted) {
        sheet(BASE_SHEET, 5, 2, 9);
        choice.hides_cost_gem = true;
    } else if (request.is_conde_equipped && !corrupted) {
        sheet(BASE_SHEET, 5, 2, 9);
    } else if (hero == QLatin1String("o_bispo") && request.has_ossain && !corrupted) {
        sheet(CORRUPTED_SHEET, 5, 2, 9);
        choice.hides_cost_gem = true;
    } else if (request.awakening_level > 0 && !corrupted && awakening_row(hero) >= 0) {
        // Four frames to a row, with the level as the column, capped at 3. For o_bispo at level 5
        // that is 2 * 4 + 3 = 11, the last cell; column 0 is never chosen, as the level is above 0
        // here.
        sheet(AWAKENING_SHEET, 4, 3, awakening_row(hero) * 4 + std::min(request.awakening_level, 3));
        choice.awakening = true;
    } else if (hero == QLatin1String("soberano_dos_esporos")) {
        sheet(ESPOROS_SHEET, 2, 1, corrupted ? 1 : 0);
    } else if (hero == QLatin1String("anhanga")) {
        sheet(ANHANGA_SHEET, 2, 1, corrupted ? 1 : 0);
    } else if (hero == QLatin1String("necromante")) {
        // Stage 3 is kept for the corrupted hero: an uncorrupted request for stage 7 is held at 2.
        const int stage = corrupted ? 3 : std::clamp(request.necromancy_stage, 0, 2);
        sheet(NECROMANCY_SHEET, 4, 1, stage);
        choice.necromancy_stage = stage;
    } else if (is_own_frame_hero(hero)) {
        // An empty sheet tells the caller to use the picture of frame_picture_class instead, and
        // the 1 × 1 grid replaces the 5 × 2 default. Corruption changes nothing in this case.
        choice.sheet.clear();
        choice.frame_picture_class = frame_class(request.hero_class, hero);
        choice.columns = 1;
        choice.rows = 1;
        choice.frame = 0;
    } else if (hero == QLatin1String("o_alquimista") && !corrupted) {
        // The clamp keeps the index in the top row, frames 0 to 4; the second row holds the frames
        // that gem_overlay_frame() returns.
        sheet(ELIXIR_GEMS_SHEET, 5, 2, std::clamp(request.active_elixir_index, 0, 4));
        choice.alchemist = true;
    } else {
        sheet(corrupted ? CORRUPTED_SHEET : BASE_SHEET, 5, 2, class_mold_frame(hero));
    }
    return choice;
}

// Bits above 4 are ignored: mask 37 has bits 0, 2 and 5 set and counts as 2.
int HeroPowerButtonMold::drunk_count(int mask) {
    int count = 0;
    for (int bit = 0; bit < 5; ++bit) {
        if (mask & (1 << bit)) {
            ++count;
        }
    }
    return count;
}

// One to five drunk elixirs give frames 5 to 9. Only the number counts, not which ones: masks 3
// and 5 both give frame 6.
int HeroPowerButtonMold::gem_overlay_frame(int mask) {
    const int drunk = drunk_count(mask);
    return drunk > 0 ? 4 + drunk : -1;
}

// The record's class is returned exactly as given, untrimmed and in its own case; only an empty
// one falls back to the table.
QString HeroPowerButtonMold::frame_class(const QString& record_class, const QString& canonical_id) {
    if (!record_class.isEmpty()) {
        return record_class;
    }
    return hero_class_by_canonical().value(canonical_id, QStringLiteral("NEUTRO"));
}

// At most one special picture leads the list, then the record's own art, then the hero's stage or
// corrupted art. The seal applies even to a corrupted hero, while the other two specials do not: a
// corrupted, unsealed o_bispo with Ossain and art key "k" gives "k", "inv_hero_bispo".
QStringList HeroPowerButtonMold::portrait_keys(const PortraitRequest& request) {
    QStringList keys;
    if (request.sealed) {
        keys << QStringLiteral("conde_selo_devotos") << QStringLiteral("conde_hp_sombra");
    } else if (request.sovereignty && !request.is_corrupted) {
        keys << QStringLiteral("conde_hp_soberania");
    } else if (request.canonical_id == QLatin1String("o_bispo") && request.has_ossain &&
               !request.is_corrupted) {
        keys << QStringLiteral("hp_feixe_luz_purificadora");
    }
    if (!request.art_key.isEmpty()) {
        keys << request.art_key;
    }
    if (request.canonical_id == QLatin1String("necromante")) {
        static const char* stages[] = {"nec_hp_reanimar", "nec_hp_reconstrucao", "nec_hp_anatomia",
                                       "nec_hp_soberana"};
        // All four stages can be asked for here, and corruption does not raise the stage as it
        // does in choose(), so the caller has to pass 3 itself. The clamp keeps the index inside
        // the array, turning -1 into 0.
        keys << QString::fromLatin1(stages[std::clamp(request.necromancy_stage, 0, 3)]);
    }
    if (request.is_corrupted) {
        const QString art = corrupted_hero_art_by_canonical().value(request.canonical_id);
        if (!art.isEmpty()) {
            keys << art;
        }
    }
    return keys;
}
