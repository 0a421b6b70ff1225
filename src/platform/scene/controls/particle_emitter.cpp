/*
 * Simulates short-lived particles and paints each as a turned, scaled picture or ellipse. A
 * process() step ages and moves the living, drops the expired and then spawns those due in the
 * current cycle; drawn_area() and draw() work out size and opacity from age through scale_at() and
 * alpha_at(). Frame processing is needed only while the emitter emits or particles live: process()
 * switches it off at the end, and set_emitting() and restart() bring it back through
 * update_processing().
 */
#include "platform/scene/controls/particle_emitter.h"

#include "platform/random_source.h"
#include "platform/scene/picture_drawing.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

ParticleEmitter::ParticleEmitter(Element* parent) : Element(parent) {
    set_process(true);
}

void ParticleEmitter::set_settings(const ParticleSettings& settings) {
    _settings = settings;
    _settings.amount = std::max(0, settings.amount);
    // The lifetime is a divisor in scale_at() and alpha_at() and the length of a cycle, so it must
    // be finite and above zero: 0 becomes 0.01, infinity or NaN becomes 1.
    _settings.lifetime = std::isfinite(settings.lifetime) ? std::max(0.01, settings.lifetime) : 1.0;
    _settings.explosiveness = std::clamp(settings.explosiveness, 0.0, 1.0);
}

void ParticleEmitter::set_picture(const QImage& picture) {
    _picture = picture;
    queue_redraw();
}

void ParticleEmitter::set_emitting(bool emitting) {
    if (emitting == _emitting) {
        return;
    }
    _emitting = emitting;
    // Starting begins a fresh cycle but, unlike restart(), keeps the particles alive; stopping
    // lets them live out their time.
    if (emitting) {
        _cycle_time = 0.0;
        _emitted_in_cycle = 0;
    }
    update_processing();
}

void ParticleEmitter::restart() {
    _particles.clear();
    _cycle_time = 0.0;
    _emitted_in_cycle = 0;
    _emitting = true;
    update_processing();
    queue_redraw();
}

void ParticleEmitter::update_processing() {
    set_process(_emitting || !_particles.empty());
}

ParticleEmitter* ParticleEmitter::copy() const {
    auto* other = new ParticleEmitter;
    other->set_settings(_settings);
    other->set_picture(_picture);
    other->set_position(position());
    other->set_rotation(rotation());
    other->set_scale(scale());
    other->set_modulate(modulate());
    other->set_self_modulate(self_modulate());
    other->set_z_index(z_index());
    other->set_z_relative(is_z_relative());
    other->set_additive(is_additive());
    other->set_visible(is_visible());
    // The copy has no particles and its cycle is at zero. A one-shot source gives an idle copy
    // that waits for restart() or set_emitting(true), even if the source is in mid-burst.
    other->_emitting = _emitting && !_settings.one_shot;
    other->update_processing();
    return other;
}

void ParticleEmitter::spawn() {
    RandomSource& random = RandomSource::global();
    Particle p;
    const double base = std::atan2(_settings.direction.y(), _settings.direction.x());
    const double angle = base + qDegreesToRadians(random.randf_range(-_settings.spread, _settings.spread));
    const double speed = random.randf_range(_settings.speed_min, _settings.speed_max);
    p.velocity = QPointF(std::cos(angle), std::sin(angle)) * speed;
    if (_settings.emission_radius > 0.0) {
        const double a = random.randf_range(0.0, 2.0 * M_PI);
        // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the
        // radius, and the circle of half the radius holds a quarter of the area.
        const double r = _settings.emission_radius * std::sqrt(random.randf());
        p.position = QPointF(std::cos(a), std::sin(a)) * r;
    }
    p.rotation = 0.0;
    p.angular_velocity =
        qDegreesToRadians(random.randf_range(_settings.angular_velocity_min, _settings.angular_velocity_max));
    p.scale = random.randf_range(_settings.scale_min, _settings.scale_max);
    if (!_settings.local_coords) {
        // Leaves the emitter where it stands now and no longer follows it.
        const QTransform t = global_transform();
        p.position = t.map(p.position);
        // A velocity is a difference between points, so subtracting the mapped origin removes the
        // emitter's translation and keeps its rotation and scale.
        p.velocity = t.map(p.velocity) - t.map(QPointF(0, 0));
    }
    _particles.push_back(p);
}

