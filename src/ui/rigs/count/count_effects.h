#pragma once
// The Count medallion's short-lived effect pictures: drawn at points in screen coordinates, above
// the medallion at their drawing order, unaffected by its own placement but scaled by its on-screen
// scale so that they keep their size relative to it. Each removes itself when its animation ends.
#include <QPointF>
#include <QString>
#include <QVector4D>

class Element;
class SpriteElement;

class CountEffects {
public:
    static constexpr const char* PULSE = "assets/hero_power/count/effects/vfx_pulso_energia_particulas.png";
    static constexpr const char* CHAINS = "assets/hero_power/count/effects/vfx_correntes_rompendo.png";
    static constexpr const char* GOLDEN_EXPLOSION =
        "assets/hero_power/count/effects/vfx_explosao_dourada_conclusao.png";
    static constexpr const char* BANQUET_BEAM = "assets/hero_power/count/sovereignty/vfx_banquete_feixe.png";
    static constexpr const char* BANQUET_BLAST =
        "assets/hero_power/count/sovereignty/vfx_banquete_explosao.png";
    static constexpr const char* GUARD_IMPACT =
        "assets/hero_power/count/sovereignty/vfx_guarda_real_impacto.png";

    explicit CountEffects(Element* owner) : _owner(owner) {}

    // The owner's scale on the screen.
    double screen_scale() const;
    // A centred picture at a screen point, at `scale` times the screen scale.
    SpriteElement* spawn(const QString& path, const QPointF& at, int z, double scale, bool additive,
                         const QVector4D& tint = QVector4D(1, 1, 1, 1)) const;
    // A burst of size `size` lasting `seconds`: grows from start_scale × size to 0.62 × size (cubic
    // ease-out) and fades out after 0.35 of its time, living 1.35 × its time; additive, order 122.
    void burst(const QString& path, const QPointF& at, double size, double seconds, const QVector4D& tint,
               double start_scale = 0.2, double rotation = 0.0) const;
    // The banquet's beam between two screen points: additive, order 120, fading out after 0.08 s.
    void beam(const QPointF& from, const QPointF& to) const;

private:
    Element* _owner;
};
