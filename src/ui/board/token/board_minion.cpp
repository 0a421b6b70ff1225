/*
 * Draws one minion on the board from its record and answers the pointer on it. Each form of record
 * ends in refresh_visual_states for a QJsonObject, which stores it, builds a BoardMinionState and
 * sets the parts, badges, tooltip and overlays from that state. setup may come before the token is
 * on screen; on_enter_screen then draws the held record. Animations run in the choreography
 * helper, while _update_processing decides whether the token is drawn as one kept picture or part
 * by part. Once destruction starts, refreshes and pointer events are ignored, and
 * _finish_destruction frees the token.
 */
#include "ui/board/token/board_minion.h"

#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "models/minion_instance.h"
#include "platform/json.h"
#include "platform/packaged_files.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/fonts.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "platform/time/clock_waits.h"
#include "platform/time/tween.h"
#include "ui/board/pirate_fleet_controller.h"
#include "ui/board/token/board_minion_badges.h"
#include "ui/board/token/board_minion_choreography.h"
#include "ui/board/token/board_minion_reading_layers.h"
#include "ui/board/token/board_minion_template.h"
#include "ui/board/token/minion_effect_icon.h"
#include "ui/board/token/prey_mark_reticle.h"

#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QLineF>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Places of the parts with no shake; _apply_visual_offset adds its offset to these, so repeated
// shakes do not drift.
const QPointF PORTRAIT_REST(29, 25);
const QPointF FRAME_REST = BoardMinionChoreography::FRAME_REST;
// A tint multiplies the colour channels, so 1.15 lifts the green while the values below 1 darken
// red and blue.
const QVector3D PARASITE_TINT(0.86f, 1.15f, 0.72f);
const QVector3D PRISON_TINT(0.52f, 0.65f, 0.78f);

QVector4D tint_of(const QVector3D& rgb, qreal alpha = 1.0) {
    return QVector4D(rgb, float(alpha));
}

QColor with_alpha(const QColor& colour, qreal alpha) {
    QColor c = colour;
    c.setAlphaF(float(alpha));
    return c;
}

// A uid may arrive as a number; 42 becomes "42", the form in which card_uid is kept and sent with
// clicks.
QString text_of(const QJsonValue& value) {
    return value.isString() ? value.toString() : value.toVariant().toString();
}
} // namespace

BoardMinion::BoardMinion(Element* parent)
    : Control(parent), _badges(std::make_unique<BoardMinionBadges>(*this)),
      _choreography(std::make_unique<BoardMinionChoreography>(*this)),
      _reading_layers(std::make_unique<BoardMinionReadingLayers>(*this)) {
    set_pointer_mode(PointerMode::Consume);
    connect(this, &Element::pointer_entered, this, [this] { _animate_hover(true); });
    connect(this, &Element::pointer_exited, this, [this] { _animate_hover(false); });
}

// Defined here, where the three helper types are complete, because unique_ptr needs the full type
// to delete its object.
BoardMinion::~BoardMinion() = default;

BoardMinion* BoardMinion::instantiate() {
    static const bool registered = [] {
        BoardMinionTemplate::register_template();
        return true;
    }();
    Q_UNUSED(registered);
    Element* made = ElementTemplates::instance().instantiate(QString::fromLatin1(TEMPLATE_NAME));
    auto* token = qobject_cast<BoardMinion*>(made);
    if (made && !token) {
        delete made; // a template of that name that does not make a token
    }
    return token;
}

// Parts go into DisplayVisuals once scaling has made it, and into the token itself before that, so
// that new parts are scaled along with the rest.
Element* BoardMinion::visual_root() const {
    if (Element* display = child(QStringLiteral("DisplayVisuals"))) {
        return display;
    }
    return const_cast<BoardMinion*>(this);
}

void BoardMinion::_add_visual(Element* element, const QString& name, int z) {
    // Visuals ignore the pointer so that presses and hovering reach the token, which consumes
    // them.
    element->set_pointer_mode(PointerMode::Ignore);
    element->set_z_index(z);
    visual_root()->add_child(element, name);
}

// Setup and intake.

void BoardMinion::setup(const QJsonObject& data, bool valid_target, bool selected_atk) {
    card_data = data;
    // Tells on_enter_screen that there is a record to draw when setup runs off screen.
    _record_held = true;
    card_uid = data.contains(u"uid") ? text_of(data.value(u"uid")) : QString();
    is_valid_target = valid_target;
    is_selected_attacker = selected_atk;
    if (is_in_scene()) {
        refresh_visual_states(card_data);
        _draw_highlight_ring();
    }
}

QJsonObject BoardMinion::_normalize_minion_data(const QJsonObject& record) {
    card_data = record;
    // Unlike in setup, a record without a uid keeps the one already held, so clicks still name the
    // minion.
    if (record.contains(u"uid")) {
        card_uid = text_of(record.value(u"uid"));
    }
    return card_data;
}

const std::array<const char*, 30> BoardMinion::MINION_OBJECT_PROPERTIES{"uid",
                                                                        "card_id",
                                                                        "name",
                                                                        "rarity",
                                                                        "tribe",
                                                                        "art_key",
                                                                        "art_texture",
                                                                        "attack",
                                                                        "base_attack",
                                                                        "health",
                                                                        "max_health",
                                                                        "base_health",
                                                                        "keywords",
                                                                        "statuses",
                                                                        "is_frozen",
                                                                        "is_silenced",
                                                                        "is_dormant",
                                                                        "dormencia",
                                                                        "has_death_mark",
                                                                        "is_spell_immune",
                                                                        "can_attack",
                                                                        "summoned_this_turn",
                                                                        "max_turn_triggers",
                                                                        "remaining_turn_triggers",
                                                                        "countdown_turns",
                                                                        "is_dormant_cocoon",
                                                                        "incubate_current",
                                                                        "incubate_target",
                                                                        "incubate_condition",
                                                                        "is_corroded"};

namespace {

// Adds each key of a card dictionary the record does not have yet.
void merge_missing(QJsonObject& record, const QJsonObject& card) {
    for (auto it = card.begin(); it != card.end(); ++it) {
        // The record's own value wins: with attack 5 in the record and 3 on the card, 5 stays.
        if (!record.contains(it.key())) {
            record.insert(it.key(), it.value());
        }
    }
}

} // namespace

QJsonObject BoardMinion::record_of_minion_object(const QObject& minion) {
    QJsonObject record;
    for (const char* name : MINION_OBJECT_PROPERTIES) {
        const QVariant value = minion.property(name);
        // property() gives an invalid value for a name the object lacks; leaving the key out lets
        // the card's value fill it below.
        if (value.isValid()) {
            record.insert(QLatin1String(name), QJsonValue::fromVariant(value));
        }
    }
    const QVariant card = minion.property("card_data");
    if (card.canConvert<QJsonObject>()) {
        merge_missing(record, card.toJsonObject());
    } else if (card.canConvert<QVariantMap>()) {
        merge_missing(record, QJsonObject::fromVariantMap(card.toMap()));
    }
    return record;
}

void BoardMinion::refresh_visual_states(const QObject& minion) {
    refresh_visual_states(record_of_minion_object(minion));
}

void BoardMinion::refresh_visual_states(const MinionInstance& minion) {
    // The properties a minion model has, then its card's keys that are still missing.
    QJsonObject record;
    record["uid"] = minion.uid;
    record["card_id"] = minion.card_id;
    record["attack"] = minion.attack;
    record["health"] = minion.health;
    record["max_health"] = minion.max_health;
    record["keywords"] = QJsonArray::fromStringList(minion.keywords);
    record["statuses"] = QJsonArray::fromStringList(minion.statuses);
    record["is_silenced"] = minion.is_silenced;
    record["summoned_this_turn"] = minion.summoned_this_turn;
    if (const auto& card = minion.data) {
        merge_missing(record, QJsonObject{{"id", card->id},
                                          {"name", card->card_name},
                                          {"card_type", card->card_type},
                                          {"hero_class", card->hero_class},
                                          {"rarity", card->rarity},
                                          {"tribe", card->tribe},
                                          {"cost", card->cost},
                                          {"art_key", card->art_key},
                                          {"description", card->description}});
    }
    refresh_visual_states(record);
}

void BoardMinion::refresh_visual_states(const QJsonValue& record) {
    // Null and other kinds of value are ignored, and the token keeps its present look.
    if (record.isObject()) {
        refresh_visual_states(record.toObject());
    }
}

