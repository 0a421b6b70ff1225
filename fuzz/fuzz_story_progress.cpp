// Feeds arbitrary bytes to the story screen as the campaign progress answer and as the saved-deck
// list, then runs every refresh of both seasons: nothing may crash, and no season may count more
// cleared stages than it has.
#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/packaged_catalogue.h"
#include "ui/story/story_mode.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
GameSession* session = nullptr;
ScreenHost* host = nullptr;

void check_counts(const StoryMode* screen) {
    static const QRegularExpression season(QStringLiteral("Season \\d+: (\\d+)/(\\d+) fases"));
    const QRegularExpressionMatch match = season.match(screen->_progress->_progress_lbl->text());
    if (!match.hasMatch() || match.captured(1).toInt() > match.captured(2).toInt()) {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    // Kept until the process ends: the fuzzer leaves through exit(), after which Qt's fonts can
    // no longer be torn down in order.
    new QApplication(*argc, *argv);
    static QTemporaryDir user_data; // removed when the process ends
    PlatformIdentity::instance().set_user_data_dir(user_data.path());
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
    PlatformIdentity::instance().set_user_args({});
    CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
    Services::add(QStringLiteral("CardDatabase"), PackagedCatalogue::load());
    session = new GameSession();
    Services::add(GameSession::SERVICE_NAME, session);
    host = new ScreenHost();
    host->tree().set_size(QSizeF(1280, 720));
    StoryMode::register_screen(*host);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    session->campaign_progress = CampaignProgress::default_record();
    host->change_screen(StoryMode::SCREEN_NAME);
    FrameClock::instance().step(1.0 / 60.0);
    auto* screen = qobject_cast<StoryMode*>(host->current_screen());
    if (!screen) {
        return 0;
    }
    screen->_briefing->_take_decks_reply(200, bytes);
    screen->_progress->_take_progress_reply(200, bytes);
    for (int season : {2, 1}) {
        screen->_browser->_select_season(season);
        screen->_browser->_select_act(4);
        screen->_briefing->_refresh_story_decks(screen->_browser->_active_hero_class);
        check_counts(screen);
    }
    screen->_progress->_show_class_reward();
    screen->_progress->_show_reward();
    return 0;
}
