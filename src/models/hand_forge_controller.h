#pragma once
// The hand forge as the server applies it to a buff given to a card in hand: some cards double
// the buff, others gain one more attack after any doubling. Decides nothing in a match.
#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QStringList>

class CardInstance;

class HandForgeController {
public:
    static inline const QString DOUBLING_CARD = QStringLiteral("vr_lobo_caca_forjado");
    static inline const QString DOUBLING_KEYWORD = QStringLiteral("FORJA_DOBRA_BONUS");
    static inline const QString EXTRA_ATTACK_CARD = QStringLiteral("vr_golem_carvao_vivo");
    static inline const QString EXTRA_ATTACK_KEYWORD = QStringLiteral("FORJA_CARVAO_EXTRA_ATK");

    // The (attack, health) a buff really gives a card of that id and keywords.
    static QPair<int, int> forged_buff(const QString& card_id, const QStringList& keywords, int atk_delta,
                                       int hp_delta);
    // Adds the forged buff to the card's hand bonus and answers it; (0, 0) without a card.
    static QPair<int, int> buff_card_in_hand(CardInstance* card, int atk_delta, int hp_delta);
    // Raises a card record's attack, health, maximum health and hand bonus by the forged buff and
    // answers it; (0, 0) for an empty record. The id is `card_id`, else `id`.
    static QPair<int, int> apply_hand_buff_dict(QJsonObject& card_dict, int atk_delta, int hp_delta);
};
