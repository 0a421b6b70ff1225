#pragma once
// What the match screen asks of a class tracker (the Count and patron, mycelium, Oxumarê, Iroko,
// incubation, alchemy and fleet trackers): the refresh from a snapshot, the readout of the last
// refresh, and the one-off milestones it announces. Each tracker derives from this and offers the
// members it uses; the others do nothing and the readout stays not shown.
#include "platform/scene/element.h"
#include "ui/board/tracker_readout.h"

#include <QJsonObject>
#include <QString>

class ClassTracker : public Element {
    Q_OBJECT
public:
    explicit ClassTracker(Element* parent = nullptr) : Element(parent) {}

    // Set on the opponent's instance of the trackers kept for both sides.
    bool is_enemy_tracker = false;
    // The tracker's own tooltip opens to the left of its panel.
    bool tooltip_on_left = false;

    // The readout of the last refresh; the Count tracker takes the card kind, "CONDE" or "ORIXA".
    virtual TrackerReadout get_readout(const QString& kind = QString()) const {
        (void)kind;
        return {};
    }
    // The refresh from one side's record (and the other side's, for the mycelium tracker).
    virtual void sync_from_player_snapshot(const QJsonObject& player, const QJsonObject& other = {}) {
        (void)player, (void)other;
    }
    // The refresh from the whole snapshot, reading the player at the index (the viewer's).
    virtual void sync_from_snapshot(const QJsonObject& snapshot, int player_index) {
        (void)snapshot, (void)player_index;
    }
    // Adds the tracker's own hidden readout to the parent; until then nothing is shown.
    virtual void setup_hud(Element* parent) { (void)parent; }

signals:
    void relic_discovered(int devotees_found, int shadow_level);
    void conde_awakened();
    void neural_hijack_recorded(int hijacks);
    void ritual_unlocked();
    void iroko_ritual_unlocked();
    void secondary_orixa_activated(const QString& patron_id, const QString& patron_name);
    void stone_forged();
};
