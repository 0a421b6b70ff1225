/*
 * Draws a sprite without antialiasing when its picture is nearly transparent along the whole
 * border, and remembers the result of that check until the picture changes.
 */
#include "ui/rigs/alchemist/clear_edged_sprite.h"

#include <QPainter>

ClearEdgedSprite::ClearEdgedSprite(Element* parent) : SpriteElement(parent) {}

bool ClearEdgedSprite::has_clear_edges(const QImage& picture) {
    const QImage::Format format = picture.format();
    // The scan reads pixels as 32-bit QRgb values, so other formats are turned down first, as is a
    // null picture, which has no line[0] to read.
    if (picture.isNull() || !picture.hasAlphaChannel() ||
        (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)) {
        return false;
    }
    const int w = picture.width();
    const int h = picture.height();
    const auto clear = [](QRgb pixel) { return qAlpha(pixel) <= CLEAR_ALPHA; };
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (!clear(line[0]) || !clear(line[w - 1])) {
            return false;
        }
        if (y == 0 || y == h - 1) {
            for (int x = 0; x < w; ++x) {
                if (!clear(line[x])) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool ClearEdgedSprite::clear_edges() const {
    // cacheKey() changes with the picture's contents, so the border is scanned again only then. A
    // null picture has key 0, the starting value of _key, and counts as not clear.
    if (picture().cacheKey() != _key) {
        _key = picture().cacheKey();
        _clear = has_clear_edges(picture());
    }
    // Only the whole picture: a part of a sheet has the neighbouring frames' pixels at its edges.
    return _clear && source_rect() == QRectF(picture().rect());
}

void ClearEdgedSprite::draw(QPainter& painter, const DrawState& state) {
    if (!clear_edges() || !painter.testRenderHint(QPainter::Antialiasing)) {
        SpriteElement::draw(painter, state);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    SpriteElement::draw(painter, state);
    // The hint was on when this branch was reached, so it is put back for whatever the painter
    // draws next.
    painter.setRenderHint(QPainter::Antialiasing, true);
}
