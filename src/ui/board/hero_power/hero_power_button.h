#pragma once
// The circular hero power medallion beside each hero: a button for the viewer's power and a display
// of the opponent's. Fed one player record at a time, it wears the mold of the hero and state, the
// power's portrait and cost, turns between its ready and used faces, shows its readouts, and hosts
// at most one class figure in place of its mold.
#include "models/hero_power_rig_selection.h"
#include "platform/scene/element.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/board/hero_power/hero_power_rig_panel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <array>
#include <memory>

class HeroPowerCountPanel;
class HeroPowerFigureHost;
class HeroPowerCrewQuest;
class HeroPowerTrioMarks;
class Tween;

class HeroPowerButton : public Element {
    Q_OBJECT
public:
    using RigKind = HeroPowerRigSelection::Kind;

    static constexpr const char* TEMPLATE_NAME = "HeroPowerButton";
    static constexpr double DECK_CANNON_BASE_DIAMETER = HeroPowerRigSelection::DECK_CANNON_BASE_DIAMETER;
    static constexpr double FLIP_TO_USED_SECONDS = 0.36;
    static constexpr double FLIP_TO_READY_SECONDS = 0.34;

    explicit HeroPowerButton(Element* parent = nullptr);
    ~HeroPowerButton() override;

    // A new button from the packaged template (registered on first use), or null when the template
    // is missing or makes something else.
    static HeroPowerButton* instantiate();

    // The smallest size the match screen allows; used while the button's own size is 8 px or less.
    QSizeF minimum_size() const { return _minimum_size; }
    void set_minimum_size(const QSizeF& size);

    // The whole state from one player record; interactive for the viewer's (bottom) button.
    void update_from_player(const QJsonObject& player, bool interactive = true);

    static QString normalize_hero_id(const QString& raw_id, const QString& hero_class = {});
    void apply_hero_power_mold(const QString& hero_id, bool is_corrupted, bool is_conde_equipped = false,
                               bool has_ossain = false, const QString& hero_class = {},
                               bool is_locked = false, int awakening_level = 0, int necromancy_stage = 0);

    void set_used_state(bool used, bool animate = true);
    void play_flip_to_used();
    void play_flip_to_ready();
    void play_spin_flash();
    void play_elixir_transmute_spin(int next_elixir_idx = -1);

    // The crew quest under the deck cannon.
    QString tripulacao_text() const;
    void show_tripulacao_hint(double seconds = 3.5);
    void play_tripulacao_complete();

    // The Count's relic panel: opens it, or closes it when open.
    void toggle_conde_panel();
    static int count_red_weed(const QJsonArray& board);

    // Template parts.
    SpriteElement* frame_sprite() const { return _frame_sprite; }
    Element* mana_gem() const { return _mana_gem; }
    TextElement* locked_seal_label() const { return _seal_label; }
    SpriteElement* gem_overlay() const { return _gems_sprite; }
    SpriteElement* spin_sprite() const { return _spin_sprite; }

    // State.
    bool disabled() const { return _disabled; }
    void set_disabled(bool disabled);
    bool is_usable() const { return _is_usable; }
    bool is_used() const { return _is_used; }
    bool is_passive() const { return _is_passive; }
    bool is_armed() const { return _is_armed; }
    bool is_hovered_flag() const { return _hovered; }
    double spin_phase() const { return _phase; }
    int active_elixir_index() const { return _active_elixir; }
    int drunk_elixirs_mask() const { return _drunk_mask; }
    bool is_sealed() const { return _sealed; }
    bool shows_necromancy_progress() const { return _necro_progress; }
    int necromancy_stage() const { return _necro_stage; }
    bool has_alchemist_mold() const { return _alchemist_mold; }
    bool is_elixir_spinning() const { return _spin_running; }
    bool is_flipping() const;
    // The hover tip text and the pointer shape over the button (the window shows them).
    QString hover_tip() const { return _hover_tip; }
    Qt::CursorShape cursor_shape() const { return _cursor; }

