#pragma once
// A panel of the objective column: a title over either a progress bar with its value or one line
// of text. A tap emits `tapped`; the owner answers with the objective's detail text.
#include "platform/scene/style_box_element.h"

#include <QColor>

class PillBar;
class TextElement;

class ObjectivePanel : public StyleBoxElement {
    Q_OBJECT
public:
    ObjectivePanel(int font, int pad, Element* parent = nullptr);

    // The objective key the owner gave the panel ("orixa_p", "conde_e", ...).
    QString key;

    TextElement* title_label = nullptr;
    TextElement* line_label = nullptr;
    Element* bar_row = nullptr;
    PillBar* bar = nullptr;
    TextElement* value_label = nullptr;

    // value: a count, a slash and a target (empty for a readout without a bar); frac: the bar's
    // fill; line: the text shown instead of the bar.
    void set_content(const QString& title, const QString& value, qreal frac, const QColor& color,
                     const QString& line = QString());

    void pointer_event(PointerEvent& event) override;

signals:
    void tapped(ObjectivePanel* panel);

private:
    void _layout();

    int _font;
    qreal _title_h = 0;
    qreal _line_h = 0;
    qreal _row_h = 0;
};
