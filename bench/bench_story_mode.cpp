// The story screen at 1600 × 900 for a second-season class with every one of the 380 stages cleared,
// every reward granted and 10 saved decks of the class, some holding reward cards: both refreshes
// (the campaign list with the deck list and its lock checks, and the stage grid) as a match that
// clears the class's last stage leaves them, and back (each refresh changes that stage), a frame of the
// stage grid while it scrolls, and an idle frame, which must paint nothing. Targets: at most 8 ms
// for both refreshes and for a scrolled frame.
#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "support/idle_frames.h"
#include "ui/story/story_mode.h"

#include <QJsonArray>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString CLASS = QStringLiteral("CALISTO");

struct StoryWorld {
    QTemporaryDir user_data;
    std::unique_ptr<CardDatabase> catalogue;
    std::unique_ptr<GameSession> session;
    ScreenHost host;
    StoryMode* screen = nullptr;
    QJsonObject all_cleared;
    QJsonObject before_last_stage;

    StoryWorld() {
        PlatformIdentity& identity = PlatformIdentity::instance();
        identity.set_user_data_dir(user_data.path());
        identity.set_display_driver_name(QStringLiteral("headless"));
        // Nothing listens there: the screen's requests fail at once and change nothing.
        identity.set_user_args(
            {QStringLiteral("--server-host=127.0.0.1"), QStringLiteral("--server-port=9")});
        CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
        catalogue = std::make_unique<CardDatabase>();
        Services::add(QStringLiteral("CardDatabase"), catalogue.get());
        session = std::make_unique<GameSession>();
        Services::add(GameSession::SERVICE_NAME, session.get());

        QJsonArray completed;
        for (const QJsonValue& stage : catalogue->campaign_stages()) {
            completed << Json::get_string(stage.toObject(), u"id");
        }
        QJsonArray granted;
        QStringList reward_cards;
        for (const QJsonObject& card : catalogue->collectible_cards()) {
            if (Json::get_int(card, u"required_campaign_season") > 0) {
                granted << Json::get_string(card, u"id");
                reward_cards << Json::get_string(card, u"id");
            }
        }
        QJsonObject progress = CampaignProgress::default_record();
        progress["completed_stages"] = completed;
        progress["unlocked_cards"] = granted;
        session->campaign_progress = progress;
        // The same with the class's last stage not yet cleared, as before the match that clears it.
        const QList<QJsonObject> campaign = catalogue->get_stages_for_hero_class(CLASS, 2);
        if (!campaign.isEmpty()) {
            QJsonArray fewer;
            const QString last = Json::get_string(campaign.last(), u"id");
            for (const QJsonValue& id : completed) {
                if (id.toString() != last) {
                    fewer << id;
                }
            }
            before_last_stage = progress;
            before_last_stage["completed_stages"] = fewer;
        }
        all_cleared = progress;
        session->selected_hero_id = Json::get_string(catalogue->get_hero(CLASS), u"id");

        host.tree().set_size(QSizeF(1600, 900));
        StoryMode::register_screen(host);
        host.change_screen(StoryMode::SCREEN_NAME);
        frame();
        screen = qobject_cast<StoryMode*>(host.current_screen());
        const QStringList starter = catalogue->get_starter_deck_cards(CLASS);
        QJsonArray decks;
        for (int i = 0; i < 10; ++i) {
            QStringList cards = starter;
            if (i % 2 == 0 && !cards.isEmpty()) {
                cards[0] = reward_cards.value(i % reward_cards.size());
            }
            decks << QJsonObject{{"id", QStringLiteral("saved_%1").arg(i)},
                                 {"name", QStringLiteral("Salvo %1").arg(i)},
                                 {"hero_class", CLASS},
                                 {"cards", QJsonArray::fromStringList(cards)}};
        }
        screen->_briefing->_available_decks = decks;
        screen->_browser->_select_class(CLASS);
        frame();
    }
    ~StoryWorld() {
        Services::remove(GameSession::SERVICE_NAME);
        Services::remove(QStringLiteral("CardDatabase"));
    }
    void frame() { FrameClock::instance().step(1.0 / 60.0); }
};

void BM_StoryRefreshes(benchmark::State& state) {
    StoryWorld world;
    if (!world.screen) {
        state.SkipWithError("story screen not built");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        world.screen->_refresh_campaign_list();
        world.screen->_refresh_stages_grid();
        state.PauseTiming();
        world.frame(); // the replaced cards go at the end of the frame
        // Each refresh shows a change: the last stage cleared, then not.
        world.session->campaign_progress = round++ % 2 ? world.all_cleared : world.before_last_stage;
        state.ResumeTiming();
    }
    state.counters["cards"] = double(world.screen->_browser->_stage_cards.size());
    state.counters["decks"] = double(world.screen->_briefing->_deck_choice->item_count());
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(8, benchmark::kMillisecond)});
}
BENCHMARK(BM_StoryRefreshes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_StoryScrolledGridFrame(benchmark::State& state) {
    StoryWorld world;
    if (!world.screen) {
        state.SkipWithError("story screen not built");
        return;
    }
    QImage target(1600, 900, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    ScrollBox* grid = world.screen->_browser->_stage_scroll;
    qreal y = 0;
    for (auto _ : state) {
        y = y + 7 > grid->max_scroll().y() ? 0 : y + 7;
        grid->set_scroll_y(y);
        world.frame();
        QPainter painter(&target);
        renderer.paint(world.host.tree(), painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(8, benchmark::kMillisecond)});
}
BENCHMARK(BM_StoryScrolledGridFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_StoryIdleFrame(benchmark::State& state) {
    StoryWorld world;
    IdleFrames::count_paints(state, world.host.tree(), QSize(1600, 900), [&world] { world.frame(); });
}
BENCHMARK(BM_StoryIdleFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace
