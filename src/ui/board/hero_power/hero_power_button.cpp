/*
 * Draws the hero power medallion of the match screen, turns it between its front and its back, and
 * reports presses on it. update_from_player takes a player record, stores the flags read from it,
 * chooses the frame sheet, the hosted figure and the portrait, writes the texts and last sets the
 * used state. The look hangs on one number, _phase: 0 is the front, 1 the back, and from 0.5 on
 * the back is showing. _apply_phase turns that number into positions, scales and visibility, then
 * lets _layout_deck_cannon override them when a hosted figure replaces the medallion. The parts
 * come from a template and may be absent, so most steps test them before use.
 */
#include "ui/board/hero_power/hero_power_button.h"

#include "core/card_database.h"
#include "platform/json.h"
#include "platform/packaged_files.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "platform/time/tween.h"
#include "ui/board/hero_power/hero_power_button_mold.h"
#include "ui/board/hero_power/hero_power_button_template.h"
#include "ui/board/hero_power/hero_power_count_panel.h"
#include "ui/board/hero_power/hero_power_crew_quest.h"
#include "ui/board/hero_power/hero_power_figure_host.h"
#include "ui/board/hero_power/hero_power_hover_tip.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/board/hero_power/hero_power_rig_panel.h"
#include "ui/board/hero_power/hero_power_seal_counter.h"
#include "ui/board/hero_power/hero_power_trio_marks.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

using Mold = HeroPowerButtonMold;
using Selection = HeroPowerRigSelection;

