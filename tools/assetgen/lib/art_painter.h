#pragma once
// Paints the pictures named by the catalogue: card art, hero portraits, the board background and
// the story portrait sheets. Each picture depends only on its subject, so every run gives the same.
#include "asset_catalogue.h"

#include <QImage>

class QPainter;

class ArtPainter {
public:
    static constexpr int CARD_SIZE = 256;
    static constexpr int HERO_SIZE = 768;
    static constexpr int PORTRAIT_CELL_WIDTH = 240;
    static constexpr int PORTRAIT_CELL_HEIGHT = 320;

    // Square card art: the class's palette, a motif for the tribe or card type and the initials,
    // all inside the central 60 % so that landscape, portrait and round crops keep the subject.
    static QImage card(const ArtSubject& subject);
    // Square hero portrait with the figure centred and its head in the upper third.
    static QImage hero(const ArtSubject& subject);
    static QImage board_background();
    // 5 x 2 cells of 240 x 320, one enemy portrait per cell the campaign uses.
    static QImage portrait_sheet(const PortraitSheet& sheet);

private:
    static void draw_figure(QPainter& painter, const QRectF& box, const ArtSubject& subject);
    static void draw_motif(QPainter& painter, QPointF centre, qreal size, const ArtSubject& subject,
                           const QColor& colour);
};
