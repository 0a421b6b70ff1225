#pragma once
// What one class tracker reports for its objective panel after a refresh. Before the first refresh
// and whenever the tracker does not apply to its side, `shown` is false and the rest is not read.
#include <QColor>
#include <QString>

struct TrackerReadout {
    bool shown = false;
    QString title;
    QString badge;
    QString sub;
    int bar_value = 0;
    int bar_max = 0;
    bool bar_shown = false;
    QColor bar_color;
    QString tooltip;
};
