#pragma once
// The time mechanics of one side as a readout for the match screen's objective panel: the ritual
// of the patron Irokô (six temporal activations bring him to the hand), his eternal blessing, his
// aura while he stands unsilenced on the board, and the pending time seals with their chips. The
// ritual's completion is announced once in the tracker's life. Also the aura's rules as the
// server applies them; they decide nothing in a match.
#include "models/time_seal.h"
#include "ui/board/class_tracker.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class TurnTimerController : public ClassTracker {
public:
    using ClassTracker::ClassTracker;

    static constexpr const char* TEMPLATE_NAME = "TurnTimerController";
    static constexpr int IROKO_RITUAL_TARGET = 6;
    static constexpr int CHIP_NAME_LENGTH = 14;
    static inline const QString IROKO_ID = QStringLiteral("orixa_iroko");
    static inline const QColor BAR_COLOR = QColor(0xE8, 0xC2, 0x52);

    // One seal as its chip shows it.
    struct SealChip {
        QString text;
        QString hover;
    };
    struct CountdownStep {
        int remaining = 0;
        bool triggered = false;
    };

    static void register_template();

    // Adds one temporal activation of the player and answers the new count; the sixth announces
    // the ritual.
    int register_temporal_activation(int active_player_id);
    // Runs a start or end of turn effect: twice under the aura, once without; a limited one spends
    // a charge (written back into the record) and gives 0 once none is left.
    int trigger_limited_turn_effect(QJsonObject& minion, int active_player_id, bool iroko_aura = false);
    // One step of a countdown: two turns under the aura, one without, triggered on reaching 0.
    CountdownStep advance_countdown_step(int current_turns, int active_player_id, bool iroko_aura = false);

    bool ritual_announced() const { return _announced; }
    // The chips of the last refresh, one per seal; none when the side has no seal.
    const QList<SealChip>& seal_chips() const { return _chips; }

    void sync_from_player_snapshot(const QJsonObject& player, const QJsonObject& other = {}) override;
    TrackerReadout get_readout(const QString& kind = QString()) const override;

private:
    bool _announced = false;
    QHash<int, int> _activations{{0, 0}, {1, 0}};
    QList<SealChip> _chips;
    TrackerReadout _readout;
};
