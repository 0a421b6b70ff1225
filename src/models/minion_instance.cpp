/*
 * Gives the new minion its uid, then lets the card's transfer_to_minion work on it.
 */
#include "models/minion_instance.h"

#include "models/card_instance.h"

MinionInstance MinionInstance::from_card_instance(const CardInstance& card, const QString& new_uid) {
    MinionInstance minion;
    minion.uid = new_uid.isEmpty() ? card.uid : new_uid;
    card.transfer_to_minion(minion);
    return minion;
}
