#pragma once
// Blending of the value types that tweens animate: a + (b - a) × w, component by component. The
// weight w may leave [0, 1] (back and elastic curves), so colours may pass 1, which brightens.
#include <QColor>
#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>
#include <cmath>
#include <functional>

inline double lerp_value(double a, double b, double w) {
    return a + (b - a) * w;
}
inline float lerp_value(float a, float b, double w) {
    return static_cast<float>(a + (b - a) * w);
}
inline int lerp_value(int a, int b, double w) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * w));
}
inline QPointF lerp_value(const QPointF& a, const QPointF& b, double w) {
    return a + (b - a) * w;
}
inline QSizeF lerp_value(const QSizeF& a, const QSizeF& b, double w) {
    return a + (b - a) * w;
}
inline QRectF lerp_value(const QRectF& a, const QRectF& b, double w) {
    return {lerp_value(a.topLeft(), b.topLeft(), w), lerp_value(a.size(), b.size(), w)};
}
inline QVector2D lerp_value(const QVector2D& a, const QVector2D& b, double w) {
    return a + (b - a) * static_cast<float>(w);
}
inline QVector3D lerp_value(const QVector3D& a, const QVector3D& b, double w) {
    return a + (b - a) * static_cast<float>(w);
}
inline QVector4D lerp_value(const QVector4D& a, const QVector4D& b, double w) {
    return a + (b - a) * static_cast<float>(w);
}
QColor lerp_value(const QColor& a, const QColor& b, double w);

// The same for a Qt property's value: b is converted to a's type first. Types without a blend
// (text, flags) keep a until the end (w >= 1), then take b.
QVariant lerp_variant(const QVariant& a, const QVariant& b, double w);
// Teaches lerp_variant another property type (an element layer's own value types).
void register_variant_lerp(QMetaType type,
                           std::function<QVariant(const QVariant&, const QVariant&, double)> lerp);
