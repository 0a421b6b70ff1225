/*
 * A player record becomes display text here: counters_text puts one line chosen by hero class
 * first and appends the extras that hold, in the order they are tested. Counters are read through
 * MatchCounters, so an absent one shows its default from there, while other fields go through
 * MatchRecords or Json. The name texts branch on whether the player is a campaign enemy, and the
 * badge is a row of a fixed table picked by the clamped specialisation.
 */
#include "models/hero_display_text.h"

#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"

#include <QJsonArray>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

using C = MatchCounters;
using R = MatchRecords;
using K = MatchRecords::Kind;

const QString SEPARATOR = QStringLiteral(" · ");

// Compares hero_class exactly and returns at the first hit. A class without a branch, or an empty
// one, ends at the Ginga line, so a new class shows that text until it gets a branch here.
QString class_line(const QJsonObject& p) {
    const QString hero_class = R::get_string(p, K::Player, u"hero_class");
    const auto n = [&p](const QString& counter) { return C::get(p, counter); };
    if (hero_class == u"MESTRE_TATICO") {
        return QStringLiteral("Tiros Acumulados: %1").arg(n(C::TIROS));
    }
    if (hero_class == u"CHUPACABRA") {
        // A negative count from the server still reads as a turn of the two.
        const int hunger = ((n(C::TURNOS_FOME) % 2) + 2) % 2;
        // In C++ the remainder takes the sign of the dividend: -3 % 2 is -1, and adding 2 before
        // the second remainder gives 1. The text is therefore 0/2 or 1/2, never 2/2.
        return QStringLiteral("Fome Noturna: %1/2").arg(hunger);
    }
    if (hero_class == u"ARITMANTE") {
        // Shows 2 when the counter is absent, the default MatchCounters gives this one.
        return QStringLiteral("Fator Constante: %1").arg(n(C::FATOR_CONSTANTE));
    }
    if (hero_class == u"INVASOR_MARCIANO") {
        return QStringLiteral("Biomassas Usadas: %1").arg(n(C::BIOMASSAS_USADAS));
    }
    if (hero_class == u"O_BISPO") {
        // Each arg call fills the lowest numbered place still open, so the healing must be passed
        // before the silences.
        return QStringLiteral("Curas: %1 · Silêncios: %2").arg(n(C::HEALING_MATCH)).arg(n(C::SILENCES_MATCH));
    }
    if (hero_class == u"SOBERANO_DOS_ESPOROS") {
        return QStringLiteral("Parasitados: %1 · Sequestros: %2")
            .arg(n(C::PARASITADOS_CAMPO))
            .arg(n(C::SEQUESTRADOS_MATCH));
    }
    if (hero_class == u"O_ALQUIMISTA") {
        // Once the stone is forged the elixir count is no longer shown, whatever its value.
        return R::stone_forged(p) ? QStringLiteral("♦ Grande Obra: Pedra Forjada!")
                                  : QStringLiteral("Elixires Distintos: %1/5").arg(n(C::ELIXIRES_DISTINTOS));
    }
    if (hero_class == u"CAPITAO_CANGACO") {
        return QStringLiteral("Classe: Cangaço");
    }
    if (hero_class == u"GUERREIRO_IMORTAL") {
        return QStringLiteral("Passiva: Sentença");
    }
    if (hero_class == u"PAJE_ARAQUEM") {
        return QStringLiteral("Totens Elementais");
    }
    if (hero_class == u"ANHANGA") {
        return QStringLiteral("Guardião da Mata");
    }
    if (hero_class == u"CIPRIANO") {
        return QStringLiteral("Almas: %1/5").arg(R::get_int(p, K::Player, u"soul_fragments"));
    }
    if (hero_class == u"CALISTO") {
        // Counts the entries of the array without looking into them. The 3 is plain text and no
        // limit: four entries would read 4/3.
        return QStringLiteral("Runas: %1/3").arg(Json::get_array(p, u"rune_ring").size());
    }
    if (hero_class == u"TIBIRICA") {
        return QStringLiteral("Presas marcadas: +1 dano");
    }
    if (hero_class == u"NECROMANTE") {
        const int deaths = n(C::NEC_DEATHS);
        // Tested from the highest bound down: 4 deaths give I, 5 to 9 give II, 10 and more give
        // III. With the test for 5 first, III could not be reached.
        const QString grade = deaths >= 10  ? QStringLiteral("III")
                              : deaths >= 5 ? QStringLiteral("II")
                                            : QStringLiteral("I");
        return QStringLiteral("Mortos: %1 · Necromancia %2").arg(deaths).arg(grade);
    }
    return QStringLiteral("Estilo: Ginga");
}

} // namespace

