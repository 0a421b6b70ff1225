#pragma once
// What happens to a board token, animated: the summon (pop, drop, burst of rings and sparks in the
// class's colours), the destruction frames, the hit recoil, the buff pulse and the sheet flashes of
// its overlays. Tweens are keyed on the token, so they pause and die with it.
#include "models/board_minion_state.h"

#include <QByteArray>
#include <QPointF>

class BoardMinion;
class Element;
class QObject;
class SpriteElement;

class BoardMinionChoreography {
public:
    // The centre of the token's frame, where bursts start.
    static inline const QPointF FRAME_REST{62, 70};
    static constexpr double DESTROY_STEP = 0.07;
    static constexpr double SUMMON_FRAME_STEP = 0.055;

    explicit BoardMinionChoreography(BoardMinion& token);

    // Stops the owner's running tween of that kind, if any.
    static void stop(QObject* owner, const char* kind);

    void play_summon();
    // Starts the destruction: the token stops taking input and hides its readings, its frames play
    // and it is removed at their end (at once when off screen).
    void start_destruction();
    void play_hit_impact(QPointF direction, bool shield_blocked);
    void play_stat_buff_pulse();
    // Shows first at once, each next frame a step later, and hides the sprite a step after last.
    void play_frames(SpriteElement* sprite, const QByteArray& kind, int first, int last, double step);
    // Frames 4 to 7 of an overlay sheet at the cannon's rate, while on screen.
    void play_sheet_flash(SpriteElement* sprite, const QByteArray& kind);
    // Whether sparks and rings of a summon are still flying.
    bool has_particles() const;

private:
    void _spawn_summon_burst_particles(const SummonTheme& theme);

    BoardMinion& _token;
    Element* _summon_layer = nullptr;
};
