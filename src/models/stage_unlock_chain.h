#pragma once
// The rules of one class's story campaign that draw nothing: which stages are cleared and open (the
// first stage is always open, any other once it or the stage before it is cleared), which stages an
// act tab shows, how a stage is numbered and how many of a list are cleared.
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

class StageUnlockChain {
public:
    static constexpr int STAGES_PER_ACT = 5;
    static constexpr int ACT_COUNT = 4;

    struct Status {
        bool cleared = false;
        bool unlocked = false;
    };

    // One status per stage of the ordered campaign list.
    static QList<Status> statuses(const QList<QJsonObject>& campaign, const QSet<QString>& completed);
    // Whether a card is shown for the stage under the act filter (0 shows every stage; only the
    // second season has acts).
    static bool shown_under_act(const QJsonObject& stage, int season, int act_filter);
    // The stage's own number, else its position in the list plus 1.
    static int stage_number(const QJsonObject& stage, int position);
    static int cleared_count(const QList<QJsonObject>& stages, const QSet<QString>& completed);
    // "Todas as fases" for 0, "Ato %d · %d–%d" for an act.
    static QString act_tab_text(int act);
    // The ids of a progress record's completed stages.
    static QSet<QString> completed_set(const QJsonObject& progress);
};
