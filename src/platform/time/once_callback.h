#pragma once
// A callback handed to an action (an impact, an arrival): called at most once, across all copies,
// and only while its owner (when it has one) exists. The action calls it at its moment, or flushes
// it (calls it now) or drops it when it has to end early.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class OnceCallback {
public:
    OnceCallback() = default;
    OnceCallback(std::function<void()> call);
    OnceCallback(QObject* owner, std::function<void()> call);

    // Given, neither called nor dropped, and its owner still exists.
    bool is_valid() const;
    bool was_called() const { return _state && _state->called; }

    // Calls it when valid; afterwards it is spent for every copy.
    void operator()() { flush(); }
    void flush();
    // Spends it without calling it.
    void drop();

private:
    struct State {
        QPointer<QObject> owner;
        bool has_owner = false;
        std::function<void()> call;
        bool spent = false;
        bool called = false;
    };
    std::shared_ptr<State> _state;
};