    // Hosted figures: the field (null until first needed) and whether it is shown now.
    HeroPowerRig* rig(RigKind kind) const;
    bool has_rig(RigKind kind) const;
    RigKind shown_rig() const;
    HeroPowerRig* deck_cannon() const { return rig(RigKind::DeckCannon); }
    HeroPowerRig* count_power() const { return rig(RigKind::Count); }
    HeroPowerRig* dragon_breath() const { return rig(RigKind::Dragon); }
    HeroPowerRig* hunter_power() const { return rig(RigKind::Hunter); }
    HeroPowerRig* tactical_power() const { return rig(RigKind::Tactical); }
    HeroPowerRig* bishop_power() const { return rig(RigKind::Bishop); }
    HeroPowerRig* ginga_power() const { return rig(RigKind::Ginga); }
    HeroPowerRig* warlock_power() const { return rig(RigKind::Warlock); }
    HeroPowerRig* invader_power() const { return rig(RigKind::Invader); }
    HeroPowerRig* alchemist_power() const { return rig(RigKind::Alchemist); }
    HeroPowerRig* spore_power() const { return rig(RigKind::Spore); }
    HeroPowerRig* necro_power() const { return rig(RigKind::Necro); }
    bool has_deck_cannon() const { return has_rig(RigKind::DeckCannon); }
    bool has_count_power() const { return has_rig(RigKind::Count); }
    bool has_dragon_breath() const { return has_rig(RigKind::Dragon); }
    bool has_hunter_power() const { return has_rig(RigKind::Hunter); }
    bool has_tactical_power() const { return has_rig(RigKind::Tactical); }
    bool has_bishop_power() const { return has_rig(RigKind::Bishop); }
    bool has_ginga_power() const { return has_rig(RigKind::Ginga); }
    bool has_warlock_power() const { return has_rig(RigKind::Warlock); }
    bool has_invader_power() const { return has_rig(RigKind::Invader); }
    bool has_alchemist_power() const { return has_rig(RigKind::Alchemist); }
    bool has_spore_power() const { return has_rig(RigKind::Spore); }
    bool has_necro_power() const { return has_rig(RigKind::Necro); }

    // The Count's panel button and panel (null until made).
    TextElement* conde_panel_button() const;
    HeroPowerRigPanel* conde_panel() const;
    Element* conde_panel_layer() const;
    QString conde_panel_button_tip() const;

    HeroPowerCrewQuest& crew_quest() const { return *_crew; }
    HeroPowerTrioMarks& trio_marks() const { return *_marks; }

    // Geometry: the scale of a mold cell, the working size and the ring centre.
    double base_scale() const;
    QSizeF working_size() const;
    QPointF ring_centre() const;

    void process(double dt) override;
    void pointer_event(PointerEvent& event) override;

signals:
    // A primary press on the viewer's usable active power.
    void pressed();

protected:
    void on_enter_screen() override;

private:
    void _find_parts();
    void _ensure_added_sprites();
    void _rebuild_shapes();
    void _apply_phase(double t);
    void _place_frame();
    void _visual_refresh();
    void _apply_tint();
    void _fit_portrait();
    void _apply_portrait(const QStringList& keys, const QString& frame_class);
    QImage _load_art(const QString& key) const;
    QImage _frame_picture(const QString& hero_class) const;
    void _start_flip(double to, double seconds, int easing, bool back_again);
    void _on_hover(bool hovered);

    void _select_rigs(const QJsonObject& player, const HeroPowerRigSelection::Facts& facts, bool interactive);
    void _on_figure_made(RigKind kind, HeroPowerRig* figure);
    void _layout_deck_cannon();

    QSizeF _minimum_size{0, 0};

    QPointer<SpriteElement> _frame_sprite;
    QPointer<Element> _mana_gem;
    QPointer<TextElement> _mana_label;
    QPointer<ShapeElement> _ready_glow;
    QPointer<ShapeElement> _portrait_clip;
    QPointer<SpriteElement> _portrait_sprite;
    QPointer<Element> _back_container;
    QPointer<ShapeElement> _back_disc;
    QPointer<PolylineElement> _back_ring;
    QPointer<Element> _seal_glyph;
    QPointer<ShapeElement> _outer_diamond;
    QPointer<ShapeElement> _inner_diamond;
    QPointer<ShapeElement> _armed_ring;
    QPointer<SpriteElement> _gems_sprite;
    QPointer<SpriteElement> _spin_sprite;
    QPointer<TextElement> _seal_label;

    bool _disabled = false;
    bool _is_usable = false;
    bool _is_used = false;
    bool _is_passive = false;
    bool _is_armed = false;
    bool _interactive = true;
    double _phase = 0.0;
    int _active_elixir = 0;
    int _drunk_mask = 0;
    bool _sealed = false;
    bool _necro_progress = false;
    int _necro_stage = 0;
    bool _alchemist_mold = false;
    bool _awakening_mold = false;
    bool _spin_running = false;
    double _spin_elapsed = 0.0;
    bool _hovered = false;
    double _glow_phase = 0.0;
    QPointer<Tween> _flip;
    QString _hover_tip;
    Qt::CursorShape _cursor = Qt::PointingHandCursor;
    QStringList _portrait_keys;
    QString _portrait_class;

    HeroPowerCrewQuest* _crew;
    std::unique_ptr<HeroPowerTrioMarks> _marks;
    HeroPowerCountPanel* _count_panel;
    HeroPowerFigureHost* _figures;
};