void BoardMinion::refresh_visual_states(const QJsonObject& record) {
    // A late record must not bring back parts the destruction is taking away.
    if (is_destroying) {
        return;
    }
    // Storing the record comes first, since the portrait, the tooltip and the rarity below are
    // read from card_data rather than from _state.
    _state = BoardMinionState::from_record(_normalize_minion_data(record));
    _has_state = true;

    _set_prey_mark(_state.prey_marked());
    _draw_portrait();

    if (auto* frame = _part<SpriteElement>("BaseFrameSprite")) {
        frame->set_frame(_state.base_frame());
        frame->show();
        frame->set_modulate(_state.parasitized ? tint_of(PARASITE_TINT) : QVector4D(1, 1, 1, 1));
    }
    if (auto* overlay = _part<SpriteElement>("SpecialOverlaySprite")) {
        // A negative frame means no overlay; the sprite then hides and keeps its last frame, as -1
        // is not a cell of the sheet.
        const int frame = _state.special_overlay_frame();
        overlay->set_visible(frame >= 0);
        if (frame >= 0) {
            overlay->set_frame(frame);
        }
    }
    set_opacity(_resting_opacity());

    if (auto* stats = _part<Element>("StatsContainer")) {
        stats->set_visible(!_state.dormant);
    }
    if (auto* attack = _part<TextElement>("StatsContainer/AttackLabel")) {
        attack->set_text(QString::number(_state.attack));
        attack->set_colour(_state.attack_colour());
    }
    if (auto* health = _part<TextElement>("StatsContainer/HealthLabel")) {
        health->set_text(QString::number(_state.health));
        health->set_colour(_state.health_colour());
    }

    _tooltip_text = use_native_tooltip ? format_effects_tooltip_text() : QString();
    set_tooltip_text(_tooltip_text);
    _reading_layers->refresh(_state, Json::get_string(card_data, u"rarity"));

    _badges->refresh(_state);
    if (auto* clip = _part<Element>("PortraitClip")) {
        clip->set_modulate(_state.imprisoned ? tint_of(PRISON_TINT) : QVector4D(1, 1, 1, 1));
    }

    // Made here on the first refresh that finds the SpecialOverlaySprite part; the tests below
    // cover a token without it.
    _ensure_overlays();
    if (_alchemy_overlay) {
        const int frame = _state.alchemy_frame();
        _alchemy_overlay->set_visible(frame >= 0);
        if (frame >= 0) {
            _alchemy_overlay->set_frame(frame);
        }
    }
    if (_nautical_overlay) {
        const int frame = _state.shows_nautical_overlay()
                              ? PirateFleetController::get_nautical_state_frame(_state.record)
                              : -1;
        _nautical_overlay->set_visible(frame >= 0);
        if (frame >= 0) {
            _nautical_overlay->set_frame(frame);
        }
    }

    // The ring is made the first time it is needed and then stays; when _ring_on turns false, the
    // per-frame pose hides it after any flash has faded.
    _ring_on = _state.shows_parasite_ring();
    if (_ring_on) {
        _ensure_parasite_ring();
    }
    _draw_highlight_ring();

    const int max_health = _state.max_health;
    // -999 stands for no earlier refresh, so the first record does not pulse. Later a rise of
    // either value is enough: from 2 attack and 3 maximum health, a record with 1 and 4 pulses.
    // Healing alone does not, as current health is not compared.
    if (_last_attack != -999 && has_played_summon && !is_destroying &&
        (_state.attack > _last_attack || max_health > _last_max_health)) {
        play_stat_buff_pulse();
    }
    // Stored even when no pulse played, so a gain seen before the summon is not pulsed later.
    _last_attack = _state.attack;
    _last_max_health = max_health;
    _update_processing();
}

