// The counter tags beside both heroes and the objective mirror: each snapshot fills the tags from
// the player records and copies every class tracker's readout into its objective panel; taps on
// either open the shared tip with their longer text.
#include "models/counter_tag_pairs.h"
#include "models/objective_text.h"
#include "ui/board/arena/counter_tag.h"
#include "ui/board/arena/objective_panel.h"
#include "ui/board/class_tracker.h"
#include "ui/board/tracker_readout.h"
#include "ui/match/battle_board.h"

namespace {

using T = ObjectiveText;

// Used only when a readout has no valid bar colour of its own. COUNT_FALLBACK serves the CONDE
// panel and PATRON_FALLBACK the ORIXA panel.
const QColor COUNT_FALLBACK{0xE6, 0x39, 0x56};
const QColor PATRON_FALLBACK{0xFF, 0xE0, 0x73};
// IROKO_BAR and OXUMARE_BAR are passed straight to the panel, so a bar colour in those two
// readouts has no effect.
const QColor IROKO_BAR{0xFF, 0xE0, 0x82};
const QColor OXUMARE_BAR{0x64, 0xFF, 0xE0};
constexpr double TAG_TIP_SECONDS = 4.5;
constexpr double OBJECTIVE_TIP_SECONDS = 6.0;

// A default-constructed QColor is invalid, which is how a readout without a colour is told apart
// from one that is really black.
QColor fill_or(const TrackerReadout& readout, const QColor& fallback) {
    return readout.bar_color.isValid() ? readout.bar_color : fallback;
}

// Maps the local rect through the whole transform, so scale counts too. For a rotated element the
// result is the upright box around it.
QRectF screen_rect(const Element* element) {
    return element->global_transform().mapRect(element->rect());
}

} // namespace

void BattleBoard::_sync_counter_tags(const QJsonObject& me, const QJsonObject& opp) {
    // A visible weapon tag takes one of the three places beside the hero, leaving two for
    // counters. A null weapon tag counts as hidden and leaves three.
    const auto cap = [](const CounterTag* weapon) { return weapon && weapon->is_visible() ? 2 : 3; };
    _fill_tags(_player_tags, CounterTagPairs::pairs(me, true), cap(_player_weapon_tag));
    _fill_tags(_enemy_tags, CounterTagPairs::pairs(opp, false), cap(_enemy_weapon_tag));
}

void BattleBoard::_fill_tags(const QList<CounterTag*>& pool, const QList<CounterTagPairs::Pair>& pairs,
                             int most) {
    // The limit is the smaller of the pool and the cap: with three tags in the pool and a visible
    // weapon tag, fold is asked for 2 and the third tag ends up hidden.
    const QList<CounterTagPairs::Pair> shown = CounterTagPairs::fold(pairs, std::min(int(pool.size()), most));
    // The loop runs over the pool, not over the pairs, so that tags filled by an earlier snapshot
    // are hidden when fewer pairs remain.
    for (int i = 0; i < pool.size(); ++i) {
        if (i < shown.size()) {
            pool[i]->set_pair(shown[i].label, shown[i].value);
            pool[i]->show();
        } else {
            pool[i]->hide();
        }
    }
}

// A key without a panel is skipped silently, so callers need not know which panels were built. A
// panel that is being hidden keeps its old content until it is next shown.
void BattleBoard::_set_objective(const QString& key, bool shown, const QString& title, const QString& value,
                                 qreal fraction, const QColor& colour, const QString& line) {
    ObjectivePanel* panel = _objective_panels.value(key);
    if (!panel) {
        return;
    }
    panel->set_visible(shown);
    if (shown) {
        panel->set_content(title, value, fraction, colour, line);
    }
}

