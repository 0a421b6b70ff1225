/*
 * Keeps one table, shared by the whole process, of builder functions by name, and runs the
 * matching one afresh for each tree asked for.
 */
#include "platform/scene/element_templates.h"

#include "platform/scene/element.h"

ElementTemplates& ElementTemplates::instance() {
    static ElementTemplates templates;
    return templates;
}

void ElementTemplates::register_template(const QString& name, Builder builder) {
    // An empty builder drops the name, so instantiate never finds one that would throw when
    // called.
    if (builder) {
        _builders.insert(name, std::move(builder));
    } else {
        _builders.remove(name);
    }
}

void ElementTemplates::unregister_template(const QString& name) {
    _builders.remove(name);
}

Element* ElementTemplates::instantiate(const QString& name) const {
    const auto it = _builders.constFind(name);
    if (it == _builders.constEnd()) {
        return nullptr;
    }
    Builder builder = *it; // a builder may register others while it runs
    Element* made = builder();
    // A name set by the builder itself is kept; a null result passes through to the caller.
    if (made && made->name().isEmpty()) {
        made->set_name(name);
    }
    return made;
}
