#pragma once
// The invader's animated medallion: a hovering tripod with a scanning dome, swaying legs and
// writhing tentacles over a base ringed by red weed (brighter with more red weed on the board).
// Aimed, it closes its tentacles into a buzzing pincer and shows a reticle on the valid target
// under the pointer; played, it locks on, fires a heat ray from its lens, and sends biomass orbs
// from the target to the owner's hand.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <array>
#include <functional>
#include <memory>

class InvaderHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    static constexpr const char* FOLDER = "assets/hero_power/invader/";
    static constexpr const char* RETICLE_TEX = "assets/hero_power/invader/vfx_abduction_reticle.png";
    static constexpr const char* BEAM_TEX = "assets/hero_power/invader/vfx_heat_ray_beam.png";
    static constexpr const char* IMPACT_TEX = "assets/hero_power/invader/vfx_heat_impact.png";
    static constexpr const char* BIOMASS_TEX = "assets/hero_power/invader/vfx_biomass_orb.png";
    static constexpr double MEDALLION_DIAMETER = 330.0;
    static constexpr double RIG_SCALE = 0.62;
    static constexpr QPointF LEG_FL{-55, 0};
    static constexpr QPointF LEG_FR{55, 0};
    static constexpr QPointF LEG_REAR{0, 60};
    static constexpr QPointF TENTACLE_L{-30, -55};
    static constexpr QPointF TENTACLE_R{30, -55};
    static constexpr QPointF LENS{0, -72};
    static constexpr double TENTACLE_REST = 0.28;
    static constexpr double TENTACLE_REST_LEN = 0.72;
    static constexpr double TENTACLE_AIM_LEN = 1.08;
    static constexpr double TENTACLE_FIRE_LEN = 1.15;
    static constexpr double TENTACLE_PULL_LEN = 0.78;
    static constexpr std::array<double, 3> SCAN_ANGLES{-0.38, 0.0, 0.38};
    static constexpr double WREATH_SCALE = 1.45;
    static constexpr double RETICLE_SCALE = 0.62;
    static constexpr double HOVER_SCALE = 0.055;
    static constexpr QPointF HOVER_DRIFT{5.0, 4.0};
    static constexpr double SHADOW_ALPHA = 0.9;
    static constexpr int MAX_ORBS = 4;

    explicit InvaderHeroPower(Element* parent = nullptr);

    void begin_manual_aim() override;
    void set_red_weed_intensity(int count) override;
    void set_hover_target_resolver(std::function<QPointF()> resolver) override;
    // One harvest: lock, heat ray, the damage callback at the impact (0.24 s), then 0 to 4 orbs
    // from the target to the hand, the arrival callback once per orb; completes after the relax.
    Task<> fire_biological_harvest(QPointF target, QPointF hand, int biomass, OnceCallback on_damage_hit,
                                   RepeatCallback on_biomass_arrived) override;

    // The wreath's opacity goal for a red weed count.
    static double wreath_goal(int count);
    int red_weed_count() const { return _red_weed_count; }
    double weed_alpha() const { return _weed_alpha; }
    double fire() const { return _fire; }
    double pull() const { return _pull; }
    double brace() const { return _brace; }
    double heat() const { return _heat; }
    double calm() const { return _calm; }

signals:
    void harvest_finished();

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;

private:
    void look_up_parts();
    void pose_limbs(double t, double hover, double free);
    void pose_reticle(double t, double dt);
    SpriteElement* fire_heat_ray(const QPointF& target);
    void show_impact(const QPointF& target);
    // One orb's rise and flight to the hand; counts itself in `arrived`.
    Task<> send_orb(double start, double at, QPointF target, QPointF hand, std::shared_ptr<int> arrived,
                    RepeatCallback on_arrived);

    Element* _wreath = nullptr;
    Element* _shadow = nullptr;
    Element* _legs[3] = {nullptr, nullptr, nullptr};
    Element* _tentacles_layer = nullptr;
    Element* _tentacle_left = nullptr;
    Element* _tentacle_right = nullptr;
    Element* _chassis = nullptr;
    Element* _chassis_sprite = nullptr;
    Element* _lens = nullptr;
    Element* _reticle = nullptr;
    QImage _reticle_picture;
    QImage _beam_picture;
    QImage _impact_picture;
    QImage _orb_picture;
    std::function<QPointF()> _resolver;

    int _red_weed_count = 0;
    double _fire = 0.0;
    double _pull = 0.0;
    double _brace = 0.0;
    double _heat = 0.0;
    double _tremor = 0.0;
    double _weed_alpha = 0.0;
    double _weed_pulse = 0.0;
    double _calm = 0.0;
    double _reticle_spin = 0.0;
};
