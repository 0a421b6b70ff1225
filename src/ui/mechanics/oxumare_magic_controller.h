#pragma once
// The viewer's ritual of the patron Oxumarê as a readout for the match screen's objective panel:
// the spells cast in the match toward eight, Oxumarê in the hand, then its passive on the board.
// The ritual's completion is announced once in the tracker's life. Also the spell-counting rules
// as the server applies them; they decide nothing in a match.
#include "ui/board/class_tracker.h"

#include <QColor>
#include <QJsonObject>
#include <QString>

class OxumareMagicController : public ClassTracker {
public:
    using ClassTracker::ClassTracker;

    static constexpr const char* TEMPLATE_NAME = "OxumareMagicController";
    static constexpr int OXUMARE_TARGET = 8;
    // The entrance casts at most this many random spells.
    static constexpr int ENTRANCE_SPELLS_MAX = 12;
    static inline const QString OXUMARE_ID = QStringLiteral("orixa_oxumare");
    static inline const QColor BAR_COLOR = QColor(0x3C, 0xE8, 0xB5);

    // What one cast does to the ritual.
    struct SpellCast {
        int spells_cast = 0;
        bool unlocked_oxumare = false;
        bool trigger_summon = false;
    };

    static void register_template();

    // A card of type "SPELL" or "TOKEN_SPELL" (any case), or one that counts as a spell.
    static bool is_card_spell_counted(const QJsonObject& card_def);
    static SpellCast register_spell_cast(const QJsonObject& card_def, int current_count, bool oxumare_alive);

    bool ritual_announced() const { return _announced; }

    void sync_from_player_snapshot(const QJsonObject& player, const QJsonObject& other = {}) override;
    TrackerReadout get_readout(const QString& kind = QString()) const override;

private:
    bool _announced = false;
    TrackerReadout _readout;
};
