#include "ui/match/rig_job.h"

const QStringList& RigJob::window_boundaries(Window window) {
    static const QStringList sovereignty{"CONDE_SOVEREIGNTY", "HERO_POWER", "PLAY_CARD", "ATTACK",
                                         "TURN_START"};
    static const QStringList breath{"DRACONIC_BREATH", "DECK_CANNON_SHOT"};
    static const QStringList hunter{"HERO_POWER"};
    static const QStringList volley{"PLAY_CARD", "TIROS_VOLLEY", "HERO_POWER"};
    static const QStringList bishop{"HERO_POWER", "PLAY_CARD", "LIGHT_BEAM"};
    static const QStringList aimed{"HERO_POWER", "PLAY_CARD"};
    static const QStringList inoculate{"SPORE_INOCULATE", "HERO_POWER", "PLAY_CARD"};
    static const QStringList splash{"SPORE_SPLASH", "SPORE_INOCULATE", "HERO_POWER", "PLAY_CARD"};
    static const QStringList pact{"BLOOD_PACT"};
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
    case Window::BloodPact:
        break;
    }
    return pact;
}

bool RigJob::ends_window(Window window, const QString& type) {
    return window_boundaries(window).contains(type);
}
