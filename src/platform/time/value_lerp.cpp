/*
 * Blends two QVariants by unpacking them to a concrete type, calling the matching lerp_value and
 * packing the result again. Types outside the built-in switch are looked up in a table filled by
 * register_variant_lerp.
 */
#include "platform/time/value_lerp.h"

#include <QHash>
#include <algorithm>

namespace {

using VariantLerp = std::function<QVariant(const QVariant&, const QVariant&, double)>;

// A static inside the function exists from the first call on, so registration works during static
// initialisation too.
QHash<int, VariantLerp>& registered_lerps() {
    static QHash<int, VariantLerp> lerps;
    return lerps;
}

template <typename T> QVariant lerp_as(const QVariant& a, const QVariant& b, double w) {
    return QVariant::fromValue(lerp_value(a.value<T>(), b.value<T>(), w));
}

} // namespace

QColor lerp_value(const QColor& a, const QColor& b, double w) {
    float ar, ag, ab, aa, br, bg, bb, ba;
    a.getRgbF(&ar, &ag, &ab, &aa);
    b.getRgbF(&br, &bg, &bb, &ba);
    // Red, green and blue may pass 1: from 0.5 to 1.0 at weight 1.2 gives 1.1. Alpha is clamped
    // because QColor rejects one outside 0 to 1.
    return QColor::fromRgbF(lerp_value(ar, br, w), lerp_value(ag, bg, w), lerp_value(ab, bb, w),
                            std::clamp(lerp_value(aa, ba, w), 0.0f, 1.0f));
}

QVariant lerp_variant(const QVariant& a, const QVariant& from_b, double w) {
    QVariant b = from_b;
    if (b.metaType() != a.metaType() && !b.convert(a.metaType())) {
        // A failed convert() does not keep b's value, so the untouched original is returned.
        return w >= 1.0 ? from_b : a;
    }
    switch (a.typeId()) {
    case QMetaType::Double:
        return lerp_as<double>(a, b, w);
    case QMetaType::Float:
        return lerp_as<float>(a, b, w);
    case QMetaType::Int:
        return lerp_as<int>(a, b, w);
    case QMetaType::QPointF:
        return lerp_as<QPointF>(a, b, w);
    case QMetaType::QPoint:
        // Blended as floating point and rounded once: 0 to 3 at weight 0.5 gives 1.5, then 2.
        return QVariant(lerp_value(QPointF(a.toPoint()), QPointF(b.toPoint()), w).toPoint());
    case QMetaType::QSizeF:
        return lerp_as<QSizeF>(a, b, w);
    case QMetaType::QRectF:
        return lerp_as<QRectF>(a, b, w);
    case QMetaType::QColor:
        return lerp_as<QColor>(a, b, w);
    case QMetaType::QVector2D:
        return lerp_as<QVector2D>(a, b, w);
    case QMetaType::QVector3D:
        return lerp_as<QVector3D>(a, b, w);
    case QMetaType::QVector4D:
        return lerp_as<QVector4D>(a, b, w);
    default:
        break;
    }
    // Reached only by types the switch does not handle, so a registration cannot replace a
    // built-in blend.
    const auto found = registered_lerps().constFind(a.typeId());
    if (found != registered_lerps().constEnd()) {
        return (*found)(a, b, w);
    }
    return w >= 1.0 ? b : a;
}

void register_variant_lerp(QMetaType type, VariantLerp lerp) {
    // Registering a type again replaces its earlier blend.
    registered_lerps().insert(type.id(), std::move(lerp));
}