namespace {

const QString CATALOGUE_SERVICE = QStringLiteral("CardDatabase");
// Size of the button before a layout gives it one, and the floor that working_size falls back to.
constexpr double WORKING_WIDTH = 148.0;
constexpr double WORKING_HEIGHT = 144.0;
// A side of this length or less counts as not laid out yet, and a fallback size is used instead.
constexpr double MIN_SIDE = 8.0;

// The polygon is left open: point i lies at angle 2 pi i / points, so the first point is not
// repeated at the end. A caller that joins two contours in one polygon has to close each itself.
QPolygonF circle(qreal radius, int points) {
    QPolygonF polygon;
    for (int i = 0; i < points; ++i) {
        const qreal a = 2 * M_PI * i / points;
        polygon << QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    return polygon;
}

// Centred on the origin and narrower than it is tall: a half height of 50 gives a half width of
// 36.
QPolygonF rhombus(qreal half_height) {
    const qreal half_width = 0.72 * half_height;
    return QPolygonF(
        {QPointF(0, -half_height), QPointF(half_width, 0), QPointF(0, half_height), QPointF(-half_width, 0)});
}

int counter(const QJsonObject& counters, const char* key, int fallback = 0) {
    return Json::get_int(counters, QString::fromLatin1(key), fallback);
}

} // namespace

HeroPowerButton::HeroPowerButton(Element* parent)
    : Element(parent), _crew(new HeroPowerCrewQuest(this)),
      _marks(std::make_unique<HeroPowerTrioMarks>(this)), _count_panel(new HeroPowerCountPanel(this)),
      _figures(new HeroPowerFigureHost(this)) {
    connect(_figures, &HeroPowerFigureHost::figure_made, this, &HeroPowerButton::_on_figure_made);
    connect(_count_panel, &HeroPowerCountPanel::toggle_requested, this, &HeroPowerButton::toggle_conde_panel);
    set_pointer_mode(PointerMode::Consume);
    set_size(WORKING_WIDTH, WORKING_HEIGHT);
    set_process(true);
    connect(this, &Element::pointer_entered, this, [this] { _on_hover(true); });
    connect(this, &Element::pointer_exited, this, [this] { _on_hover(false); });
    // Outside the scene a resize needs no work, because on_enter_screen rebuilds the shapes from
    // the size it finds then.
    connect(this, &Element::resized, this, [this] {
        if (is_in_scene()) {
            _rebuild_shapes();
        }
    });
}

HeroPowerButton::~HeroPowerButton() = default;

HeroPowerButton* HeroPowerButton::instantiate() {
    // The static initialiser registers the template once, on the first call, before the first
    // lookup by name.
    static const bool registered = [] {
        HeroPowerButtonTemplate::register_template();
        return true;
    }();
    Q_UNUSED(registered);
    Element* made = ElementTemplates::instance().instantiate(QString::fromLatin1(TEMPLATE_NAME));
    auto* button = qobject_cast<HeroPowerButton*>(made);
    // A template that yields some other type of element is deleted here, so the caller gets either
    // a button it can use or null.
    if (made && !button) {
        delete made;
    }
    return button;
}

// The minimum matters to the drawing while the real size is still at or below MIN_SIDE; base_scale
// and working_size read it then.
void HeroPowerButton::set_minimum_size(const QSizeF& size) {
    _minimum_size = size;
    if (is_in_scene()) {
        _rebuild_shapes();
    }
}

QString HeroPowerButton::normalize_hero_id(const QString& raw_id, const QString& hero_class) {
    return Mold::normalize_hero_id(raw_id, hero_class);
}

int HeroPowerButton::count_red_weed(const QJsonArray& board) {
    return Selection::count_red_weed(board);
}

// ---- geometry

double HeroPowerButton::base_scale() const {
    // The smaller side sets the scale, so the medallion stays round and fits a cell that is not
    // square. A size of 148 by 144 gives a side of 144. Without a usable size the minimum size is
    // tried, then WORKING_HEIGHT, so the result is never zero.
    double side = std::min(size().width(), size().height());
    if (side <= MIN_SIDE) {
        side = std::min(_minimum_size.width(), _minimum_size.height());
        if (side <= MIN_SIDE) {
            side = WORKING_HEIGHT;
        }
    }
    return side / Mold::CELL_VISUAL_FILL;
}

// Width and height fall back independently. With a width of 0, a height of 200 and a minimum width
// of 160 the result is 160 by 200; with no minimum it would be 148 by 200.
QSizeF HeroPowerButton::working_size() const {
    const double w =
        size().width() > MIN_SIDE ? size().width() : std::max(WORKING_WIDTH, _minimum_size.width());
    const double h =
        size().height() > MIN_SIDE ? size().height() : std::max(WORKING_HEIGHT, _minimum_size.height());
    return QSizeF(w, h);
}

// The common centre of portrait, back, halos and gem. It lies 0.4 of the scaled ring offset from
// the middle, and _place_frame then moves the frame by the whole offset the other way, so at rest
// the frame's centre ends 0.6 of the offset from the middle.
QPointF HeroPowerButton::ring_centre() const {
    const QSizeF w = working_size();
    return QPointF(w.width() / 2, w.height() / 2 + 0.4 * Mold::RING_OFFSET_Y * base_scale());
}

// ---- parts

void HeroPowerButton::_find_parts() {
    // Paths are those of the template. A part that is not found stays null.
    _frame_sprite = find_as<SpriteElement>(QStringLiteral("FrameSprite"));
    _mana_gem = find(QStringLiteral("ManaGemContainer"));
    _mana_label = find_as<TextElement>(QStringLiteral("ManaGemContainer/ManaPanel/ManaLabel"));
    _ready_glow = find_as<ShapeElement>(QStringLiteral("ReadyGlow"));
    _portrait_clip = find_as<ShapeElement>(QStringLiteral("PortraitClip"));
    _portrait_sprite = find_as<SpriteElement>(QStringLiteral("PortraitClip/PortraitSprite"));
    _back_container = find(QStringLiteral("BackContainer"));
    _back_disc = find_as<ShapeElement>(QStringLiteral("BackContainer/BackDisc"));
    _back_ring = find_as<PolylineElement>(QStringLiteral("BackContainer/BackInnerRing"));
    _seal_glyph = find(QStringLiteral("BackContainer/SealGlyph"));
    _outer_diamond = find_as<ShapeElement>(QStringLiteral("BackContainer/SealGlyph/OuterDiamond"));
    _inner_diamond = find_as<ShapeElement>(QStringLiteral("BackContainer/SealGlyph/InnerDiamond"));
    _armed_ring = find_as<ShapeElement>(QStringLiteral("ArmedRing"));
}

void HeroPowerButton::_ensure_added_sprites() {
    // This can run before the button enters the scene, when the template parts have not been
    // looked up yet.
    if (!_frame_sprite && !_mana_gem) {
        _find_parts();
    }
    // Both sheets hold 5 by 2 cells, which is why the spin in process ends at frame 10. The
    // sprites ignore the pointer so that the button beneath them keeps receiving it, and they
    // start hidden.
    const auto sheet_sprite = [this](const QString& name, const char* sheet, int z) {
        auto* sprite = new SpriteElement();
        add_child(sprite, name);
        sprite->set_grid(5, 2);
        sprite->set_centered(true);
        sprite->set_picture(PictureDrawing::load(QString::fromLatin1(sheet)), true);
        sprite->set_z_index(z);
        sprite->set_pointer_mode(PointerMode::Ignore);
        sprite->hide();
        return sprite;
    };
    // Each part is made once; later calls find it and leave it alone, so the method may be called
    // from any path that needs the sprites.
    if (!_gems_sprite) {
        _gems_sprite = sheet_sprite(QStringLiteral("AlchemyRubyGemsSprite"), Mold::ELIXIR_GEMS_SHEET, 2);
    }
    if (!_spin_sprite) {
        _spin_sprite = sheet_sprite(QStringLiteral("AlchemySpinSprite"), Mold::ELIXIR_SPIN_SHEET, 4);
    }
    if (!_seal_label) {
        auto* label = new TextElement();
        add_child(label, QStringLiteral("LockedSealLabel"));
        label->set_size(58, 22);
        label->set_alignment(Qt::AlignCenter);
        label->set_font_size(13);
        label->set_colour(QColor(0xFF, 0xD1, 0x66));
        label->set_outline(5, QColor(0x24, 0x05, 0x0D));
        label->set_pointer_mode(PointerMode::Ignore);
        label->set_z_index(4);
        label->hide();
        _seal_label = label;
    }
}

// The parts must be found and the sprites added before the shapes are rebuilt. The phase goes
// straight to the end that matches the used state, so a button entering the scene shows its face
// without a flip.
void HeroPowerButton::on_enter_screen() {
    _cursor = Qt::PointingHandCursor;
    set_cursor_shape(CursorShape::PointingHand);
    _find_parts();
    _ensure_added_sprites();
    _phase = _is_used ? 1.0 : 0.0;
    _rebuild_shapes();
}

// Derives all outlines from the portrait radius r at the current scale. It must run again whenever
// the size changes, and it ends by placing the parts and fitting the portrait, since both depend
// on the same scale.
void HeroPowerButton::_rebuild_shapes() {
    set_pivot(QPointF(size().width() / 2, size().height() / 2));
    const double s = base_scale();
    const double r = Mold::PORTRAIT_RADIUS_PX * s;
    if (_portrait_clip) {
        _portrait_clip->set_points(circle(r, 36));
        // The polygon is centred on the origin, so the box of side 2r is shifted by -r on both
        // axes to cover the same circle for the elliptical clip.
        _portrait_clip->set_offset(QPointF(-r, -r));
        _portrait_clip->set_size(2 * r, 2 * r);
        _portrait_clip->set_clip(ClipShape::Ellipse);
    }
    if (_back_disc) {
        _back_disc->set_points(circle(r, 36));
    }
    if (_ready_glow) {
        // A ring from the portrait's edge out to r + 19 s: a halo round the medallion that leaves
        // the portrait itself unwashed (one polygon, filled even-odd).
        QPolygonF halo = circle(r + 19 * s, 36);
        // Each contour is closed by repeating its first point. The path then crosses from the
        // outer to the inner circle and returns along the same line, so the bridge encloses no
        // area and leaves no visible cut.
        halo << halo.front();
        const QPolygonF inner = circle(r, 36);
        halo << inner << inner.front();
        _ready_glow->set_points(halo);
    }
    if (_armed_ring) {
        _armed_ring->set_points(circle(r + 14 * s, 36));
    }
    if (_back_ring) {
        QPolygonF ring;
        for (int i = 0; i < 32; ++i) {
            const qreal a = 2 * M_PI * i / 31; // the last point closes the ring
            ring << QPointF(0.72 * r * std::cos(a), 0.72 * r * std::sin(a));
        }
        _back_ring->set_points(ring);
        // The width follows the scale but stops at 1.5, so the ring does not thin away on a small
        // button.
        _back_ring->set_width(std::max(1.5, 3 * s));
    }
    if (_outer_diamond) {
        _outer_diamond->set_points(rhombus(0.48 * r));
    }
    if (_inner_diamond) {
        _inner_diamond->set_points(rhombus(0.24 * r));
    }
    _apply_phase(_phase);
    _fit_portrait();
}

// ---- phase of the flip

void HeroPowerButton::_place_frame() {
    // Places the frame and its two overlays for the current phase. It is separate from
    // _apply_phase because apply_hero_power_mold needs it too, after a new picture has changed the
    // cell size.
    if (!_frame_sprite || !is_in_scene()) {
        return;
    }
    const double t = _phase;
    const double s = base_scale();
    const QPointF c = ring_centre();
    // The flip is imitated by squeezing the width with the cosine. At phase 0.25 the width factor
    // is 0.71, the height factor 0.94 and the tilt -0.16; at 0.5 the width would reach zero, and
    // the floor of 0.015 keeps the scale from collapsing.
    const double sx = std::max(0.015, std::abs(std::cos(t * M_PI)));
    const double sy = 1.0 - 0.08 * std::sin(t * M_PI);
    // The tilt changes sign around phase 0.5. The jump is hard to see there because the medallion
    // stands almost edge-on, and the sine brings the tilt back to zero at both ends.
    const double tilt = (std::cos(t * M_PI) >= 0 ? -0.22 : 0.22) * std::sin(t * M_PI);
    const bool back = t >= 0.5;
    double k = 1.0;
    // The cells of these sheets may have another size, so the larger side is scaled to
    // CELL_VISUAL_FILL. A cell twice that large gets k = 0.5; an empty cell keeps 1 and avoids a
    // division by zero.
    if (_awakening_mold) {
        const QSizeF cell = _frame_sprite->source_rect().size();
        const double larger = std::max(cell.width(), cell.height());
        if (larger > 0) {
            k = Mold::CELL_VISUAL_FILL / larger;
        }
    }
    const QPointF place(c.x(), c.y() - Mold::RING_OFFSET_Y * s * sy);
    _frame_sprite->set_position(place);
    // The negative horizontal scale mirrors the frame while the back is showing, as a turned disc
    // would look.
    _frame_sprite->set_scale(QPointF((back ? -1 : 1) * s * sx * k, s * sy * k));
    _frame_sprite->set_rotation(tilt);
    if (_gems_sprite) {
        _gems_sprite->set_position(place);
        _gems_sprite->set_scale(QPointF(s * sx, s * sy));
        _gems_sprite->set_rotation(tilt);
        // The gems belong to the front of the alchemist mold and need at least one elixir marked
        // in the mask.
        _gems_sprite->set_visible(_alchemist_mold && !back && Mold::drunk_count(_drunk_mask) > 0);
    }
    if (_spin_sprite) {
        // The spin overlay shares the frame's place but is neither squeezed nor tilted by the
        // flip.
        _spin_sprite->set_position(place);
        _spin_sprite->set_scale(s);
    }
}

void HeroPowerButton::_apply_phase(double t) {
    // The phase is clamped and stored even when nothing can be drawn yet, so a state set outside
    // the scene is not lost.
    _phase = std::clamp(t, 0.0, 1.0);
    if (!is_in_scene() || !_frame_sprite) {
        return;
    }
    t = _phase;
    const double s = base_scale();
    const double r = Mold::PORTRAIT_RADIUS_PX * s;
    const QPointF c = ring_centre();
    const double sx = std::max(0.015, std::abs(std::cos(t * M_PI)));
    const double sy = 1.0 - 0.08 * std::sin(t * M_PI);
    const double tilt = (std::cos(t * M_PI) >= 0 ? -0.22 : 0.22) * std::sin(t * M_PI);
    const bool back = t >= 0.5;

    // Portrait and back get the same transform, so swapping their visibility at phase 0.5 shows no
    // jump in place or shape.
    for (Element* face : {static_cast<Element*>(_portrait_clip), _back_container.data()}) {
        if (face) {
            face->set_position(c);
            face->set_scale(QPointF(sx, sy));
            face->set_rotation(tilt);
        }
    }
    if (_portrait_clip) {
        _portrait_clip->set_visible(!back && !_alchemist_mold);
    }
    if (_back_container) {
        _back_container->set_visible(back);
    }
    if (_seal_glyph) {
        // The glyph turns with the flip, reaching an eighth of a turn at phase 1.
        _seal_glyph->set_rotation(-t * M_PI / 4);
    }
    _place_frame();
    if (_seal_label) {
        // The label is 58 wide, so 29 to the left of the centre centres it. The layout for a shown
        // figure may move and raise it afterwards, which is why place and z index are set again on
        // each pass.
        _seal_label->set_position(c.x() - 29, c.y() + r - 16);
        _seal_label->set_z_index(4);
        _seal_label->set_visible((_sealed || _necro_progress) && !back &&
                                 !_figures->is_shown(RigKind::Count));
    }
    if (_mana_gem) {
        // The gem scales with the button between 23 and 31 units so that its number stays
        // readable: a scale of 0.5 gives 24, 0.4 would give 19.2 and is raised to 23, and 1 is cut
        // to 31.
        const double side = std::clamp(48 * s, 23.0, 31.0);
        const double lift = Mold::MANA_GEM_OFFSET_Y * s;
        _mana_gem->set_size(side, side);
        _mana_gem->set_position(c.x() - side / 2, c.y() - lift - side / 2);
        // This pivot, added to the gem's position, is exactly the ring centre c. The gem therefore
        // swings and shrinks about the medallion's centre instead of its own.
        _mana_gem->set_pivot(QPointF(side / 2, lift + side / 2));
        _mana_gem->set_scale(QPointF(sx, sy));
        _mana_gem->set_rotation(tilt);
        _mana_gem->set_visible(!back && !_is_passive);
        for (Element* part :
             {_mana_gem->find(QStringLiteral("ManaPanel")), static_cast<Element*>(_mana_label)}) {
            if (part) {
                part->set_size(side, side);
            }
        }
    }
    for (Element* halo : {_ready_glow.data(), _armed_ring.data()}) {
        if (halo) {
            halo->set_position(c);
            halo->set_scale(QPointF(sx, sy));
            halo->set_rotation(tilt);
        }
    }
    const bool rig_shown = shown_rig() != RigKind::None;
    if (_ready_glow) {
        _ready_glow->set_visible(!back && _is_usable && !rig_shown);
    }
    if (_armed_ring) {
        _armed_ring->set_visible(!back && _is_armed && !rig_shown);
    }
    _apply_tint();
    // Must stay last: when a figure is shown it hides parts that the lines above have just made
    // visible.
    _layout_deck_cannon();
}

// The order of the cases matters: the back is dark whatever the other flags say. On the front a
// usable or passive power has full colour, brightened slightly under the pointer, and anything
// else is dimmed.
void HeroPowerButton::_apply_tint() {
    if (!_frame_sprite) {
        return;
    }
    QVector4D tint(1, 1, 1, 1);
    if (_phase >= 0.5) {
        tint = QVector4D(0.56f, 0.54f, 0.62f, 1.0f);
    } else if (_is_usable || _is_passive) {
        tint = _hovered ? QVector4D(1.08f, 1.05f, 1.0f, 1.0f) : QVector4D(1, 1, 1, 1);
    } else {
        tint = QVector4D(0.76f, 0.78f, 0.85f, 0.96f);
    }
    _frame_sprite->set_modulate(tint);
}

// Brings tint and visibility in line with the flags without moving anything, for changes that
// leave the phase alone and for the end of a flip.
void HeroPowerButton::_visual_refresh() {
    const bool front = _phase < 0.5;
    const bool rig_shown = shown_rig() != RigKind::None;
    _apply_tint();
    if (_ready_glow) {
        _ready_glow->set_visible(front && _is_usable && !rig_shown);
    }
    if (_armed_ring) {
        _armed_ring->set_visible(front && _is_armed && !rig_shown);
    }
    if (_mana_gem) {
        _mana_gem->set_visible(front && !_is_passive && shown_rig() != RigKind::DeckCannon &&
                               shown_rig() != RigKind::Dragon);
    }
}

void HeroPowerButton::set_disabled(bool disabled) {
    _disabled = disabled;
    _visual_refresh();
}

bool HeroPowerButton::is_flipping() const {
    return _flip && _flip->is_running();
}

// ---- faces

void HeroPowerButton::set_used_state(bool used, bool animate) {
    // A passive power is never spent, so it keeps its front whatever the record says.
    if (_is_passive) {
        used = false;
    }
    // With nothing to change and no flip running, the phase is simply set to its end again, which
    // also redraws with the current flags. While a flip runs, the call goes on below and the flip
    // starts again from the phase it has reached.
    if (used == _is_used && !is_flipping()) {
        _apply_phase(used ? 1.0 : 0.0);
        _visual_refresh();
        return;
    }
    _is_used = used;
    if (!animate || !is_in_scene()) {
        // The running flip has to stop first, or its next step would overwrite the phase set here.
        if (_flip) {
            _flip->kill();
        }
        _apply_phase(used ? 1.0 : 0.0);
        _visual_refresh();
        return;
    }
    if (used) {
        play_flip_to_used();
    } else {
        play_flip_to_ready();
    }
}

// Starts from the current phase, not from an end, so a flip that interrupts another continues
// without a jump. With back_again a second stretch of 0.2 seconds returns to the front.
void HeroPowerButton::_start_flip(double to, double seconds, int easing, bool back_again) {
    if (_flip) {
        _flip->kill();
    }
    const auto apply = [this](double t) { _apply_phase(t); };
    Tween* tween = Tween::create(this, "flip");
    tween->method(this, apply, _phase, to, seconds).ease(static_cast<Easing>(easing));
    if (back_again) {
        tween->method(this, apply, to, 0.0, 0.2).ease(Easing::CubicInOut);
    }
    // The visibility rules of _visual_refresh are applied once more when the flip has come to
    // rest.
    connect(tween, &Tween::finished, this, [this] { _visual_refresh(); });
    _flip = tween;
}

void HeroPowerButton::play_flip_to_used() {
    _is_used = true;
    _start_flip(1.0, FLIP_TO_USED_SECONDS, static_cast<int>(Easing::CubicInOut), false);
}

void HeroPowerButton::play_flip_to_ready() {
    _is_used = false;
    _start_flip(0.0, FLIP_TO_READY_SECONDS, static_cast<int>(Easing::CubicOut), false);
}

// Turns to the back in 0.18 seconds and returns in 0.2. It leaves _is_used alone, so it is a show
// and spends nothing.
void HeroPowerButton::play_spin_flash() {
    _start_flip(1.0, 0.18, static_cast<int>(Easing::CubicInOut), true);
}

// ---- mold and portrait

void HeroPowerButton::apply_hero_power_mold(const QString& hero_id, bool is_corrupted, bool is_conde_equipped,
                                            bool has_ossain, const QString& hero_class, bool is_locked,
                                            int awakening_level, int necromancy_stage) {
    // The call may come before the button has entered the scene. If frame or gem still cannot be
    // found, nothing is changed.
    if (!_frame_sprite || !_mana_gem) {
        _find_parts();
    }
    if (!_frame_sprite || !_mana_gem) {
        return;
    }
    // Needed before the gems sprite is used below without a null test.
    _ensure_added_sprites();
    Mold::Request request;
    request.hero_id = hero_id;
    request.is_corrupted = is_corrupted;
    request.is_conde_equipped = is_conde_equipped;
    request.has_ossain = has_ossain;
    request.hero_class = hero_class;
    request.is_locked = is_locked;
    request.awakening_level = awakening_level;
    request.necromancy_stage = necromancy_stage;
    // The elixir is not a parameter but the stored value, so a caller must update _active_elixir,
    // and _drunk_mask for the gems, before calling.
    request.active_elixir_index = _active_elixir;
    const Mold::Choice choice = Mold::choose(request);

    _mana_gem->set_visible(!_is_used && !is_locked);
    // Both start from off on each call, so the gems of an earlier alchemist mold do not remain
    // over a different one.
    _alchemist_mold = false;
    _gems_sprite->hide();

    _frame_sprite->set_grid(choice.columns, choice.rows);
    // A choice without a sheet means the plain frame of the class it names.
    const QImage picture = choice.sheet.isEmpty() ? _frame_picture(choice.frame_picture_class)
                                                  : PictureDrawing::load(choice.sheet);
    _frame_sprite->set_centered(true);
    _frame_sprite->set_picture(picture, true);
    _frame_sprite->set_frame(choice.frame);
    _awakening_mold = choice.awakening;
    if (choice.hides_cost_gem) {
        _mana_gem->hide();
    }
    // A negative stage means the choice has no say in it, and the stored stage stays.
    if (choice.necromancy_stage >= 0) {
        _necro_stage = choice.necromancy_stage;
    }
    if (choice.alchemist) {
        _alchemist_mold = true;
        // A negative overlay frame means there are no gems to show for this mask, and the sprite
        // stays hidden.
        const int overlay = Mold::gem_overlay_frame(_drunk_mask);
        if (overlay >= 0) {
            _gems_sprite->set_frame(overlay);
            _gems_sprite->set_visible(_phase < 0.5);
        }
    }
    // Follows the new picture and the awakening flag, because the frame's scale is computed from
    // the cell size of that picture.
    _place_frame();
    if (_portrait_clip && is_in_scene()) {
        _portrait_clip->set_visible(_phase < 0.5 && !_alchemist_mold);
    }
}

QImage HeroPowerButton::_load_art(const QString& key) const {
    if (key.isEmpty() || !PackagedFiles::is_safe_key(key)) {
        return {}; // an art key from outside names a file of the packaged folders or nothing
    }
    // In the scene the catalogue's answer is final, even when it is empty; the files are read
    // directly only without a catalogue. Both ways try the key as a card first and then as a hero.
    if (is_in_scene()) {
        if (auto* catalogue = Services::get_as<CardDatabase>(CATALOGUE_SERVICE)) {
            const QImage card = catalogue->get_card_texture(key);
            return card.isNull() ? catalogue->get_hero_texture(key) : card;
        }
    }
    const QImage card = PictureDrawing::load(QStringLiteral("assets/art/cards/%1.png").arg(key));
    return card.isNull() ? PictureDrawing::load(QStringLiteral("assets/art/heroes/%1.png").arg(key)) : card;
}

QImage HeroPowerButton::_frame_picture(const QString& hero_class) const {
    if (is_in_scene()) {
        if (auto* catalogue = Services::get_as<CardDatabase>(CATALOGUE_SERVICE)) {
            return catalogue->get_frame_texture(QStringLiteral("hp_"), hero_class);
        }
    }
    // A refused class name and a missing picture end the same way, with the neutral frame.
    QImage picture;
    if (PackagedFiles::is_safe_key(hero_class)) {
        picture = PictureDrawing::load(QStringLiteral("assets/art/frames/hp_%1.png").arg(hero_class));
    }
    return picture.isNull() ? PictureDrawing::load(QStringLiteral("assets/art/frames/hp_NEUTRO.png"))
                            : picture;
}

void HeroPowerButton::_apply_portrait(const QStringList& keys, const QString& frame_class) {
    if (!_portrait_sprite) {
        return;
    }
    QImage picture;
    // The keys are in order of preference and the first one with a picture wins. If none has one,
    // the class frame fills the portrait.
    for (const QString& key : keys) {
        picture = _load_art(key);
        if (!picture.isNull()) {
            break;
        }
    }
    if (picture.isNull()) {
        picture = _frame_picture(frame_class);
    }
    _portrait_sprite->set_centered(true);
    _portrait_sprite->set_picture(picture, true);
    _fit_portrait();
}

void HeroPowerButton::_fit_portrait() {
    if (!_portrait_sprite) {
        return;
    }
    const QSizeF size = _portrait_sprite->picture().size();
    if (size.width() <= 0 || size.height() <= 0) {
        return;
    }
    // Slightly more than the diameter, so no gap shows at the rim. Taking the larger ratio makes
    // the picture cover the circle: with a target of 100, a 200 by 300 picture is scaled by 0.5 to
    // 100 by 150 and the clip cuts the excess.
    const double target = Mold::PORTRAIT_RADIUS_PX * 2.04 * base_scale();
    _portrait_sprite->set_scale(std::max(target / size.width(), target / size.height()));
    _portrait_sprite->set_position(0, 0);
}

// ---- intake

void HeroPowerButton::update_from_player(const QJsonObject& player, bool interactive) {
    // An empty record leaves the button as it was.
    if (player.isEmpty()) {
        return;
    }
    _interactive = interactive;
    const Selection::Facts facts = Selection::read(player);
    const QJsonObject& counters = facts.counters;
    const QString canonical = Mold::normalize_hero_id(Json::get_string(player, u"hero_id"), facts.hero_class);
    const bool corrupted = facts.corrupted;
    const bool ossain = Json::get_string(player, u"orixa_id") == QLatin1String("orixa_ossain");
    // The record's own field wins over the counter of the same meaning, even when it is 0. The
    // index is held to 0..4 because it may become a frame number in play_elixir_transmute_spin.
    _active_elixir = std::clamp(player.contains(QLatin1String("active_elixir_index"))
                                    ? Json::get_int(player, u"active_elixir_index")
                                    : counter(counters, "ACTIVE_ELIXIR"),
                                0, 4);
    _drunk_mask = player.contains(QLatin1String("drunk_elixirs_mask"))
                      ? Json::get_int(player, u"drunk_elixirs_mask")
                      : counter(counters, "DRUNK_ELIXIRS_MASK");

    const int cost = Json::get_int(player, u"hero_power_cost");
    const QString name = Json::get_string(player, u"hero_power_name");
    const QString description = Json::get_string(player, u"hero_power_description");
    const bool usable = Json::get_bool(player, u"hero_power_usable");
    const bool used = Json::get_bool(player, u"hero_power_used_this_turn");
    _is_armed = Json::get_bool(player, u"armed_corrupted_hero_power");

    _sealed = facts.sealed;
    _necro_progress = facts.hero_class == QLatin1String("NECROMANTE") && !_sealed && !facts.sovereignty;
    const int deaths = counter(counters, "NEC_DEATHS");
    // Corruption gives stage 3 whatever the count. Otherwise 4 deaths give stage 0, 5 give 1 and
    // 10 give 2.
    _necro_stage = corrupted ? 3 : (deaths >= 10 ? 2 : (deaths >= 5 ? 1 : 0));

    _is_passive = facts.passive;
    // The disabled flag set next is the exact opposite of this one. This must be stored first,
    // because set_disabled refreshes the look from it.
    _is_usable = interactive && !_is_passive && usable && !used;
    set_disabled(!interactive || _is_passive || !usable || used);

    apply_hero_power_mold(canonical, corrupted, facts.sovereignty, ossain, facts.hero_class, _sealed,
                          counter(counters, "AWAKENING_LEVEL"), _necro_stage);

    // Comes before the hover text, which asks which figure is shown and takes the crew text that
    // this step has synchronised.
    _select_rigs(player, facts, interactive);

    if (_mana_gem) {
        _mana_gem->set_visible(!_is_passive && !_sealed && _phase < 0.5 && !used);
    }
    if (_mana_label) {
        _mana_label->set_text(QString::number(cost));
    }

    Mold::PortraitRequest portrait;
    portrait.canonical_id = canonical;
    portrait.sealed = _sealed;
    portrait.sovereignty = facts.sovereignty;
    portrait.is_corrupted = corrupted;
    portrait.has_ossain = ossain;
    portrait.art_key = facts.art_key;
    portrait.necromancy_stage = _necro_stage;
    _apply_portrait(Mold::portrait_keys(portrait), Mold::frame_class(facts.hero_class, canonical));

    if (_seal_label) {
        if (_sealed) {
            _seal_label->set_text(HeroPowerSealCounter::devotees_text(counter(counters, "CONDE_PECAS")));
        } else if (_necro_progress) {
            _seal_label->set_text(HeroPowerSealCounter::deaths_text(deaths));
        }
    }

    HeroPowerHoverTip::Status status;
    status.sealed = _sealed;
    status.conde_pecas = counter(counters, "CONDE_PECAS");
    status.deck_cannon_shown = _figures->is_shown(RigKind::DeckCannon);
    status.cannon_damage = counter(counters, "DECK_CANNON_DAMAGE", 1);
    status.cannon_shots = counter(counters, "DECK_CANNON_SHOTS", 1);
    status.has_crew_goal = HeroPowerCrewQuest::has_goal(counters);
    status.crew_text = _crew->tripulacao_text();
    status.dragon_shown = _figures->is_shown(RigKind::Dragon);
    status.passive = _is_passive;
    status.used = used;
    status.usable = usable;
    status.interactive = interactive;
    status.cost = cost;
    _hover_tip = HeroPowerHoverTip::text(name, HeroPowerHoverTip::status_tag(status), description);
    if (is_in_scene()) {
        // The marks are placed round the ring centre, so this waits until the button is in the
        // scene; the text they return is added to the tip.
        _hover_tip +=
            _marks->sync(facts.hero_class, Json::get_int(player, u"soul_fragments"),
                         Json::get_string_list(player, u"rune_ring"), Json::get_string(player, u"next_rune"),
                         ring_centre(), _figures->is_shown(RigKind::Warlock));
    }

    _cursor = (interactive && _is_usable && !_is_passive && !used) ? Qt::PointingHandCursor : Qt::ArrowCursor;
    set_cursor_shape(_cursor == Qt::PointingHandCursor ? CursorShape::PointingHand : CursorShape::Arrow);
    set_tooltip_text(_hover_tip);
    // Last, because the redraw reads the flags set above. In the scene a change of state is
    // animated; outside it the face changes at once.
    set_used_state(used, is_in_scene());
}

// ---- every frame and input

void HeroPowerButton::process(double dt) {
    if (_spin_running) {
        _spin_elapsed += dt;
        // Ten frames a second: after 0.37 seconds frame 3 shows, and at 1 second the count reaches
        // 10, past the last cell, and the sprite is hidden.
        const int frame = static_cast<int>(std::floor(_spin_elapsed * 10));
        if (frame >= 10) {
            _spin_running = false;
            if (_spin_sprite) {
                _spin_sprite->hide();
            }
        } else if (_spin_sprite) {
            _spin_sprite->set_frame(frame);
            _spin_sprite->show();
        }
    }
    // The halos pulse in steps of 1/128 of the alpha they are drawn with: a frame whose halo would
    // look the same changes nothing and paints nothing.
    const auto pulse = [](ShapeElement* halo, double opacity) {
        // With a colour alpha of 0.5 and an opacity of 0.9 the product is 57.6 steps, rounded to
        // 58, which gives an opacity of 0.906. The floor of 1/255 prevents a division by zero for
        // a fully transparent colour.
        const double alpha = std::max(double(halo->colour().alphaF()), 1.0 / 255.0);
        halo->set_opacity(std::round(opacity * alpha * 128.0) / (alpha * 128.0));
    };
    if (_ready_glow && _ready_glow->is_visible()) {
        _glow_phase += 3.4 * dt;
        // The opacity swings between 0.2 and 0.9 here, and between 0.35 and 0.95 for the armed
        // ring, so neither halo fades out completely.
        pulse(_ready_glow, 0.55 + 0.35 * std::sin(_glow_phase));
    }
    if (_armed_ring && _armed_ring->is_visible()) {
        _glow_phase += 4.5 * dt;
        pulse(_armed_ring, 0.65 + 0.3 * std::sin(_glow_phase));
    }
}

void HeroPowerButton::pointer_event(PointerEvent& event) {
    Element::pointer_event(event); // the match screen follows the raw input of both buttons
    if (event.is_primary_press()) {
        // The press is taken even when the power cannot be used, and only the signal is held back.
        // _is_used is tested besides _disabled because play_flip_to_used sets it without touching
        // _disabled.
        event.accepted = true;
        if (!_disabled && !_is_used && !_is_passive) {
            emit pressed();
        }
    }
}

void HeroPowerButton::_on_hover(bool hovered) {
    _hovered = hovered;
    // Growing needs a usable power, but shrinking does not: a button that became unusable under
    // the pointer must still return to its normal size.
    if (hovered && _is_usable) {
        Tween::create(this, "hover")->property(this, "scale", QPointF(1.06, 1.06), 0.1).ease(Easing::QuadOut);
    } else if (!hovered) {
        Tween::create(this, "hover")->property(this, "scale", QPointF(1.0, 1.0), 0.12).ease(Easing::QuadOut);
    }
    _apply_tint();
}

void HeroPowerButton::play_elixir_transmute_spin(int next_elixir_idx) {
    // A hosted alchemist figure shows the change itself, so the sprite spin is skipped. In both
    // branches a negative index keeps the current elixir.
    if (has_alchemist_power()) {
        if (next_elixir_idx >= 0) {
            _active_elixir = std::clamp(next_elixir_idx, 0, 4);
            alchemist_power()->sync_active_potion(_active_elixir, true);
        }
        return;
    }
    _ensure_added_sprites();
    if (next_elixir_idx >= 0) {
        _active_elixir = std::clamp(next_elixir_idx, 0, 4);
        if (_alchemist_mold && _frame_sprite) {
            _frame_sprite->set_frame(_active_elixir);
        }
    }
    // Starts the spin from its first frame, even if one is running; process advances it and hides
    // it at the end.
    _spin_running = true;
    _spin_elapsed = 0.0;
    if (_spin_sprite) {
        _spin_sprite->set_frame(0);
        _spin_sprite->show();
    }
}

// ---- crew quest

QString HeroPowerButton::tripulacao_text() const {
    return _crew->tripulacao_text();
}

void HeroPowerButton::show_tripulacao_hint(double seconds) {
    _crew->show_hint(seconds);
}

void HeroPowerButton::play_tripulacao_complete() {
    _crew->play_complete(deck_cannon(), working_size());
}

// ---- hosted figures

HeroPowerRig* HeroPowerButton::rig(RigKind kind) const {
    return _figures->figure(kind);
}

bool HeroPowerButton::has_rig(RigKind kind) const {
    return _figures->has_figure(kind);
}

HeroPowerButton::RigKind HeroPowerButton::shown_rig() const {
    return _figures->shown();
}

void HeroPowerButton::_select_rigs(const QJsonObject& player, const Selection::Facts& facts,
                                   bool interactive) {
    // One kind is selected, and the loop visits the others too so that each is told it is off.
    const RigKind selected = Selection::select(facts);
    for (const RigKind kind : Selection::decision_order()) {
        _figures->set_mode(kind, kind == selected, interactive);
        // Asked again after set_mode instead of being taken from the selection, so that panel,
        // feed and crew follow what the host really shows.
        const bool shown = _figures->is_shown(kind);
        if (kind == RigKind::Count) {
            _count_panel->set_shown(shown);
        }
        _layout_deck_cannon();
        if (shown) {
            _figures->feed(kind, player, facts, interactive, _active_elixir, _drunk_mask);
            if (kind == RigKind::Count) {
                _count_panel->update(Json::get_object(player, u"conde_progress"), interactive);
            }
        }
        // Runs whether or not the cannon is shown, because the false value is what tells the crew
        // quest that it has no place now.
        if (kind == RigKind::DeckCannon) {
            _crew->sync(shown && HeroPowerCrewQuest::has_goal(facts.counters), facts.counters);
        }
    }
}

void HeroPowerButton::_on_figure_made(RigKind kind, HeroPowerRig* figure) {
    // Raised to at least 4 and not lowered again; a gem that already lies higher keeps its place.
    if (Selection::keeps_cost_gem(kind) && _mana_gem) {
        _mana_gem->set_z_index(std::max(_mana_gem->z_index(), 4));
    }
    if (kind == RigKind::Count) {
        _count_panel->attach(figure);
    }
}

// Serves every hosted figure, not just the cannon. The frame shows exactly when there is no
// figure, and in that case the visibility chosen by the phase code stands.
void HeroPowerButton::_layout_deck_cannon() {
    const RigKind shown = shown_rig();
    if (_frame_sprite) {
        _frame_sprite->set_visible(shown == RigKind::None);
    }
    const QSizeF working = working_size();
    // Placed before the early return so that the crew quest also hears when the cannon is not
    // shown.
    _crew->layout(shown == RigKind::DeckCannon, working);
    if (shown == RigKind::None) {
        return;
    }
    // A figure takes the place of the whole medallion, so its parts are hidden again after each
    // pass of _apply_phase, which may have shown them.
    for (Element* part :
         {static_cast<Element*>(_portrait_clip), _back_container.data(), static_cast<Element*>(_ready_glow),
          static_cast<Element*>(_armed_ring), static_cast<Element*>(_gems_sprite),
          static_cast<Element*>(_spin_sprite), static_cast<Element*>(_seal_label)}) {
        if (part) {
            part->hide();
        }
    }
    if (_mana_gem) {
        const bool replaced = shown == RigKind::DeckCannon || shown == RigKind::Dragon ||
                              (shown == RigKind::Bishop && _is_passive);
        _mana_gem->set_visible(!replaced && _phase < 0.5 && !_is_passive);
    }
    _figures->place_shown(working);
    if (HeroPowerRig* necro = shown == RigKind::Necro ? rig(RigKind::Necro) : nullptr) {
        // Cleared first, so that the area kept free for the label does not outlive the label.
        necro->hover_label_keep_clear = QRectF();
        if (_necro_progress && _seal_label) {
            // With this figure the label moves to the lower edge: in a working height of 144 it
            // spans 131 to 153. It is shown again because the loop above hid it, and the figure is
            // told the rectangle its own hover label should avoid.
            _seal_label->set_position(working.width() / 2 - 29, working.height() - 13);
            _seal_label->set_z_index(6);
            _seal_label->show();
            necro->hover_label_keep_clear = _seal_label->rect().translated(_seal_label->position());
        }
    }
    if (shown == RigKind::Count) {
        _count_panel->layout(working);
    }
}

// ---- the Count's panel

QString HeroPowerButton::conde_panel_button_tip() const {
    return HeroPowerCountPanel::BUTTON_TIP;
}

void HeroPowerButton::toggle_conde_panel() {
    _count_panel->toggle(working_size());
}

TextElement* HeroPowerButton::conde_panel_button() const {
    return _count_panel->button();
}

HeroPowerRigPanel* HeroPowerButton::conde_panel() const {
    return _count_panel->panel();
}

Element* HeroPowerButton::conde_panel_layer() const {
    return _count_panel->layer();
}
