// Resident memory over a player's session, with the program's services, templates and screens on a
// 1920 × 1080 raster window against the fake game server on 127.0.0.1: the account screen and the
// sign-in, five matches against five class figures (opening, middle, end), the deck studio turned
// to its last page, and the lobby again. Each stage is painted as the window paints it.
// Goal: at most 250 MiB resident at the end (`end_MiB`), and at every stage (`peak_MiB`).
// `trimmed_MiB` is the end once the allocator has handed its free memory back: what the rest of
// the end is, is freed memory the heap keeps, not pictures or screens still alive; and without the
// text, tint and icon pictures, what those caches held.
#include "app/program_templates.h"
#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "core/game_session.h"
#include "fakeserver/fake_game_server.h"
#include "fakeserver/figure_records.h"
#include "fakeserver/match_fixtures.h"
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/svg_icons.h"
#include "platform/scene/text_drawing.h"
#include "platform/scene/tint_cache.h"
#include "platform/services.h"
#include "support/benchmark_goal.h"
#include "support/window_frames.h"
#include "ui/account/auth_screen.h"
#include "ui/deck/deck_builder.h"
#include "ui/deck/deck_collection_browser.h"
#include "ui/lobby/main_menu.h"
#include "ui/match/battle_board.h"
#include "ui/story/story_mode.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

