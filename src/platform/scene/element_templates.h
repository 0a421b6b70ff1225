#pragma once
// The packaged element templates: builder functions registered by name that make an element tree
// with its named children (sprites, pivots, markers, labels), which the code using it expects to
// find. Tests replace or remove a template to exercise a fallback.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Element;

class ElementTemplates {
public:
    using Builder = std::function<Element*()>;

    static ElementTemplates& instance();

    // Registers (or replaces) the builder of a name.
    void register_template(const QString& name, Builder builder);
    void unregister_template(const QString& name);
    bool has(const QString& name) const { return _builders.contains(name); }
    QStringList names() const { return _builders.keys(); }
    // A new tree built from the template, named after it, or null when no template has the name.
    Element* instantiate(const QString& name) const;

private:
    QHash<QString, Builder> _builders;
};
