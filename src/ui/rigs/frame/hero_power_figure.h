#pragma once
// The frame every animated class figure is built on: its side and rest rotation, the ready and
// used state with its eased weight, the figure's own clock and random generator, posing once per
// frame with a capped step (and once with a step of 0 on entering, so the first drawn frame is
// posed), head glances that never repeat, the pivot's goal by mode (busy, manual aim, held aim,
// rest), the aim protocol with its one aim animation at a time, the action gate that serves
// requests one at a time in call order, the clock lock an action holds, and effect sprites drawn
// in screen coordinates. A figure gives its values as data and poses itself in pose().
#include "platform/random_source.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/tween.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/rigs/frame/figure_sounds.h"

#include <QList>
#include <QPointer>
#include <functional>

class PolylineElement;

class HeroPowerFigure : public HeroPowerRig {
    Q_OBJECT
    Q_PROPERTY(qreal aim_weight READ aim_weight WRITE set_aim_weight)

public:
    // How the aim angle is found (see FigureMotion).
    enum class AimFormula { ByDirection, InFrame };

    struct FrameValues {
        QString pivot;             // path of the element that turns
        double diameter = 330.0;   // drawn medallion diameter at scale 1
        double manual_rise = 0.18; // seconds of the aim weight's rise on a manual aim
        double held_rise = 0.12;   // on a held aim (only from below 0.5)
        double relax = 0.25;       // back to 0
        double busy_rate = 14.0;
        double aim_rate = 14.0;
        double idle_rate = 4.0;
        double used_rate = 5.0;
        AimFormula formula = AimFormula::ByDirection;
        QList<double> look_angles;     // head glances
        double first_glance_min = 1.8; // the head timer's first draw
        double first_glance_max = 3.4;
        double glance_min = 1.8; // later draws
        double glance_max = 3.4;
        bool unit_effect_scale_off_screen = false; // effects at scale 1 while out of the screen
    };

    explicit HeroPowerFigure(FrameValues values, Element* parent = nullptr);
    ~HeroPowerFigure() override;

    double medallion_diameter() const override { return _values.diameter; }
    void set_facing(bool bottom_player) override;
    void set_power_state(bool usable, bool used) override;
    bool is_busy() const override { return _busy; }
    bool is_power_ready() const { return _usable && !_used; }
    void set_chess_clock(QObject* holder) override { _chess_clock = holder; }

    void begin_manual_aim() override;
    void cancel_manual_aim() override;
    void hold_aim_at(const QPointF& target_global_pos, double timeout = 2.5) override;
    bool is_aiming() const override { return _manual_aim || _held_aim; }

    double default_rotation() const { return _default_rotation; }
    double aim_weight() const { return _aim; }
    void set_aim_weight(double weight) { _aim = weight; }
    double used_weight() const { return _used_weight; }
    double clock() const { return _clock; }
    double head_goal() const { return _head_goal; }
    double head_timer() const { return _head_timer; }
    bool is_usable() const { return _usable; }
    bool is_used() const { return _used; }
    bool is_manual_aim() const { return _manual_aim; }
    bool is_held_aim() const { return _held_aim; }
    // The point manual aim follows: mouse_override while finite, else the pointer.
    QPointF aim_point() const;
    // The pivot rotation toward a screen point, by the figure's formula.
    double aim_angle(const QPointF& target) const;
    Element* pivot() const { return _pivot; }
    const FrameValues& frame_values() const { return _values; }
    FigureSounds& sounds() { return _sounds; }
    RandomSource& random() { return _random; }
    // Effects' size factor: the figure's on-screen scale.
    double effect_scale() const;
    // Effect sprites still alive (the figure's own children drawn in screen coordinates).
    QList<SpriteElement*> effect_sprites() const;

