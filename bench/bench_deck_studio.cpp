// The deck studio over the packaged catalogue: one keystroke's filtering, sorting and paging of the
// whole collection (target at most 2 ms), a whole refresh with 30 tiles rebuilt (within one frame,
// 16 ms), a scrolled frame with 30 faces and 31 rows at 1920 × 1080 (at most 8 ms), and an idle
// frame, which must paint nothing (see the counter "painted").
#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "support/idle_frames.h"
#include "ui/deck/deck_builder.h"
#include "ui/deck/deck_collection_browser.h"
#include "ui/deck/deck_collection_query.h"
#include "ui/deck/deck_editor.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Holds a complete deck studio with its services, session and 31-row deck, on which the refresh,
// scrolling and idle benchmarks run. Each of them builds its own world before its timed loop, then
// drives the studio's inner parts directly and steps the shared frame clock by hand. The keystroke
// benchmark needs no elements and queries a bare catalogue instead. Because the services are
// registered globally by name, two worlds must not be alive at once.
struct StudioWorld {
    CardDatabase catalogue;
    std::unique_ptr<GameSession> session;
    SceneTree tree;
    DeckBuilder* studio = nullptr;

    StudioWorld() {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        // Created once the catalogue is registered, so the service can already be found while the
        // session is being built; keep this order.
        session = std::make_unique<GameSession>();
        Services::add(GameSession::SERVICE_NAME, session.get());
        QStringList deck;
        int added = 0;
        for (const QJsonObject& card : catalogue.collectible_cards()) {
            const QString id = card.value(QStringLiteral("id")).toString();
            // The limit is part of the condition, so the loop walks on through the catalogue after
            // the 31st card without adding more. With fewer allowed cards the deck is simply
            // shorter, which the "rows" counter would show.
            if (CardDatabase::is_card_allowed_for_hero(card, QStringLiteral("CHUPACABRA")) &&
                !card.value(QStringLiteral("is_patron")).toBool() && added < 31) {
                deck << id; // 31 distinct rows
                ++added;
            }
        }
        // Set before the studio exists, so the deck is in place from the studio's construction on.
        session->selected_deck_cards = deck;
        tree.set_size(QSizeF(1920, 1080));
        studio = new DeckBuilder();
        tree.root()->add_child(studio);
        studio->set_rect(QRectF(0, 0, 1920, 1080));
        // Runs one frame now, so that work waiting for the first frame is not charged to the
        // measured ones.
        FrameClock::instance().step(1.0 / 60.0);
    }
    // The studio goes first, while its services are still registered and the tree still stands.
    // The services are then removed before the session and the catalogue they point to are
    // destroyed as members.
    ~StudioWorld() {
        delete studio;
        Services::remove(GameSession::SERVICE_NAME);
        Services::remove(QStringLiteral("CardDatabase"));
    }
};

void BM_CollectionKeystroke(benchmark::State& state) {
    CardDatabase catalogue;
    DeckCollectionQuery query;
    query.search_query = QStringLiteral("a");
    for (auto _ : state) {
        // Filters and sorts the whole collection anew in each round, as the query keeps its
        // one-letter text; the page is then worked out from the number of cards left.
        const QList<QJsonObject> listed = query.list(catalogue);
        benchmark::DoNotOptimize(DeckCollectionQuery::page(int(listed.size()), 0));
    }
    state.counters["pool"] = double(catalogue.collectible_cards().size());
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(2, benchmark::kMillisecond)});
}
BENCHMARK(BM_CollectionKeystroke)->Unit(benchmark::kMillisecond);

void BM_StudioRefresh(benchmark::State& state) {
    StudioWorld world;
    for (auto _ : state) {
        world.studio->_browser->_refresh_collection();
        world.studio->_editor->_refresh_deck_sidebar();
        FrameClock::instance().step(1.0 / 60.0);
        // No Qt event loop runs between rounds, so objects given to deleteLater() would pile up;
        // this frees them, and its cost counts as part of the refresh.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["tiles"] = double(world.studio->_browser->_tiles.size());
    state.counters["rows"] = double(world.studio->_editor->_rows.size());
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(16, benchmark::kMillisecond)});
}
BENCHMARK(BM_StudioRefresh)->Unit(benchmark::kMillisecond);

void BM_StudioScrolledFrame(benchmark::State& state) {
    StudioWorld world;
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    qreal y = 0;
    for (auto _ : state) {
        // Moves both lists to a new offset in each frame: 7, 14 and so on up to 406, which is the
        // first value above 400, then back to 0.
        y = y > 400 ? 0 : y + 7;
        world.studio->_browser->_collection_scroll->set_scroll_y(y);
        world.studio->_editor->_deck_scroll->set_scroll_y(y);
        FrameClock::instance().step(1.0 / 60.0);
        QPainter painter(&target);
        renderer.paint(world.tree, painter);
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(8, benchmark::kMillisecond)});
}
BENCHMARK(BM_StudioScrolledFrame)->Unit(benchmark::kMillisecond);

void BM_StudioIdleFrame(benchmark::State& state) {
    StudioWorld world;
    IdleFrames::count_paints(state, world.tree, QSize(1920, 1080),
                             [] { FrameClock::instance().step(1.0 / 60.0); });
}
BENCHMARK(BM_StudioIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
