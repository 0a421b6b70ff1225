/*
 * Converts between content length, page length, scroll position and grabber geometry without
 * keeping any state; dragging a grabber inverts the same formula that places it.
 */
#include "platform/scene/controls/scroll_range.h"

#include <algorithm>

qreal ScrollRange::max_value(qreal content, qreal page) {
    return std::max<qreal>(0.0, content - std::max<qreal>(0.0, page));
}

qreal ScrollRange::clamp(qreal value, qreal content, qreal page) {
    return std::clamp<qreal>(value, 0.0, max_value(content, page));
}

qreal ScrollRange::wheel_step(qreal page) {
    return std::max<qreal>(20.0, page / 8.0);
}

ScrollRange::Grabber ScrollRange::grabber(qreal track, qreal content, qreal page, qreal value,
                                          qreal min_length) {
    track = std::max<qreal>(0.0, track);
    if (content <= page || content <= 0.0) {
        return Grabber{0.0, track};
    }
    // The inner min keeps the lower bound within the upper one, as std::clamp requires. Track 100,
    // content 400, page 100 and a small min_length give length 25 and travel 75, so value 150 of
    // 300 sits at 37.5.
    const qreal length = std::clamp<qreal>(track * page / content, std::min(min_length, track), track);
    const qreal travel = track - length;
    const qreal range = max_value(content, page);
    return Grabber{travel * clamp(value, content, page) / range, length};
}

qreal ScrollRange::value_for_grabber(qreal track, qreal content, qreal page, qreal position,
                                     qreal min_length) {
    const Grabber g = grabber(track, content, page, 0.0, min_length);
    const qreal travel = track - g.length;
    // A grabber that fills the track has no travel to divide by.
    if (travel <= 0.0) {
        return 0.0;
    }
    return clamp(position / travel * max_value(content, page), content, page);
}
