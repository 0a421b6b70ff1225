/*
 * Supplies the default secret reveal, a coroutine that finishes without showing anything.
 */
#include "ui/match/quest_secret_hud_satellite.h"

Task<> QuestSecretHudSatellite::trigger_secret_reveal(QString secret_id, QJsonObject card_data) {
    (void)secret_id, (void)card_data;
    // This statement is what makes the body a coroutine.
    co_return;
}
