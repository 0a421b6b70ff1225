#pragma once
// The Count's pact of the nine devotees and the patron Orixá of one side, as two readouts for the
// match screen's objective panels: "CONDE" (the devotees counted from the player's counters) and
// "ORIXA" (the patron's ritual and blessing). It announces each rise of the devotee count while
// the Count's quest is active and the moment the ninth is found; it decides and sends nothing.
#include "models/orixa_meta.h"
#include "ui/board/class_tracker.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

class CondeQuestController : public ClassTracker {
public:
    using ClassTracker::ClassTracker;

    static constexpr const char* TEMPLATE_NAME = "CondeQuestController";
    static inline const QString KIND_CONDE = QStringLiteral("CONDE");
    static inline const QString KIND_ORIXA = QStringLiteral("ORIXA");
    static constexpr int DEVOTEES = 9;
    // The patron table the readouts and the Orixá picker describe the patrons with.
    static inline const QHash<QString, OrixaMeta>& ORIXA_META = OrixaMeta::table();

    // Registers the template that makes a tracker under its class name.
    static void register_template();

    bool is_conde_quest_active() const { return _active; }
    int pecas_encontradas() const { return _pecas; }
    int shadow_level() const { return _shadow_level; }
    bool is_sovereign() const { return _sovereign; }

    void sync_from_player_snapshot(const QJsonObject& player, const QJsonObject& other = {}) override;
    TrackerReadout get_readout(const QString& kind = QString()) const override;

private:
    void _build_conde_readout();
    void _build_orixa_readout(const QJsonObject& player);
    QString _owner_words() const;

    bool _active = false;
    int _pecas = 0;
    int _shadow_level = 1;
    bool _sovereign = false;
    TrackerReadout _conde;
    TrackerReadout _orixa;
};
