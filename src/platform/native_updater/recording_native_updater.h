#pragma once
// A native updater that only records what it was asked, and reports whatever status a test makes
// it report: runs the Android update paths on the desktop.
#include "platform/native_updater/native_updater.h"

#include <QStringList>
#include <vector>

class RecordingNativeUpdater : public NativeUpdater {
    Q_OBJECT
public:
    struct Call {
        QString name;      // "checkOnOpen" or "enableEmulatorTestHost"
        QString addresses; // checkOnOpen only
        bool forced = false;
    };

    using NativeUpdater::NativeUpdater;

    void checkOnOpen(const QString& addresses, bool forced) override {
        _calls.push_back({QStringLiteral("checkOnOpen"), addresses, forced});
    }
    void enableEmulatorTestHost() override {
        _calls.push_back({QStringLiteral("enableEmulatorTestHost"), {}, false});
    }

    const std::vector<Call>& calls() const { return _calls; }
    void clear() { _calls.clear(); }
    void report(const QString& state, const QString& detail) { emit update_status(state, detail); }

private:
    std::vector<Call> _calls;
};
