/*
 * Builds the list of effects shown for a minion from its JSON record. Flag names go through a
 * lookup filled once from a constant table, and a name outside the table still gets a title made
 * from its own letters. Attack, health, charges and readiness become computed entries with tags of
 * their own. Entries are appended in a fixed order, which is the order returned, and a flag is
 * dropped when an earlier entry already has its title. The tooltip formats a list it is given,
 * while the icon choice reads a card definition and shares nothing with the list.
 */
#include "models/active_effect.h"

#include "models/board_minion_state.h"
#include "platform/json.h"

#include <QHash>
#include <QJsonArray>

namespace {
struct FlagRow {
    const char* flag;
    const char* title;
    // Null where the text is composed by hatch_desc() while the lookup is filled, as for the
    // incubation stages.
    const char* desc;
    // Written as 0xRRGGBB without alpha; the QColor constructor for QRgb ignores the alpha byte
    // and makes the colour opaque.
    QRgb color;
};

// Shared by PARALISADO and CONGELADO, which also share a title, so a minion with both shows one
// entry.
const char* const FROZEN_DESC = "Congelado/Estase; impedido de atacar no próximo turno.";
const char* const SPELL_IMMUNE_DESC = "Não pode ser selecionado como alvo de feitiços.";
// Ends in a space because hatch_desc() appends the next form directly.
const char* const HATCH_DESC = "No fim do turno, ao lado de um Parasitado, evolui para ";

// clang-format off
const FlagRow FLAG_TABLE[] = {
    {"DORMENCIA", "Dormência", "Cápsula fechada; não pode atacar nem sofrer efeitos até despertar.", 0xFF7390},
    {"PARALISADO", "Paralisado", FROZEN_DESC, 0x7CE8FF},
    {"CONGELADO", "Paralisado", FROZEN_DESC, 0x7CE8FF},
    {"MARCA_DA_MORTE", "Marca da Morte", "Sentenciado; será executado se atingido novamente pela passiva.", 0x54F5FF},
    {"SILENCIADO", "Silenciado", "Efeitos de texto e habilidades originais anulados.", 0xC2C9D6},
    {"CORPO_FECHADO", "Corpo Fechado", "Bloqueia a primeira instância de dano sofrida.", 0x75BAFF},
    {"IMUNE_MAGIA", "Imune a Magias", SPELL_IMMUNE_DESC, 0xE3EEFF},
    {"IMUNE_MAGIAS", "Imune a Magias", SPELL_IMMUNE_DESC, 0xE3EEFF},
    {"GUARDIAO", "Guardião", "Obriga ataques inimigos a mirarem neste lacaio primeiro.", 0xFFD666},
    {"SOMBRA", "Sombra", "Não pode ser alvo de ataques ou magias até causar dano.", 0xC79BFF},
    {"PECONHA", "Peçonha", "Destrói qualquer lacaio que sofrer dano desta carta.", 0x79F289},
    {"DRENAR", "Drenar", "Restaura Vida ao seu Herói igual ao dano causado.", 0xFF6B8B},
    {"EMBOSCADA", "Emboscada", "Pode atacar no mesmo turno em que entra em campo. Restrições de alvo escritas na carta continuam valendo.", 0xFFAE57},
    {"ATAQUE_DUPLO", "Cadência / Fúria", "Pode atacar duas vezes por turno.", 0xFFE082},
    {"IMORTAL", "Imortal", "Não pode sofrer dano enquanto o efeito durar.", 0xFFF1A8},
    {"VENENO", "Peçonha", "Destrói qualquer lacaio atingido.", 0x79F289},
    {"PARASITADO", "Parasitado", "Esporos ativos: sofre e propaga Rede de Micélio; causa dano aos vizinhos em Inocular/Esporos Criogênicos e eclode como Hospedeiro se abatido no turno oponente.", 0xA6E22E},
    {"INCUBACAO_1", "Incubação (Estágio 1)", nullptr, 0xC9F76F},
    {"INCUBACAO_2", "Incubação (Estágio 2)", nullptr, 0xC9F76F},
    {"INCUBACAO_3", "Incubação (Estágio 3)", nullptr, 0xC9F76F},
    {"INCUBACAO_GLACIAL", "Incubação Glacial", "No fim do turno, evolui para Perseguidor Glacial 3/3 com Sombra e Drenar.", 0x7CE8FF},
    {"MATRIARCA_PERMAFROST", "Matriarca do Permafrost", "Sempre que um inimigo for Paralisado, torna-se Parasitado e sofre 2 de dano.", 0x7CE8FF},
    {"DESTROY_FROZEN_OR_PARASITADO_ON_ATTACK", "Estalador de Cristal", "Destrói instantaneamente qualquer lacaio Paralisado ou Parasitado que atacar.", 0x7CE8FF},
    {"IROKO_PASSIVE_AURA", "Passiva Divina (Irokô)", "Efeitos de Início/Fim de Turno ativam 2x (gastando 1 carga) e Contagens avançam 2 turnos por rodada.", 0xFFE082},
    {"OXUMARE_PASSIVE_AURA", "Passiva Divina (Oxumarê)", "Sempre que você lançar uma Magia, invoca um lacaio aleatório de mesmo custo.", 0x64FFE0},
    {"CORROIDO", "Corroído", "Armadura/Escudo dissolvidos e Ataque reduzido permanentemente por ácido alquímico.", 0x7BFF68},
    {"CORROER", "Corroer", "Ao causar dano a um lacaio, remove Corpo Fechado e reduz o Ataque permanente.", 0x7BFF68},
    {"CATALISAR", "Catalisar", "Ativa sempre que você beber um Elixir ou lançar uma Poção.", 0x28E88C},
    {"CATALISADO", "Catalisado", "Energizado por reagente ou Elixir alquímico.", 0x28E88C},
    {"OURO_ALQUIMICO", "Ouro Alquímico", "Transmutado em Pepita de Ouro reluzente.", 0xFFD95A},
    {"PEDRA_FILOSOFAL", "Pedra Filosofal", "Abençoado pela Grande Obra alquímica.", 0xFF4A6B},
    {"ECLODIDO", "Eclodido", "Despertou de um Casulo Incubar nesta partida.", 0xA6F77B},
    {"ABORDAGEM", "Abordagem", "Ativa ao entrar em campo se seu Herói atacou no turno ou você já controla um Pirata/Navio.", 0xFFD166},
    {"PIRATA_TEMP", "Marujo Alistado", "Recebeu a tribo Pirata para sinergias da frota.", 0x7CE8FF},
    {"OURO_AMALDICOADO", "Ouro Amaldiçoado", "Recompensa corsária obtida em saques dos Sete Mares.", 0xFFD95A},
    {"ESCOLHA", "Escolha", "Ativa uma entre duas opções (com Convergência, ativa ambas).", 0x5CFF9D},
    {"GOLEM", "Golem de Esmeralda", "Cada novo Golem de Esmeralda invocado nasce +1/+1 maior (até 30/30).", 0x34D399},
};
// clang-format on

QString hatch_desc(const QString& flag) {
    if (flag == QLatin1String("INCUBACAO_1")) {
        return QString::fromUtf8(HATCH_DESC) + QStringLiteral("Perseguidor 3/3 (Sombra).");
    }
    if (flag == QLatin1String("INCUBACAO_2")) {
        return QString::fromUtf8(HATCH_DESC) + QStringLiteral("Estalador 4/5 (Peçonha).");
    }
    // Whatever is not stage 1 or 2 ends here, so a new table row with a null description needs its
    // own branch above or it shows the stage 3 text.
    return QString::fromUtf8(HATCH_DESC) +
           QStringLiteral("Baiacu 6/8 (Guardião, Corpo Fechado, Eco: 3 dano geral).");
}

const QHash<QString, ActiveEffect>& flag_entries() {
    // Filled on the first call and kept until the program ends; C++ runs the initialiser of a
    // local static once, even when threads arrive together.
    static const QHash<QString, ActiveEffect> entries = [] {
        QHash<QString, ActiveEffect> out;
        for (const FlagRow& row : FLAG_TABLE) {
            const QString flag = QString::fromLatin1(row.flag);
            // insert() replaces an existing key, so of two rows with the same flag the later would
            // win.
            out.insert(flag, {flag, QString::fromUtf8(row.title),
                              row.desc ? QString::fromUtf8(row.desc) : hatch_desc(flag), QColor(row.color)});
        }
        return out;
    }();
    return entries;
}

// These tags are not looked up in the flag table, so the caller supplies the finished title and
// text.
ActiveEffect computed(const char* tag, const QString& title, const QString& desc, QRgb color) {
    return {QString::fromLatin1(tag), title, desc, QColor(color)};
}

ActiveEffect imprisonment_entry(const QJsonObject& record) {
    const QString when =
        Json::get_bool(record, u"prison_release_at_end") ? QStringLiteral("fim") : QStringLiteral("início");
    const int turn = Json::get_int(record, u"prison_release_turn", 0);
    const int player = Json::get_int(record, u"prison_release_player_index", 0);
    // The player index counts from 0 and is shown from 1, so index 0 reads "jogador 1". Widening
    // to qint64 before adding keeps the largest int from overflowing.
    return {QString(), QStringLiteral("Aprisionamento"),
            QStringLiteral("Inativo e protegido; ocupa uma vaga. Libertação no %1 do turno %2 do jogador %3. "
                           "As habilidades retornam ao ser libertado.")
                .arg(when)
                .arg(turn)
                .arg(qint64(player) + 1),
            QColor(0x9D, 0xD8, 0xF7)};
}
} // namespace

