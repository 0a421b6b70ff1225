#pragma once
// The seam to the native Android updater plugin. The plugin registers itself in the services
// lookup under "VarandelUpdater"; on the desktop nothing is registered and callers take their path
// without it. Calls are by these names; the plugin answers through update_status.
#include <QObject>
#include <QString>

class NativeUpdater : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Hands the update check to the plugin: manifest addresses joined by line feeds, and whether
    // the check is forced (a server demand for an update).
    virtual void checkOnOpen(const QString& addresses, bool forced) = 0;
    // Points the plugin at the emulator's test host (builds with the "updater_test" feature).
    virtual void enableEmulatorTestHost() = 0;

signals:
    void update_status(const QString& state, const QString& detail);
};
