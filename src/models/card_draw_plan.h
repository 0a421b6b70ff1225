#pragma once
// Which cards of a snapshot came from the deck and which were conjured, for both hands: the
// rules of the draw presentation that draw nothing. The baseline remembers the last snapshot of
// the match that was seen; without one (the first snapshot of a match) only the draws that events
// report count, and nothing is conjured.
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class CardDrawPlan {
public:
    static constexpr double PLAYER_FLIGHT_STAGGER = 0.11;
    static constexpr double ENEMY_FLIGHT_STAGGER = 0.09;
    static constexpr double CONJURE_STAGGER = 0.08;

    // The previous snapshot of the match as the pass saw it.
    struct Baseline {
        QString match_id;
        bool has_initial_board_state = false;
        QSet<QString> player_hand_uids;
        int player_deck_count = -1;
        int enemy_hand_count = 0;
        int enemy_deck_count = -1;
    };

    enum class Entry { None, Flight, Conjure };
    struct HandEntry {
        Entry kind = Entry::None;
        double delay = 0.0;
    };

    // One per viewer's hand card given, in that order.
    QList<HandEntry> player;
    int player_flights = 0;
    // The opponent's effects before the limit of the card backs shown: draw flights or conjure
    // bursts, never both.
    int enemy_draws = 0;
    int enemy_conjures = 0;

    // Plans the snapshot against the baseline and leaves the baseline at this snapshot (reset
    // first when the match id changed). hand_uids are the uids of the viewer's hand cards as
    // shown; aberrations those the necromancer brings in on its own.
    static CardDrawPlan plan(Baseline& baseline, const QJsonObject& snapshot, const QStringList& hand_uids,
                             const QSet<QString>& aberrations);

    // The target uids of the batch's NEC_CONSTRUCTION events whose source is the viewer's hero.
    static QSet<QString> necro_constructions(const QJsonObject& snapshot);
};
