// Feeds arbitrary bytes as a run of snapshots (a JSON array of them, or one snapshot) through the
// quest and secret router, both sides' quest and secret displays and both legendary quest panels,
// as the match screen wires them: the reveals first, played to their end, then the routed events,
// then the synchronisation. Nothing may crash or hang; a display never holds more than five badges,
// the opponent's never carries a card id, every reveal gives its clock lock back, and a panel's
// progress stays within 0 and its maximum.
#include "core/card_database.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/scene_tree.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/packaged_catalogue.h"
#include "ui/board/hero_power/animation_lock_holder.h"
#include "ui/hud/hero_quest_secret_hud.h"
#include "ui/hud/hud_satellites.h"
#include "ui/hud/legendary_quest_panel.h"
#include "ui/hud/quest_secret_event_router.h"
#include "ui/hud/secret_badge.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int MAX_SNAPSHOTS = 8;
constexpr int MAX_REVEALS = 4;

// Depth is pushes minus pops. A pop without a push aborts on the spot, while a missing pop shows
// only later, when the reveal loop finds a depth other than 0. Both displays share one instance.
struct CountingLock : AnimationLockHolder {
    int depth = 0;
    void push_animation_lock() override { ++depth; }
    void pop_animation_lock() override {
        if (--depth < 0) {
            std::abort();
        }
    }
};

// Built once and kept for all runs, so each run must take its own displays and panels out again or
// they would pile up under the root.
SceneTree* tree = nullptr;

// The badge limit applies to both sides. The secrecy rule applies only to the opponent's display,
// where a badge may neither carry an id nor be marked as the local player's.
void check(const HeroQuestSecretHUD& hud) {
    const QList<SecretBadge*> badges = hud.get_secret_badges();
    if (badges.size() > HeroQuestSecretHUD::MAX_SECRETS) {
        std::abort();
    }
    for (const SecretBadge* badge : badges) {
        if (!hud.is_local_player && (!badge->secret_id.isEmpty() || badge->is_local_owner)) {
            std::abort();
        }
    }
}

