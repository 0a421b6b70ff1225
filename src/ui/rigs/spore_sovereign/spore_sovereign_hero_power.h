#pragma once
// The spore sovereign's animated medallion: a fungal sovereign with a beating spore sac, clawed
// arms, two tendrils and a head that trembles while parasitized minions are on the field, icy in
// the fungal frost mode. Played, it squeezes, pops its sac, fires a spore along a curve, marks the
// target with an infection ring and bursts every host; mycelium beams link parasitized allies.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <QVector4D>
#include <array>

class SporeSovereignHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    static constexpr const char* FOLDER = "assets/hero_power/spore_sovereign/";
    static constexpr const char* PROJECTILE_TEX =
        "assets/hero_power/spore_sovereign/vfx_spore_projectile.png";
    static constexpr const char* RING_TEX = "assets/hero_power/spore_sovereign/vfx_parasitized_ring.png";
    static constexpr const char* BURST_TEX = "assets/hero_power/spore_sovereign/vfx_spore_burst.png";
    static constexpr const char* LINK_TEX = "assets/hero_power/spore_sovereign/vfx_mycelium_link.png";
    static constexpr const char* CRYO_TEX = "assets/hero_power/spore_sovereign/vfx_cryogenic_burst.png";
    static constexpr double MEDALLION_DIAMETER = 330.0;
    static constexpr double RIG_SCALE = 0.75;
    static constexpr QPointF SHOULDER_L{-104, -15};
    static constexpr QPointF SHOULDER_R{104, -15};
    static constexpr double ARM_L_REST = -0.36;
    static constexpr double ARM_R_REST = 0.36;
    static constexpr double ARM_OPEN = 0.3;
    static constexpr double TENDRIL_REST = 0.55;
    static constexpr std::array<double, 5> HEAD_ANGLES{-0.36, -0.12, 0.0, 0.12, 0.36};
    static constexpr double RING_FX_SCALE = 0.52;
    static constexpr QPointF TENDRIL_L{-50, -60};
    static constexpr QPointF TENDRIL_R{50, -60};
    static constexpr QPointF NECK{0, -72};
    static constexpr QPointF SAC_AT{0, 12};
    static inline const QVector4D FROST_TINT{0.74f, 1.06f, 1.32f, 1.0f};
    static inline const QVector4D FROST_BURST_TINT{0.82f, 1.15f, 1.28f, 1.0f};

    explicit SporeSovereignHeroPower(Element* parent = nullptr);

    void set_fungal_frost_mode(bool enabled) override;
    void set_parasitized_count(int count) override;
    // One use of the power; the hooks come applied (0.36 s), hosts burst (0.44 s), neighbour damage
    // (0.54 s), each once; completes at 0.96 s (earlier without a target or hosts).
    Task<> cast_inoculate_spores(QPointF target, QList<QPointF> hosts, OnceCallback on_parasite_applied,
                                 OnceCallback on_neighbour_burst_damage, OnceCallback on_hosts_burst,
                                 std::optional<bool> cryogenic = std::nullopt) override;
    // Mycelium beams from one parasitized ally to the others; returns at once.
    void play_mycelium_buff_propagation(QPointF source, QList<QPointF> others) override;

    bool is_fungal_frost_mode() const { return _frost_mode; }
    int parasitized_count() const { return _parasitized; }
    double pressure() const { return _pressure; }
    double frost_weight() const { return _frost_w; }

signals:
    void cast_finished();

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;

private:
    void look_up_parts();
    void pose_sac(double t, double n);
    void pose_limbs(double t);
    void pose_tints();
    QVector4D burst_colour(bool cryo) const;
    SpriteElement* burst(const QString& name, const QImage& picture, const QPointF& at, double from,
                         double to, double grow_seconds, const QVector4D& colour);

    Element* _base = nullptr;
    Element* _tendril_l = nullptr;
    Element* _tendril_r = nullptr;
    Element* _tendril_l_sprite = nullptr;
    Element* _tendril_r_sprite = nullptr;
    Element* _arm_l = nullptr;
    Element* _arm_r = nullptr;
    Element* _torso = nullptr;
    Element* _sac = nullptr;
    Element* _sac_sprite = nullptr;
    Element* _sac_glow = nullptr;
    Element* _launch = nullptr;
    Element* _head = nullptr;
    Element* _head_sprite = nullptr;
    QImage _projectile_picture;
    QImage _ring_picture;
    QImage _burst_picture;
    QImage _link_picture;
    QImage _cryo_picture;

    bool _frost_mode = false;
    int _parasitized = 0;
    double _pressure = 0.0;
    double _sac_pop = 1.0;
    bool _popping = false;
    double _flash = 0.0;
    double _link_glow = 0.0;
    double _frost_w = 0.0;
};
