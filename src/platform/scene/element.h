#pragma once
// One node of a screen's element tree: owned by its parent and destroyed with it, placed by a
// transform (position, pivot, scale, rotation, skew) and drawn in a global drawing order with a
// tint inherited down the tree. Subclasses draw (draw), run per frame (process) and take pointer
// input (pointer_event); plain elements group and place others.
#include "platform/scene/draw_state.h"
#include "platform/scene/pointer_event.h"
#include "platform/time/pausable.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QVector4D>
#include <functional>
#include <optional>
#include <vector>

class SceneTree;

// How an element takes pointer input: it consumes it, consumes it and passes it on to the elements
// that contain it (a card in a scrolling list), or is transparent to it.
enum class PointerMode { Consume, ConsumeAndPass, Ignore };

// The pointer's shape over an element; Unset leaves it to the elements below or around it.
enum class CursorShape { Unset, Arrow, PointingHand, Help, Forbidden, Drag };

// The shape an element clips its descendants to (its own rectangle, rounded or not, or the ellipse
// inscribed in it); an element may clip its own drawing to it as well.
enum class ClipShape { None, Rect, RoundedRect, Ellipse };

class Element : public QObject, public Pausable {
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position WRITE set_position)
    Q_PROPERTY(qreal x READ x WRITE set_x)
    Q_PROPERTY(qreal y READ y WRITE set_y)
    Q_PROPERTY(QSizeF size READ size WRITE set_size)
    Q_PROPERTY(QPointF pivot READ pivot WRITE set_pivot)
    Q_PROPERTY(QPointF scale READ scale WRITE set_scale)
    Q_PROPERTY(qreal rotation READ rotation WRITE set_rotation)
    Q_PROPERTY(qreal skew READ skew WRITE set_skew)
    Q_PROPERTY(QVector4D modulate READ modulate WRITE set_modulate)
    Q_PROPERTY(QVector4D self_modulate READ self_modulate WRITE set_self_modulate)
    Q_PROPERTY(qreal opacity READ opacity WRITE set_opacity)
    Q_PROPERTY(bool visible READ is_visible WRITE set_visible)
    Q_PROPERTY(int z_index READ z_index WRITE set_z_index)
    Q_PROPERTY(bool z_relative READ is_z_relative WRITE set_z_relative)
    Q_PROPERTY(bool top_level READ is_top_level WRITE set_top_level)
    Q_PROPERTY(bool additive READ is_additive WRITE set_additive)

