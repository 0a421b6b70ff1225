#pragma once
// The hero power button's Count panel: the small button under the Count's figure that shows how many
// relics are lit ("%d/9 ▾", or "Soberania" once the Count is unlocked) and opens the relic panel in
// an overlay layer above the match screen, placed above or below the button to stay on screen.
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/board/hero_power/hero_power_rig_panel.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSizeF>

class Element;
class TextElement;

class HeroPowerCountPanel : public QObject {
    Q_OBJECT
public:
    static const QString BUTTON_TIP;

    // The parts go under host, the hero power button.
    explicit HeroPowerCountPanel(Element* host);

    // Made together with the Count's figure: the panel button, whose text follows the figure's count.
    void attach(HeroPowerRig* count_figure);
    // The button shows exactly while the Count's figure does; hiding it hides an open panel.
    void set_shown(bool shown);
    // The quest record of the player and whether it is the viewer's; an open panel is filled again.
    void update(const QJsonObject& progress, bool is_owner);
    // Places the button at the foot of the button's working area.
    void layout(const QSizeF& working);
    // Opens the panel (made on first use, in its layer), or closes it when open; working is the
    // button's working area, whose height sets the gap to the panel.
    void toggle(const QSizeF& working);

    TextElement* button() const { return _button; }
    HeroPowerRigPanel* panel() const { return _panel; }
    Element* layer() const { return _layer; }

signals:
    // A press on the panel button; the host toggles the panel with its working area.
    void toggle_requested();

private:
    void _refresh_button();
    void _fill_panel();
    void _place_panel(const QSizeF& working);

    Element* _host;
    QPointer<HeroPowerRig> _figure;
    QJsonObject _progress;
    bool _is_owner = true;
    QPointer<TextElement> _button;
    QPointer<Element> _layer;
    QPointer<HeroPowerRigPanel> _panel;
};