void BoardMinion::_draw_portrait() {
    auto* sprite = _part<SpriteElement>("PortraitClip/PortraitSprite");
    if (auto* clip = _part<Element>("PortraitClip")) {
        clip->set_visible(!_state.dormant);
    }
    if (!sprite) {
        return;
    }
    QImage picture;
    const QString art_key = Json::get_string(card_data, u"art_key");
    if (!art_key.isEmpty()) {
        if (auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"))) {
            picture = catalogue->get_card_texture(art_key);
        }
        // The key becomes part of a file path, so one that fails is_safe_key is not looked up
        // among the art files; the catalogue, if there is one, is asked first in either case.
        if (picture.isNull() && PackagedFiles::is_safe_key(art_key)) {
            picture =
                PictureDrawing::load(QStringLiteral("assets/art/cards/") + art_key + QStringLiteral(".png"));
        }
    }
    // cacheKey tells whether two QImages hold the same contents, so a refresh with unchanged art
    // does not set the picture again.
    if (picture.cacheKey() != sprite->picture().cacheKey() ||
        picture.isNull() != sprite->picture().isNull()) {
        sprite->set_picture(picture, true);
    }
    sprite->set_position(33, 45);
    sprite->show();
    // A null picture has size 0, which would make the scale infinite.
    if (picture.width() > 0 && picture.height() > 0) {
        // The larger ratio makes the art cover 68 by 91 with its proportions kept: a 680 by 455
        // picture gives 0.1 and 0.2, is drawn at 0.2 and measures 136 by 91, too wide rather than
        // leaving a gap.
        sprite->set_scale(std::max(68.0 / picture.width(), 91.0 / picture.height()));
    }
}

void BoardMinion::_draw_highlight_ring() {
    auto* ring = _part<StyleBoxElement>("HighlightRing");
    if (!ring) {
        return;
    }
    // Before the first refresh a default state gives the colour, so that selection and target
    // marks work without a record.
    const QColor colour =
        _has_state
            ? _state.highlight_colour(is_selected_attacker, is_valid_target, is_destroying)
            : BoardMinionState().highlight_colour(is_selected_attacker, is_valid_target, is_destroying);
    if (!colour.isValid()) {
        ring->hide();
        return;
    }
    StyleBoxFlat box;
    box.bg_color = with_alpha(colour, 0.12);
    box.set_border_width_all(4);
    box.border_color = colour;
    box.set_corner_radius_all(62);
    box.shadow_color = with_alpha(colour, 0.6);
    box.shadow_size = 14;
    ring->set_style_box(box);
    ring->show();
}

QString BoardMinion::effect_kind_for_card(const QString& card_id) {
    if (card_id.isEmpty()) {
        return {};
    }
    static QHash<QString, QString> cache; // for the whole run, misses included
    const auto it = cache.constFind(card_id);
    if (it != cache.constEnd()) {
        return *it;
    }
    QString kind;
    if (const auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"))) {
        kind = ActiveEffects::icon_kind_from_definition(catalogue->get_card(card_id));
    }
    cache.insert(card_id, kind);
    return kind;
}

QString BoardMinion::format_effects_tooltip_text() const {
    return ActiveEffects::tooltip_text(card_data, get_active_effects_list());
}

// Display scaling and entering the screen.

void BoardMinion::configure_display_size(qreal factor) {
    display_factor = std::max<qreal>(1.0, factor);
    set_custom_minimum_size(BASE_DISPLAY_SIZE * display_factor);
    set_size(custom_minimum_size());
    if (is_in_scene()) {
        _apply_display_scaling();
        _update_processing(); // the kept picture's margin grows with the display
    }
}

void BoardMinion::_apply_display_scaling() {
    Element* display = child(QStringLiteral("DisplayVisuals"));
    // The wrapper is made the first time the factor exceeds 1 and is kept from then on; back at
    // factor 1 it is just scaled to 1.
    if (display_factor > 1.0 && !display) {
        display = new Element();
        const auto moving = children(); // every child the token has now, in order
        // The list is a copy, as the loop takes children off the token while it walks; the wrapper
        // joins the token after the loop and so cannot be moved into itself.
        for (Element* c : moving) {
            remove_child(c);
            display->add_child(c);
        }
        add_child(display, QStringLiteral("DisplayVisuals"));
    }
    if (display) {
        display->set_scale(display_factor);
    }
    // With the pivot at the centre, the hover scale grows the token evenly to all sides.
    set_pivot(QPointF(minimum_size().width() / 2.0, minimum_size().height() / 2.0));
}

void BoardMinion::_attach_sheets() {
    const auto attach = [this](const char* name, const char* sheet, int columns, int rows) {
        if (auto* sprite = _part<SpriteElement>(name)) {
            // A picture the template has already given is kept; the grid is set in both cases, as
            // the frame numbers depend on it.
            if (sprite->picture().isNull()) {
                sprite->set_picture(PictureDrawing::load(QString::fromLatin1(sheet)));
            }
            sprite->set_grid(columns, rows);
        }
    };
    attach("BaseFrameSprite", SHEET_BASE, 4, 2);
    attach("SpecialOverlaySprite", SHEET_SPECIAL, 4, 2);
    attach("VFXSprite", SHEET_VFX, 5, 2);
    if (auto* vfx = _part<SpriteElement>("VFXSprite")) {
        vfx->set_additive(true);
    }
}

