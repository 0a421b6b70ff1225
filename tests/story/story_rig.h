/*
 * Each test builds one StoryRig, programs the fake server's answers with serve_progress and
 * serve_decks, sets up the session if it needs to, and then calls enter(). Entry comes last
 * because it creates the screen, which reads the session and sends its requests. From there time
 * moves by step() and by the pumping helpers, and the tests either press controls or call the
 * screen's own members. The readers at the end look straight into the live briefing and browser,
 * so they need the story screen to be the current one. The session is published under its service
 * name for as long as the rig lives.
 */
#pragma once
// One story screen against the fake game server: a session pointed at it, the packaged catalogue, a
// screen host at a given size with the story screen and stand-ins for the screens it leaves to, and
// helpers to serve the progress record and the saved decks, build progress records and read the
// screen's cards and items.
#include "core/card_visual_theme.h"
#include "core/session_rig.h"
#include "models/story_deck_entry.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/screen_http_request.h"
#include "ui/story/story_dialog.h"
#include "ui/story/story_mode.h"
#include "ui/story/story_stage_card.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>

namespace vd::test {

struct StoryRig {
    // Members are destroyed in reverse order, so the host goes before the catalogue and the
    // session that its screens work with.
    Rig rig{false};
    CatalogueService catalogue;
    ScreenHost host;
    // Names from the host's screen_changed signal, oldest first. Tests read it to learn where the
    // story screen left to.
    QStringList switched;

    explicit StoryRig(const QSizeF& size = QSizeF(1600, 900), const QStringList& args = {}) {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        host.tree().set_size(size);
        StoryMode::register_screen(host);
        for (const char* name : {"MainMenu", "DeckBuilder", "BattleBoard"}) {
            // Plain elements are enough to leave to. Once one of them is current, screen() gives
            // null, because the cast to StoryMode fails.
            host.register_screen(QString::fromLatin1(name), [] { return new Element(); });
        }
        QObject::connect(&host, &ScreenHost::screen_changed, &host,
                         [this](const QString& name) { switched << name; });
        // qFatal ends the whole test program, so no test goes on with a server that is not there.
        if (!rig.launch(args)) {
            qFatal("fake server did not start");
        }
        // The service table gets a bare pointer while the rig keeps ownership, which is why the
        // destructor has to take the entry out again.
        Services::add(GameSession::SERVICE_NAME, rig.session.get());
    }
    // The destructor body runs before the members are destroyed, so the name is gone from the
    // table before the session it points to.
    ~StoryRig() { Services::remove(GameSession::SERVICE_NAME); }

    GameSession& session() { return *rig.session; }
    FakeGameServer& server() { return rig.server; }
    CardDatabase& db() { return catalogue.catalogue; }
    StoryMode* screen() { return qobject_cast<StoryMode*>(host.current_screen()); }
    void step(double dt = 1.0 / 60.0) { rig.drive->step(dt); }

    // Shows the story screen and lets its two requests be answered (or refused).
    StoryMode* enter() {
        host.change_screen(StoryMode::SCREEN_NAME);
        step();
        settle();
        return screen();
    }
    // Every request the server has seen is answered and the answers are taken in.
    void settle() {
        // The count is taken first, so requests that arrived earlier do not end the wait. The
        // result of the wait is not checked: if nothing new comes, it runs out and the pumping and
        // the step still follow.
        const int before = int(server().http_requests().size());
        pump_until([&] { return server().http_requests().size() > before; }, 300);
        pump_for(60);
        step();
    }
    // Sets the answer for later GETs of the path. Call it before enter() to shape the first fetch,
    // or again later to change what the next sync brings. A status such as 500 plays a refusal.
    void serve_progress(const QJsonObject& progress, int status = 200) {
        server().on_http("GET", StoryMode::PROGRESS_PATH, {status, Json::compact(progress)});
    }
    void serve_decks(const QJsonArray& decks, int status = 200) {
        server().on_http("GET", StoryMode::DECKS_PATH, {status, Json::compact(decks)});
    }
    int requests(const QString& path) const {
        int count = 0;
        for (const auto& request : rig.server.http_requests()) {
            // The comparison yields 0 or 1, so other methods and other paths add nothing.
            count += request.method == "GET" && request.path == path;
        }
        return count;
    }
    bool online() { return rig.online(); }
    // The CREATE_STORY commands the server received, on every connection.
    QList<QJsonObject> story_commands() {
        // The drive is synced before the frames are read, so a test can call this right after a
        // click.
        rig.drive->sync();
        QList<QJsonObject> out;
        for (const auto& frame : server().frames()) {
            if (frame.action() == "CREATE_STORY") {
                out << frame.json();
            }
        }
        return out;
    }