const QStringList ActiveEffects::EFFECT_ICON_SKIP_TRIGGERS = {
    QStringLiteral("ON_PLAY"), QStringLiteral("ON_DEATH"), QStringLiteral("ON_HATCH")};

// Collects letters into a word and closes it at an underscore, a space or the first digit of a
// number. Accents are not restored: "INCUBACAO_X" would read "Incubacao X", which is why accented
// titles need a table row.
QString ActiveEffects::title_from_flag(const QString& flag) {
    QStringList words;
    QString word;
    const auto close_word = [&] {
        // Skipping empty words keeps leading, trailing or doubled underscores from leaving extra
        // spaces in the title.
        if (!word.isEmpty()) {
            words << word.left(1).toUpper() + word.mid(1).toLower();
            word.clear();
        }
    };
    QChar previous;
    for (const QChar c : flag) {
        if (c == u'_' || c.isSpace()) {
            close_word();
        } else {
            // Splits only before the first digit: "NIVEL12" becomes "Nivel 12", because the 2
            // follows a digit and stays with the 1.
            if (c.isDigit() && previous.isLetter()) {
                close_word();
            }
            word += c;
        }
        previous = c;
    }
    // The last word has no separator after it, so it is closed here.
    close_word();
    return words.join(u' ');
}

// The match is exact, including case. On a miss the flag itself is kept as the tag, with a generic
// description and colour.
ActiveEffect ActiveEffects::for_flag(const QString& flag) {
    const auto& entries = flag_entries();
    const auto it = entries.constFind(flag);
    if (it != entries.constEnd()) {
        return *it;
    }
    return {flag, title_from_flag(flag), QString::fromUtf8(UNKNOWN_FLAG_DESC), QColor(0xE2, 0xD4, 0xB7)};
}