// Each tracker present is read and then hidden, since the panel stands in for it on screen. The
// tracker remains the source of the data: _objective_detail reads it again when a panel is tapped.
void BattleBoard::_sync_objective_panels() {
    const QColor white(Qt::white);
    // The first pass fills the viewer's panels and the second the opponent's. The suffix makes the
    // panel key, as in "iroko_p" and "iroko_e", and _objective_detail takes it apart again, so
    // both must keep the same form.
    for (const bool own : {true, false}) {
        const QString side = own ? QStringLiteral("_p") : QStringLiteral("_e");
        // One tracker feeds two panels here. The kind passed to get_readout picks the half, and
        // the tracker is hidden only after both are copied.
        if (ClassTracker* conde = own ? _conde_tracker : _enemy_conde_tracker) {
            const TrackerReadout count = conde->get_readout(QStringLiteral("CONDE"));
            _set_objective(QStringLiteral("conde") + side, count.shown, T::nice_title(count.title),
                           T::ratio_value(count.badge), T::bar_ratio(count.bar_value, count.bar_max),
                           fill_or(count, COUNT_FALLBACK), {});
            const TrackerReadout patron = conde->get_readout(QStringLiteral("ORIXA"));
            _set_objective(QStringLiteral("orixa") + side, patron.shown, T::nice_title(patron.title),
                           T::ratio_value(patron.badge), T::bar_ratio(patron.bar_value, patron.bar_max),
                           fill_or(patron, PATRON_FALLBACK), {});
            conde->hide();
        }
        if (ClassTracker* mycelium = own ? _mycelium_tracker : _enemy_mycelium_tracker) {
            const TrackerReadout r = mycelium->get_readout();
            // This panel gets no value and a zero fraction; what it has to say goes into the line
            // made from the badge.
            _set_objective(QStringLiteral("mycelium") + side, r.shown, T::nice_title(r.title), {}, 0, white,
                           T::mycelium_line(r.badge));
            mycelium->hide();
        }
        if (ClassTracker* iroko = own ? _iroko_tracker : _enemy_iroko_tracker) {
            const TrackerReadout r = iroko->get_readout();
            // The value needs both a visible bar and a ratio in the badge. The last argument
            // carries the badge text in either case.
            const QString value = r.bar_shown && T::has_ratio(r.badge) ? T::ratio_value(r.badge) : QString();
            _set_objective(QStringLiteral("iroko") + side, r.shown, T::nice_title(r.title), value,
                           T::bar_ratio(r.bar_value, r.bar_max), IROKO_BAR, T::ratio_value(r.badge));
            iroko->hide();
        }
        // The trackers below exist for the viewer only, so the opponent's pass ends here.
        if (!own) {
            continue;
        }
        if (ClassTracker* oxumare = _oxumare_tracker) {
            const TrackerReadout r = oxumare->get_readout();
            // Unlike the iroko panel, this one does not ask whether the bar is shown; a ratio in
            // the badge is enough.
            const QString value = T::has_ratio(r.badge) ? T::ratio_value(r.badge) : QString();
            _set_objective(QStringLiteral("oxumare_p"), r.shown, T::nice_title(r.title), value,
                           T::bar_ratio(r.bar_value, r.bar_max), OXUMARE_BAR, T::ratio_value(r.badge));
            oxumare->hide();
        }
        if (ClassTracker* incubate = _incubate_tracker) {
            const TrackerReadout r = incubate->get_readout();
            _set_objective(QStringLiteral("incubate_p"), r.shown, QStringLiteral("Incubação"), {}, 0, white,
                           T::incubation_line(r.badge));
            incubate->hide();
        }
        if (ClassTracker* alchemy = _alchemy_tracker) {
            const TrackerReadout r = alchemy->get_readout();
            _set_objective(QStringLiteral("alchemy_p"), r.shown, QStringLiteral("Alquimia"), {}, 0, white,
                           T::alchemy_line(r.badge));
            alchemy->hide();
        }
        if (ClassTracker* fleet = _pirate_fleet) {
            const TrackerReadout r = fleet->get_readout();
            _set_objective(QStringLiteral("pirate_p"), r.shown, QStringLiteral("Frota pirata"), {}, 0, white,
                           T::fleet_line(r.badge));
            fleet->hide();
        }
    }
}

// Splits the key at its first underscore: "conde_e" gives the base "conde" and the opponent's
// side. The text is built from the tracker at the moment of the tap, not from what the panel last
// displayed. An unknown base gives an empty string.
QString BattleBoard::_objective_detail(const QString& key) const {
    const bool enemy = key.endsWith(u"_e");
    const QString base = key.section(u'_', 0, 0);
    const QString owner = enemy ? QStringLiteral("Objetivo do oponente") : QStringLiteral("Seu objetivo");
    // A null tracker yields a default readout, so the branches below can use its fields without
    // checking for themselves.
    const auto readout = [](ClassTracker* tracker, const QString& kind = {}) {
        return tracker ? tracker->get_readout(kind) : TrackerReadout{};
    };
    if (base == u"conde" || base == u"orixa") {
        return readout(enemy ? _enemy_conde_tracker : _conde_tracker,
                       base == u"conde" ? QStringLiteral("CONDE") : QStringLiteral("ORIXA"))
            .tooltip.trimmed();
    }
    if (base == u"mycelium") {
        const TrackerReadout r = readout(enemy ? _enemy_mycelium_tracker : _mycelium_tracker);
        return QStringList{owner + QStringLiteral(" · ") + r.badge, r.sub, r.tooltip}.join(u'\n');
    }
    if (base == u"iroko") {
        const TrackerReadout r = readout(enemy ? _enemy_iroko_tracker : _iroko_tracker);
        return QStringList{owner, T::nice_title(r.title) + QStringLiteral(" · ") + r.badge, r.sub}.join(
            u'\n');
    }
    if (base == u"oxumare") {
        // The side is not consulted from here on, because these panels are filled for the viewer
        // alone.
        const TrackerReadout r = readout(_oxumare_tracker);
        return QStringList{T::nice_title(r.title) + QStringLiteral(" · ") + r.badge, r.sub}.join(u'\n');
    }
    if (base == u"incubate") {
        return T::incubation_detail(readout(_incubate_tracker).badge);
    }
    if (base == u"alchemy") {
        return readout(_alchemy_tracker).badge;
    }
    if (base == u"pirate") {
        return readout(_pirate_fleet).badge;
    }
    return {};
}

void BattleBoard::_on_counter_tag_tapped(CounterTag* tag) {
    if (tag) {
        _show_info_tip(tag->full_text(), screen_rect(tag), TAG_TIP_SECONDS);
    }
}

void BattleBoard::_on_objective_tapped(ObjectivePanel* panel) {
    if (panel) {
        // The panel's key is the only link back to its tracker. The tip is placed by the panel's
        // screen rectangle and is given more seconds than a counter tag's, as its text can run
        // over several lines.
        _show_info_tip(_objective_detail(panel->key), screen_rect(panel), OBJECTIVE_TIP_SECONDS);
    }
}
