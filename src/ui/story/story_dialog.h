#pragma once
// The story screen's dialog frame: a layer over the whole screen, drawn above everything else, that
// shades it at 78 % and swallows every press outside a 900 × 780 panel centred in the visible area.
// The panel's header holds the title and "Fechar ×"; the caller fills its content column. At most
// one dialog is open: opening another replaces it, and it closes only through its own buttons.
#include "platform/scene/controls/modal_layer.h"

#include <QObject>
#include <QPointer>
#include <QString>

class BoxContainer;
class Button;
class Element;

class PanelContainer;

class StoryDialog : public QObject {
    Q_OBJECT
public:
    static constexpr double WIDTH = 900.0;
    static constexpr double HEIGHT = 780.0;

    // screen: the element the layer covers; mobile: the phone layout's sizes.
    StoryDialog(Element* screen, bool mobile);

    // _details_panel: closes any open dialog and opens a new one; returns its content column.
    BoxContainer* open(const QString& title);
    // _close_details: the layer goes at once (hidden now, freed at the end of the frame).
    void close();
    bool is_open() const { return _layer != nullptr; }
    // Centres the panel again in the layer's size.
    void layout();

    ModalLayer* layer() const { return _layer; }
    PanelContainer* frame() const { return _frame; }
    Button* close_button() const { return _close; }

signals:
    void closed();

private:
    Element* _screen;
    bool _mobile;
    QPointer<ModalLayer> _layer;
    PanelContainer* _frame = nullptr;
    Button* _close = nullptr;
};
