#pragma once
// A one-use banner on an effect layer: a dark panel tag with a coloured border holding a centred
// line of plain text, rising and fading out, then freeing itself.
#include "platform/scene/style_box_element.h"

class BannerTagEffect : public StyleBoxElement {
    Q_OBJECT
public:
    struct Spec {
        QString text;
        QPointF top_left;
        QSizeF size{230, 34};
        QColor fill{0x12, 0x0c, 0x08, 0xf0};
        QColor border;
        QColor text_colour;
        int font_size = 12;
        int z = 53;
        double rise = 36.0;
        double rise_seconds = 0.78;
        double fade_start = 0.34;
        double fade_seconds = 0.44;
        double lifetime = 0.78;
    };

    // Null for an empty text or no layer. The text is shown as it stands, never as markup.
    static BannerTagEffect* spawn(Element* layer, const Spec& spec);

private:
    explicit BannerTagEffect(Element* layer);
};
