// The leave confirmation and the match intro: both fighters, the "VS" and the coin toss, shown
// once per match at its start while holding the clock.
#include "core/card_database.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/shape_element.h"
#include "platform/services.h"
#include "platform/time/tween.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/match/battle_board.h"

#include <QtMath>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

const QColor GOLD{0xE6, 0xB8, 0x4D};
const QColor CONFIRM_RED{0xD9, 0x53, 0x4F};
const QColor OWN_GREEN{0x58, 0xC2, 0x7D};
const QColor OPP_RED{0xD0, 0x5A, 0x4A};
const QColor PANEL_FILL = QColor::fromRgbF(0.06, 0.05, 0.04, 0.97);
const QSizeF INTRO_SIZE{940, 450};
const QSizeF CONFIRM_SIZE{500, 230};
const QSizeF BOX_SIZE{250, 250};
// Half of the middle column's 280 minimum width, and half of a 72 px height. It serves as the "VS"
// pivot while the label has no laid-out size to halve.
const QPointF VS_PIVOT_FALLBACK{140, 36};

Label* text_label(const QString& text, qreal size, Element* parent, const QColor& colour, bool bold = false) {
    auto* made = new Label(text, size, parent);
    made->set_font_size(size, bold);
    made->set_colour(colour);
    made->set_alignment(Qt::AlignCenter);
    return made;
}

// The 14 and 12 px margins suit text panels. The round portrait frame and the coin overwrite them
// afterwards, because there the content has to reach nearly to the border.
StyleBoxFlat bordered(const QColor& fill, const QColor& border, int width, int radius) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = border;
    box.set_border_width_all(width);
    box.set_corner_radius_all(radius);
    box.content_margin_left = box.content_margin_right = 14;
    box.content_margin_top = box.content_margin_bottom = 12;
    return box;
}

// Undoes what the intro animation changes on an element. Pivot, position and visibility are left
// alone, so an element can be rested while hidden or shown.
void rest(Element* element) {
    element->set_opacity(1.0);
    element->set_scale(1.0);
    element->set_rotation(0.0);
}

} // namespace

// Builds the dialog hidden. "Continuar Jogando" merely hides it again, while "Sair e Desistir"
// hands over to _confirm_leave_to_menu.
void BattleBoard::_build_leave_confirm_overlay() {
    auto* panel = new PanelContainer(bordered(PANEL_FILL, CONFIRM_RED, 3, 14), this);
    panel->set_name(QStringLiteral("LeaveConfirm"));
    panel->set_custom_minimum_size(CONFIRM_SIZE);
    panel->set_pointer_mode(PointerMode::Consume);
    // With relative z off, the index counts by itself instead of being added to the parent's, so
    // the dialog's layer does not depend on where the board sits.
    panel->set_z_relative(false);
    panel->set_z_index(Z_LEAVE_CONFIRM);
    auto* column = BoxContainer::column(panel, 14);
    column->set_alignment(BoxAlignment::Center);
    text_label(QStringLiteral("ABANDONAR PARTIDA?"), 24, column, QColor(0xFF, 0x9A, 0x8A), true);
    Label* message =
        text_label(QStringLiteral("Se você sair da sala agora, perderá esta partida e o oponente vencerá."),
                   15, column, ArenaLayout::TEXT);
    // Wrapping needs a width to wrap at: 440 fits inside the 500 px panel less its two 14 px
    // margins (472). The height of 0 leaves the text to decide how tall the label gets.
    message->set_autowrap(true);
    message->set_custom_minimum_size(QSizeF(440, 0));
    auto* buttons = BoxContainer::row(column, 16);
    buttons->set_alignment(BoxAlignment::Center);
    Button* stay =
        _make_btn(QStringLiteral("Continuar Jogando"), QColor(0x1F, 0x4D, 0x2E), OWN_GREEN, 15, 42);
    Button* leave =
        _make_btn(QStringLiteral("Sair e Desistir"), QColor(0x4D, 0x1F, 0x1F), CONFIRM_RED, 15, 42);
    stay->set_name(QStringLiteral("StayButton"));
    leave->set_name(QStringLiteral("LeaveButton"));
    // _make_btn got no parent, so the buttons join the scene here, in left-to-right order.
    buttons->add_child(stay);
    buttons->add_child(leave);
    connect(stay, &Button::pressed, this, [this] { _leave_confirm_overlay->hide(); });
    connect(leave, &Button::pressed, this, &BattleBoard::_confirm_leave_to_menu);
    panel->hide();
    // The member is set before the signal is connected, because _fit_flow_overlays finds the panel
    // through it. A longer wrapped message changes the minimum size and so centres the dialog
    // again.
    _leave_confirm_overlay = panel;
    connect(panel, &Control::minimum_size_changed, this, &BattleBoard::_fit_flow_overlays);
}

