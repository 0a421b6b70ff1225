#pragma once
// The spinning reticle over a prey marked by the hunter: it locks in (shrinking from 1.7 times its
// size and unwinding an extra turn in 0.35 s), then spins and breathes while it is shown.
#include "platform/scene/element.h"

class SpriteElement;

class PreyMarkReticle : public Element {
    Q_OBJECT
public:
    static constexpr const char* TEXTURE = "assets/hero_power/hunter/reticle_marked_prey.png";
    static constexpr double SPIN_SPEED = 0.55;   // radians per second
    static constexpr double LOCK_IN_TIME = 0.35; // seconds

    explicit PreyMarkReticle(Element* parent = nullptr);

    // The width the picture is drawn at.
    qreal diameter = 100.0;

    // Shows the reticle; with animate, a hidden or fully locked-in reticle locks in again (one
    // already locking in goes on).
    void show_mark(bool animate);

    double lock_in_level() const { return _lock_in; }
    double clock() const { return _t; }
    SpriteElement* picture() const { return _picture; }

protected:
    void on_enter_screen() override;
    void process(double dt) override;

private:
    void pose();

    SpriteElement* _picture = nullptr;
    double _t = 0.0;
    double _lock_in = 1.0;
};
