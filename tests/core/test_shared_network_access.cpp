// Every HTTP request of the run goes through one network access manager, each with its own time
// limit, and nothing is left on the manager once its owner is gone.
#include "core/mobile_patch_updater.h"
#include "platform/network_access.h"
#include "platform/platform_identity.h"
#include "platform/screen_http_request.h"
#include "session_rig.h"
#include "support/test_registry.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <memory>

using namespace vd::test;

namespace {
// A reply is a child of the manager that made it, so the direct children of this type are the
// requests begun and not yet deleted. Finished replies count too, until their deferred delete has
// run.
int replies_on_the_shared_manager() {
    return int(NetworkAccess::manager()->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly).size());
}
} // namespace

class TestSharedNetworkAccess : public QObject {
    Q_OBJECT
private slots:
    void screen_requests_progress_and_updater_share_one_manager() {
        // Replies released earlier with deleteLater would still be counted here and vanish later,
        // so they are flushed before the baseline is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int before = replies_on_the_shared_manager();
        Rig rig(true);
        QVERIFY(rig.launch());
        FakeGameServer::HttpReply silent;
        silent.silent = true;
        rig.server.on_http("GET", "/api/decks", silent);
        rig.server.on_http("GET", "/api/campaign/progress", silent);
        rig.server.on_http("GET", "/version.json", silent);
        GameSession& session = *rig.session;
        session.set_authenticated_session("tok", {{"id", "u1"}, {"username", "ana"}}, false);
        session.disconnect_from_server(false);

        auto screen = std::make_unique<QObject>();
        bool answered = false;
        QVERIFY(ScreenHttpRequest::send(screen.get(), "GET", session.get_http_base_url() + "/api/decks",
                                        session.get_auth_headers(), {}, 5.0,
                                        [&answered](const ScreenHttpRequest::Reply&) { answered = true; }));
        session.refresh_campaign_progress();
        PlatformIdentity& identity = PlatformIdentity::instance();
        identity.set_platform_name("Android");
        identity.set_features({"android"});
        identity.set_display_driver_name("xcb");
        auto updater = std::make_unique<MobilePatchUpdater>();
        updater->check_for_updates(session.get_http_base_url());
        // All three requests must have reached the server before the clock moves; with the server
        // silent, they are then ended by their time limits.
        QVERIFY(pump_until([&] { return rig.server.http_requests().size() == 3; }));
        QCOMPARE(replies_on_the_shared_manager(), before + 3);

        // Each keeps its own time limit: the screen's 5 s, the progress fetch's 15 s, the
        // manifest's 8 s.
        FrameClock::instance().advance(5.1, 0.1);
        // At 5.1 s the screen's limit has passed and the progress fetch's has not, which is why
        // that one must still be pending on the next line.
        QVERIFY(pump_until([&] { return answered; }));
        QVERIFY(session.is_campaign_progress_request_pending());
        FrameClock::instance().advance(10.0, 0.1);
        // The clock now stands at 5.1 + 10.0 = 15.1 s, just past the 15 s limit of the progress
        // fetch.
        QVERIFY(pump_until([&] { return !session.is_campaign_progress_request_pending(); }));

        // Owners gone, nothing stays on the shared manager.
        updater.reset();
        screen.reset();
        rig.session.reset();
        // Deferred deletes are delivered by hand on each pass, because Qt can hold them back while
        // events are pumped from inside a running function; the count would then stay above the
        // baseline.
        QVERIFY(pump_until([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return replies_on_the_shared_manager() == before;
        }));
        identity.reset();
    }
};

VD_TEST(TestSharedNetworkAccess)
#include "test_shared_network_access.moc"
