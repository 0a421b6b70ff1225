/*
 * Keeps one element tree with its shown size and change state, and turns changes of size or pixel
 * ratio into a pending repaint. Such a change ends in mark_dirty, which counts it, makes the hit
 * list stale and asks the frame clock for a frame. The hit list is rebuilt on the next hit_list
 * call, so several changes in between cost one build.
 */
#include "platform/scene/scene_tree.h"

#include "platform/scene/element.h"
#include "platform/scene/input_router.h"
#include "platform/scene/tooltip_layer.h"
#include "platform/time/frame_clock.h"

#include <algorithm>

SceneTree::SceneTree(QObject* parent)
    : QObject(parent), _input(std::make_unique<InputRouter>(this)), _tooltips(new TooltipLayer(this)) {
    _root = new Element();
    _root->set_name(QStringLiteral("root"));
    _root->_attach_tree(this);
}

SceneTree::~SceneTree() {
    Element* root = _root;
    // Cleared first, so that a size change made while the elements leave skips the root in
    // fit_size.
    _root = nullptr;
    root->_attach_tree(nullptr); // left_screen for every element while all still exist
    delete root;
}

void SceneTree::set_size(const QSizeF& window_size) {
    _window_size = window_size;
    fit_size();
}

void SceneTree::set_least_size(const QSizeF& least) {
    _least_size = least;
    fit_size();
}

void SceneTree::fit_size() {
    qreal scale = 1.0;
    if (_least_size.width() > 0 && _least_size.height() > 0 && _window_size.width() > 0 &&
        _window_size.height() > 0) {
        // The tighter side decides: a least size of 1280 × 720 in a 640 × 480 window gives min(1,
        // 0.5, 0.67) = 0.5, so the tree becomes 1280 × 960 units.
        scale = std::min(
            {1.0, _window_size.width() / _least_size.width(), _window_size.height() / _least_size.height()});
    }
    const QSizeF size = _window_size / scale;
    if (size != _size || scale != _content_scale) {
        _size = size;
        _content_scale = scale;
        if (_root) {
            _root->set_size(size);
        }
        mark_dirty();
        emit size_changed();
    }
}

void SceneTree::mark_dirty() {
    ++_changes;
    _hit_list_stale = true;
    FrameClock::instance().request_frame(); // something to show: the clock runs a frame for it
    // The signal marks only the step from clean to dirty; further changes before clear_dirty just
    // raise the count.
    if (!_dirty) {
        _dirty = true;
        emit changed();
    }
}

void SceneTree::set_device_pixel_ratio(qreal dpr) {
    if (dpr > 0 && dpr != _dpr) {
        _dpr = dpr;
        mark_dirty();
    }
}

const DrawList& SceneTree::hit_list() {
    if (_hit_list_stale) {
        _hit_list.build(_root, QTransform(), DrawList::Mode::HitTest);
        _hit_list_stale = false;
    }
    return _hit_list;
}

void SceneTree::_element_leaving(Element* element) {
    _hit_list_stale = true;
    // Emptied at once, not just marked stale, so nothing of the leaving element stays listed until
    // the next rebuild.
    _hit_list.clear();
    _input->_element_leaving(element);
    mark_dirty();
}
