#pragma once
// One saved deck of the gallery as a picture tile: a button filled with the hero's picture, dimmed,
// with a dark band over its lower part holding the deck's name, the hero's name and a hint. The
// equipped tile has a gold border and a brighter picture. Drags pass on to the scroll area.
#include "platform/scene/controls/button.h"

#include <QJsonObject>

class Label;
class PictureRect;
class Panel;

class DeckTile : public Button {
    Q_OBJECT
public:
    DeckTile(const QJsonObject& deck, const QImage& picture, const QString& hero_name, const QString& hint,
             bool equipped, bool strip, bool mobile, Element* parent = nullptr);

    const QJsonObject& deck() const { return _deck; }
    bool is_equipped() const { return _equipped; }
    QString hint() const;

private:
    void _place_children();

    QJsonObject _deck;
    bool _equipped;
    PictureRect* _picture = nullptr;
    Panel* _band = nullptr;
    Label* _name = nullptr;
    Label* _hero = nullptr;
    Label* _hint = nullptr;
};