void BoardMinion::on_enter_screen() {
    // Sizes set before entry, as by configure_display_size, are kept; the base size fills in for
    // an empty one.
    if (custom_minimum_size().isEmpty()) {
        set_custom_minimum_size(BASE_DISPLAY_SIZE);
    }
    if (size().isEmpty()) {
        set_size(custom_minimum_size());
    }
    set_pivot(QPointF(minimum_size().width() / 2.0, minimum_size().height() / 2.0));
    // The sheets, badges and reading layers are prepared before the held record is drawn further
    // down, because the refresh sets frames on the sheets and calls the other two.
    _attach_sheets();
    _badges->ensure_hourglass();
    _reading_layers->create();
    for (const char* name : {"StatsContainer/AttackLabel", "StatsContainer/HealthLabel"}) {
        if (auto* label = _part<TextElement>(name)) {
            label->set_font_size(19, true);
            label->set_outline(5, QColor::fromRgbF(0.04f, 0.04f, 0.06f, 0.96f));
            label->set_alignment(Qt::AlignCenter);
        }
    }
    // Runs after the helpers have set up, so that children they gave the token move into the
    // wrapper too.
    _apply_display_scaling();
    if (_record_held) {
        refresh_visual_states(card_data);
        _draw_highlight_ring();
    }
    _update_processing();
}

void BoardMinion::on_leave_screen() {
    // A long press under way is closed with its signal, so that a listener is not left waiting for
    // its end.
    _end_press(true);
    _update_processing(); // the kept picture is let go off screen
    if (is_destroying && !_destruction_done) {
        // Paused off screen, the destruction would never end: it ends now.
        BoardMinionChoreography::stop(this, "destroy");
        // Hides the body at once; _finish_destruction then emits the signal that callers in
        // play_destroy wait for.
        for (const char* name : {"VFXSprite", "BaseFrameSprite", "PortraitClip"}) {
            if (auto* e = _part<Element>(name)) {
                e->hide();
            }
        }
        _finish_destruction();
    }
}

// Badges, overlays and reading layers, each made once.

void BoardMinion::_ensure_overlays() {
    // The four sprites are made together, so _alchemy_overlay stands for all of them.
    if (_alchemy_overlay) {
        return;
    }
    auto* overlay = _part<SpriteElement>("SpecialOverlaySprite");
    if (!overlay) {
        return;
    }
    const auto make = [&](const char* sheet, const QString& name, qreal scale_factor, int z) {
        auto* sprite = new SpriteElement();
        sprite->set_picture(PictureDrawing::load(QString::fromLatin1(sheet)));
        sprite->set_grid(4, 2);
        sprite->set_size(overlay->size());
        sprite->set_offset(overlay->offset());
        sprite->set_stretch(overlay->stretch());
        // The special overlay may be shaken at this moment. With an offset of (5, 0) it stands 5
        // too far right, and taking the offset off again gives the new sprite its rest place.
        sprite->set_position(overlay->position() - _visual_offset);
        sprite->set_scale(overlay->scale() * scale_factor);
        sprite->hide();
        _add_visual(sprite, name, z);
        return sprite;
    };
    // State overlays lie one above the special overlay, while the two effect sprites have fixed
    // levels 9 and 10, above the ring at 3 and the reticle at 7.
    const int z = overlay->z_index() + 1;
    _alchemy_overlay = make(SHEET_ALCHEMY, QStringLiteral("AlchemyOverlaySprite"), 1.0, z);
    _alchemy_vfx = make(SHEET_ALCHEMY, QStringLiteral("AlchemyVfxSprite"), 1.12, 9);
    _alchemy_vfx->set_frame(4);
    _alchemy_vfx->set_additive(true);
    _nautical_overlay =
        make(PirateFleetController::TEX_NAUTICAL_SHEET, QStringLiteral("NauticalOverlaySprite"), 1.0, z);
    _cannon_vfx =
        make(PirateFleetController::TEX_NAUTICAL_SHEET, QStringLiteral("CannonVfxSprite"), 1.15, 10);
    // In the nautical sheet the states use frames 0 to 3, the first row of four; the volley starts
    // at 4, the first of the second row.
    _cannon_vfx->set_frame(4);
}

