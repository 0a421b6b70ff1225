#pragma once
// Looks the process-wide services up by name. A widget that may run detached asks here and does
// without the service when the answer is null (in tests, or when the service was never created).
#include <QObject>
#include <QString>

class Services {
public:
    static void add(const QString& name, QObject* service);
    static void remove(const QString& name);
    static QObject* get(const QString& name);
    template <class T> static T* get_as(const QString& name) { return qobject_cast<T*>(get(name)); }
};
