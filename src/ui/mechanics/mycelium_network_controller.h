#pragma once
// The spore sovereign's parasite network of one side as a readout for the match screen's objective
// panel: the parasited minions on both boards, the neural hijacks of the match and the side's
// incubating minions, in the frost wording while the hero is corrupted. A rise of the hijack count
// is announced; the tracker decides and sends nothing.
#include "ui/board/class_tracker.h"

#include <QColor>
#include <QJsonObject>
#include <QString>

class MyceliumNetworkController : public ClassTracker {
public:
    using ClassTracker::ClassTracker;

    static constexpr const char* TEMPLATE_NAME = "MyceliumNetworkController";
    static inline const QString HERO_CLASS = QStringLiteral("SOBERANO_DOS_ESPOROS");
    static constexpr int BAR_MAX = 3;
    static inline const QColor NORMAL_COLOR = QColor(0xA6, 0xE2, 0x2E);
    static inline const QColor FROST_COLOR = QColor(0x6C, 0xE5, 0xFF);

    static void register_template();

    // A minion record with "PARASITADO" among its keywords or statuses.
    static bool is_parasited(const QJsonObject& minion);
    // A minion record with a keyword beginning with "INCUBACAO_".
    static bool is_incubating(const QJsonObject& minion);

    // The hijack count of the last refresh of a spore sovereign side.
    int last_hijack_count() const { return _last_hijacks; }

    void sync_from_player_snapshot(const QJsonObject& player, const QJsonObject& other = {}) override;
    TrackerReadout get_readout(const QString& kind = QString()) const override;

private:
    int _last_hijacks = 0;
    TrackerReadout _readout;
};