QString HeroDisplayText::counters_text(const QJsonObject& player) {
    QStringList extras;
    // The counted extras appear only above 0, so a zero or negative count leaves no entry and no
    // stray separator.
    if (const int omen = C::get(player, C::PRESSAGIO); omen > 0) {
        extras << QStringLiteral("Presságio: %1/4").arg(omen);
    }
    if (const int secrets = R::get_int(player, K::Player, u"secrets_count"); secrets > 0) {
        extras << QStringLiteral("Segredos: %1").arg(secrets);
    }
    if (R::get_bool(player, K::Player, u"hero_frozen")) {
        extras << QStringLiteral("Paralisado");
    }
    if (const int golem = C::get(player, C::EMERALD_GOLEM_LEVEL); golem > 0) {
        // Both places carry the number 1, so a single arg fills them together: level 3 reads 3/3.
        extras << QStringLiteral("Golem: %1/%1").arg(golem);
    }
    if (C::get(player, C::HERO_POWER_PERM_ZERO) > 0) {
        extras << QStringLiteral("PH 0");
    }
    if (C::get(player, C::MAYOR_ZE_BAMBU_ACTIVE) > 0) {
        extras << QStringLiteral("Zé-Bambu!");
    }
    const QString line = class_line(player);
    // class_line returns text on every path, so the result never starts with a separator.
    return extras.isEmpty() ? line : line + SEPARATOR + extras.join(SEPARATOR);
}

QString HeroDisplayText::hero_name(const QJsonObject& player, bool story_enemy) {
    const QString hero = R::get_string(player, K::Player, u"hero_name");
    if (story_enemy) {
        return Json::get_string(player, u"name", R::STORY_ENEMY_NAME) + SEPARATOR + hero;
    }
    const QString name = R::get_string(player, K::Player, u"name");
    return name.isEmpty() ? hero : name + SEPARATOR + hero;
}

QString HeroDisplayText::ribbon_text(const QJsonObject& player, bool story_enemy) {
    if (story_enemy) {
        return Json::get_string(player, u"name", R::STORY_ENEMY_NAME);
    }
    const QString hero = R::get_string(player, K::Player, u"hero_name");
    // Without a comma, section returns the whole text, so a plain name passes unchanged apart from
    // the trimming.
    return hero.section(u',', 0, 0).trimmed();
}

const HeroDisplayText::GoldBadge& HeroDisplayText::gold_badge_at(int index) {
    // The position of a row is its specialisation index, so rows must not be reordered. The table
    // is built at the first call and lives until the program ends, which is what lets the function
    // return a reference.
    static const std::array<GoldBadge, 4> TABLE{{
        {QString(), QString(), QColor(Qt::white)},
        {QStringLiteral("◆ Esmeralda"), QStringLiteral("Ouro de Esmeralda"), QColor(0x8A, 0xF0, 0xAA)},
        {QStringLiteral("◆ Pólvora"), QStringLiteral("Ouro da Pólvora"), QColor(0xFF, 0x92, 0x7B)},
        {QStringLiteral("◆ Mistérios"), QStringLiteral("Ouro dos Mistérios"), QColor(0xD5, 0xA0, 0xFF)},
    }};
    // Callers may pass an unchecked index: -1 gives row 0 and 7 gives row 3. The upper bound is
    // the constant and not the table size, so raising GOLD_SPECIALIZATION_MAX without adding a row
    // would read past the end.
    return TABLE[std::clamp(index, 0, C::GOLD_SPECIALIZATION_MAX)];
}

HeroDisplayText::GoldBadge HeroDisplayText::gold_badge(const QJsonObject& player) {
    return gold_badge_at(C::gold_specialization(player));
}