QList<ActiveEffect> ActiveEffects::for_record(const QJsonObject& record) {
    // Imprisonment replaces the whole list, so this test comes before any stat, flag or readiness
    // is looked at.
    if (Json::get_bool(record, u"is_imprisoned")) {
        return {imprisonment_entry(record)};
    }
    if (record.isEmpty()) {
        return {};
    }
    const BoardMinionState s = BoardMinionState::from_record(record);
    QList<ActiveEffect> out;

    // With base 2 and attack 5 the entry reads "+3 de Ataque Aplicado"; equal values add nothing.
    if (s.attack > s.base_attack) {
        out << computed("ATK_BUFF", QStringLiteral("+%1 de Ataque Aplicado").arg(s.attack - s.base_attack),
                        QStringLiteral("Ataque elevado de %1 para %2.").arg(s.base_attack).arg(s.attack),
                        0x6BFF9C);
    } else if (s.attack < s.base_attack) {
        out << computed("ATK_DEBUFF", QStringLiteral("-%1 de Ataque Reduzido").arg(s.base_attack - s.attack),
                        QStringLiteral("Ataque reduzido de %1 para %2.").arg(s.base_attack).arg(s.attack),
                        0xFFB366);
    }
    // Only a raised maximum is listed; one below the base adds no entry.
    if (s.max_health > s.base_health) {
        out << computed(
            "HP_BUFF", QStringLiteral("+%1 de Vida Máxima").arg(s.max_health - s.base_health),
            QStringLiteral("Vida máxima ampliada de %1 para %2.").arg(s.base_health).arg(s.max_health),
            0x6BFF9C);
    }
    // Measured against the current maximum, not the base. With base 4, maximum 6 and health 5 the
    // list holds both "+2 de Vida Máxima" and "Ferido (5/6)".
    if (s.health < s.max_health) {
        out << computed("WOUNDED", QStringLiteral("Ferido (%1/%2)").arg(s.health).arg(s.max_health),
                        QStringLiteral("Sofreu %1 de dano até o momento.").arg(s.max_health - s.health),
                        0xFF7878);
    }
    // A silenced minion lists neither countdown nor charges. At most one of the three entries
    // below appears, and a running countdown hides the charges.
    if (!s.silenced) {
        if (s.countdown_turns > 0) {
            out << computed(
                "COUNTDOWN", QStringLiteral("Contagem Regressiva (⏳ %1 turno(s))").arg(s.countdown_turns),
                QStringLiteral("Avança no início do seu turno e desperta ao chegar a 0."), 0xFFE082);
        } else if (s.max_turn_triggers > 0 && s.remaining_turn_triggers > 0) {
            out << computed("TURN_TRIGGERS",
                            QStringLiteral("Ampulheta Ativa (⏳ %1 / %2 turnos)")
                                .arg(s.remaining_turn_triggers)
                                .arg(s.max_turn_triggers),
                            QStringLiteral("Cargas restantes do efeito de Início/Fim de Turno."), 0xFFE082);
        } else if (s.max_turn_triggers > 0) {
            // Reached when the minion has a positive maximum but no charges left, so 0 of 3 shows
            // as spent while a maximum of 0 shows nothing.
            out << computed(
                "TURN_TRIGGERS_EMPTY", QStringLiteral("Ampulheta Esgotada (0 / %1)").arg(s.max_turn_triggers),
                QStringLiteral("Todas as ativações temporais deste lacaio já foram consumidas."), 0x9BA3B0);
        }
    }

    // States held as booleans, listed ahead of the raw flags in this order. Each tag must have a
    // table row, or for_flag() would give it the generic text.
    const std::pair<bool, const char*> predicates[] = {{s.dormant, "DORMENCIA"},
                                                       {s.frozen, "PARALISADO"},
                                                       {s.death_marked, "MARCA_DA_MORTE"},
                                                       {s.silenced, "SILENCIADO"},
                                                       {s.spell_immune, "IMUNE_MAGIAS"}};
    for (const auto& [on, tag] : predicates) {
        if (on) {
            out << for_flag(QString::fromLatin1(tag));
        }
    }

    // Looks through everything added so far, including flags accepted earlier in the loop below.
    const auto has_title = [&](const QString& title) {
        return std::any_of(out.cbegin(), out.cend(), [&](const ActiveEffect& e) { return e.title == title; });
    };
    for (const QString& flag : s.flags) {
        if (flag.isEmpty()) {
            continue;
        }
        ActiveEffect entry = for_flag(flag);
        // Compares titles, not tags, because several flags share one. A frozen minion that also
        // carries CONGELADO already has "Paralisado", and of PECONHA and VENENO only the first in
        // the flag list stays.
        if (!has_title(entry.title)) {
            out << std::move(entry);
        }
    }

    // A dormant or frozen minion gets no readiness entry, even if its record says it can attack.
    if (!s.dormant && !s.frozen) {
        if (s.can_attack) {
            // Tested before the summoning entry, so a minion that may attack in the turn it
            // arrived reads as ready.
            out << computed("READY", QStringLiteral("Pronto para Atacar"),
                            QStringLiteral("Pode realizar um ataque neste turno."), 0x64FF96);
        } else if (s.summoned_this_turn && !s.has("EMBOSCADA")) {
            // A minion with EMBOSCADA is not held back by its arrival, so when it cannot attack
            // for another reason this text would mislead and no entry is added.
            out << computed("SUMMON_SICK", QStringLiteral("Invocado Neste Turno"),
                            QStringLiteral("Aguardando o próximo turno para poder atacar."), 0xD6C39A);
        }
    }
    return out;
}

