/*
 * Turns the elixir fields of a player's snapshot into one line of text for the match screen. Each
 * sync_from_snapshot() rebuilds the readout from nothing, and get_readout() hands out the last
 * one. It stays empty until setup_hud() has been given a parent. The only state carried from one
 * snapshot to the next is whether the stone was announced.
 */
#include "ui/mechanics/alchemy_elixir_controller.h"

#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"

#include <algorithm>

void AlchemyElixirController::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(TEMPLATE_NAME),
                                                   [] { return new AlchemyElixirController(); });
}

QString AlchemyElixirController::get_elixir_short_label(int idx) {
    // An index outside the list takes the nearest end: -1 gives the first label and 9 the last.
    return ELIXIR_SHORT_LABELS.at(std::clamp(idx, 0, ELIXIRS - 1));
}

int AlchemyElixirController::count_drunk_gems(int mask) {
    int count = 0;
    for (int bit = 0; bit < ELIXIRS; ++bit) {
        count += (mask >> bit) & 1;
    }
    return count;
}

// A mask of 5 has bits 0 and 2 set and gives ♦◇♦◇◇ (2/5). A forged stone shows five full gems
// whatever the mask.
QString AlchemyElixirController::format_gems_progress(int mask, bool forged) {
    if (forged) {
        return QStringLiteral("♦♦♦♦♦ Pedra Filosofal Forjada!");
    }
    QString gems;
    for (int bit = 0; bit < ELIXIRS; ++bit) {
        gems += ((mask >> bit) & 1) ? QStringLiteral("♦") : QStringLiteral("◇");
    }
    return QStringLiteral("%1 (%2/5)").arg(gems).arg(count_drunk_gems(mask));
}

void AlchemyElixirController::setup_hud(Element* parent) {
    // The match screen shows the line in its own panel, so the tracker needs no pill of its own.
    if (parent) {
        _hud_ready = true;
    }
}

TrackerReadout AlchemyElixirController::get_readout(const QString&) const {
    return _readout;
}

void AlchemyElixirController::sync_from_snapshot(const QJsonObject& snapshot, int player_index) {
    _readout = TrackerReadout();
    // An index without a player leaves the readout empty and the announcement state as it was.
    if (player_index < 0 || player_index >= Json::get_array(snapshot, u"players").size()) {
        return;
    }
    const QJsonObject player = MatchRecords::player(snapshot, player_index);
    const bool alchemist = Json::get_string(player, u"hero_class") == HERO_CLASS;
    const int mask = Json::get_int(player, u"drunk_elixirs_mask");
    const bool forged = Json::get_bool(player, u"stone_forged");
    bool announce = false;
    if (alchemist) {
        announce = forged && !_stone_announced;
        _stone_announced = _stone_announced || forged;
    } else {
        _stone_announced = false;
    }
    // A viewer of another class gets the line too once elixirs were drunk or the stone forged.
    if (_hud_ready && (alchemist || mask != 0 || forged)) {
        _readout.shown = true;
        _readout.badge = QStringLiteral("⚗ %1  ·  Gemas: %2")
                             .arg(get_elixir_short_label(Json::get_int(player, u"active_elixir_index")),
                                  format_gems_progress(mask, forged));
    }
    // Emitted last, so a listener that asks for the readout gets the new one.
    if (announce) {
        emit stone_forged();
    }
}
