#pragma once
// One queued class-figure animation that the event walk of a snapshot builds from a class event and
// the events around it (its window), and hands to the player of that class. One flat record serves
// every class; each class fills the fields it needs. Points are screen points: the zero point means
// not found, the infinite point no spot (the figure uses its own default). The record lives until
// its player has played it.
#include "models/match_event_type.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <limits>

struct RigJob {
    // What a window of events around a class event is taken for; each ends before its first
    // boundary event (the class event itself never ends its own window).
    enum class Window {
        CountSovereignty, // forward
        DragonBreath,     // forward
        HunterShot,       // forward
        TacticalVolley,   // backward
        Bishop,           // forward, from a blessing or a beam
        AimedPower,       // forward: invader, alchemist, necromancer
        SporeInoculate,   // forward
        SporeSplash,      // forward, inside an inoculation window
        BloodPact,        // forward
    };
    // Whether an event of this type ends the window.
    static bool ends_window(Window window, const QString& type);
    // The types that end the window, in the order listed.
    static const QStringList& window_boundaries(Window window);

    static QPointF infinite_point() {
        return {std::numeric_limits<qreal>::infinity(), std::numeric_limits<qreal>::infinity()};
    }
    static bool is_infinite(QPointF point) { return qIsInf(point.x()) || qIsInf(point.y()); }

    // A hit of a job that strikes several things: the deck cannon's and the dragon's splashes, the
    // tactical shots, the spore splashes and the bishop's ricochets.
    struct Hit {
        QPointF center;
        int damage = 1;
        QString type = MatchEventType::DAMAGE;
        QString target;
        bool will_die = false;
    };

    QString kind; // bishop "bless" or "beam"; necromancer "reanimate" or "aberration"
    int pact = 0; // warlock: 0 sacrifice a token, any other burn the leftmost hand card
    QPointF center;
    QString target;
    QString uid; // necromancer: the reanimated token or the new hand card; Count guard
    int damage = 0;
    int heal = 0;
    bool heal_seen = false; // bishop: a HEAL on the target followed the blessing
    QString etype = MatchEventType::DAMAGE;
    bool will_die = false;
    QList<Hit> hits; // dragon splashes, tactical shots, spore splashes, bishop ricochets
    QString acolyte; // bishop: the new acolyte token
    int biomass = 1;
    int owner = 0;
    int next = -1; // alchemist: the elixir to brew, -1 for none
    bool cryo = false;
    QStringList hosts;
    QList<QPointF> host_centers;
    QString imp;             // warlock: the summoned imp
    bool from_power = false; // tactical: the volley came from the power
    int post_tiros = 0;      // tactical: the owner's shot counter after the snapshot
};
