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
    QSizeF size() const { return _size; }
    void set_size(const QSizeF& size);

    // Whether something changed since the last paint (a frame without changes paints nothing).
    bool is_dirty() const { return _dirty; }
    void mark_dirty();
    void clear_dirty() { _dirty = false; }

    // While paused no element of the tree processes (its tweens and frame work stand still).
    bool is_paused() const { return _paused; }
    void set_paused(bool paused) { _paused = paused; }

    // Device pixels per unit of the target (high-DPI screens), for sharp cached pictures.
    qreal device_pixel_ratio() const { return _dpr; }
    void set_device_pixel_ratio(qreal dpr);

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
    QSizeF _size{0, 0};
    qreal _dpr = 1.0;
    bool _dirty = true;
    bool _paused = false;
    bool _hit_list_stale = true;
    DrawList _hit_list;
};
