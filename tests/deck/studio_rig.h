#pragma once
// One deck studio: a session against the fake game server, a small catalogue of the studio's kinds
// of cards (or the packaged one), a screen host at a given size with the studio and a stand-in
// lobby, and the frame clock stepped by hand.
#include "core/card_database_fixture.h"
#include "core/session_rig.h"
#include "platform/json.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "support/screenshots.h"
#include "ui/deck/deck_builder.h"
#include "ui/deck/deck_card_preview.h"
#include "ui/deck/deck_collection_browser.h"
#include "ui/deck/deck_editor.h"
#include "ui/deck/deck_share_code_window.h"
#include "ui/deck/saved_deck_bar.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QTest>
#include <memory>
#include <optional>

namespace vd::test {

inline QString studio_fixture_dir() {
    return QFINDTESTDATA("fixtures/studio_catalogue");
}

struct StudioRig {
    std::optional<PackageDirScope> scope;
    std::unique_ptr<CatalogueService> catalogue;
    Rig rig{false};
    ScreenHost host;
    QStringList switched;

    explicit StudioRig(const QSizeF& size = QSizeF(1600, 900), const QStringList& args = {},
                       bool packaged = false) {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        if (!packaged) {
            scope.emplace(studio_fixture_dir());
        }
        catalogue = std::make_unique<CatalogueService>();
        host.tree().set_size(size);
        DeckBuilder::register_screen(host);
        host.register_screen(QStringLiteral("MainMenu"), [] { return new Element(); });
        QObject::connect(&host, &ScreenHost::screen_changed, &host,
                         [this](const QString& name) { switched << name; });
        if (!rig.launch(args)) {
            qFatal("fake server did not start");
        }
        Services::add(GameSession::SERVICE_NAME, rig.session.get());
        GameSession& s = session();
        s.selected_hero_id = QStringLiteral("hero_seu_chupacabra");
        s.selected_deck_id.clear();
        s.selected_deck_name.clear();
        s.selected_deck_cards.clear();
        s.selected_orixa_id.clear();
        s.selected_has_conde_quest = false;
        s.selected_deck_dirty = false;
    }
    ~StudioRig() {
        host.change_screen(QStringLiteral("MainMenu"));
        step();
        Services::remove(GameSession::SERVICE_NAME);
    }

    GameSession& session() { return *rig.session; }
    FakeGameServer& server() { return rig.server; }
    CardDatabase& db() { return catalogue->catalogue; }
    DeckBuilder* studio() { return qobject_cast<DeckBuilder*>(host.current_screen()); }

    void step(double dt = 1.0 / 60.0) {
        rig.drive->step(dt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void run_for(double seconds) { rig.drive->run_for(seconds, 1.0 / 60.0); }

    // Shows the studio with the session's selection as it stands.
    DeckBuilder* enter() {
        host.change_screen(DeckBuilder::SCREEN_NAME);
        step();
        step();
        return studio();
    }
    // Enters with these regular cards (and no patron or package) selected.
    DeckBuilder* enter_with(const QStringList& cards, const QString& deck_id = {}) {
        session().selected_deck_cards = cards;
        session().selected_deck_id = deck_id;
        return enter();
    }

    QString screenshot(const QString& name) {
        step();
        return save_screenshot(host.tree(), name);
    }
};

// Fifteen common neutral cards, two copies each: a complete deck.
inline QStringList full_fixture_deck() {
    QStringList cards;
    for (int i = 1; i <= 15; ++i) {
        const QString id = QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
        cards << id << id;
    }
    return cards;
}

inline const DeckCollectionBrowser::Tile* find_tile(DeckBuilder* studio, const QString& id) {
    for (const auto& tile : studio->_browser->_tiles) {
        if (tile.id == id) {
            return &tile;
        }
    }
    return nullptr;
}
// Shows the collection that holds the card, by searching its name.
inline const DeckCollectionBrowser::Tile* show_tile(DeckBuilder* studio, CardDatabase& db,
                                                    const QString& id) {
    studio->_browser->_class_filter =
        id.startsWith(QLatin1String("dev_")) ? QStringLiteral("DEVOCAO") : DeckCollectionQuery::ALL;
    studio->_browser->_search_query = Json::get_string(db.get_card(id), u"name").toLower();
    studio->_browser->_reset_collection_page();
    return find_tile(studio, id);
}
inline QStringList row_ids(DeckBuilder* studio) {
    QStringList ids;
    for (const auto& row : studio->_editor->_rows) {
        ids << row.id;
    }
    return ids;
}
inline int index_of(DropDown* drop, const QString& data) {
    for (int i = 0; i < drop->item_count(); ++i) {
        if (drop->item_data(i).toString() == data) {
            return i;
        }
    }
    return -1;
}

// Names from outside that look like format strings, as a "name" column.
inline void add_outside_name_rows() {
    QTest::addColumn<QString>("name");
    QTest::newRow("placeholder") << QStringLiteral("Teste %1");
    QTest::newRow("two placeholders") << QStringLiteral("%2%3");
    QTest::newRow("percent sign") << QStringLiteral("100%");
}

} // namespace vd::test