// Parasite ring and prey mark.

void BoardMinion::_ensure_parasite_ring() {
    if (_parasite_ring) {
        return;
    }
    _parasite_ring = new SpriteElement();
    _parasite_ring->set_picture(PictureDrawing::load(QString::fromLatin1(PARASITE_RING_TEXTURE)), true);
    _parasite_ring->set_centered(true);
    _parasite_ring->set_smooth(true);
    // The ring moves with the frame, so one made during a shake starts at the shaken place.
    _parasite_ring->set_position(FRAME_REST + _visual_offset);
    _parasite_ring->set_scale(PARASITE_RING_SCALE);
    _parasite_ring->hide(); // shown by the per-frame pose
    _add_visual(_parasite_ring, QStringLiteral("ParasiteRingSprite"), 3);
    // From here on the token needs process every frame until it is destroyed, as that is what
    // poses and shows the ring.
    _update_processing();
}

// Holds back the steady ring while waiting; a flash from pulse_parasite_ring still shows.
void BoardMinion::set_parasite_waiting(bool waiting) {
    _ring_hold = waiting;
}

void BoardMinion::_pose_parasite_ring() {
    if (!_parasite_ring) {
        return;
    }
    const bool steady = _ring_on && !_ring_hold;
    const bool visible = steady || _ring_flash > 0.01;
    _parasite_ring->set_visible(visible);
    if (!visible) {
        return;
    }
    // p swings between -1 and 1 about every 3.7 seconds. With no flash it moves the scale between
    // 0.97 and 1.03 of PARASITE_RING_SCALE and the opacity between 0.71 and 0.95; a full flash
    // adds 0.22 to that scale factor and takes the opacity to 1.
    const double p = std::sin(1.7 * _ring_t);
    const double f = _ring_flash;
    _parasite_ring->set_scale(PARASITE_RING_SCALE * (1.0 + 0.03 * p + 0.22 * f));
    const double steady_opacity = steady ? 0.83 + 0.12 * p : 0.0;
    const QVector3D flash = _ring_flash_colour * 1.35f;
    // Mixes from white to the flash colour: at f = 0.5 each channel is halfway between 1 and 1.35
    // times the given colour's value.
    const QVector3D tint = QVector3D(1, 1, 1) * float(1.0 - f) + flash * float(f);
    _parasite_ring->set_modulate(tint_of(tint, std::clamp(std::max(steady_opacity, f), 0.0, 1.0)));
    _parasite_ring->set_rotation(0.05 * std::sin(0.5 * _ring_t));
}

void BoardMinion::set_prey_mark_waiting(bool waiting) {
    _prey_waiting = waiting;
    if (!_reticle) {
        return;
    }
    if (waiting) {
        _reticle->hide();
    } else if (_prey_marked) {
        // Shown as a new mark, with the same true that _set_prey_mark passes when a token becomes
        // marked.
        _reticle->hide();
        _reticle->show_mark(true);
    }
    _update_processing();
}

void BoardMinion::_set_prey_mark(bool marked) {
    // Later records that still carry the mark give false here, so just the change from unmarked to
    // marked counts as new.
    const bool newly = marked && !_prey_marked;
    _prey_marked = marked;
    if (marked && !_reticle) {
        _reticle = new PreyMarkReticle();
        _reticle->diameter = 94;
        _reticle->set_position(62, 68);
        _reticle->hide();
        _add_visual(_reticle, QStringLiteral("PreyMarkReticle"), 7);
    }
    if (!_reticle) {
        return;
    }
    // While waiting, _prey_marked is already stored, and set_prey_mark_waiting(false) shows the
    // mark from it.
    if (!marked || _prey_waiting) {
        _reticle->hide();
        return;
    }
    _reticle->show_mark(newly);
}

// Per frame: the press timer and the parasite ring.

