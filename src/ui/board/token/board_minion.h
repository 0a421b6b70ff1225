#pragma once
// The token of one minion on a board row: the card art in an oval frame, attack and health, the
// frame of its combat keyword, the overlay of its strongest special state, alchemical and nautical
// overlays, badges, reading layers and marks. It draws one minion record, animates what happens to
// the minion (summon, destruction, hits, buffs, flashes) and reports clicks, hovering and long
// presses. Instantiated from the "BoardMinion" template, whose named children it expects.
#include "models/active_effect.h"
#include "models/board_minion_state.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/press_gesture.h"
#include "platform/time/task.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QSizeF>
#include <QVector3D>
#include <array>
#include <memory>

class BoardMinionBadges;
class BoardMinionChoreography;
class BoardMinionReadingLayers;
class MinionInstance;
class MinionEffectIcon;
class PreyMarkReticle;
class SpriteElement;
class StyleBoxElement;
class TextElement;

class BoardMinion : public Control {
    Q_OBJECT
    Q_PROPERTY(QPointF visual_offset READ visual_offset WRITE _apply_visual_offset)
    Q_PROPERTY(QVector3D animation_tint READ animation_tint WRITE set_animation_tint)
public:
    static constexpr const char* TEMPLATE_NAME = "BoardMinion";
    static constexpr qreal BASE_WIDTH = 124.0;
    static constexpr qreal BASE_HEIGHT = 140.0;
    static inline const QSizeF BASE_DISPLAY_SIZE{BASE_WIDTH, BASE_HEIGHT};
    static constexpr double LONG_PRESS_DURATION = PressGesture::LONG_PRESS_DURATION;
    static constexpr qreal TOUCH_MOVE_TOLERANCE_PX = PressGesture::MOVE_TOLERANCE_PX;
    static inline const QPointF PARASITE_RING_SCALE{0.53, 0.6};
    // How far the kept picture reaches beyond the token's box, in design units: the highlight's
    // glow, the ground shadow and the badges lie within it.
    static constexpr qreal PICTURE_MARGIN = 16.0;

    static constexpr const char* SHEET_BASE =
        "assets/tokens/07_SpriteSheet_Oval_Vertical_Estados_Base_e_Destruicao_4x2.png";
    static constexpr const char* SHEET_SPECIAL =
        "assets/tokens/08_SpriteSheet_Oval_Vertical_8_Estados_Especiais_4x2.png";
    static constexpr const char* SHEET_VFX =
        "assets/tokens/06_SpriteSheet_VFX_Invocacao_e_Destruicao_5x2.png";
    static constexpr const char* SHEET_ALCHEMY =
        "assets/tokens/13_SpriteSheet_Estados_Alquimicos_e_VFX_4x2.png";
    static constexpr const char* PARASITE_RING_TEXTURE =
        "assets/hero_power/spore_sovereign/vfx_parasitized_ring.png";

    explicit BoardMinion(Element* parent = nullptr);
    ~BoardMinion() override;

    // A token from the packaged template (registered on first use), or null when the template was
    // taken away.
    static BoardMinion* instantiate();

    // Fields read and written by the match screen.
    QString card_uid;
    QJsonObject card_data;
    bool is_valid_target = false;
    bool is_selected_attacker = false;
    bool is_destroying = false;
    bool has_played_summon = false;
    bool is_strike_hidden = false;
    bool use_native_tooltip = true;
    qreal display_factor = 1.0;

    void setup(const QJsonObject& data, bool valid_target = false, bool selected_atk = false);
    // Draws a record; an empty record draws the defaults. Ignored while destroying.
    void refresh_visual_states(const QJsonObject& record);
    // A record from the server: null (or anything but an object) keeps the last look.
    void refresh_visual_states(const QJsonValue& record);
    // A minion object, read through MINION_OBJECT_PROPERTIES (each only when the object has it),
    // its card_data dictionary filling in the keys still missing.
    void refresh_visual_states(const QObject& minion);
    void refresh_visual_states(const MinionInstance& minion);
    static const std::array<const char*, 30> MINION_OBJECT_PROPERTIES;
    static QJsonObject record_of_minion_object(const QObject& minion);
    void configure_display_size(qreal factor);