// A maximum of at least 1 is required even for a panel without a quest, and the shown progress may
// equal it.
void check(const LegendaryQuestPanel& panel) {
    if (panel.maximum() < 1 || panel.shown_progress() < 0 || panel.shown_progress() > panel.maximum()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to be
    // set first; otherwise a machine without a display could not start the run.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    new QApplication(*argc, *argv);
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
    Services::add(QStringLiteral("CardDatabase"), PackagedCatalogue::load());
    HudSatellites::register_all();
    tree = new SceneTree();
    tree->set_size(QSizeF(1920, 1080));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // An array gives up to eight of its objects and a lone object gives a list of one. Anything
    // else gives an empty list, and the run still builds and frees the displays.
    const QList<QJsonObject> snapshots = document.isArray()
                                             ? MatchRecords::objects(document.array()).mid(0, MAX_SNAPSHOTS)
                                         : document.isObject() ? QList<QJsonObject>{document.object()}
                                                               : QList<QJsonObject>{};
    CountingLock lock;
    QuestSecretEventRouter router;
    HeroQuestSecretHUD* huds[2] = {new HeroQuestSecretHUD(), new HeroQuestSecretHUD()};
    LegendaryQuestPanel* panels[2] = {new LegendaryQuestPanel(), new LegendaryQuestPanel()};
    // Side 0 is always the viewer's and side 1 the opponent's, whichever player index the viewer
    // has in the snapshot.
    for (int side = 0; side < 2; ++side) {
        huds[side]->is_local_player = side == 0;
        huds[side]->clock_owner = &lock;
        tree->root()->add_child(huds[side]);
        panels[side]->enemy = side == 1;
        tree->root()->add_child(panels[side]);
        panels[side]->apply_compact(21, 16);
    }
    int viewer = 0;
    // Turns a player index into a display. The viewer is captured by reference, so the mapping
    // follows each snapshot: with viewer 1, player 1 gets huds[0] and player 0 gets huds[1]. A
    // negative index gets none, hence the null checks in the slots.
    const auto hud_for = [&](int player) { return player < 0 ? nullptr : huds[player == viewer ? 0 : 1]; };
    QObject::connect(&router, &QuestSecretEventRouter::quest_started,
                     [&](int p, const QJsonObject& card, int c, int t) {
                         if (HeroQuestSecretHUD* hud = hud_for(p)) {
                             hud->show_quest(card, c, t);
                         }
                     });
    QObject::connect(&router, &QuestSecretEventRouter::quest_progressed, [&](int p, int c, int t) {
        if (HeroQuestSecretHUD* hud = hud_for(p)) {
            hud->update_quest_progress(c, t);
        }
    });
    QObject::connect(&router, &QuestSecretEventRouter::quest_completed, [&](int p, const QJsonObject& card) {
        if (HeroQuestSecretHUD* hud = hud_for(p)) {
            hud->complete_quest(card);
        }
    });
    QObject::connect(&router, &QuestSecretEventRouter::secret_added, [&](int p, const QJsonObject& secret) {
        HeroQuestSecretHUD* hud = hud_for(p);
        // The event's count is the total to reach, not a number to add: with a count of 2, a
        // display holding one badge gains another, and one already holding two is left alone.
        if (hud && hud->secret_badge_count() < Json::get_int(secret, u"count")) {
            hud->add_secret(secret);
        }
    });
    for (const QJsonObject& snapshot : snapshots) {
        // Must come before the reveals and the routing, because hud_for and the choice of display
        // below both read it.
        viewer = MatchRecords::viewer_index(snapshot);
        const QList<QJsonObject> reveals = router.collect_secret_reveals(snapshot).mid(0, MAX_REVEALS);
        for (const QJsonObject& reveal : reveals) {
            router.emit_secret_triggered(reveal);
            // There is no null case here, unlike hud_for: a reveal without a player id reads as -1
            // and plays on the opponent's display, unless the viewer is -1 as well.
            HeroQuestSecretHUD* hud = Json::get_int(reveal, u"player_id", -1) == viewer ? huds[0] : huds[1];
            hud->trigger_secret_reveal(Json::get_string(reveal, u"secret_id"),
                                       Json::get_object(reveal, u"card_data"));
            FrameClock::instance().advance(3.6, 0.1); // the whole reveal with a frame of slack at each step
            // Checked after each reveal, not once at the end, so a lock left behind is tied to the
            // reveal that took it and the next one starts from an idle display.
            if (lock.depth != 0 || hud->is_revealing()) {
                std::abort();
            }
        }
        router.route(snapshot);
        const QJsonObject me = MatchRecords::viewer_player(snapshot);
        const QJsonObject opp = MatchRecords::opponent_player(snapshot);
        huds[0]->sync_quest(MatchRecords::legendary_quest(me));
        huds[1]->sync_quest(MatchRecords::legendary_quest(opp));
        huds[0]->sync_secrets(MatchRecords::get_int(me, MatchRecords::Kind::Player, u"secrets_count"),
                              Json::get_array(me, u"active_secrets"));
        // The opponent's side is given a number and an empty list, so this call cannot bring in
        // card ids.
        huds[1]->sync_secrets(MatchRecords::get_int(opp, MatchRecords::Kind::Player, u"secrets_count"),
                              QJsonArray());
        panels[0]->update_snapshot(me);
        panels[1]->update_snapshot(opp);
        FrameClock::instance().advance(0.3, 0.1);
        for (int side = 0; side < 2; ++side) {
            check(*huds[side]);
            check(*panels[side]);
        }
    }
    // The displays hold a pointer to the local lock, so they are queued for deletion and one more
    // frame is run before the function returns and the lock goes away.
    for (int side = 0; side < 2; ++side) {
        huds[side]->queue_free();
        panels[side]->queue_free();
    }
    FrameClock::instance().step(0.1);
    return 0;
}