public:
    static constexpr int Z_MIN = -4096;
    static constexpr int Z_MAX = 4096;

    explicit Element(Element* parent = nullptr);
    ~Element() override;

    // How many elements exist now, on a screen or not: a run that keeps its element count from one
    // match to the next does not grow.
    static qint64 live_count();

    // Tree. add_child takes ownership (a child of another parent moves here); remove_child gives it
    // back to the caller at once. queue_free destroys the element at the end of the current frame.
    void add_child(Element* child);
    Element* add_child(Element* child, const QString& name);
    void remove_child(Element* child);
    void move_child(Element* child, int index);
    void queue_free();
    bool is_queued_for_deletion() const { return _queued_free; }
    Element* parent_element() const { return _parent; }
    const std::vector<Element*>& children() const { return _children; }
    int child_count() const { return int(_children.size()); }
    Element* child_at(int index) const;
    int index_in_parent() const;

    // Names are unique among siblings (a clash gets a number appended). Paths are names joined by
    // "/", with ".." for the parent; an empty path is the element itself.
    QString name() const { return _name; }
    void set_name(const QString& name);
    Element* child(const QString& name) const;
    Element* find(const QString& path) const;
    template <class T> T* find_as(const QString& path) const { return qobject_cast<T*>(find(path)); }
    QString path_from(const Element* ancestor) const;

    // Scene membership: an element is on screen while its root is the root of a scene tree. An
    // element made under a parent already on screen is on it at once; its entered notifications
    // (on_enter_screen, entered_screen) wait until the element is whole: they run at the start of
    // the next frame, or before the next paint or input, whichever comes first.
    SceneTree* tree() const { return _tree; }
    bool is_in_scene() const { return _tree != nullptr; }
    bool is_processing() const override;
    void set_process_enabled(bool enabled);
    bool is_process_enabled() const { return _process_enabled; }
    // Runs process(dt) every frame while processing; off by default.
    void set_process(bool enabled);
    bool is_process_on() const { return _process_on; }

    // Transform.
    QPointF position() const { return _position; }
    void set_position(const QPointF& position);
    void set_position(qreal x, qreal y) { set_position(QPointF(x, y)); }
    qreal x() const { return _position.x(); }
    qreal y() const { return _position.y(); }
    void set_x(qreal x) { set_position(QPointF(x, _position.y())); }
    void set_y(qreal y) { set_position(QPointF(_position.x(), y)); }
    QSizeF size() const { return _size; }
    void set_size(const QSizeF& size);
    void set_size(qreal w, qreal h) { set_size(QSizeF(w, h)); }
    // The element's own rectangle starts at offset (0, 0 by default; a centred sprite uses -size/2).
    QPointF offset() const { return _offset; }
    void set_offset(const QPointF& offset);
    QRectF rect() const { return QRectF(_offset, _size); }
    QPointF pivot() const { return _pivot; }
    void set_pivot(const QPointF& pivot);
    void set_pivot_centered() { set_pivot(rect().center()); }
    QPointF scale() const { return _scale; }
    void set_scale(const QPointF& scale);
    void set_scale(qreal uniform) { set_scale(QPointF(uniform, uniform)); }
    qreal rotation() const { return _rotation; }
    void set_rotation(qreal radians);
    qreal skew() const { return _skew; }
    void set_skew(qreal radians);
    // Drawn in screen coordinates: the parents' transforms do not apply, while visibility, tint and
    // ownership still come from them.
    bool is_top_level() const { return _top_level; }
    void set_top_level(bool top_level);

    // An overlay layer: a number other than 0 draws this subtree above (or, negative, below) the
    // screen's ordinary elements, sorted by layer first and then by drawing order restarting at 0,
    // in screen coordinates, without its owners' tint or clip; visibility still comes from them.
    int layer() const { return _layer; }
    void set_layer(int layer);

    QTransform local_transform() const;
    QTransform global_transform() const;
    QPointF global_position() const { return global_transform().map(QPointF(0, 0)); }
    void set_global_position(const QPointF& global);
    // Places the element so that its global transform becomes `global` (an effect that copies the
    // on-screen pose of another element): position, rotation, scale and skew are set, the pivot kept.
    void set_global_transform(const QTransform& global);
    qreal global_rotation() const;
    QPointF global_scale() const;
    QPointF to_global(const QPointF& local) const { return global_transform().map(local); }
    QPointF to_local(const QPointF& global) const;

    // Look.
    bool is_visible() const { return _visible; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool is_visible_in_tree() const;
    QVector4D modulate() const { return _modulate; }
    void set_modulate(const QVector4D& tint);
    void set_modulate(qreal r, qreal g, qreal b, qreal a = 1.0) { set_modulate(QVector4D(r, g, b, a)); }
    QVector4D self_modulate() const { return _self_modulate; }
    void set_self_modulate(const QVector4D& tint);
    qreal opacity() const { return _modulate.w(); }
    void set_opacity(qreal opacity);
    // The tint of this element's drawing: every ancestor's modulate, its own, and its self tint.
    QVector4D inherited_modulate() const;
    bool is_additive() const { return _additive; }
    void set_additive(bool additive);

    // Drawing order: relative to the parent's (the default) or absolute; the screen sorts every
    // element by it, ties in tree order.
    int z_index() const { return _z; }
    void set_z_index(int z);
    bool is_z_relative() const { return _z_relative; }
    void set_z_relative(bool relative);
    int effective_z() const;

    ClipShape clip_shape() const { return _clip; }
    void set_clip(ClipShape shape, qreal corner_radius = 0.0);
    qreal clip_radius() const { return _clip_radius; }
    QPainterPath clip_path() const;
    // Whether the clip also cuts the element's own drawing (a square picture shown round), not
    // only its descendants'.
    bool clips_own_drawing() const { return _clip_own; }
    void set_clips_own_drawing(bool clips);

    // Caching: the subtree is drawn into one picture when its content changes, and that picture is
    // drawn with this element's transform, tint and order. margin widens the picture for glows.
    bool is_cached() const { return _cached; }
    void set_cached(bool cached, qreal margin = 0.0);
    qreal cache_margin() const { return _cache_margin; }

    // Drawing in visible steps: the subtree's elements are drawn where they were shown until they
    // move by a device pixel or their opacity changes by 1/128, and their colour tint is drawn in
    // steps of 1/128, so that small slow motions repaint only when the picture changes. The
    // elements keep their exact placement and tint; only drawing steps.
    bool is_drawn_in_steps() const { return _drawn_in_steps; }
    void set_drawn_in_steps(bool stepped);

    // Input.
    PointerMode pointer_mode() const { return _pointer_mode; }
    void set_pointer_mode(PointerMode mode) { _pointer_mode = mode; }
    bool is_hovered() const { return _hovered; }
    bool wants_keys() const { return _wants_keys; }
    void set_wants_keys(bool wants) { _wants_keys = wants; }
    // Whether a point in the element's own coordinates hits it (its rectangle unless overridden).
    virtual bool has_point(const QPointF& local) const;

    // A hover tip: a plain text, or a builder of the tip element, that the screen's tooltip layer
    // shows after the pointer has rested on the element for half a second. An element that gives
    // one is hovered (it takes the pointer and passes it on, unless it already takes it).
    using TooltipBuilder = std::function<Element*()>;
    QString tooltip_text() const { return _tooltip_text; }
    void set_tooltip_text(const QString& text);
    void set_tooltip_builder(TooltipBuilder builder);
    const TooltipBuilder& tooltip_builder() const { return _tooltip_builder; }
    bool has_tooltip() const { return !_tooltip_text.isEmpty() || bool(_tooltip_builder); }

    // The pointer's shape while it is over this element or a descendant that names none (the
    // topmost element under the pointer that names one wins).
    CursorShape cursor_shape() const { return _cursor; }
    void set_cursor_shape(CursorShape shape);

    // Marks the element's drawing as changed, so that the next frame paints it.
    void queue_redraw();
    // Where the element's own drawing can land, in its own coordinates, for an element that draws
    // without a size of its own or far outside its rectangle (particles, effect strokes); an empty
    // rectangle when it draws nothing now. Nothing (the default) leaves it to the rectangle, and
    // an element without a size then counts as drawing anywhere: every change of it repaints all.
    virtual std::optional<QRectF> drawn_area() const { return std::nullopt; }
    // Where the element's own drawing hides everything under it (every pixel opaque at full
    // opacity), in its own coordinates; empty (the default) when nothing can be said. What it hides
    // is not drawn at all.
    virtual QRectF opaque_area() const { return QRectF(); }

    // Called by the scene; subclasses override what they need.
    virtual void draw(QPainter& painter, const DrawState& state);
    virtual void process(double dt);
    virtual void pointer_event(PointerEvent& event);
    virtual void key_event(KeyEvent& event);
    // A cached element's picture, just drawn from its subtree, before it is shown (a per-pixel
    // post-process of the element's rendered content).
    virtual void process_cache_picture(QImage& picture) { (void)picture; }

    // Internal to the scene layer.
    // Runs the entered notifications still waiting for elements made under on-screen parents.
    static void _deliver_entering();
    void _set_hovered(bool hovered);
    void _attach_tree(SceneTree* tree);
    bool _take_cache_dirty();
    bool _is_cache_dirty() const { return _cache_dirty; }
    // A number no other element of the run has, and a count of this element's own drawing changes:
    // the renderer tells what changed between two paints by them.
    quint64 _uid() const { return _unique_id; }
    // Whether the element is known to draw nothing of its own (its class does not draw).
    bool _draws_nothing() const { return _drew_nothing; }
    quint32 _redraw_serial() const { return _redraws; }
    void _mark_cache_dirty() { _cache_dirty = true; }
    QImage& _cache_picture() { return _cache_image; }
    qreal& _cache_picture_scale() { return _cache_scale; }
    // The cached picture drawn once already turned and scaled as it is shown (device pixels), so
    // that a still, turned element blits untransformed pixels.
    struct PosedPicture {
        QImage image;
        qint64 source = 0; // the cache key of the picture it was made from
        QTransform linear; // picture pixels to device pixels, without the move
        QTransform last;   // the pose of the previous frame: a pose is made once it holds still
        QPoint offset;     // where the image's corner lies from the moved origin
    };
    PosedPicture& _posed_picture() { return _posed; }

signals:
    void entered_screen();
    void left_screen();
    void pointer_entered();
    void pointer_exited();
    void pointer_input(PointerEvent* event);
    void key_input(KeyEvent* event);
    void resized();
    void tooltip_changed();
    void child_order_changed();
    void visibility_changed();

protected:
    virtual void on_enter_screen() {}
    virtual void on_leave_screen() {}
    // A change of this element's own placement: its parent's picture (if cached) must be redrawn.
    void placement_changed();

private:
    void _detach(Element* child);
    void _take_pointer_for_hover();
    void _adopt(Element* child, bool constructing);
    void _enter(SceneTree* tree, bool constructing = false);
    void _notify_entered();
    void _exit();
    void _update_frame_callback();
    QString _unique_name(const QString& wanted, const Element* except) const;

    Element* _parent = nullptr;
    std::vector<Element*> _children;
    SceneTree* _tree = nullptr;
    QString _name;

    QPointF _position{0, 0};
    QSizeF _size{0, 0};
    QPointF _offset{0, 0};
    QPointF _pivot{0, 0};
    QPointF _scale{1, 1};
    qreal _rotation = 0.0;
    qreal _skew = 0.0;
    QVector4D _modulate{1, 1, 1, 1};
    QVector4D _self_modulate{1, 1, 1, 1};
    int _z = 0;
    bool _z_relative = true;
    bool _top_level = false;
    int _layer = 0;
    bool _visible = true;
    bool _additive = false;
    ClipShape _clip = ClipShape::None;
    qreal _clip_radius = 0.0;
    bool _clip_own = false;
    QPainterPath make_clip_path() const;
    mutable QPainterPath _clip_path; // of the shape, radius and rectangle below
    mutable QRectF _clip_path_rect;
    mutable ClipShape _clip_path_shape = ClipShape::None;
    mutable qreal _clip_path_radius = 0.0;
    mutable bool _clip_path_made = false;
    bool _cached = false;
    bool _drawn_in_steps = false;
    bool _cache_dirty = true;
    qreal _cache_margin = 0.0;
    QImage _cache_image;
    qreal _cache_scale = 0.0;
    PosedPicture _posed;
    quint64 _unique_id;
    quint32 _redraws = 0;
    bool _drew_nothing = false;

    PointerMode _pointer_mode = PointerMode::Ignore; // only elements that take input opt in
    bool _hovered = false;
    bool _wants_keys = false;
    CursorShape _cursor = CursorShape::Unset;
    QString _tooltip_text;
    TooltipBuilder _tooltip_builder;
    bool _process_enabled = true;
    bool _process_on = false;
    bool _queued_free = false;
    bool _destroying = false;
    bool _enter_pending = false;
    int _frame_callback = 0;
};
