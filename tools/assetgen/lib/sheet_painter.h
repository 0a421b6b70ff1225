#pragma once
// Paints the sprite sheets: board token frames, overlays and effect frames, hero power molds, the
// quest and secret indicators and the deck cannon. Frames run left to right, then top to bottom.
#include <QImage>
#include <QString>

class QPainter;

class SheetPainter {
public:
    // Board token sheets, cells 248 x 280 around an oval window of 136 x 182.
    static QImage token_base_states(); // 4 x 2: normal, guardian, poisonous, shielded, 4 shatter steps
    static QImage
    token_special_states(); // 4 x 2: legend, immune, shadow, frozen, marked, silenced, drain, dormant
    static QImage token_summon_and_death(); // 5 x 2: 5 summon steps, 5 destruction steps (additive)
    static QImage token_alchemy_states();   // 4 x 2: corroded, gold, catalysed, stone, 4 flash steps
    static QImage token_nautical_states();  // 4 x 2: ship, 3 pirate curses, 4 volley steps

    // Hero power molds, cells 280 x 280 with the portrait opening at (140, 158).
    static QImage base_molds();                         // 5 x 2: nine heroes, the Count
    static QImage corrupted_molds();                    // 5 x 2: nine corrupted heroes, Ossain
    static QImage pair_molds(const QString& class_key); // 2 x 1: normal, corrupted
    static QImage elixir_molds();     // 5 x 2: five elixirs, gem overlays for 1-5 elixirs drunk
    static QImage elixir_spin();      // 5 x 2: one turn in ten steps
    static QImage awakening_molds();  // 4 x 3 of 238 x 238: rows paje, calisto, bishop; columns level 0-3
    static QImage necromancy_molds(); // 4 x 1: start, 5 deaths, 10 deaths, corrupted

    static QImage quest_sheet();  // 4 x 2 of 192 x 288, frame 4 brightest
    static QImage secret_sheet(); // 4 x 2 of 256 x 288: rest, charge, flash (5), shards

    static QImage cannon_base();                    // 296 x 296
    static QImage cannon_turret(bool supercharged); // 296 x 296, barrel up
    static QImage cannon_firing();                  // 4 x 1 of 384 x 704

private:
    static void draw_mold(QPainter& painter, const QString& class_key, int ornaments, bool corrupted,
                          bool open_portrait = true);
};
