#pragma once
// The arithmetic of one scrolling axis: the range of the scroll position for a content length and
// a visible page, the wheel step, and the grabber of a scroll bar on its track.
#include <QtGlobal>

class ScrollRange {
public:
    // The largest scroll position: 0 when the content fits the page.
    static qreal max_value(qreal content, qreal page);
    static qreal clamp(qreal value, qreal content, qreal page);
    // How far one wheel notch scrolls a page of this length.
    static qreal wheel_step(qreal page);

    struct Grabber {
        qreal position = 0.0;
        qreal length = 0.0;
    };
    // The grabber on a track: its length is the visible share of the content (at least
    // min_length, never more than the track), its position the share scrolled.
    static Grabber grabber(qreal track, qreal content, qreal page, qreal value, qreal min_length);
    // The scroll position that puts the grabber's start at `position` on the track.
    static qreal value_for_grabber(qreal track, qreal content, qreal page, qreal position, qreal min_length);
};
