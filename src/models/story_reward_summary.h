#pragma once
// The lines of the story screen's rewards summary: in the second season the epic reward, its
// grant and the victories counted towards it; in the first the titles won so far or how to win them.
// At most MAX_LINES lines are shown.
#include <QString>
#include <QStringList>

class StoryRewardSummary {
public:
    static constexpr int MAX_LINES = 11;
    static inline const QString EPIC_CARD_ID = QStringLiteral("s2_guardiao_das_eras");

    static QStringList season2_lines(bool epic_granted, int season2_cleared);
    static QStringList season1_lines(const QStringList& titles);
    // The first MAX_LINES lines, one per text line.
    static QString shown_text(const QStringList& lines);
    // "Missão da classe · LIBERADA" or "Missão da classe · 20 fases".
    static QString quest_button_text(bool quest_unlocked);
};
