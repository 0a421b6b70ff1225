/*
 * Builds the summary as plain lists of lines, which shown_text can trim to the display limit and
 * join into one text; the button caption is built separately.
 */
#include "models/story_reward_summary.h"

// The fixed texts, the blank separators and the progress line make 8 lines, below MAX_LINES, so
// shown_text cuts nothing here.
QStringList StoryRewardSummary::season2_lines(bool epic_granted, int season2_cleared) {
    return {
        QStringLiteral("RECOMPENSA DA SEASON 2"),
        QStringLiteral("Guardião das Eras · Neutro · Épico"),
        QStringLiteral("8 Mana · 4/9"),
        QStringLiteral("Eco: invoque dois lacaios aleatórios de custo base 8 ou mais."),
        QString(),
        QStringLiteral("%1 · %2/300 vitórias")
            .arg(epic_granted ? QStringLiteral("LIBERADO") : QStringLiteral("Conclua as 15 campanhas"))
            .arg(season2_cleared),
        QString(),
        QStringLiteral("20 fases da classe: uma Missão Lendária exclusiva."),
    };
}

QStringList StoryRewardSummary::season1_lines(const QStringList& titles) {
    if (titles.isEmpty()) {
        return {QStringLiteral("Vença as Fases 5 e 10 de cada Herói para conquistar Títulos exclusivos, "
                               "Cartas Prêmio e Ouro!")};
    }
    // The heading takes one line, so at most 10 titles survive the cut to 11 lines in shown_text;
    // later ones are dropped.
    QStringList lines{QStringLiteral("Títulos Conquistados:")};
    for (const QString& title : titles) {
        lines << QStringLiteral("• ") + title;
    }
    return lines;
}

QString StoryRewardSummary::shown_text(const QStringList& lines) {
    return lines.mid(0, MAX_LINES).join(u'\n');
}

QString StoryRewardSummary::quest_button_text(bool quest_unlocked) {
    return QStringLiteral("Missão da classe · ") +
           (quest_unlocked ? QStringLiteral("LIBERADA") : QStringLiteral("20 fases"));
}