// Builds one side's box with empty texts and no picture; _maybe_show_match_intro fills them for
// each match through the members stored at the end. The box is returned without a parent, and the
// caller must add it to a row.
PanelContainer* BattleBoard::_make_intro_fighter_box(bool own_side) {
    auto* box = new PanelContainer(
        bordered(QColor::fromRgbF(0.08, 0.07, 0.06, 0.95), own_side ? OWN_GREEN : OPP_RED, 3, 14));
    box->set_name(own_side ? QStringLiteral("OwnFighter") : QStringLiteral("OpponentFighter"));
    box->set_custom_minimum_size(BOX_SIZE);
    // The pivot is the centre at minimum size, (125, 125). It is computed again from the real size
    // just before the box is animated, since a box may be laid out larger.
    box->set_pivot(QPointF(BOX_SIZE.width(), BOX_SIZE.height()) / 2);
    auto* column = BoxContainer::column(box, 8);
    column->set_alignment(BoxAlignment::Center);
    // A corner radius of 64 on a 128 px square makes the frame a circle. The margins shrink to the
    // 3 px border width so that the portrait fills the ring without covering it.
    StyleBoxFlat frame_box = bordered(QColor(0x12, 0x0E, 0x0A), GOLD, 3, 64);
    frame_box.content_margin_left = frame_box.content_margin_right = 3;
    frame_box.content_margin_top = frame_box.content_margin_bottom = 3;
    auto* frame = new PanelContainer(frame_box, column);
    frame->set_name(QStringLiteral("PortraitFrame"));
    frame->set_custom_minimum_size(QSizeF(128, 128));
    frame->set_h_size_flags(SIZE_SHRINK_CENTER);
    frame->set_clip(ClipShape::Ellipse);
    auto* portrait = new PictureRect(frame);
    portrait->set_name(QStringLiteral("Portrait"));
    // The picture fills the whole circle and keeps its proportions, so whatever overhangs is
    // cropped rather than leaving bars.
    portrait->set_stretch(StretchMode::KeepAspectCovered);
    portrait->set_clip(ClipShape::Ellipse);
    Label* name = text_label(QString(), 24, column, QColor(0xFF, 0xF3, 0xD6), true);
    name->set_ellipsis(true);
    Label* hero = text_label(QString(), 14, column, ArenaLayout::GOLD_TEXT);
    hero->set_ellipsis(true);
    if (own_side) {
        _intro_player_portrait = portrait;
        _intro_player_name_lbl = name;
        _intro_player_hero_lbl = hero;
    } else {
        _intro_opp_portrait = portrait;
        _intro_opp_name_lbl = name;
        _intro_opp_hero_lbl = hero;
    }
    return box;
}

