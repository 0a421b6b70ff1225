/*
 * Draws whole numbers from the generator, accepting the bounds in either order.
 */
#include "platform/random_source.h"

#include <utility>

RandomSource& RandomSource::global() {
    static RandomSource source;
    return source;
}

int RandomSource::randi_range(int from, int to) {
    if (from > to) {
        std::swap(from, to);
    }
    // The upper bound of bounded is exclusive, hence the + 1; 64 bits keep that from overflowing
    // at INT_MAX.
    return static_cast<int>(_generator.bounded(static_cast<qint64>(from), static_cast<qint64>(to) + 1));
}
