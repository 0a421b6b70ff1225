/*
 * Turns a match snapshot into one line of text: the dormant cocoons on the player's board, the
 * hatched count and the second Orixá's name, joined as the badge of the readout that get_readout
 * returns. Each sync builds the readout afresh, while the last seen Orixá id is kept between syncs
 * to tell a new one from a known one. The line appears only if setup_hud ran with a parent before
 * the sync; the announcement does not depend on that.
 */
#include "ui/mechanics/incubate_quest_controller.h"

#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"

#include <QStringList>
#include <algorithm>

void IncubateQuestController::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(TEMPLATE_NAME),
                                                   [] { return new IncubateQuestController(); });
}

bool IncubateQuestController::is_dormant_cocoon(const QJsonObject& minion_data) {
    return Json::get_bool(minion_data, u"is_dormant_cocoon") ||
           Json::get_string_list(minion_data, u"statuses").contains(QStringLiteral("DORMENCIA"));
}

bool IncubateQuestController::can_passive_advance(const QString& source_uid) {
    // The uid in the key gives each source its own allowance, and a call that returns true has
    // already spent one advance.
    return _guard.try_consume(PASSIVE_KEY_PREFIX + source_uid,
                              AntiLoopGuard::MAX_COCOON_PASSIVE_ADVANCES_PER_TURN);
}

void IncubateQuestController::setup_hud(Element* parent) {
    // The match screen shows the line in its own panel, so the tracker needs no pill of its own.
    if (parent) {
        _hud_ready = true;
    }
}

TrackerReadout IncubateQuestController::get_readout(const QString&) const {
    return _readout;
}

void IncubateQuestController::sync_from_snapshot(const QJsonObject& snapshot, int player_index) {
    _readout = TrackerReadout();
    // An index outside the players array leaves the readout blank and the remembered Orixá id
    // untouched.
    if (player_index < 0 || player_index >= Json::get_array(snapshot, u"players").size()) {
        return;
    }
    const QJsonObject player = MatchRecords::player(snapshot, player_index);
    QStringList cocoons;
    for (const QJsonObject& minion : MatchRecords::board(player)) {
        if (is_dormant_cocoon(minion)) {
            const QString name = Json::get_string(minion, u"name");
            // A target below 1 is shown as 1. The three texts go into one arg() call, which fills
            // all places in a single pass, so a "%2" inside a minion's name stays as it is.
            cocoons << QStringLiteral("%1 (%2/%3)")
                           .arg(name.isEmpty() ? QStringLiteral("Casulo") : name,
                                QString::number(Json::get_int(minion, u"incubate_current")),
                                QString::number(std::max(1, Json::get_int(minion, u"incubate_target", 1))));
        }
    }
    const QString second_id = Json::get_string(player, u"secondary_orixa_id");
    const QString second_name = Json::get_string(player, u"secondary_orixa_name");
    const bool announce = !second_id.isEmpty() && second_id != _announced_orixa_id;
    // Stored even when empty, so an Orixá that disappears in one snapshot and returns in a later
    // one is announced again.
    _announced_orixa_id = second_id;
    const int hatched = MatchCounters::get(player, MatchCounters::HATCHED_COUNT);
    if (_hud_ready && (!cocoons.isEmpty() || hatched > 0 || !second_id.isEmpty())) {
        QStringList segments;
        if (!cocoons.isEmpty()) {
            segments << QStringLiteral("🥚 Casulos: ") + cocoons.join(QStringLiteral(" · "));
        }
        if (hatched > 0) {
            segments << QStringLiteral("Eclodidos: %1").arg(hatched);
        }
        if (!second_name.isEmpty()) {
            segments << QStringLiteral("✦ 2º Panteão: ") + second_name;
        }
        _readout.shown = true;
        _readout.badge = segments.join(SEGMENT_SEPARATOR);
    }
    // Comes last, so a directly connected listener that asks for the readout gets the new one.
    if (announce) {
        emit secondary_orixa_activated(second_id, second_name);
    }
}