// Builds the backdrop and the panel as two siblings on the board, both hidden. Being separate, the
// backdrop can cover the whole screen and keep its size while the panel scales, and each has its
// own fade.
void BattleBoard::_build_match_intro_overlay() {
    auto* backdrop = new ShapeElement(ShapeElement::Kind::Rect, this);
    backdrop->set_name(QStringLiteral("IntroBackdrop"));
    // The 0.66 belongs to the colour, and the animated opacity multiplies it. An opacity of 1.0
    // therefore means the full dimming, not a black screen.
    backdrop->set_colour(QColor::fromRgbF(0, 0, 0, 0.66));
    backdrop->set_pointer_mode(PointerMode::Consume);
    backdrop->set_z_relative(false);
    backdrop->set_z_index(Z_INTRO_BACKDROP);
    backdrop->hide();
    _intro_backdrop = backdrop;

    StyleBoxFlat panel_box = bordered(PANEL_FILL, GOLD, 3, 18);
    panel_box.shadow_color = QColor(0xE6, 0xB8, 0x4D, 0x80);
    panel_box.shadow_size = 18;
    auto* panel = new PanelContainer(panel_box, this);
    panel->set_name(QStringLiteral("MatchIntro"));
    panel->set_custom_minimum_size(INTRO_SIZE);
    panel->set_pointer_mode(PointerMode::Consume);
    panel->set_z_relative(false);
    panel->set_z_index(Z_INTRO);
    panel->set_pivot(QPointF(INTRO_SIZE.width(), INTRO_SIZE.height()) / 2);
    auto* column = BoxContainer::column(panel, 10);
    column->set_alignment(BoxAlignment::Center);
    text_label(QStringLiteral("⚔  O DUELO VAI COMEÇAR  ⚔"), 26, column, GOLD, true);
    auto* rule = new ShapeElement(ShapeElement::Kind::Rect, nullptr);
    rule->set_colour(QColor(0xE6, 0xB8, 0x4D, 0xAA));
    // The column sizes its direct children, so the 2 px line sits in a plain holder that carries
    // the minimum size and the centring. The line itself is then sized by hand to the same 600 by
    // 2.
    auto* rule_holder = new Control(column);
    rule_holder->set_custom_minimum_size(QSizeF(600, 2));
    rule_holder->set_h_size_flags(SIZE_SHRINK_CENTER);
    rule_holder->add_child(rule);
    rule->set_size(QSizeF(600, 2));

    auto* row = BoxContainer::row(column, 18);
    row->set_alignment(BoxAlignment::Center);
    // Index 0 is the own side and index 1 the opponent. The animation relies on this order for its
    // delays and its tilt directions.
    _intro_fighter_boxes = {_make_intro_fighter_box(true), _make_intro_fighter_box(false)};
    row->add_child(_intro_fighter_boxes[0]);
    auto* middle = BoxContainer::column(row, 8);
    middle->set_alignment(BoxAlignment::Center);
    middle->set_custom_minimum_size(QSizeF(280, 0));
    _intro_vs_lbl = text_label(QStringLiteral("VS"), 56, middle, QColor(0xFF, 0xE3, 0x8A), true);
    _intro_vs_lbl->set_outline(6, QColor(0x1A, 0x0C, 0x04));
    // A radius of 46 on a 92 px square makes the badge round, and the pivot at (46, 46) lets the
    // spin squeeze it evenly from both sides.
    StyleBoxFlat coin_box = bordered(QColor(0x6B, 0x4E, 0x12), QColor(0xFF, 0xD8, 0x4A), 3, 46);
    coin_box.content_margin_left = coin_box.content_margin_right = 0;
    coin_box.content_margin_top = coin_box.content_margin_bottom = 0;
    _intro_coin_badge = new PanelContainer(coin_box, middle);
    _intro_coin_badge->set_name(QStringLiteral("Coin"));
    _intro_coin_badge->set_custom_minimum_size(QSizeF(92, 92));
    _intro_coin_badge->set_h_size_flags(SIZE_SHRINK_CENTER);
    _intro_coin_badge->set_pivot(QPointF(46, 46));
    text_label(QStringLiteral("MOEDA"), 15, _intro_coin_badge, QColor(0xFF, 0xF3, 0xA6), true);
    // The title and detail stay empty until a match is known. Their fixed 280 px width makes long
    // player names wrap instead of pushing the fighter boxes apart.
    _intro_coin_title_lbl = text_label(QString(), 16, middle, QColor(0x7B, 0xFF, 0x95), true);
    _intro_coin_title_lbl->set_autowrap(true);
    _intro_coin_title_lbl->set_custom_minimum_size(QSizeF(280, 0));
    _intro_coin_detail_lbl = text_label(QString(), 14, middle, GOLD);
    _intro_coin_detail_lbl->set_autowrap(true);
    _intro_coin_detail_lbl->set_custom_minimum_size(QSizeF(280, 0));
    // Added after the middle column, because the order of adding is the order on screen: own box,
    // "VS" and coin, opponent.
    row->add_child(_intro_fighter_boxes[1]);

    Button* start = _make_btn(QStringLiteral("Começar Duelo"), QColor(0x3A, 0x2A, 0x1E), GOLD, 16, 44);
    start->set_name(QStringLiteral("StartDuelButton"));
    start->set_h_size_flags(SIZE_SHRINK_CENTER);
    column->add_child(start);
    // The button ends the intro through the same method as the animation's last step, so an early
    // start also stops the tween and returns the lock.
    connect(start, &Button::pressed, this, &BattleBoard::_hide_match_intro);
    panel->hide();
    _intro_overlay = panel;
    connect(panel, &Control::minimum_size_changed, this, &BattleBoard::_fit_flow_overlays);
}