    QString hero_id(const QString& hero_class) { return Json::get_string(db().get_hero(hero_class), u"id"); }
    QList<QJsonObject> stages(const QString& hero_class, int season) {
        return db().get_stages_for_hero_class(hero_class, season);
    }
    // The ids of the first `count` stages of a class's campaign.
    QStringList stage_ids(const QString& hero_class, int season, int count) {
        QStringList ids;
        const auto list = stages(hero_class, season);
        // A campaign shorter than `count` gives the stages it has, and a count of 0 gives an empty
        // list.
        for (int i = 0; i < count && i < list.size(); ++i) {
            ids << Json::get_string(list[i], u"id");
        }
        return ids;
    }
    static QJsonObject progress(const QStringList& completed, const QStringList& cards = {},
                                const QStringList& titles = {}) {
        // Starting from the default record keeps its other fields valid. The three lists are
        // overwritten even when empty, so progress({}) means nothing cleared, unlocked or won.
        QJsonObject record = CampaignProgress::default_record();
        record["completed_stages"] = QJsonArray::fromStringList(completed);
        record["unlocked_cards"] = QJsonArray::fromStringList(cards);
        record["unlocked_titles"] = QJsonArray::fromStringList(titles);
        return record;
    }
    // A saved deck of the class: its starter's first `cards` ids, with extra ids in front.
    QJsonObject deck(const QString& id, const QString& hero_class, int cards = 30,
                     const QStringList& extra = {}) {
        // The cut comes after the extras are put in front, so an extra pushes out the starter's
        // last card: one extra with `cards` at 30 gives that extra and the starter's first 29.
        // Asking for more than there is simply gives a shorter deck.
        QStringList ids = extra + db().get_starter_deck_cards(hero_class);
        return {{"id", id},
                {"name", QStringLiteral("Deck ") + id},
                {"hero_class", hero_class},
                {"cards", QJsonArray::fromStringList(ids.mid(0, cards))},
                {"orixa_id", ""},
                {"has_conde_quest", false}};
    }

    QStringList item_texts() {
        QStringList out;
        // Texts come in item order, so an index from the drop-down can be used on this list
        // directly.
        for (int i = 0; i < screen()->_briefing->_deck_choice->item_count(); ++i) {
            out << screen()->_briefing->_deck_choice->items().item_text(i);
        }
        return out;
    }
    // Index of the first item whose data carries the id, or -1 when the list has none. Tests use
    // the -1 to prove that a deck was left out.
    int item_of(const QString& deck_id) {
        DropDown* choice = screen()->_briefing->_deck_choice;
        for (int i = 0; i < choice->item_count(); ++i) {
            if (StoryDeckEntry::id(choice->item_data(i).toJsonObject()) == deck_id) {
                return i;
            }
        }
        return -1;
    }
    QString selected_deck_id() {
        return StoryDeckEntry::id(screen()->_briefing->_deck_choice->selected_data().toJsonObject());
    }
    StoryStageCard* card(int stage_number) {
        // Looks among the cards the browser holds now, so the number belongs to the class and
        // season on show. Null when no card has it.
        for (StoryStageCard* card : screen()->_browser->_stage_cards) {
            if (Json::get_int(card->stage(), u"stage_number") == stage_number) {
                return card;
            }
        }
        return nullptr;
    }
    QList<int> shown_numbers() {
        QList<int> out;
        for (StoryStageCard* card : screen()->_browser->_stage_cards) {
            out << Json::get_int(card->stage(), u"stage_number");
        }
        return out;
    }
    Button* class_button(const QString& hero_class) {
        // The browser's two lists run in parallel: the position of a class name is the position of
        // its button. A class without a button gives null.
        const int i = int(screen()->_browser->_class_button_classes.indexOf(hero_class));
        return i < 0 ? nullptr : screen()->_browser->_class_buttons[i];
    }

    QString screenshot(const QString& name) {
        // One frame first, so that what the test has just changed is in the picture.
        step();
        const QString dir =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
        SceneRenderer::render(host.tree(), host.tree().size().toSize()).save(path);
        return path;
    }
};

} // namespace vd::test
