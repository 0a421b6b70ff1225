/*
 * Serves fixed display texts and colours from one hash that is built on first use and then only
 * read. The table and the lookup by id both give access to that same hash rather than a copy, so
 * what they return stays valid while the program runs. The description helper is separate: it
 * reads a catalogue card's JSON and never consults the table.
 */
#include "models/orixa_meta.h"

#include "platform/json.h"

namespace {
// The texts arrive as UTF-8 bytes and are decoded as such, which keeps accented letters and signs
// such as "ª" whole. A colour is written as 0xRRGGBB without alpha, because QColor built from a
// QRgb ignores alpha and is opaque: 0xF0625D gives red 240, green 98 and blue 93.
OrixaMeta entry(const char* short_obj, const char* ritual, const char* blessing, QRgb bg, QRgb border,
                QRgb fill) {
    // The values follow the field order of the struct. Three neighbours are strings and three are
    // colours, so swapping two of a kind would still compile and show the wrong text or colour.
    return {QString::fromUtf8(short_obj),
            QString::fromUtf8(ritual),
            QString::fromUtf8(blessing),
            QColor(bg),
            QColor(border),
            QColor(fill)};
}
} // namespace

const QHash<QString, OrixaMeta>& OrixaMeta::table() {
    // Being local to the function, the hash is ready whenever it is first asked for, even while
    // ORIXA_META is bound during static initialisation. Numbers inside the texts are plain wording
    // that nothing here parses. A goal's number appears in both the short objective and the
    // ritual, so the two have to be edited together. A repeated id would keep only its later row.
    static const QHash<QString, OrixaMeta> TABLE = {
        {QStringLiteral("orixa_exu"),
         entry("Jogue 4 cartas de custo 0 ou 1", "Jogar 4 cartas de custo 1 ou 0.",
               "Sua 1ª carta por turno custa 2 a menos e ativa Aparição 2 vezes.", 0x261214, 0xF0625D,
               0xFF7B6B)},
        {QStringLiteral("orixa_ogum"),
         entry("Ataque 5 vezes na partida", "Atacar 5 vezes na partida.",
               "Seus lacaios têm +2 de Ataque, Emboscada e ganham Corpo Fechado ao atacar.", 0x261410,
               0xE87A42, 0xFF9A52)},
        {QStringLiteral("orixa_oxossi"),
         entry("Destrua 4 inimigos sem perder atacante", "Destruir 4 inimigos sem perder o atacante.",
               "No fim do turno, causa 3 de dano ao inimigo mais fraco e compra 1 carta.", 0x10241A, 0x4AD988,
               0x6BFFB0)},
        {QStringLiteral("orixa_xango"),
         entry("Cause 15 de dano (Magia/Poder)", "Causar 15 de dano com Magias ou Poder Heroico.",
               "Ao usar Magia ou Poder Heroico, causa 3 de dano a todos os inimigos.", 0x29170D, 0xFF8B3D,
               0xFFA857)},
        {QStringLiteral("orixa_iansa"),
         entry("Jogue 3 cartas no turno (2x)", "Jogar 3 cartas no mesmo turno 2 vezes.",
               "Seus lacaios atacam duas vezes por turno e ignoram Guardião.", 0x261626, 0xEB7AFF, 0xF29EFF)},
        {QStringLiteral("orixa_oxum"),
         entry("Restaure 12 de Vida na partida", "Restaurar 12 de Vida na partida.",
               "No início do turno, cura 4 de Vida dos aliados e copia a última carta jogada.", 0x241C0A,
               0xF2C44D, 0xFFE073)},
        {QStringLiteral("orixa_iemanja"),
         entry("Controle 5 aliados ao mesmo tempo", "Controlar 5 lacaios aliados ao mesmo tempo.",
               "Seus lacaios têm +1/+3 e ganham Corpo Fechado no início do turno.", 0x0D2129, 0x4CD4F5,
               0x75E6FF)},
        {QStringLiteral("orixa_nana_buruque"),
         entry("Tenha 6 aliados destruídos", "Ter 6 lacaios aliados destruídos na partida.",
               "No fim do turno, invoca um Golem de Lama 3/3 com Guardião e +1/+1 por lacaio morto no "
               "turno.",
               0x1E1529, 0xB685FF, 0xCCA6FF)},
        {QStringLiteral("orixa_obaluaie"),
         entry("Sofra 15 de dano no seu Herói", "Sofrer 15 de dano no seu Herói.",
               "No fim do turno, causa 2 de dano com Peçonha aos feridos e cura 3 de Vida.", 0x221C16,
               0xC99E67, 0xE0B87E)},
        {QStringLiteral("orixa_oxala"),
         entry("Termine 2 turnos com 2+ Mana", "Terminar 2 turnos com 2 ou mais de Mana sobrando.",
               "Aliados ficam imunes no seu turno e sofrem metade do dano.", 0x17202B, 0xA8D8FF, 0xD9EEFF)},
        {QStringLiteral("orixa_ossain"),
         entry("Cure 15 Vida e silencie 2 lacaios",
               "Curar 15+ de Vida e Silenciar 2 lacaios inimigos/aliados.",
               "Purifica o campo inimigo ao completar e dispara Feixe de Luz Purificadora no início do "
               "turno.",
               0x102619, 0x63F296, 0x94FFB8)},
        {QStringLiteral("orixa_oxumare"),
         entry("Lance 8 Magias ou fichas mágicas",
               "Lançar 8 Magias (inclui fichas com counts_as_spell) para receber Oxumarê direto na mão.",
               "Em campo, toda Magia conjura 1 lacaio aleatório de mesmo custo de Mana.", 0x121F24, 0x3CE8B5,
               0x64FFE0)},
        {QStringLiteral("orixa_iroko"),
         entry("Ative 6 efeitos temporais",
               "Ativar 6 efeitos de Início/Fim de Turno ou Contagem Regressiva para receber Irokô na mão.",
               "Pelo resto da partida, invoca lacaio de custo 8 no fim do turno. Em campo, dobra efeitos "
               "temporais.",
               0x182115, 0xE8C252, 0xFFE082)},
    };
    return TABLE;
}

const OrixaMeta* OrixaMeta::find(const QString& orixa_id) {
    const auto& all = table();
    const auto it = all.constFind(orixa_id);
    // The pointer leads into the static table: the caller must not delete it, and it does not
    // move, since the hash is constant.
    return it == all.constEnd() ? nullptr : &it.value();
}

QString OrixaMeta::plain_description(const QJsonObject& card) {
    QString text = Json::get_string(card, u"description");
    // Only these exact lower-case markers go; "<B>", "<i>" and surrounding spaces stay.
    // "<b>Guardião</b>: x" becomes "Guardião: x".
    text.remove(QStringLiteral("<b>"));
    text.remove(QStringLiteral("</b>"));
    return text;
}
