/*
 * Decides where the window of events around a class event stops. One table gives the closing types
 * of each window, and the yes or no test looks a type up in that same table, so the two cannot
 * disagree.
 */
#include "ui/match/rig_job.h"

#include "models/match_event_type.h"

using E = MatchEventType;

const QStringList& RigJob::window_boundaries(Window window) {
    // The lists are built once, on the first call, and live until the program ends, so the
    // returned reference stays valid.
    static const QStringList sovereignty{E::CONDE_SOVEREIGNTY, E::HERO_POWER, E::PLAY_CARD, E::ATTACK,
                                         E::TURN_START};
    static const QStringList breath{E::DRACONIC_BREATH, E::DECK_CANNON_SHOT};
    static const QStringList hunter{E::HERO_POWER};
    static const QStringList volley{E::PLAY_CARD, E::TIROS_VOLLEY, E::HERO_POWER};
    static const QStringList bishop{E::HERO_POWER, E::PLAY_CARD, E::LIGHT_BEAM};
    static const QStringList aimed{E::HERO_POWER, E::PLAY_CARD};
    static const QStringList inoculate{E::SPORE_INOCULATE, E::HERO_POWER, E::PLAY_CARD};
    // A further splash closes a splash window but not an inoculation window, which can therefore
    // span several splashes.
    static const QStringList splash{E::SPORE_SPLASH, E::SPORE_INOCULATE, E::HERO_POWER, E::PLAY_CARD};
    static const QStringList pact{E::BLOOD_PACT};
    switch (window) {
    case Window::CountSovereignty:
        return sovereignty;
    case Window::DragonBreath:
        return breath;
    case Window::HunterShot:
        return hunter;
    case Window::TacticalVolley:
        return volley;
    case Window::Bishop:
        return bishop;
    case Window::AimedPower:
        return aimed;
    case Window::SporeInoculate:
        return inoculate;
    case Window::SporeSplash:
        return splash;
    // Leaves the switch for the final return, so every path yields a list.
    case Window::BloodPact:
        break;
    }
    return pact;
}

bool RigJob::ends_window(Window window, const QString& type) {
    return window_boundaries(window).contains(type);
}