    // Effect vocabulary.
    static QList<ActiveEffect> get_active_effects(const QJsonObject& record) {
        return ActiveEffects::for_record(record);
    }
    // The effect icon kind of a card id, worked out once per run through the catalogue service (the
    // empty kind when the service or the card is missing) and cached for every later token.
    static QString effect_kind_for_card(const QString& card_id);
    static inline const QStringList& EFFECT_ICON_SKIP_TRIGGERS = ActiveEffects::EFFECT_ICON_SKIP_TRIGGERS;
    QList<ActiveEffect> get_active_effects_list() const { return get_active_effects(card_data); }
    QString format_effects_tooltip_text() const;
    // The hover tooltip the token sets for itself (empty when the match screen shows its own panel).
    QString tooltip_text() const { return _tooltip_text; }

    // Holds of the match screen while a spore or an arrow flies at this minion.
    void set_parasite_waiting(bool waiting);
    void set_prey_mark_waiting(bool waiting);

    // Animations.
    void play_summon();
    Task<> play_destroy();
    Task<> play_destroy_sequence();
    void play_hit_impact(QPointF direction = QPointF(0, -1), bool shield_blocked = false);
    void play_stat_buff_pulse();
    void play_cannon_volley_vfx();
    void play_alchemy_vfx();
    void pulse_parasite_ring(const QVector3D& colour = QVector3D(1.0f, 0.95f, 0.5f));
    void set_strike_hidden(bool hidden);

    // What the last refresh read (the look's state), for the screen and tests.
    const BoardMinionState& visual_state() const { return _state; }
    QPointF visual_offset() const { return _visual_offset; }
    // The colour part of the token's tint that animations flash; its alpha stays the resting opacity.
    QVector3D animation_tint() const;
    void set_animation_tint(const QVector3D& tint);
    double parasite_flash_level() const { return _ring_flash; }
    bool is_long_pressing() const { return _gesture.is_long_press_active(); }
    // The parent of every element the token adds: DisplayVisuals when it exists, else the token.
    Element* visual_root() const;

signals:
    void token_clicked(const QString& uid);
    void token_hovered(const QJsonObject& record, bool hovered);
    void token_long_pressed(const QJsonObject& record, bool active);
    void destruction_finished();

protected:
    void on_enter_screen() override;
    void on_leave_screen() override;
    void process(double dt) override;
    void pointer_event(PointerEvent& event) override;

private:
    QJsonObject _normalize_minion_data(const QJsonObject& record);
    void _draw_portrait();
    void _draw_highlight_ring();
    void _apply_display_scaling();
    void _attach_sheets();
    void _ensure_overlays();
    void _ensure_parasite_ring();
    void _set_prey_mark(bool marked);
    // Processes while pressed, while the parasite ring moves and while a part inside moves; the
    // token is drawn as one kept picture while its parts hold still.
    void _update_processing();
    bool _parts_hold_still() const;
    void _pose_parasite_ring();
    void _apply_visual_offset(const QPointF& offset);
    qreal _resting_opacity() const { return _state.resting_opacity(is_strike_hidden); }
    SummonTheme _get_summon_theme() const;
    void _finish_destruction();
    void _animate_hover(bool entered);
    void _end_press(bool report);
    void _add_visual(Element* element, const QString& name, int z);

    template <class T> T* _part(const char* path) const {
        return visual_root()->find_as<T>(QString::fromLatin1(path));
    }

    // The parts reach the token's elements and state.
    friend class BoardMinionBadges;
    friend class BoardMinionChoreography;
    friend class BoardMinionReadingLayers;
    std::unique_ptr<BoardMinionBadges> _badges;
    std::unique_ptr<BoardMinionChoreography> _choreography;
    std::unique_ptr<BoardMinionReadingLayers> _reading_layers;
    BoardMinionState _state;
    bool _has_state = false;
    bool _record_held = false; // setup gave a record, drawn when the token enters
    QString _tooltip_text;
    int _last_attack = -999;
    int _last_max_health = -999;

    // Elements the token creates itself (null until first need).
    SpriteElement* _alchemy_overlay = nullptr;
    SpriteElement* _alchemy_vfx = nullptr;
    SpriteElement* _nautical_overlay = nullptr;
    SpriteElement* _cannon_vfx = nullptr;
    SpriteElement* _parasite_ring = nullptr;
    PreyMarkReticle* _reticle = nullptr;

    QPointF _visual_offset{0, 0};

    // Parasite ring and prey mark.
    bool _ring_on = false;
    bool _ring_hold = false;
    double _ring_t = 0.0;
    double _ring_flash = 0.0;
    QVector3D _ring_flash_colour{1.0f, 0.95f, 0.5f};
    bool _prey_marked = false;
    bool _prey_waiting = false;

    PressGesture _gesture;

    bool _destruction_done = false;
};
