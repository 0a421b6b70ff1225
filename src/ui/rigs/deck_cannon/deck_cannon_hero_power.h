#pragma once
// The passive deck cannon's turret in the hero power button: its picture and badge show the tier
// (damage per shot, a second shot); a shot turns the turret to the target, plays the firing frames
// and sends a cannonball, telling the moment it fires and the moment it lands. No idle motion and
// no aim by the player; shots do not wait for each other (the match screen plays them in turn).
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/rigs/frame/figure_sounds.h"

#include <QColor>
#include <QImage>
#include <QString>

class SpriteElement;
class TextElement;

class DeckCannonHeroPower : public HeroPowerRig {
    Q_OBJECT
public:
    static constexpr const char* TEX_DIR = "assets/tokens/navio_pirata/";
    static constexpr const char* SFX_DIR = "assets/sfx/navio_pirata/";
    static constexpr const char* BASE_TEX = "01_Base_Poder_Heroico_Vazia.png";
    static constexpr const char* TURRET_TEX = "02_Canhao_Torre_Base_0_Graus.png";
    static constexpr const char* SUPERCHARGED_TEX = "03_Canhao_Torre_Supercarregado_0_Graus.png";
    static constexpr const char* FIRE_SHEET = "SpriteSheet_Canhao_Disparo_4x1_Transparente_1536x704.png";
    static constexpr double MIN_SHOT_SECONDS = 1.55;
    static constexpr double FIRE_FPS = 8.0;
    static constexpr double AIM_SECONDS = 0.45;
    static constexpr double FLIGHT_SECONDS = 0.35;
    static constexpr double RESET_SECONDS = 0.3;
    static constexpr double FIRE_FRAME_BASE_MATCH = 296.0 / 268.0;
    static constexpr QPointF FIRE_OFFSET{0, -188};

    explicit DeckCannonHeroPower(Element* parent = nullptr);

    // The badge's text and colour for a tier, the values clamped as shown.
    static QString badge_text(int damage, int shots);
    static QColor badge_colour(int damage, int shots);

    void set_facing(bool bottom_player) override;
    void refresh_visual_state(int damage, int shots) override;
    bool is_busy() const override { return _busy; }
    Task<> aim_and_fire_at(QPointF target, int damage, int shot_index) override;
    Task<> reset_aim_forward() override;

    double default_rotation() const { return _default_rotation; }
    int damage() const { return _damage; }
    int shots() const { return _shots; }
    bool is_supercharged() const { return _damage >= 2 || _shots >= 2; }

protected:
    void on_enter_screen() override;

private:
    void look_up_parts();
    void show_tier();
    void launch_ball(const QPointF& from, const QPointF& to, int damage, int shot_index);

    Element* _pivot = nullptr;
    SpriteElement* _base = nullptr;
    SpriteElement* _turret = nullptr;
    SpriteElement* _fire = nullptr;
    Element* _muzzle = nullptr;
    TextElement* _badge = nullptr;
    QImage _turret_picture;
    QImage _supercharged_picture;
    FigureSounds _sounds;
    double _default_rotation = 0.0;
    int _damage = 1;
    int _shots = 1;
    bool _busy = false;
};
