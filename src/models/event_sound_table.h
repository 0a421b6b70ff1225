#pragma once
// Which battle sounds a snapshot's recent events call for: one cue per sound with its delay,
// pitch and loudness. Pure reader of the snapshot; the sound bank plays the cues.
#include <QJsonObject>
#include <QList>
#include <QString>

class EventSoundTable {
public:
    struct Cue {
        QString key;
        double delay = 0.0;
        double pitch = 1.0;
        double db = 0.0;
        bool operator==(const Cue&) const = default;
    };

    static constexpr int MAX_DRAW_SOUNDS = 5;
    static constexpr double DRAW_STAGGER = 0.09;
    static constexpr double OPPONENT_DRAW_DB = -5.0;

    static QList<Cue> cues(const QJsonObject& snapshot, int viewer);
};
