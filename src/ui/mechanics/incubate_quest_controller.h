#pragma once
// The viewer's incubation line for the match screen's objective panel: the dormant cocoons with
// their progress, the cocoons hatched in the match and the second pantheon Orixá, announced once
// for each new one. Also the per-turn cap on a source's passive cocoon advances, as the server
// applies it; the tracker decides and sends nothing.
#include "models/anti_loop_guard.h"
#include "ui/board/class_tracker.h"

#include <QJsonObject>
#include <QString>

class IncubateQuestController : public ClassTracker {
public:
    using ClassTracker::ClassTracker;

    static constexpr const char* TEMPLATE_NAME = "IncubateQuestController";
    static inline const QString SEGMENT_SEPARATOR = QStringLiteral("  |  ");
    static inline const QString PASSIVE_KEY_PREFIX = QStringLiteral("INC_PASSIVE_");

    static void register_template();

    // A cocoon: `is_dormant_cocoon` true or "DORMENCIA" among the statuses.
    static bool is_dormant_cocoon(const QJsonObject& minion_data);

    // A new turn of the passive advance allowances.
    void reset_turn_allowances() { _guard.reset_turn(); }
    // Consumes one passive cocoon advance of the source this turn; false once its cap is spent.
    bool can_passive_advance(const QString& source_uid);

    QString announced_orixa_id() const { return _announced_orixa_id; }

    void setup_hud(Element* parent) override;
    void sync_from_snapshot(const QJsonObject& snapshot, int player_index) override;
    TrackerReadout get_readout(const QString& kind = QString()) const override;

private:
    bool _hud_ready = false;
    QString _announced_orixa_id;
    AntiLoopGuard _guard;
    TrackerReadout _readout;
};