    // A sprite drawn in screen coordinates at `global`, owned by the figure, at a drawing order
    // relative to the figure's; smooth filtering. The caller animates it with free_after.
    SpriteElement* spawn_effect(const QString& name, const QImage& picture, const QPointF& global, int z,
                                bool additive);
    // Frees the effect when the tween ends (the tween should belong to the effect).
    static void free_after(SpriteElement* effect, Tween& tween);
    // Fades the effect out over that long and frees it; nothing when it is already gone.
    static void fade_and_free(SpriteElement* effect, double seconds);

protected:
    // Values of the figure's own, applied on entering after the facing (flask, levels...).
    virtual void apply_initial_state() {}
    // The figure's sounds, made on entering.
    virtual void create_sounds() {}
    // Poses the figure for a frame step dt (0 on entering).
    virtual void pose(double dt) = 0;
    // Extra tracks that move with the aim weight (a figure's wings).
    virtual void extend_aim_tween(Tween&, double, double) {}
    // The aim protocol's moves: the weight's rise on a manual aim, its rise on a held aim (asked
    // only while the weight is below 0.5) and its relax. By default the aim weight's animation; a
    // figure that aims another way (the archer's draw) answers them itself.
    enum class AimMove { ManualRise, HeldRise, Relax };
    virtual void move_aim(AimMove move);

    void on_enter_screen() override;
    void on_leave_screen() override;

    // Per-frame helpers, called by pose() in the figure's own order.
    // The pivot's goal by mode and its smoothing; the held aim's timeout runs down here. wobble is
    // added to the rest rotation, aim_wobble to the aim angle.
    void step_pivot(double dt, double wobble = 0.0, double aim_wobble = 0.0);
    // Head glances: while busy or aiming (or held still) the goal is busy_goal; otherwise the timer
    // runs down and a new angle is drawn, never within 0.01 of the current one.
    void step_glance(double dt, double busy_goal = 0.0, bool held_still = false);
    // The used weight toward 1 while used and not busy.
    void step_used(double dt);
    void set_busy_goal(double rotation) { _busy_goal = rotation; }
    double busy_goal() const { return _busy_goal; }

    // A line of the figure drawn in visible steps: its points are set when one of them moves by a
    // device pixel (or their number changes), its colour when it changes by 1/128.
    static void step_line(PolylineElement* line, const QPolygonF& points);
    static void step_line_colour(PolylineElement* line, QColor colour);

    // Animates the aim weight to goal (sine out); the running aim animation stops first.
    Tween* animate_aim(double goal, double seconds);
    void stop_aim_animation();

    // The action gate. Waits while another action runs, a frame at a time, and begins: busy on,
    // both aims off, the aim animation stopped, the clock lock pushed. False (the request is given
    // up) when the figure is out of the screen at the call or after a frame of waiting.
    Task<bool> enter_action();
    // The normal end: busy off, then the figure's finished notification (when given), then the
    // lock popped.
    void end_action(const std::function<void()>& notify = {});
    // The figure left the screen mid-action: the lock is popped, busy stays on.
    void abandon_action();
    // A return to rest that runs after its action has ended holds the figure without the gate.
    void set_busy(bool busy) { _busy = busy; }
    // Waits until `at` seconds after `start` (clock time); true when the figure is still on the
    // screen then. Timing against the action's start keeps a sequence of pauses from drifting.
    Task<bool> pause_until(double start, double at);
    // A tween track that moves one of the figure's own values.
    template <class F, class T>
    static Tween& track(Tween& tween, F* figure, T F::*member, const T& to, double seconds) {
        return tween.value(
            figure, [member](F* f) { return f->*member; }, [member](F* f, const T& v) { f->*member = v; }, to,
            seconds);
    }

private:
    void frame(double dt);
    void push_lock();
    void pop_lock();

    FrameValues _values;
    Element* _pivot = nullptr;
    FigureSounds _sounds;
    RandomSource _random;
    QPointer<QObject> _chess_clock;
    QPointer<Tween> _aim_tween;
    int _frame_callback = 0;

    double _default_rotation = 0.0;
    bool _usable = false;
    bool _used = false;
    double _used_weight = 0.0;
    double _clock = 0.0;
    double _aim = 0.0;
    bool _manual_aim = false;
    bool _held_aim = false;
    QPointF _held_target;
    double _held_left = 0.0;
    double _head_goal = 0.0;
    double _head_timer = 0.0;
    bool _busy = false;
    double _busy_goal = 0.0;
    bool _lock_held = false;
    int _lock_generation = 0;
};
