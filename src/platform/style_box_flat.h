#pragma once
// A description of a flat panel style: fill, borders, rounded corners, shadow and content margins.
// It only describes the look; the element layer draws it.
#include <QColor>
#include <QPointF>

struct StyleBoxFlat {
    QColor bg_color{0x99, 0x99, 0x99};
    bool draw_center = true;
    QColor border_color{0xcc, 0xcc, 0xcc};
    int border_width_left = 0;
    int border_width_top = 0;
    int border_width_right = 0;
    int border_width_bottom = 0;
    int corner_radius_top_left = 0;
    int corner_radius_top_right = 0;
    int corner_radius_bottom_right = 0;
    int corner_radius_bottom_left = 0;
    QColor shadow_color{0, 0, 0, 0x99};
    int shadow_size = 0;
    QPointF shadow_offset;
    // Space between the panel's edge and its content; a negative margin means "none set".
    double content_margin_left = -1.0;
    double content_margin_top = -1.0;
    double content_margin_right = -1.0;
    double content_margin_bottom = -1.0;
    bool anti_aliasing = true;

    void set_border_width_all(int width) {
        border_width_left = border_width_top = border_width_right = border_width_bottom = width;
    }
    void set_corner_radius_all(int radius) {
        corner_radius_top_left = corner_radius_top_right = corner_radius_bottom_right =
            corner_radius_bottom_left = radius;
    }
    void set_content_margin_all(double margin) {
        content_margin_left = content_margin_top = content_margin_right = content_margin_bottom = margin;
    }
    bool operator==(const StyleBoxFlat&) const = default;
};
