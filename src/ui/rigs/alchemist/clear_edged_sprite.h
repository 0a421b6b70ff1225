#pragma once
// A part of the figure whose picture fades out before its edges: drawn turned or scaled, its
// rectangle's edges show nothing, so they are not antialiased, which costs a turned picture about a
// quarter of the time; a picture that shows something at its edges is drawn as any sprite.
#include "platform/scene/sprite_element.h"

class ClearEdgedSprite : public SpriteElement {
    Q_OBJECT
public:
    // At most this alpha (of 255) along every edge counts as clear: the most a pixel on the
    // rectangle's edge then differs from its antialiased drawing.
    static constexpr int CLEAR_ALPHA = 16;

    explicit ClearEdgedSprite(Element* parent = nullptr);

    static bool has_clear_edges(const QImage& picture);
    void draw(QPainter& painter, const DrawState& state) override;

private:
    bool clear_edges() const;

    mutable qint64 _key = 0;
    mutable bool _clear = false;
};
