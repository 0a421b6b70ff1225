#pragma once
// The Count's quest table: the nine devotee cards in relic order, their relic pictures, the three
// relic groups with their stage titles, and the stage reached for a number of summoned devotees.
#include <QString>
#include <QStringList>

class CondeRelicTable {
public:
    static constexpr int RELIC_COUNT = 9;
    static constexpr const char* RELIC_DIR = "assets/hero_power/count/relics/";
    static constexpr const char* PACT_SEAL_PATH = "assets/hero_power/count/ui/pacto_eternidade_seal.png";

    // Devotee card ids, index 0-8. Index 2 names a silver chalice while its picture shows a black
    // one: the id must match the catalogue and the server, the picture the packaged file.
    static const QStringList& devotee_ids();
    // Relic picture file names in the same order, inside RELIC_DIR.
    static const QStringList& relic_textures();
    // The packaged path of relic i's picture; empty outside 0-8.
    static QString relic_texture_path(int index);

    // The relic of a devotee card (exact, case-sensitive match), or -1.
    static int relic_index_for(const QString& card_id);
    // 3 from 9 summoned devotees, 2 from 6, 1 from 3, else 0.
    static int stage_for_count(int count);
    // The title of relic group 1-3, named after the stage it reaches; empty otherwise.
    static QString group_title(int group);
    // Whether group 1-3 is reached with that many summoned devotees (3, 6, 9).
    static bool group_reached(int group, int count) { return count >= 3 * group; }
};
