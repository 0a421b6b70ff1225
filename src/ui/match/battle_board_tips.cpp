// The shared info tip, which the hero power medallions, the counter tags, the objective panels and
// the legendary quest panels open beside themselves for a few seconds, and the events' sounds.
#include "core/game_session.h"
#include "models/event_sound_table.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/pointer_event.h"
#include "platform/time/frame_clock.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/match/battle_board.h"

#include <QJsonArray>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

constexpr double POWER_TIP_SECONDS = 3.5;
constexpr qreal TIP_SPACING = 12;
constexpr qreal TIP_EDGE = 8;
const QColor TIP_BORDER{0xE6, 0xB8, 0x5C};
const QColor TIP_TEXT{0xF3, 0xE6, 0xC8};

} // namespace

// The panel is built on the first call and reused afterwards. A null medallion means build only:
// _show_info_tip calls it that way when a tip of another kind is the first to open, so the player
// record may then be empty.
void BattleBoard::_show_power_tip(HeroPowerButton* medallion, const QJsonObject& player) {
    if (!_power_tip) {
        StyleBoxFlat box = _panel_sb(QColor::fromRgbF(0.05, 0.07, 0.07, 0.97), TIP_BORDER, 12);
        // These margins are repeated as numbers in _show_info_tip, where the label sits at (12, 9)
        // and the tip is 24 wider and 18 taller than it. Change them together.
        box.content_margin_left = box.content_margin_right = 12;
        box.content_margin_top = box.content_margin_bottom = 9;
        _power_tip = new PanelContainer(box, this);
        _power_tip->set_name(QStringLiteral("InfoTip"));
        _power_tip->set_z_relative(false);
        _power_tip->set_z_index(Z_INFO_TIP);
        _power_tip->set_pointer_mode(PointerMode::Ignore);
        _power_tip->hide();
        // The layout is read once, when the label is made, so the font size and wrap width stay
        // the same for the panel's whole life.
        const bool phone = _large_android_cards();
        _power_tip_lbl = new Label(QString(), phone ? 24 : 16, _power_tip);
        _power_tip_lbl->set_autowrap(true);
        _power_tip_lbl->set_colour(TIP_TEXT);
        _power_tip_lbl->set_custom_minimum_size(QSizeF(phone ? 420 : 320, 0));
        _power_tip_lbl->set_pointer_mode(PointerMode::Ignore);
    }
    if (!medallion) {
        return;
    }
    const QString name = R::get_string(player, K::Player, u"hero_power_name");
    const QString description = R::get_string(player, K::Player, u"hero_power_description");
    // One of the two texts is enough to open the tip. With neither, a tip already on screen keeps
    // its text and its timer.
    if (name.isEmpty() && description.isEmpty()) {
        return;
    }
    const QString cost =
        R::get_string(player, K::Player, u"hero_power_type") == u"PASSIVE"
            ? QStringLiteral("  ·  Passiva")
            : QStringLiteral("  ·  %1 de Mana").arg(R::get_int(player, K::Player, u"hero_power_cost"));
    _show_info_tip(name + cost + u'\n' + description,
                   medallion->global_transform().mapRect(medallion->rect()), POWER_TIP_SECONDS);
}

void BattleBoard::_show_info_tip(const QString& text, const QRectF& beside, double seconds) {
    if (!_power_tip) {
        _show_power_tip(nullptr, {});
    }
    // Blank text leaves before the serial is raised, so a tip already showing still closes on its
    // own timer.
    if (text.trimmed().isEmpty()) {
        return;
    }
    _power_tip_lbl->set_text(text);
    // The label wraps at its least width; its height follows from the text at that width.
    const qreal label_w = _power_tip_lbl->custom_minimum_size().width();
    _power_tip_lbl->set_size(QSizeF(label_w, _power_tip_lbl->size().height()));
    const QSizeF label(label_w, _power_tip_lbl->minimum_size().height());
    const QSizeF tip(label.width() + 24, label.height() + 18);
    _power_tip->set_size(tip);
    _power_tip_lbl->set_rect(QRectF(QPointF(12, 9), label));
    _power_tip->show();
    const QSizeF screen = size();
    qreal x = beside.right() + TIP_SPACING;
    // The right side is preferred and the left is used when the tip would cross the edge margin.
    // On a screen 1280 wide the limit is 1272: a 344 wide tip beside a right edge of 900 ends at
    // 1256 and stays, while one beside 1000 would end at 1356 and flips.
    if (x + tip.width() > screen.width() - TIP_EDGE) {
        x = beside.left() - TIP_SPACING - tip.width();
    }
    qreal y = beside.center().y() - tip.height() / 2;
    // The top limit is applied last, so a tip too tall for the screen keeps its first lines
    // visible.
    y = std::min(y, screen.height() - TIP_EDGE - tip.height());
    y = std::max(y, TIP_EDGE);
    // The prompt banner and its button stay readable: a tip that would land on it goes under it.
    if (_prompt_banner_row && _prompt_banner_row->is_visible()) {
        const QRectF banner = _prompt_banner_row->global_transform().mapRect(_prompt_banner_row->rect());
        if (QRectF(QPointF(x, y), tip).intersects(banner)) {
            y = banner.bottom() + TIP_SPACING;
        }
    }
    _power_tip->set_position(x, y);
    // Earlier timers are not cancelled; a newer serial makes them harmless. If tip 4 opens at 0 s
    // and tip 5 at 2 s, both for 3.5 s, the timer of tip 4 finds serial 5 and does nothing, and
    // tip 5 hides at 5.5 s.
    const int serial = ++_power_tip_serial;
    FrameClock::instance().start_timer(seconds, this, [this, serial] { _hide_info_tip(serial); });
}

void BattleBoard::_hide_info_tip(int serial) {
    if (_power_tip && serial == _power_tip_serial) {
        _power_tip->hide();
    }
}

void BattleBoard::_on_power_button_input(PointerEvent* event, bool is_player) {
    if (!event || !event->is_primary_press()) {
        return;
    }
    HeroPowerButton* medallion = is_player ? _player_hero_power_btn : _enemy_hero_power_btn;
    if (!medallion ||
        (is_player && !medallion->disabled() && !medallion->is_used() && !medallion->is_passive())) {
        return; // a usable own medallion is the hero power's action
    }
    // The newest snapshot received, which may be ahead of the one on screen.
    const QJsonObject latest = _session ? _session->current_state() : _state;
    const int viewer = R::viewer_index(latest);
    for (const QJsonValue& entry : Json::get_array(latest, u"players")) {
        const QJsonObject player = entry.toObject();
        // The comparison picks the viewer's record for the own medallion and the other one for the
        // enemy's. With viewer 1 and is_player false, the entry of index 0 gives false == false
        // and matches. The isObject test keeps a malformed entry, which converts to an empty
        // object, from being taken for a player.
        if (entry.isObject() && (R::get_int(player, K::Player, u"player_index") == viewer) == is_player) {
            _show_power_tip(medallion, player);
            return;
        }
    }
}

void BattleBoard::_process_event_sounds(const Sides& sides) {
    if (!_sfx) {
        return;
    }
    // The cues are derived from _state, so it must already hold the snapshot whose events are to
    // be heard.
    for (const EventSoundTable::Cue& cue : EventSoundTable::cues(_state, sides.viewer)) {
        _sfx->play(cue.key, cue.delay, cue.pitch, cue.db);
    }
}
