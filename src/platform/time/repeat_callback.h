#pragma once
// A callback handed to an action that may call it more than once (one call per arriving orb):
// each call runs only while its owner (when it has one) exists.
#include <QObject>
#include <QPointer>
#include <functional>

class RepeatCallback {
public:
    RepeatCallback() = default;
    RepeatCallback(std::function<void()> call);
    RepeatCallback(QObject* owner, std::function<void()> call);

    // Given, and its owner still exists.
    bool is_valid() const;
    // Calls it when valid.
    void operator()() const;

private:
    QPointer<QObject> _owner;
    bool _has_owner = false;
    std::function<void()> _call;
};
