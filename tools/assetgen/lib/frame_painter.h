#pragma once
// Paints the class frame parts of cards and oval tokens: card frame, mana gem, attack and health
// icons (the health icon doubles as the one-cell hero power mold and the class's hero power
// portrait), token frames and token states.
#include <QImage>
#include <QString>

class FramePainter {
public:
    static QImage card_frame(const QString& class_key);  // 360 x 504, art window transparent
    static QImage mana_gem(const QString& class_key);    // 92 x 92
    static QImage attack_icon(const QString& class_key); // 96 x 96
    // 280 x 280, a ring round the class's medallion of radius 65 centred at (140, 158).
    static QImage health_icon(const QString& class_key);
    static QImage token_frame(const QString& class_key); // 118 x 140, oval window at (10, 8) 98 x 120
    // "normal", "guardiao" or "peconha", same geometry as the token frame.
    static QImage token_state(const QString& state);
};
