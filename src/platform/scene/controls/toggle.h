#pragma once
// An on/off switch with a caption: a toggle-mode button drawn as a track with a knob.
#include "platform/scene/controls/button.h"

class Toggle : public Button {
    Q_OBJECT
public:
    explicit Toggle(const QString& text = QString(), Element* parent = nullptr);

    void draw(QPainter& painter, const DrawState& state) override;

protected:
    QSizeF own_minimum_size() const override;
    QRectF text_rect() const override;

private:
    QRectF track_rect() const;
};
