#pragma once
// A relic picture drawn through the relic-state look: grey while undiscovered (0), a pulsing red
// outline taken from the picture's soft edge while in hand (1), golden with a moving gleam once
// summoned (2). Its parameters are "state", "time_offset" (so that the nine relics do not move in
// step) and "time", the look's clock, which the owner advances while the look moves.
#include "platform/scene/controls/post_process_group.h"

class SpriteElement;

class RelicStateView : public PostProcessGroup {
    Q_OBJECT
public:
    explicit RelicStateView(Element* parent = nullptr);

    // The picture of relic i (none outside 0-8), fitted into a box of `side` units with its aspect
    // kept; centred on the origin, or from (0, 0) when not centred.
    void set_relic(int index, qreal side, bool centred);
    SpriteElement* sprite() const { return _sprite; }

    int state() const;
    void set_state(int state);
    void set_time_offset(double seconds);
    // The look's clock; only the moving looks (1 and 2) are drawn again for it.
    void set_time(double seconds);

    // The look of one pixel (premultiplied ARGB) at its place in the picture (0-1 on both axes), at
    // a time of the look's clock with the offset already added.
    static QRgb shade(QRgb colour, const QPointF& uv, int state, double time);

private:
    // What every pixel of one picture shares: the look and its moment.
    struct Frame {
        int state = 0;
        double pulse = 0.0;
        double sweep = 0.0;
    };
    static Frame frame_of(int state, double time);
    static QRgb shade(QRgb colour, const QPointF& uv, const Frame& frame);
    void _mirror_parameters();

    SpriteElement* _sprite;
    Frame _frame;
};
