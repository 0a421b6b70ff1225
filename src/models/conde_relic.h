#pragma once
// One relic entry of the Count's quest record, read leniently: its slot, where its devotee is, the
// devotee's name and whether the Pact of Eternity was used on it. It answers the rules the medallion
// and the relic panel share: the look (0 grey, 1 red outline, 2 golden), the pact seal, the label,
// and how the opponent's relic in hand is shown in the panel.
#include <QJsonValue>
#include <QString>
#include <optional>

class CondeRelic {
public:
    enum Look { UNDISCOVERED_LOOK = 0, IN_HAND_LOOK = 1, SUMMONED_LOOK = 2 };

    int index = -1;
    QString state = QStringLiteral("UNDISCOVERED");
    QString name = QStringLiteral("Devoto");
    bool pact_used = false;

    // The entry, or nothing when it is not an object or its index lies outside 0-8.
    static std::optional<CondeRelic> read(const QJsonValue& entry);

    // 2 for SUMMONED, 1 for IN_HAND, 0 for every other state.
    static int look_for(const QString& state);
    int look() const { return look_for(state); }
    // The pact seal shows for PACT or a used pact, never on a summoned relic.
    bool has_seal() const;
    // The panel's label of a state; an unknown state shows as its own text.
    static QString label_for(const QString& state);
    QString label() const { return label_for(state); }
    // The entry as a panel shows it: another player's relic in hand stays undiscovered.
    CondeRelic as_seen_by(bool is_owner) const;
};
