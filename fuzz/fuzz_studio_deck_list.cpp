// Feeds arbitrary bytes to the deck studio as the server's saved-deck list, then loads every listed
// deck of the active class: nothing may crash, a deck holding a card that forbids patrons never
// keeps a patron, and the count line never shows a negative number.
#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/scene_tree.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/packaged_catalogue.h"
#include "ui/deck/deck_builder.h"
#include "ui/deck/deck_editor.h"
#include "ui/deck/saved_deck_bar.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <cstddef>
#include <cstdint>

namespace {
struct World {
    CardDatabase* catalogue = PackagedCatalogue::load();
    GameSession session;
    SceneTree tree;
    DeckBuilder* studio = nullptr;
    World() {
        Services::add(QStringLiteral("CardDatabase"), catalogue);
        Services::add(GameSession::SERVICE_NAME, &session);
        tree.set_size(QSizeF(1600, 900));
        studio = new DeckBuilder();
        tree.root()->add_child(studio);
        studio->set_rect(QRectF(0, 0, 1600, 900));
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_studio_deck_list";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        return new QApplication(argc, argv);
    }();
    (void)app;
    static World* world = new World();
    DeckBuilder* studio = world->studio;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    studio->_saved->_on_saved_decks_answer(200, bytes);
    const int entries = std::min(studio->_saved->_saved_deck_option->item_count(), 12);
    for (int i = 0; i < entries; ++i) {
        studio->_saved->_saved_deck_option->pick(i);
        if (studio->_editor->_deck_forbids_orixa() && !studio->_editor->_active_orixa_id.isEmpty()) {
            __builtin_trap();
        }
        if (studio->_editor->_count_lbl->text().contains(u'-')) {
            __builtin_trap();
        }
    }
    FrameClock::instance().step(1.0 / 60.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
