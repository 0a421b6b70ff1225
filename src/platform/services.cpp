/*
 * Keeps objects by name in one table of weak pointers: get() gives null for an unknown name or a
 * destroyed object, and adding under a used name replaces the earlier entry.
 */
#include "platform/services.h"

#include <QHash>
#include <QPointer>

namespace {
QHash<QString, QPointer<QObject>>& table() {
    static QHash<QString, QPointer<QObject>> services;
    return services;
}
} // namespace

void Services::add(const QString& name, QObject* service) {
    table().insert(name, service);
}

void Services::remove(const QString& name) {
    table().remove(name);
}

QObject* Services::get(const QString& name) {
    return table().value(name).data();
}
