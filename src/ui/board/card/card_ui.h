#pragma once
// The client's one drawing of a whole card (frame, art, cost, stats, rule text, badges) from a card
// record, and the gestures on it: click, long press, drag of a playable hand card. In the viewer's
// hand it lifts under the pointer and glows when playable; elsewhere it is a picture that may be
// clicked or held and lets its scrolling list see touch drags. It also plays the entrance of a
// card conjured into the hand and the pulse of a card forged there.
#include "models/card_face.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/press_gesture.h"

#include <QColor>
#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QString>

class Tween;

class CardUI : public Control {
    Q_OBJECT
public:
    static constexpr double LONG_PRESS_DURATION = PressGesture::LONG_PRESS_DURATION;
    static constexpr double TOUCH_MOVE_TOLERANCE_PX = PressGesture::MOVE_TOLERANCE_PX;
    static constexpr qreal WIDTH = 180;
    static constexpr qreal HEIGHT = 252;

    // How a redraw shows a record: every rule of the face in one place.
    using Face = CardFace;
    static Face face_for(const QJsonObject& data, bool in_hand);

    explicit CardUI(Element* parent = nullptr);
    ~CardUI() override;

    // The record last given to setup; users read it back (uid, card_id, is_playable, ...).
    QJsonObject card_data;
    bool interactive_in_hand = false;
    bool is_dragging = false;
    QPointF base_hand_pos{0, 0};
    qreal base_hand_rot = 0.0;
    int base_hand_z = 0;
    QPointF base_display_scale{1, 1};

    // Takes the record (a press in progress ends without a word; a drag survives), sets the pointer
    // mode for the hand or elsewhere and redraws on screen (else when it enters).
    void setup(const QJsonObject& data, bool in_hand = false);
    void play_conjure_appear(double delay = 0.0);
    void play_hand_forge_pulse(const QString& label_text = QString());
    // Ends any press; with true an active long press first announces its end.
    void _reset_press_state(bool emit_end_if_active = false);
    // Stops the hover lift, and an entrance started since the last call (back to plain white).
    void _kill_hover_tween();
    // Lifts the card from its hand place under the pointer (entered) or lowers it back; the hand
    // lifts a hovered face again when it moves it.
    void _on_hover(bool entered);

    bool is_pressed() const { return _gesture.is_pressed(); }
    bool is_long_press_active() const { return _gesture.is_long_press_active(); }
    qreal glow_phase() const { return _glow_phase; }
    // The glow's border above the frame picture and its spill beneath the face: inside the face
    // while steady, beside it while pulsing.
    Element* glow_element() const { return _glow; }
    Element* glow_spill_element() const { return _glow_spill; }

    void process(double dt) override;
    void pointer_event(PointerEvent& event) override;

signals:
    void card_clicked(CardUI* card_ui);
    void card_long_pressed(CardUI* card_ui, bool active);
    void card_drag_started(CardUI* card_ui);
    void card_drag_ended(CardUI* card_ui);

protected:
    // Containers lay the card out at its full size; its users scale it as a whole.
    QSizeF own_minimum_size() const override { return QSizeF(WIDTH, HEIGHT); }
    void on_enter_screen() override;
    void on_leave_screen() override;

private:
    void _build();
    void _redraw();
    void _update_glow_opacity();

    bool _built = false;
    PressGesture _gesture;
    qreal _glow_phase = 0.0;
    bool _glow_pulses = false;
    bool _entrance_since_kill = false;

    Element* _glow = nullptr;
    Element* _glow_spill = nullptr;
    Element* _face = nullptr;
    QPointer<Element> _conjure_flash;
    QPointer<Element> _forge_overlay;
    QPointer<Element> _forge_badge;
    QPointer<Tween> _hover_tween;
    QPointer<Tween> _entrance_tween;
    QPointer<Tween> _forge_tween;
};
