#pragma once
// The viewer's last own attack, shown before the server answered: the server's report of the same
// pair within 900 ms is its echo and is skipped once.
#include <QString>

class AttackEcho {
public:
    static constexpr qint64 WINDOW_MS = 900;

    void remember(const QString& attacker, const QString& target, qint64 now_ms);
    // True (and forgets the pair) when this attack is the echo of the remembered one.
    bool take_echo(const QString& source, const QString& target, qint64 now_ms);
    const QString& pair() const { return _pair; }

private:
    QString _pair;
    qint64 _at_ms = 0;
};
