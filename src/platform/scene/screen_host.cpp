/*
 * Switches the tree between screens made by registered builders. change_screen only notes the name
 * and defers one apply_change, which removes and deletes the old screen before it builds the new
 * one and adds it under the root. Between switches, the tree's size_changed signal keeps the
 * current screen at the tree's size.
 */
#include "platform/scene/screen_host.h"

#include "platform/heap_release.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"

#include <QtGlobal>

ScreenHost::ScreenHost(QObject* parent) : QObject(parent), _tree(new SceneTree(this)) {
    HeapRelease::return_large_blocks();
    connect(_tree, &SceneTree::size_changed, this, &ScreenHost::fit_screen);
}

ScreenHost::~ScreenHost() {
    // Left to ~QObject, the tree would go only after this class's members are destroyed.
    delete _tree; // the current screen goes with the tree
}

void ScreenHost::register_screen(const QString& name, Builder builder, const QSizeF& least_size) {
    _builders.insert(name, std::move(builder));
    _least_sizes.insert(name, least_size);
}

void ScreenHost::unregister_screen(const QString& name) {
    _builders.remove(name);
    _least_sizes.remove(name);
}

bool ScreenHost::change_screen(const QString& name) {
    if (!_builders.contains(name)) {
        qWarning("ScreenHost: no screen is registered as \"%s\"; staying on \"%s\"", qUtf8Printable(name),
                 qUtf8Printable(_pending.isEmpty() ? _current_name : _pending));
        return false;
    }
    _pending = name;
    if (!_change_queued) {
        _change_queued = true;
        FrameClock::instance().defer(this, [this] { apply_change(); });
    }
    return true;
}

void ScreenHost::apply_change() {
    // Both fields are reset before element or builder code runs, so a change_screen call made from
    // there queues a new change.
    _change_queued = false;
    const QString name = _pending;
    _pending.clear();
    const auto it = _builders.constFind(name);
    // The name was registered when it was asked for, but may have been unregistered since.
    if (it == _builders.constEnd()) {
        return;
    }
    if (Element* old = _current) {
        _current = nullptr;
        _tree->root()->remove_child(old); // left_screen for the whole old tree, then it goes
        delete old;
        // What the old screen held is free now: the pages go back before the new one fills them.
        HeapRelease::release_free_memory();
    }
    // A copy keeps the function alive if it registers or unregisters screens while it runs.
    Builder builder = *it;
    // Comes before the size is read below, since it can change the tree's size.
    _tree->set_least_size(_least_sizes.value(name));
    Element* screen = builder();
    _current_name = name;
    if (screen) {
        _current = screen;
        screen->set_position(QPointF(0, 0));
        screen->set_size(_tree->size());
        _tree->root()->add_child(screen);
    }
    emit screen_changed(name);
}

void ScreenHost::fit_screen() {
    if (_current) {
        _current->set_size(_tree->size());
    }
}