// Centres the two dialogs at their minimum size and stretches the full-screen layers. On a 1280 by
// 720 board, a 500 by 230 dialog lands at (390, 245). It may run before every overlay exists: the
// cast yields null for a missing dialog, and missing layers are skipped.
void BattleBoard::_fit_flow_overlays() {
    const QSizeF screen = size();
    for (Element* overlay : {_intro_overlay, _leave_confirm_overlay}) {
        if (auto* panel = qobject_cast<PanelContainer*>(overlay)) {
            const QSizeF wanted = panel->minimum_size();
            panel->set_rect(QRectF(
                QPointF((screen.width() - wanted.width()) / 2, (screen.height() - wanted.height()) / 2),
                wanted));
        }
    }
    for (Element* layer : {_intro_backdrop, static_cast<Element*>(_turn_flash)}) {
        if (layer) {
            layer->set_position(0, 0);
            layer->set_size(screen);
        }
    }
    // The panel can outgrow INTRO_SIZE when its texts wrap, so the pivot follows the actual size.
    // Otherwise the opening scale would grow from a point off the centre.
    if (_intro_overlay) {
        _intro_overlay->set_pivot(QPointF(_intro_overlay->size().width(), _intro_overlay->size().height()) /
                                  2);
    }
}

// Decides from the snapshot whether this match still needs its intro, fills in the names,
// portraits and coin result, then plays the animation. Repeated snapshots of one match return at
// the first check.
void BattleBoard::_maybe_show_match_intro(const Sides& sides) {
    const QJsonObject& snapshot = _state;
    const QJsonObject& me = sides.me;
    const QJsonObject& opp = sides.opp;
    const int viewer = sides.viewer;
    const QString match_id = MatchRecords::match_id(snapshot);
    if (match_id.isEmpty() || match_id == _intro_shown_match_id || !_intro_overlay) {
        return;
    }
    // The id is noted before the turn check. A match first seen at turn 3 or later, or already
    // over, is thus settled for good and later snapshots do not look at it again.
    _intro_shown_match_id = match_id;
    if (R::get_int(snapshot, K::Snapshot, u"global_turn_number") > 2 ||
        R::get_bool(snapshot, K::Snapshot, u"is_game_over")) {
        return;
    }
    const QString own_name = Json::get_string(me, u"name", QStringLiteral("Jogador"));
    const QString opp_name = Json::get_string(opp, u"name", QStringLiteral("Oponente"));
    _intro_player_name_lbl->set_text(own_name);
    _intro_opp_name_lbl->set_text(opp_name);
    _intro_player_hero_lbl->set_text(Json::get_string(me, u"hero_name"));
    _intro_opp_hero_lbl->set_text(Json::get_string(opp, u"hero_name"));
    QImage own_portrait;
    QImage opp_portrait;
    // Without a card database both images stay null and are still set below, which replaces the
    // portraits of an earlier match. A story stage that is present and not empty supplies the
    // opponent's portrait in place of the hero art.
    if (auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"))) {
        own_portrait = catalogue->get_hero_texture(Json::get_string(me, u"hero_art_key"));
        const std::optional<QJsonObject> stage = R::story_stage(snapshot);
        opp_portrait = stage && !stage->isEmpty()
                           ? catalogue->get_story_enemy_portrait(*stage)
                           : catalogue->get_hero_texture(Json::get_string(opp, u"hero_art_key"));
    }
    _intro_player_portrait->set_picture(own_portrait);
    _intro_opp_portrait->set_picture(opp_portrait);
    // Both are player indices. With viewer 1 and first_player_index 0, the title names the
    // opponent as first and the detail gives the coin to the viewer.
    const bool viewer_first = R::get_int(snapshot, K::Snapshot, u"first_player_index") == viewer;
    _intro_coin_title_lbl->set_text(
        QStringLiteral("%1 joga PRIMEIRO!").arg(viewer_first ? own_name : opp_name));
    _intro_coin_detail_lbl->set_text(
        QStringLiteral("%1 joga por 2º e recebe A MOEDA (+1 Mana)").arg(viewer_first ? opp_name : own_name));

    // An intro still running for another match is stopped first, or two tweens would write the
    // same properties.
    if (_intro_tween) {
        _intro_tween->kill();
    }
    rest(_intro_overlay);
    // _hide_match_intro does not reset the coin, so a badge left squeezed by closing in mid-spin
    // gets its full width back here.
    rest(_intro_coin_badge);
    _intro_overlay->show();
    _intro_backdrop->set_opacity(1.0);
    _intro_backdrop->show();
    // Fitting comes after the texts are set and the panel is shown, and before the pivots below
    // are taken from the laid-out sizes.
    _fit_flow_overlays();
    if (PlatformIdentity::instance().is_headless()) {
        return; // at rest, silent and without holding the clock
    }
    // The lock is taken once, even if a second intro replaces a running one. The generation is
    // read right after the push, and _hide_match_intro hands it back when releasing.
    if (!_intro_lock_held) {
        push_animation_lock();
        _intro_lock_held = true;
        _intro_lock_generation = animation_lock_generation();
    }
    // Most of the delayed tracks below name no start value. These settings are what shows until a
    // track begins, and what it then starts from.
    _intro_backdrop->set_opacity(0.0);
    _intro_overlay->set_opacity(0.0);
    _intro_overlay->set_scale(0.86);
    for (int i = 0; i < _intro_fighter_boxes.size(); ++i) {
        PanelContainer* box = _intro_fighter_boxes[i];
        box->set_pivot(QPointF(box->size().width(), box->size().height()) / 2);
        box->set_opacity(0.0);
        box->set_scale(0.8);
        // The boxes lean in opposite directions, the own one by -6 degrees and the opponent's by
        // 6, and both turn upright as they appear.
        box->set_rotation(qDegreesToRadians(i == 0 ? -6.0 : 6.0));
    }
    const QSizeF vs = _intro_vs_lbl->size();
    _intro_vs_lbl->set_pivot(vs.isEmpty() ? VS_PIVOT_FALLBACK : QPointF(vs.width(), vs.height()) / 2);
    _intro_vs_lbl->set_scale(2.6);
    _intro_vs_lbl->set_opacity(0.0);
    _intro_coin_title_lbl->set_opacity(0.0);
    _intro_coin_detail_lbl->set_opacity(0.0);
    if (_sfx) {
        _sfx->play(QStringLiteral("shuffle"));
    }

    Tween& t = *Tween::create(this, "intro");
    _intro_tween = &t;
    PanelContainer* own = _intro_fighter_boxes[0];
    PanelContainer* other = _intro_fighter_boxes[1];
    // The outer lambda may hold the tween by reference because it is called only inside this
    // method. The inner one runs later, so it copies the key, and it checks _sfx at the moment of
    // playing.
    const auto play_at = [this, &t](double at, const QString& key) {
        t.callback(this, [this, key] {
             if (_sfx) {
                 _sfx->play(key);
             }
         }).delay(at);
    };
    // Parallel mode has to be on before the first track is added. Each delay then counts from the
    // common start instead of from the end of the previous track.
    t.set_parallel();
    t.property(_intro_backdrop, "opacity", 1.0, 0.3);
    t.property(_intro_overlay, "opacity", 1.0, 0.25);
    // BackOut overshoots its target a little before settling, which gives the panel, the boxes and
    // the "VS" their bounce.
    t.property(_intro_overlay, "scale", QPointF(1, 1), 0.35).ease(Easing::BackOut);
    t.property(own, "opacity", 1.0, 0.25).delay(0.18);
    t.property(own, "scale", QPointF(1, 1), 0.38).ease(Easing::BackOut).delay(0.18);
    t.property(own, "rotation", 0.0, 0.38).ease(Easing::BackOut).delay(0.18);
    t.property(other, "opacity", 1.0, 0.25).delay(0.28);
    t.property(other, "scale", QPointF(1, 1), 0.38).ease(Easing::BackOut).delay(0.28);
    t.property(other, "rotation", 0.0, 0.38).ease(Easing::BackOut).delay(0.28);
    // The "VS" shrinks from 2.6 to 1 between 0.5 and 0.76 s. The jingle and the shake at 0.62 fall
    // within that, and the coin starts as it ends.
    t.property(_intro_vs_lbl, "opacity", 1.0, 0.12).delay(0.5);
    t.property(_intro_vs_lbl, "scale", QPointF(1, 1), 0.26).ease(Easing::BackOut).delay(0.5);
    play_at(0.62, QStringLiteral("jingle_intro"));
    t.callback(this, [this] { _shake_arena(5.0); }).delay(0.62);
    play_at(0.76, QStringLiteral("coin_spin"));
    // Three turns of 0.2 s start at 0.76, 0.96 and 1.16. Each narrows the badge to a sliver and
    // widens it again, and the last ends at 1.36, when the landing sound plays. Changing the count
    // or the length means moving the later delays too.
    for (int spin = 0; spin < 3; ++spin) {
        const double at = 0.76 + spin * 0.2;
        t.property(_intro_coin_badge, "scale", QPointF(0.05, 1), 0.1)
            .from(QPointF(1, 1))
            .ease(Easing::SineInOut)
            .delay(at);
        t.property(_intro_coin_badge, "scale", QPointF(1, 1), 0.1)
            .from(QPointF(0.05, 1))
            .ease(Easing::SineInOut)
            .delay(at + 0.1);
    }
    play_at(1.36, QStringLiteral("coin_land"));
    // The landing pop ends at 1.56, the title fades in until 1.76 and the detail until 1.96.
    // Everything then stands for 1.1 s before the fade at 3.06.
    t.property(_intro_coin_badge, "scale", QPointF(1.18, 1.18), 0.08).from(QPointF(1, 1)).delay(1.36);
    t.property(_intro_coin_badge, "scale", QPointF(1, 1), 0.12).from(QPointF(1.18, 1.18)).delay(1.44);
    t.property(_intro_coin_title_lbl, "opacity", 1.0, 0.2).from(0.0).delay(1.56);
    t.property(_intro_coin_detail_lbl, "opacity", 1.0, 0.2).from(0.0).delay(1.76);
    t.property(_intro_overlay, "opacity", 0.0, 0.35).from(1.0).delay(3.06);
    t.property(_intro_backdrop, "opacity", 0.0, 0.35).from(1.0).delay(3.06);
    // Ends the parallel group, so the callback waits for the longest track, 3.06 + 0.35 = 3.41 s.
    // Without it the callback would join the group and close the intro at its start.
    t.chain();
    t.callback(this, [this] { _hide_match_intro(); });
}

