/*
 * Links the quest's fixed data through the relic index: a card id gives an index, and the index
 * gives a picture path. The id and picture lists run in parallel, so an entry moved in one must
 * move in the other. Stages depend only on the summoned count.
 */
#include "models/conde_relic_table.h"

const QStringList& CondeRelicTable::devotee_ids() {
    static const QStringList ids{QStringLiteral("conde_peca_01_anel_rubi"),
                                 QStringLiteral("conde_peca_02_capa_veludo"),
                                 QStringLiteral("conde_peca_03_calice_prata"),
                                 QStringLiteral("conde_peca_04_medalhao_lua"),
                                 QStringLiteral("conde_peca_05_adaga_cerimonial"),
                                 QStringLiteral("conde_peca_06_coroa_espinhos"),
                                 QStringLiteral("conde_peca_07_grimorio_proibido"),
                                 QStringLiteral("conde_peca_08_ampulheta_eternidade"),
                                 QStringLiteral("conde_peca_09_coracao_imortal")};
    return ids;
}

const QStringList& CondeRelicTable::relic_textures() {
    static const QStringList files{
        QStringLiteral("relic_01_anel_rubi.png"),         QStringLiteral("relic_02_capa_veludo.png"),
        QStringLiteral("relic_03_calice_negro.png"),      QStringLiteral("relic_04_medalhao_lua.png"),
        QStringLiteral("relic_05_adaga_cerimonial.png"),  QStringLiteral("relic_06_coroa_espinhos.png"),
        QStringLiteral("relic_07_grimorio_proibido.png"), QStringLiteral("relic_08_ampulheta_eternidade.png"),
        QStringLiteral("relic_09_coracao_imortal.png")};
    return files;
}

QString CondeRelicTable::relic_texture_path(int index) {
    // The check uses RELIC_COUNT, not the list's size, so the picture list must hold that many
    // names for at() to stay in range.
    if (index < 0 || index >= RELIC_COUNT) {
        return {};
    }
    return QString::fromLatin1(RELIC_DIR) + relic_textures().at(index);
}

int CondeRelicTable::relic_index_for(const QString& card_id) {
    // An unknown id gives -1, which relic_texture_path answers with an empty path.
    return int(devotee_ids().indexOf(card_id));
}

int CondeRelicTable::stage_for_count(int count) {
    // The highest threshold is tested first: 7 fails 9 but passes 6, giving stage 2. These limits
    // must agree with group_reached, where 7 reaches groups 1 and 2.
    if (count >= 9) {
        return 3;
    }
    if (count >= 6) {
        return 2;
    }
    return count >= 3 ? 1 : 0;
}

QString CondeRelicTable::group_title(int group) {
    // Groups count from 1, unlike relic indexes, which start at 0.
    switch (group) {
    case 1:
        return QStringLiteral("Despertar Carmesim (3)");
    case 2:
        return QStringLiteral("Domínio das Trevas (6)");
    case 3:
        return QStringLiteral("Ascensão do Soberano (9)");
    default:
        return {};
    }
}
