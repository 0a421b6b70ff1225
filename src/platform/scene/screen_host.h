#pragma once
// Shows one screen at a time. Screens are registered by name as builders; switching builds the new
// screen and destroys the old one with everything it owns, both at the end of the frame, so that no
// element is destroyed while the frame still uses it. The screen fills the tree's size; a screen
// registered with a least size is shown scaled down in a window smaller than that.
#include "platform/scene/element.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>

class SceneTree;

class ScreenHost : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<Element*()>;

    explicit ScreenHost(QObject* parent = nullptr);
    ~ScreenHost() override;

    SceneTree& tree() { return *_tree; }
    void register_screen(const QString& name, Builder builder, const QSizeF& least_size = {});
    void unregister_screen(const QString& name);
    bool has_screen(const QString& name) const { return _builders.contains(name); }

    // Asks for the named screen at the end of the frame; false for a name without a builder, which
    // is logged and changes nothing (the current screen stays). The last request of a frame wins.
    bool change_screen(const QString& name);
    Element* current_screen() const { return _current; }
    QString current_name() const { return _current_name; }

signals:
    void screen_changed(const QString& name);

private:
    void apply_change();
    void fit_screen();

    SceneTree* _tree;
    QHash<QString, Builder> _builders;
    QHash<QString, QSizeF> _least_sizes;
    QPointer<Element> _current;
    QString _current_name;
    QString _pending;
    bool _change_queued = false;
};
