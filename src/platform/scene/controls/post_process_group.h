#pragma once
// A compositing group whose picture goes through a per-pixel program with parameters before it is
// drawn (an oval mask, a niche's glow, a relic's state). The program sees each pixel's colour
// (premultiplied), its position in the picture from (0, 0) to (1, 1) and the parameters, and gives
// the new colour. The picture is made again when the subtree or a parameter changes.
#include "platform/scene/controls/compositing_group.h"

#include <QHash>
#include <QRgb>
#include <QVariant>
#include <functional>

class PostProcessGroup : public CompositingGroup {
    Q_OBJECT
public:
    using Parameters = QHash<QString, QVariant>;
    using PixelProgram = std::function<QRgb(QRgb colour, const QPointF& uv, const Parameters& parameters)>;

    explicit PostProcessGroup(Element* parent = nullptr, qreal margin = 0.0);

    void set_program(PixelProgram program);
    void set_parameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const { return _parameters.value(name); }
    const Parameters& parameters() const { return _parameters; }

    void process_cache_picture(QImage& picture) override;

private:
    PixelProgram _program;
    Parameters _parameters;
};