void ParticleEmitter::process(double dt) {
    if (dt <= 0.0) {
        return;
    }
    const double life = _settings.lifetime;
    // Taken before the expired are dropped, so the step that removes the last particle still
    // redraws and can emit finished().
    bool had = !_particles.empty();
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += _settings.gravity * dt;
        if (_settings.damping > 0.0) {
            const double speed = std::hypot(p.velocity.x(), p.velocity.y());
            if (speed > 0.0) {
                // Damping shortens the velocity without turning it and stops at zero rather than
                // reversing it: speed 100, damping 50 and dt 0.1 give the factor 95 / 100.
                p.velocity *= std::max(0.0, speed - _settings.damping * dt) / speed;
            }
        }
        p.position += p.velocity * dt;
        p.rotation += p.angular_velocity * dt;
    }
    std::erase_if(_particles, [life](const Particle& p) { return p.age >= life; });

    if (_emitting && _settings.amount > 0) {
        _cycle_time += dt;
        // Particles due by now in this cycle: all at once when explosive, else evenly spread.
        const double emit_window = life * (1.0 - _settings.explosiveness);
        // The + 1 makes the first particle due at once. With amount 8, lifetime 1 and
        // explosiveness 0, a cycle time of 0.3 gives floor(2.4) + 1 = 3 due.
        const int due = emit_window <= 0.0
                            ? _settings.amount
                            : std::min(_settings.amount,
                                       int(std::floor(_cycle_time / emit_window * _settings.amount)) + 1);
        while (_emitted_in_cycle < due) {
            spawn();
            ++_emitted_in_cycle;
        }
        if (_cycle_time >= life) {
            if (_settings.one_shot) {
                _emitting = false;
            } else {
                // Subtracting instead of zeroing carries the overshoot over: 1.02 s in a cycle of
                // 1 s leaves 0.02 s for the next.
                _cycle_time -= life;
                _emitted_in_cycle = 0;
            }
        }
    }
    if (had || !_particles.empty()) {
        queue_redraw();
    }
    if (!_emitting && _particles.empty()) {
        set_process(false);
        if (had && _settings.one_shot) {
            emit finished();
        }
    }
}

double ParticleEmitter::scale_at(const Particle& p) const {
    const double t = std::clamp(p.age / _settings.lifetime, 0.0, 1.0);
    // Linear from the particle's own scale at birth to that times scale_end at death: scale 2 and
    // scale_end 0.5 give 1.5 at half its life.
    return p.scale * (1.0 + (_settings.scale_end - 1.0) * t);
}

double ParticleEmitter::alpha_at(const Particle& p) const {
    const double t = std::clamp(p.age / _settings.lifetime, 0.0, 1.0);
    return (_settings.fade_out ? 1.0 - t : 1.0) * _settings.colour.alphaF();
}

std::optional<QRectF> ParticleEmitter::drawn_area() const {
    // Particles kept in global coordinates go back through the emitter's present transform, which
    // cancels any move it made since they left.
    const QTransform to_local = _settings.local_coords ? QTransform() : global_transform().inverted();
    const QSizeF base = _picture.isNull() ? _settings.dot_size : QSizeF(_picture.size());
    // Half the diagonal: a particle turned any way stays inside it.
    const double radius = std::hypot(base.width(), base.height()) / 2.0;
    QRectF area;
    for (const Particle& p : _particles) {
        const double scale = scale_at(p);
        if (alpha_at(p) <= 0.0 || scale <= 0.0) {
            continue;
        }
        const double r = radius * scale;
        const QPointF at = to_local.map(p.position);
        area |= QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r);
    }
    // With nothing visible this is an empty rectangle, not an absent value.
    return area;
}

void ParticleEmitter::draw(QPainter& painter, const DrawState& state) {
    if (_particles.empty()) {
        return;
    }
    DrawState tinted = state;
    const QColor c = _settings.colour.toRgb();
    // Alpha stays at 1 because alpha_at() already includes the colour's alpha, applied below as
    // painter opacity; passing it here too would count it twice.
    tinted.tint = state.tint * QVector4D(float(c.redF()), float(c.greenF()), float(c.blueF()), 1.0f);
    const QImage picture = _picture.isNull() ? QImage() : PictureDrawing::for_state(_picture, tinted);
    const QTransform to_local = _settings.local_coords ? QTransform() : global_transform().inverted();
    const QSizeF base = _picture.isNull() ? _settings.dot_size : QSizeF(_picture.size());
    const qreal opacity = painter.opacity();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QTransform origin = painter.transform();
    for (const Particle& p : _particles) {
        const double scale = scale_at(p);
        const double alpha = alpha_at(p);
        if (alpha <= 0.0 || scale <= 0.0) {
            continue;
        }
        QTransform placed;
        placed.translate(to_local.map(p.position).x(), to_local.map(p.position).y());
        placed.rotateRadians(p.rotation);
        placed.scale(scale, scale);
        // The particle's placement applies first, then the transform the painter came with.
        // Starting from the saved origin each time keeps placements from adding up.
        painter.setTransform(placed * origin);
        painter.setOpacity(opacity * alpha);
        const QRectF box(-base.width() / 2, -base.height() / 2, base.width(), base.height());
        if (picture.isNull()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(tinted.apply(Qt::white));
            painter.drawEllipse(box);
        } else {
            painter.drawImage(box, picture);
        }
    }
    painter.restore();
}
