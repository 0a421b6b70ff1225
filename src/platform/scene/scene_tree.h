#pragma once
// One shown element tree: the root that makes its elements "on screen", the size it is shown at,
// whether anything changed since it was last painted, and its pointer and key input.
#include "platform/scene/draw_list.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <memory>

class Element;
class InputRouter;
class TooltipLayer;

class SceneTree : public QObject {
    Q_OBJECT
public:
    explicit SceneTree(QObject* parent = nullptr);
    ~SceneTree() override;

    Element* root() const { return _root; }
    // The size elements lay themselves out in (screen units): the window's size, or more when the
    // shown screen needs a least size the window does not have (see set_least_size).
    QSizeF size() const { return _size; }
    // The size the tree is shown at, in the window's own units.
    QSizeF window_size() const { return _window_size; }
    void set_size(const QSizeF& window_size);
    // A screen laid out for a least size (empty for none) is shown scaled down, uniformly, in a
    // smaller window, so that the screen keeps at least that size in its own units.
    QSizeF least_size() const { return _least_size; }
    void set_least_size(const QSizeF& least);
    // Window units per screen unit (1 unless a least size scales the screen down); painting
    // multiplies by it and pointer positions are divided by it.
    qreal content_scale() const { return _content_scale; }

    // Whether something changed since the last paint (a frame without changes paints nothing).
    bool is_dirty() const { return _dirty; }
    void mark_dirty();
    void clear_dirty() { _dirty = false; }
    // Counts every change (each mark_dirty), from 1: equal counts mean nothing changed between.
    quint64 change_count() const { return _changes; }

    // While paused no element of the tree processes (its tweens and frame work stand still).
    bool is_paused() const { return _paused; }
    void set_paused(bool paused) { _paused = paused; }

    // Device pixels per unit of the target (high-DPI screens), for sharp cached pictures.
    qreal device_pixel_ratio() const { return _dpr; }
    void set_device_pixel_ratio(qreal dpr);
    // Device pixels per screen unit (the content scale times the pixel ratio): how far something
    // must move to show on the target. 1 without a tree.
    static qreal device_pixels_per_unit(const SceneTree* tree) {
        return tree ? tree->_content_scale * tree->_dpr : 1.0;
    }

    InputRouter& input() { return *_input; }
    TooltipLayer& tooltips() { return *_tooltips; }

    // The widget that shows the tree, for real widgets kept over elements (text fields); null
    // while the tree is not shown in a window.
    QWidget* overlay_parent() const { return _overlay_parent; }
    void set_overlay_parent(QWidget* widget) { _overlay_parent = widget; }

    // Every element in drawing order with caches expanded, rebuilt only after a change.
    const DrawList& hit_list();

    void _element_leaving(Element* element);

signals:
    void size_changed();
    void changed();

private:
    Element* _root = nullptr;
    std::unique_ptr<InputRouter> _input;
    TooltipLayer* _tooltips;
    QPointer<QWidget> _overlay_parent;
    void fit_size();

    QSizeF _size{0, 0};
    QSizeF _window_size{0, 0};
    QSizeF _least_size;
    qreal _content_scale = 1.0;
    qreal _dpr = 1.0;
    bool _dirty = true;
    quint64 _changes = 1;
    bool _paused = false;
    bool _hit_list_stale = true;
    DrawList _hit_list;
};
