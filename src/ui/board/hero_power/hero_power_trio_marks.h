#pragma once
// The resource marks around the hero power's ring: five soul marks for a CIPRIANO hero, three rune
// marks for a CALISTO hero. Marks are children of the button, made as needed and kept.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>

class Element;
class ShapeElement;

class HeroPowerTrioMarks {
public:
    explicit HeroPowerTrioMarks(Element* button);

    // The marks of the class around the ring centre; the soul marks hide while the warlock figure
    // shows. Returns the line the hover tip gains (empty for other classes).
    QString sync(const QString& hero_class, int souls, const QStringList& rune_ring, const QString& next_rune,
                 const QPointF& ring_centre, bool warlock_shown);

    static QColor rune_colour(const QString& element);
    int mark_count() const { return int(_marks.size()); }
    ShapeElement* mark(int index) const;

private:
    ShapeElement* ensure(int index);

    Element* _button;
    QList<QPointer<ShapeElement>> _marks;
};
