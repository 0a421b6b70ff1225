// Feeds arbitrary bytes to the lobby's reading of the saved-deck list: the kept decks, their tile
// hints, the summary line and the deletion path must never crash, and a deletion path must name
// exactly one segment below the deck folder.
#include "platform/json.h"
#include "ui/lobby/lobby_showcase.h"
#include "ui/lobby/main_menu.h"
#include "ui/lobby/saved_deck_gallery.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    MainMenu::deck_delete_path(QString::fromUtf8(bytes));
    const auto list = Json::parse_array(bytes);
    if (!list) {
        return 0;
    }
    for (const QJsonObject& deck : SavedDeckGallery::kept_decks(*list)) {
        SavedDeckGallery::tile_hint(deck, false, true);
        SavedDeckGallery::tile_hint(deck, true, false);
        LobbyShowcase::summary_text(
            nullptr, Json::get_string(deck, u"hero_class"), Json::get_string_list(deck, u"cards"),
            Json::get_string(deck, u"orixa_id"), Json::get_bool(deck, u"has_conde_quest"));
        const QString path = MainMenu::deck_delete_path(SavedDeckGallery::deck_id(deck));
        if (path.isEmpty()) {
            continue;
        }
        const QString segment = path.mid(MainMenu::DECKS_PATH.size() + 1);
        if (!path.startsWith(MainMenu::DECKS_PATH + u'/') || segment.isEmpty() || segment.contains(u'/') ||
            segment.contains(u'?') || segment.contains(u'#') || segment == QLatin1String(".") ||
            segment == QLatin1String("..")) {
            __builtin_trap();
        }
    }
    return 0;
}