bool BoardMinion::_parts_hold_still() const {
    // The parasite ring counts as motion as soon as it exists, even hidden, because process poses
    // it each frame; the reticle counts just while it is visible.
    if (is_destroying || !_visual_offset.isNull() || _parasite_ring || (_reticle && _reticle->is_visible()) ||
        _reading_layers->loops() || _choreography->has_particles()) {
        return false;
    }
    const auto* vfx = _part<Element>("VFXSprite");
    for (const Element* e :
         {vfx, static_cast<const Element*>(_alchemy_vfx), static_cast<const Element*>(_cannon_vfx)}) {
        if (e && e->is_visible()) {
            return false; // sheet frames playing
        }
    }
    return true;
}

void BoardMinion::_update_processing() {
    // The token's own pulses (scale, tint, position) move the whole picture; what moves inside it
    // would make the picture again on every frame, so the parts are drawn one by one meanwhile.
    const bool still = is_in_scene() && _parts_hold_still();
    // Whole units, so that a token at whole pixels has its parts at whole pixels of the picture.
    const qreal margin = std::ceil(PICTURE_MARGIN * display_factor);
    // The picture is set again just when stillness changes or, for a kept one, when its margin
    // does, as this method is called from many places and on many frames.
    if (still != is_cached() || (still && margin != cache_margin())) {
        set_cached(still, margin);
    }
    // Three things need frames: the press timer, the ring's pose and a token drawn part by part,
    // which has to look again each frame for the moment its parts hold still. The last one stops
    // when the destruction is done.
    set_process(_gesture.is_pressed() || (_parasite_ring && !is_destroying) ||
                (is_in_scene() && !still && !_destruction_done));
}

void BoardMinion::process(double dt) {
    if (_gesture.step(dt) == PressGesture::Outcome::LongPressStarted) {
        // A listener may delete the token during the signal, so it is watched, and nothing of it
        // is touched afterwards if it is gone.
        const QPointer<BoardMinion> self(this);
        emit token_long_pressed(card_data, true);
        if (!self) {
            return;
        }
    }
    if (_parasite_ring && !is_destroying) {
        _ring_t += dt;
        _pose_parasite_ring();
    }
    if (!is_cached()) {
        _update_processing(); // kept as a picture again once its parts hold still
    }
}

// Animations.

void BoardMinion::_apply_visual_offset(const QPointF& offset) {
    const bool was_still = _visual_offset.isNull();
    _visual_offset = offset;
    // Just the step between rest and motion can change the drawing mode, so an offset going from 3
    // to 5 skips the check.
    if (was_still != offset.isNull()) {
        _update_processing();
    }
    if (auto* clip = _part<Element>("PortraitClip")) {
        clip->set_position(PORTRAIT_REST + offset);
    }
    for (const char* name : {"BaseFrameSprite", "SpecialOverlaySprite"}) {
        if (auto* e = _part<Element>(name)) {
            e->set_position(FRAME_REST + offset);
        }
    }
    if (_parasite_ring) {
        _parasite_ring->set_position(FRAME_REST + offset);
    }
    // The stats rest at (0, 0), so the offset alone is their position.
    if (auto* stats = _part<Element>("StatsContainer")) {
        stats->set_position(offset);
    }
}

QVector3D BoardMinion::animation_tint() const {
    return modulate().toVector3D();
}

void BoardMinion::set_animation_tint(const QVector3D& tint) {
    // The alpha is always the resting opacity, so strike hiding or shadow set meanwhile holds.
    set_modulate(QVector4D(tint, float(_resting_opacity())));
}

SummonTheme BoardMinion::_get_summon_theme() const {
    QColor accent;
    if (Services::get_as<CardVisualTheme>(QStringLiteral("CardVisualTheme"))) {
        accent = CardVisualTheme::get_theme_for_class(
                     Json::get_string(card_data, u"hero_class", QStringLiteral("NEUTRO")))
                     .accent;
    }
    // A summon may play before the first refresh, in which case the state is built from card_data
    // for this call.
    const BoardMinionState state = _has_state ? _state : BoardMinionState::from_record(card_data);
    return state.summon_theme(_state.dormant, accent);
}

void BoardMinion::play_summon() {
    _choreography->play_summon();
}

void BoardMinion::play_hit_impact(QPointF direction, bool shield_blocked) {
    _choreography->play_hit_impact(direction, shield_blocked);
}

void BoardMinion::play_stat_buff_pulse() {
    _choreography->play_stat_buff_pulse();
}

