#pragma once
// One entry of a minion's effect list, and the vocabulary that builds the list from a minion
// record: the known flags with their Portuguese titles and explanations, the computed entries
// (buffs, wounds, charges, readiness), the imprisonment entry and the tooltip text. The match
// screen's effects panel and a token's own tooltip both read it; no token is needed.
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct ActiveEffect {
    QString tag; // the flag or computed tag; empty for the imprisonment entry
    QString title;
    QString desc;
    QColor color;

    bool operator==(const ActiveEffect& other) const = default;
};

class ActiveEffects {
public:
    static constexpr const char* UNKNOWN_FLAG_DESC = "Efeito ativo aplicado ao lacaio.";

    // The effect list of a minion record, in display order, each title once.
    static QList<ActiveEffect> for_record(const QJsonObject& record);
    // The entry of one flag: its table row, or a title made from the flag itself.
    static ActiveEffect for_flag(const QString& flag);
    // PRESA_MARCADA reads "Presa Marcada"; a digit right after a letter starts a new word.
    static QString title_from_flag(const QString& flag);
    // "Name (attack/health)" and one "• title: description" line per entry.
    static QString tooltip_text(const QJsonObject& record, const QList<ActiveEffect>& effects);

    // The effect icon of a card definition: "eco" for an after-death effect (it wins over any
    // other), "trigger" for another trigger outside EFFECT_ICON_SKIP_TRIGGERS, else empty.
    static QString icon_kind_from_definition(const QJsonObject& card);
    static const QStringList EFFECT_ICON_SKIP_TRIGGERS;
};
