// A long run against the development server: ten matches against the computer on one match screen,
// each its pve script played to the end and the next started with "Jogar Novamente (IA)", with
// every figure, effect, satellite and tracker the application registers. The tenth match leaves as
// many elements alive as the first.
#include "app/program_templates.h"
#include "core/session_rig.h"
#include "core/session_test_env.h"
#include "dev_server_harness.h"
#include "platform/json.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/match/battle_board.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

namespace {

// Frames of the match's own animations (deaths, flights, the game over panel) with nothing sent.
void settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        FrameClock::instance().step(1.0 / 60.0);
        QCoreApplication::processEvents();
    }
}

// Resident memory of the process in KiB (0 where /proc is not there).
qint64 resident_kib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

} // namespace

class TestDevServerRematches : public QObject {
    Q_OBJECT
private slots:
    void ten_matches_on_one_screen_leave_as_many_elements_as_the_first() {
        SessionTestEnv env(false);
        DevServerHarness harness;
        QVERIFY(harness.start({}, {}, QStringLiteral("pve")));
        const auto registered =
            harness.post("/api/auth/register",
                         {{"username", "rita"}, {"email", "rita@example.com"}, {"password", "segredo1"}});
        const QString token = Json::get_string(registered.object(), u"token");
        QVERIFY(!token.isEmpty());
        env.point_at(harness.server().port());
        vd::test::CatalogueService catalogue;
        GameSession session;
        session.set_authenticated_session(token, Json::get_object(registered.object(), u"user"), false);
        session.selected_opponent_hero_id = QStringLiteral("hero_mestre_tatico"); // the same every match
        Services::add(GameSession::SERVICE_NAME, &session);
        const auto offered = qScopeGuard([] { Services::remove(GameSession::SERVICE_NAME); });

        ProgramTemplates::register_all(); // what the match screen makes by name, as the program registers it

        ScreenHost host;
        host.tree().set_size(QSizeF(1600, 900));
        BattleBoard::register_screen(host);
        for (const QString& name : {BattleBoard::LOBBY_SCREEN, BattleBoard::STORY_SCREEN}) {
            host.register_screen(name, [] { return new Element(); });
        }
        int started = 0;
        connect(&session, &GameSession::match_started, this, [&] { ++started; });
        session.start_pve_match();
        QVERIFY(run_frames_until([&] { return started == 1; }));
        host.change_screen(BattleBoard::SCREEN_NAME);
        settle(2);
        auto* const board = qobject_cast<BattleBoard*>(host.current_screen());
        QVERIFY(board);

        constexpr int MATCHES = 10;
        qint64 elements_after_first = 0;
        qint64 resident_after_first = 0;
        for (int match = 1; match <= MATCHES; ++match) {
            const QString match_id = Json::get_string(board->_state, u"match_id");
            for (int i = 0; i < 20 && !board->_game_over_overlay->is_visible(); ++i) {
                const QJsonObject before = board->_state;
                session.end_turn();
                QVERIFY(run_frames_until([&] { return board->_state != before; }));
            }
            QVERIFY2(board->_game_over_overlay->is_visible(), qPrintable(QString::number(match)));
            QCOMPARE(Json::get_string(board->_state, u"match_id"), match_id);
            settle(240);
            QCOMPARE(qobject_cast<BattleBoard*>(host.current_screen()), board); // one screen throughout
            const qint64 elements = Element::live_count();
            const qint64 resident = resident_kib();
            qInfo("match %d: %lld elements, %lld KiB resident", match, elements, resident);
            if (match == 1) {
                elements_after_first = elements;
                resident_after_first = resident;
            } else if (match == MATCHES) {
                QCOMPARE(elements, elements_after_first);
                qInfo("after %d matches: %+lld elements, %+lld KiB resident against the first", MATCHES,
                      elements - elements_after_first, resident - resident_after_first);
                break;
            }
            QCOMPARE(board->_game_over_rematch_btn->text(), BattleBoard::TEXT_REMATCH_AI);
            vd::test::click(host.tree(), board->_game_over_rematch_btn);
            QVERIFY(run_frames_until([&] {
                return started == match + 1 && Json::get_string(board->_state, u"match_id") != match_id;
            }));
            settle(2);
            QVERIFY(!board->_game_over_overlay->is_visible());
        }
    }
};

VD_TEST(TestDevServerRematches)
#include "test_dev_server_rematches.moc"