// Name and numbers come from the record, the lines below from the list passed in, so the caller
// must pass the list that belongs to this record. A record without these fields reads "Lacaio
// (0/1)".
QString ActiveEffects::tooltip_text(const QJsonObject& record, const QList<ActiveEffect>& effects) {
    QStringList lines;
    // One multi-argument fill, so a name holding "%2" stays as it is.
    lines << QStringLiteral("%1 (%2/%3)")
                 .arg(Json::get_string(record, u"name", QStringLiteral("Lacaio")),
                      QString::number(Json::get_int(record, u"attack", 0)),
                      QString::number(Json::get_int(record, u"health", 1)));
    if (effects.isEmpty()) {
        lines << QStringLiteral("• Sem efeitos especiais ativos");
    }
    for (const ActiveEffect& e : effects) {
        // Title and description go in with one call for the same reason as the name above: a "%2"
        // inside the title is not filled.
        lines << QStringLiteral("• %1: %2").arg(e.title, e.desc);
    }
    return lines.join(u'\n');
}

// Scans the effects in order and remembers a plain trigger, but returns at once on ON_DEATH. A
// plain trigger followed by ON_DEATH therefore still gives "eco".
QString ActiveEffects::icon_kind_from_definition(const QJsonObject& card) {
    QString kind;
    for (const QJsonValue& value : Json::get_array(card, u"effects")) {
        if (!value.isObject()) {
            continue;
        }
        const QString trigger = Json::get_string(value.toObject(), u"trigger").toUpper();
        if (trigger == QLatin1String("ON_DEATH")) {
            return QStringLiteral("eco");
        }
        // No early return here, because a later effect may still be ON_DEATH.
        if (!trigger.isEmpty() && !EFFECT_ICON_SKIP_TRIGGERS.contains(trigger)) {
            kind = QStringLiteral("trigger");
        }
    }
    return kind;
}
