#pragma once
// A two-dimensional particle emitter: particles leave the emitter's origin in a direction with a
// spread and a speed, fall with gravity, turn, shrink or grow and fade over their lifetime. It
// emits continuously or one burst (one-shot); restart() begins a new burst from where the emitter
// stands, and copy() makes another emitter with the same settings and picture.
#include "platform/scene/element.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <vector>

struct ParticleSettings {
    int amount = 8;           // particles per cycle
    double lifetime = 1.0;    // seconds a particle lives (and the length of a cycle)
    bool one_shot = false;    // one cycle, then nothing more is emitted
    double explosiveness = 0; // 0: spread evenly over the cycle, 1: all at its start
    QPointF direction{1, 0};
    double spread = 45.0; // degrees either side of the direction
    double speed_min = 50.0;
    double speed_max = 100.0;
    QPointF gravity{0, 98};
    double damping = 0.0;              // speed lost per second, in pixels per second
    double angular_velocity_min = 0.0; // degrees per second
    double angular_velocity_max = 0.0;
    double scale_min = 1.0;
    double scale_max = 1.0;
    double scale_end = 1.0; // factor reached at the end of the life
    QColor colour{Qt::white};
    bool fade_out = true;     // opacity falls to 0 over the life
    bool local_coords = true; // particles move with the emitter (else they stay where they left it)
    double emission_radius = 0.0;
    QSizeF dot_size{4, 4}; // drawn without a picture
};

class ParticleEmitter : public Element {
    Q_OBJECT
public:
    explicit ParticleEmitter(Element* parent = nullptr);

    const ParticleSettings& settings() const { return _settings; }
    void set_settings(const ParticleSettings& settings);
    const QImage& picture() const { return _picture; }
    void set_picture(const QImage& picture);

    bool is_emitting() const { return _emitting; }
    void set_emitting(bool emitting);
    // Drops the particles alive and starts a new cycle (a one-shot emitter bursts again).
    void restart();
    int active_count() const { return int(_particles.size()); }
    // Another emitter with the same settings, picture and placement, not yet in any tree.
    ParticleEmitter* copy() const;

    void process(double dt) override;
    void draw(QPainter& painter, const DrawState& state) override;
    // Around the particles alive, each at its size, scale and any turn.
    std::optional<QRectF> drawn_area() const override;

signals:
    // A one-shot burst has ended: its last particle is gone.
    void finished();

private:
    struct Particle {
        QPointF position; // local, or global when not local_coords
        QPointF velocity;
        double age = 0.0;
        double rotation = 0.0;
        double angular_velocity = 0.0;
        double scale = 1.0;
    };
    // A particle's size factor and opacity at its age.
    double scale_at(const Particle& p) const;
    double alpha_at(const Particle& p) const;
    void spawn();
    void update_processing();

    ParticleSettings _settings;
    QImage _picture;
    std::vector<Particle> _particles;
    bool _emitting = true;
    double _cycle_time = 0.0;
    int _emitted_in_cycle = 0;
};
