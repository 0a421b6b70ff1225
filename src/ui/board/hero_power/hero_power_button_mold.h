#pragma once
// Which frame picture (sheet, grid, frame) the hero power medallion wears, and which portrait
// pictures it looks for, from the hero's identity and the power's state. Pure rules, shared by the
// button and its tests.
#include <QHash>
#include <QString>
#include <QStringList>

class HeroPowerButtonMold {
public:
    static constexpr const char* BASE_SHEET =
        "assets/tokens/09_SpriteSheet_Moldes_Poderes_Heroicos_Base_e_Conde_5x2.png";
    static constexpr const char* CORRUPTED_SHEET =
        "assets/tokens/10_SpriteSheet_Moldes_Poderes_Cartas_Heroicas_e_Ossain_5x2.png";
    static constexpr const char* ESPOROS_SHEET =
        "assets/tokens/11_SpriteSheet_Moldes_Poder_Heroico_Soberano_Esporos_2x1.png";
    static constexpr const char* ELIXIR_GEMS_SHEET =
        "assets/tokens/12_SpriteSheet_Poder_Heroico_5_Elixires_e_Gemas_5x2.png";
    static constexpr const char* ELIXIR_SPIN_SHEET =
        "assets/tokens/14_SpriteSheet_Animacao_Giro_Poder_Heroico_1s_5x2.png";
    static constexpr const char* ANHANGA_SHEET =
        "assets/tokens/16_SpriteSheet_Moldes_Poder_Heroico_Anhanga_2x1.png";
    static constexpr const char* AWAKENING_SHEET = "assets/tokens/despertar/hero_powers_v2_4x3.png";
    static constexpr const char* NECROMANCY_SHEET = "assets/tokens/necromante/necromante_power_molds_4x1.png";

    // Cell geometry of the mold sheets, in cell pixels.
    static constexpr double CELL_VISUAL_FILL = 238.0;
    static constexpr double RING_OFFSET_Y = 18.0;
    static constexpr double PORTRAIT_RADIUS_PX = 65.0;
    static constexpr double MANA_GEM_OFFSET_Y = 86.0;

    static const QHash<QString, QString>& hero_class_by_canonical();
    static const QHash<QString, QString>& corrupted_hero_art_by_canonical();

    // The canonical hero id of a record's hero id and class ("seu_chupacabra" when nothing fits).
    static QString normalize_hero_id(const QString& raw_id, const QString& hero_class = {});

    struct Request {
        QString hero_id;
        bool is_corrupted = false;
        bool is_conde_equipped = false;
        bool has_ossain = false;
        QString hero_class;
        bool is_locked = false;
        int awakening_level = 0;
        int necromancy_stage = 0;
        int active_elixir_index = 0;
    };

    struct Choice {
        QString canonical_id;
        // The sheet's packaged path; empty for the class's own hero-power frame picture (1 × 1).
        QString sheet;
        QString frame_picture_class;
        int columns = 5;
        int rows = 2;
        int frame = 0;
        bool hides_cost_gem = false; // the sealed and Ossain molds carry no cost
        bool awakening = false;      // cells span the whole drawn width
        bool alchemist = false;      // the elixir mold: the portrait window stays closed
        int necromancy_stage = -1;   // the stage shown by the necromancy mold, else -1
    };
    static Choice choose(const Request& request);

    // The number of drunk elixirs in a mask (bits 0 to 4) and the gem overlay frame for it (-1: none).
    static int drunk_count(int mask);
    static int gem_overlay_frame(int mask);

    // The class whose frame pictures a hero uses: the record's, else the canonical id's, else NEUTRO.
    static QString frame_class(const QString& record_class, const QString& canonical_id);

    struct PortraitRequest {
        QString canonical_id;
        bool sealed = false;
        bool sovereignty = false;
        bool is_corrupted = false;
        bool has_ossain = false;
        QString art_key;
        int necromancy_stage = 0;
    };
    // The art keys to try for the portrait, in order; after them comes the class's frame picture.
    static QStringList portrait_keys(const PortraitRequest& request);
};
