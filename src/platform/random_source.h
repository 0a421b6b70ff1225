#pragma once
// The client's uniform random source. One shared instance; tests seed it for repeatable choices.
#include <QRandomGenerator>

class RandomSource {
public:
    static RandomSource& global();

    void seed(quint32 value) { _generator.seed(value); }
    // A number in [0, 1).
    double randf() { return _generator.generateDouble(); }
    double randf_range(double from, double to) { return from + (to - from) * randf(); }
    // A whole number in [from, to], both included.
    int randi_range(int from, int to);

private:
    QRandomGenerator _generator{QRandomGenerator::securelySeeded()};
};