Task<> BoardMinion::play_destroy() {
    // A call after the end returns at once, one during the destruction joins it, and the first one
    // starts it.
    if (_destruction_done) {
        co_return;
    }
    if (!is_destroying) {
        _choreography->start_destruction();
    }
    // If start_destruction has ended the destruction before returning, the signal has already gone
    // out and waiting for it would not end.
    if (_destruction_done) {
        co_return;
    }
    co_await wait_signal(this, &BoardMinion::destruction_finished);
}

Task<> BoardMinion::play_destroy_sequence() {
    co_await play_destroy();
}

void BoardMinion::_finish_destruction() {
    if (_destruction_done) {
        return;
    }
    // Set before the signal, so a listener that calls back into the token finds the destruction
    // done and cannot cause a second signal.
    _destruction_done = true;
    const QPointer<BoardMinion> self(this);
    emit destruction_finished();
    if (self) {
        queue_free(); // at the end of the frame, after every waiting caller has resumed
    }
}

void BoardMinion::play_cannon_volley_vfx() {
    // The effect sprites are otherwise made by a refresh, so a flash before the first record makes
    // them here.
    _ensure_overlays();
    _choreography->play_sheet_flash(_cannon_vfx, "cannon");
}

void BoardMinion::play_alchemy_vfx() {
    _ensure_overlays();
    _choreography->play_sheet_flash(_alchemy_vfx, "alchemy");
}

void BoardMinion::pulse_parasite_ring(const QVector3D& colour) {
    // The ring is made for a token without parasites as well; the flash alone makes it visible
    // while _ring_flash is above 0.01.
    _ensure_parasite_ring();
    if (!is_in_scene()) {
        return;
    }
    _ring_flash_colour = colour;
    const auto get = [](BoardMinion* token) { return token->_ring_flash; };
    const auto set = [](BoardMinion* token, double level) { token->_ring_flash = level; };
    // The tween changes just the _ring_flash number, up to 1 in 0.08 s and back to 0 in 0.4 s;
    // _pose_parasite_ring turns it into scale, colour and opacity.
    Tween::create(this, "parasite_pulse")
        ->value(this, get, set, 1.0, 0.08)
        .value(this, get, set, 0.0, 0.4)
        .ease(Easing::SineIn);
    _update_processing();
}

void BoardMinion::set_strike_hidden(bool hidden) {
    // The flag is set first because _resting_opacity takes it into account.
    is_strike_hidden = hidden;
    set_opacity(_resting_opacity());
}

// Input.

void BoardMinion::_animate_hover(bool entered) {
    if (is_destroying || !is_in_scene()) {
        return;
    }
    const qreal target = entered ? 1.07 : 1.0;
    Tween::create(this, "hover")->property(this, "scale", QPointF(target, target), 0.1);
    emit token_hovered(card_data, entered);
}

void BoardMinion::_end_press(bool report) {
    // end_press tells whether the press had become long; just then is the closing false sent, as
    // the pair of the true from process.
    const bool was_long = _gesture.end_press();
    _update_processing();
    if (report && was_long) {
        emit token_long_pressed(card_data, false);
    }
}

void BoardMinion::pointer_event(PointerEvent& event) {
    if (is_destroying) {
        return;
    }
    switch (event.type) {
    case PointerEvent::Type::Press:
        if (event.button == Qt::LeftButton) {
            // Nothing is emitted on the press itself: process turns it into a long press after a
            // while, or an earlier release turns it into a click.
            _gesture.press(event.position);
            _update_processing();
        }
        break;
    case PointerEvent::Type::Move:
        // A long move abandons the press: neither a click nor a long press follows.
        _gesture.move(event.position, PressGesture::Beyond::Abandon);
        _update_processing();
        break;
    case PointerEvent::Type::Release:
        if (event.button == Qt::LeftButton) {
            const PressGesture::Outcome outcome = _gesture.release();
            _update_processing();
            // A release has one outcome, so a long press sends its closing signal and no click.
            if (outcome == PressGesture::Outcome::LongPressEnded) {
                emit token_long_pressed(card_data, false);
            } else if (outcome == PressGesture::Outcome::Clicked) {
                emit token_clicked(card_uid);
            }
        }
        break;
    case PointerEvent::Type::Cancel:
        // A cancelled press gives no click, but a long one still gets its closing signal.
        _end_press(true);
        break;
    case PointerEvent::Type::Wheel:
        break;
    }
}
