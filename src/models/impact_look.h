#pragma once
// Look rules of the hit impacts: the number a melee or shot impact shows, its colour and size, the
// arena shake it asks for (0 for none) and the pitch and volume of the melee impact sound.
#include <QString>

class ImpactLook {
public:
    struct Number {
        QString text; // empty: no number
        QString colour;
        int font_size = 0;
    };
    struct Sound {
        QString name;
        double pitch = 1.0;
        double volume_db = 0.0;
    };

    // Melee collision.
    static Number collision_number(int number, bool shield);
    static double collision_shake(int number, bool shield);
    static Sound collision_sound(int number, bool shield, bool hero_target);
    // Shot impact of an event type ("DAMAGE", "HEAL", "SHIELD_BREAK", "SHOWCASE", ...).
    static Number shot_number(int value, const QString& type);
    static double shot_shake(int value, const QString& type);
};