double resident_mib() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    const double pages = fields.size() > 1 ? fields[1].toDouble() : 0.0;
    return pages * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class Session {
public:
    Session() {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_RUNTIME_DIR", _runtime.path().toUtf8());
        FrameClock::instance().reset();
        PlatformIdentity& identity = PlatformIdentity::instance();
        identity.reset();
        identity.set_user_data_dir(_data.path());
        CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
        if (!_server.start()) {
            qFatal("the fake server did not start");
        }
        _server.set_recording(false);
        identity.set_user_args({QStringLiteral("--server-host=127.0.0.1"),
                                QStringLiteral("--server-port=%1").arg(_server.port())});

        _theme = std::make_unique<CardVisualTheme>();
        Services::add(QStringLiteral("CardVisualTheme"), _theme.get());
        _catalogue = std::make_unique<CardDatabase>();
        Services::add(QStringLiteral("CardDatabase"), _catalogue.get());
        _session = std::make_unique<GameSession>();
        Services::add(GameSession::SERVICE_NAME, _session.get());
        ProgramTemplates::register_all();

        _host = std::make_unique<ScreenHost>();
        ScreenHost* host = _host.get();
        _host->register_screen(AuthScreen::SCREEN_NAME, [host] { return new AuthScreen(host); });
        MainMenu::register_screen(*_host);
        DeckBuilder::register_screen(*_host);
        BattleBoard::register_screen(*_host);
        StoryMode::register_screen(*_host);
        _host->tree().set_size(QSizeF(1920, 1080));
        _window = std::make_unique<WindowFrames>(_host->tree());
    }
    ~Session() {
        _window.reset();
        _host.reset();
        Services::remove(GameSession::SERVICE_NAME);
        Services::remove(QStringLiteral("CardDatabase"));
        Services::remove(QStringLiteral("CardVisualTheme"));
        _session.reset();
        FrameClock::instance().reset();
        PlatformIdentity::instance().reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Seconds of frames, letting loopback traffic through after each.
    void run(double seconds) {
        const int frames = int(seconds * WindowFrames::FRAMES_PER_SECOND);
        for (int i = 0; i < frames; ++i) {
            _window->frame();
            QCoreApplication::processEvents();
        }
    }
    void show(const QString& screen) {
        _host->change_screen(screen);
        run(1.0);
    }
    void sign_in() {
        show(AuthScreen::SCREEN_NAME);
        // What the account screen does with the server's answer to a good sign-in.
        _session->set_authenticated_session(QStringLiteral("bench-token"),
                                            QJsonObject{{"id", "u1"}, {"username", "Jogador"}}, false);
        _session->connect_to_server();
        show(MainMenu::SCREEN_NAME);
    }
    // A match from the lobby to its end against this opponent's hero power record.
    void play_match(const QJsonObject& opponent) {
        deliver(QStringLiteral("MATCH_STARTED"), fixture(QStringLiteral("opening"), opponent));
        show(BattleBoard::SCREEN_NAME);
        run(3.0);
        deliver(QStringLiteral("STATE_UPDATE"), fixture(QStringLiteral("midgame"), opponent));
        run(4.0);
        deliver(QStringLiteral("STATE_UPDATE"), fixture(QStringLiteral("ai_loss"), opponent));
        run(5.0);
        show(MainMenu::SCREEN_NAME);
    }
    // The studio, turned page by page to the last.
    void browse_studio() {
        show(DeckBuilder::SCREEN_NAME);
        auto* studio = qobject_cast<DeckBuilder*>(_host->current_screen());
        Button* next = studio && studio->_browser ? studio->_browser->_next_page_btn : nullptr;
        for (int page = 0; next && !next->is_disabled() && page < 200; ++page) {
            emit next->pressed();
            run(0.25);
        }
        run(1.0);
    }

private:
    QJsonObject fixture(const QString& name, const QJsonObject& opponent) {
        QString error;
        const auto loaded = _fixtures.load(name, {}, &error);
        if (!loaded) {
            qFatal("%s", qPrintable(error));
        }
        QJsonObject state = *loaded;
        QJsonArray players = state.value("players").toArray();
        if (players.size() > 1) {
            QJsonObject side = players[1].toObject();
            for (auto it = opponent.begin(); it != opponent.end(); ++it) {
                side.insert(it.key(), it.value());
            }
            players[1] = side;
            state.insert("players", players);
        }
        return state;
    }
    void deliver(const QString& type, const QJsonObject& state) {
        QJsonObject packet{{"type", type}, {"state", state}};
        if (type == u"MATCH_STARTED") {
            packet.insert("room_code", "BENCH");
        }
        _session->_handle_packet(Json::compact(packet));
    }

    QTemporaryDir _runtime;
    QTemporaryDir _data;
    FakeGameServer _server;
    MatchFixtures _fixtures{MatchFixtures::source_folder()};
    std::unique_ptr<CardVisualTheme> _theme;
    std::unique_ptr<CardDatabase> _catalogue;
    std::unique_ptr<GameSession> _session;
    std::unique_ptr<ScreenHost> _host;
    std::unique_ptr<WindowFrames> _window;
};

void BM_SessionMemory(benchmark::State& state) {
    for (auto _ : state) {
        double peak = resident_mib();
        const double start = peak;
        Session session;
        session.sign_in();
        const double signed_in = resident_mib();
        peak = std::max(peak, signed_in);
        const std::vector<QJsonObject> figures = FigureRecords::all();
        for (int i = 0; i < 5; ++i) {
            session.play_match(figures[size_t(i) % figures.size()]);
            peak = std::max(peak, resident_mib());
        }
        const double after_matches = resident_mib();
        session.browse_studio();
        const double studio = resident_mib();
        peak = std::max(peak, studio);
        session.show(MainMenu::SCREEN_NAME);
        session.run(3.0);
        const double end = resident_mib();
        peak = std::max(peak, end);
        malloc_trim(0);
        state.counters["trimmed_MiB"] = resident_mib();
        TextDrawing::clear_cache();
        TintCache::clear();
        SvgIcons::clear();
        malloc_trim(0);
        state.counters["without_text_tint_icons_MiB"] = resident_mib();
        state.counters["start_MiB"] = start;
        state.counters["signed_in_MiB"] = signed_in;
        state.counters["matches_MiB"] = after_matches;
        state.counters["studio_MiB"] = studio;
        state.counters["end_MiB"] = end;
        state.counters["peak_MiB"] = peak;
    }
    BenchmarkGoal::declare(state,
                           {BenchmarkGoal::at_most("end_MiB", 250), BenchmarkGoal::at_most("peak_MiB", 250)});
}
BENCHMARK(BM_SessionMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
