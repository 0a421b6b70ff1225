#pragma once
// A hero's health or attack number on a round gem: a radial gradient in the kind's colours with a
// gold rim, a soft shadow below, and the number in white over it. Takes no pointer input.
#include "platform/scene/element.h"

#include <QString>

class SpriteElement;
class TextElement;
class CustomDrawElement;

class StatGem : public Element {
    Q_OBJECT
public:
    explicit StatGem(int s, const QString& kind = QStringLiteral("hp"), Element* parent = nullptr);

    // The number, written by the owner.
    TextElement* label = nullptr;

    int diameter() const { return _s; }
    QString kind() const { return _kind; }
    QSizeF minimum_size() const { return QSizeF(_s, _s); }
    SpriteElement* picture_element() const { return _picture; }

    // The gem's picture, (s + 28) pixels square with the gem's centre in its middle.
    static QString gem_svg(int s, const QString& kind);

private:
    int _s;
    QString _kind;
    SpriteElement* _picture = nullptr;
    CustomDrawElement* _shadow = nullptr;
};