// The one way out of the intro, for the button as well as the tween's end. Every step checks its
// own state, so a call with no intro showing releases no lock and starts no turn flash.
void BattleBoard::_hide_match_intro() {
    if (_intro_tween) {
        // The member is cleared before the kill, so code that runs during the kill finds no tween
        // to stop a second time. The lock flag below is cleared ahead of its pop for the same
        // reason.
        Tween* running = _intro_tween;
        _intro_tween = nullptr;
        running->kill();
    }
    if (_intro_lock_held) {
        _intro_lock_held = false;
        pop_animation_lock_of(_intro_lock_generation);
    }
    // Read before hiding, because the turn flash below may follow only an intro that was really on
    // screen.
    const bool was_shown = _intro_overlay && _intro_overlay->is_visible();
    if (_intro_overlay) {
        _intro_overlay->hide();
        rest(_intro_overlay);
        for (PanelContainer* box : _intro_fighter_boxes) {
            rest(box);
        }
        for (Element* element :
             {static_cast<Element*>(_intro_vs_lbl), static_cast<Element*>(_intro_coin_title_lbl),
              static_cast<Element*>(_intro_coin_detail_lbl)}) {
            rest(element);
        }
    }
    // The turn flash waited for the intro to leave. It is dropped if the game has ended meanwhile,
    // or while the snapshot holds a mulligan object.
    if (was_shown && turn_flash_after_intro && !R::get_bool(_state, K::Snapshot, u"is_game_over") &&
        !_state.value(u"mulligan").isObject()) {
        const bool own_turn =
            R::get_int(_state, K::Snapshot, u"current_turn_player_index") == R::viewer_index(_state);
        _show_turn_flash(own_turn, R::get_int(_state, K::Snapshot, u"global_turn_number"),
                         R::viewer_index(_state));
    }
    // Cleared whether or not the flash was shown, so an old request cannot fire after a later
    // intro.
    turn_flash_after_intro = false;
    if (_intro_backdrop) {
        _intro_backdrop->hide();
        // The closing fade leaves the opacity at 0, so it is put back once the backdrop is hidden.
        _intro_backdrop->set_opacity(1.0);
    }
}
