/*
 * Shows small polygon marks around a given centre, souls or runes depending on the hero class, and
 * returns the matching line for the hover tip. sync drives it: it fetches each mark through
 * ensure, sets its shape, place and colour anew, then hides the marks left over. The marks are
 * pooled, so one shape can be a soul diamond in one call and a rune triangle in the next.
 */
#include "ui/board/hero_power/hero_power_trio_marks.h"

#include "platform/scene/shape_element.h"
#include "ui/board/hero_power/hero_power_hover_tip.h"

#include <QtMath>

namespace {

const QColor SOUL_LIT(0xD8, 0xA1, 0xFF);
const QColor SOUL_DIM(0x59, 0x45, 0x6B);
const QColor RUNE_NONE(0x52, 0x62, 0x7E);

} // namespace

HeroPowerTrioMarks::HeroPowerTrioMarks(Element* button) : _button(button) {}

// An unknown or empty name gives the neutral colour, which sync uses for slots the ring has not
// filled.
QColor HeroPowerTrioMarks::rune_colour(const QString& element) {
    if (element == QLatin1String("FOGO")) {
        return QColor(0xFF, 0x79, 0x56);
    }
    if (element == QLatin1String("GELO")) {
        return QColor(0x80, 0xDE, 0xFF);
    }
    if (element == QLatin1String("RAIO")) {
        return QColor(0xFF, 0xE1, 0x81);
    }
    return RUNE_NONE;
}

ShapeElement* HeroPowerTrioMarks::mark(int index) const {
    return index >= 0 && index < _marks.size() ? _marks[index].data() : nullptr;
}

ShapeElement* HeroPowerTrioMarks::ensure(int index) {
    // Fills the list up to the index, so that position and name number stay in step.
    while (_marks.size() <= index) {
        auto* mark = new ShapeElement(ShapeElement::Kind::Polygon);
        _button->add_child(mark, QStringLiteral("TrioMark%1").arg(_marks.size()));
        mark->set_z_index(5);
        _marks.append(mark);
    }
    return _marks[index];
}

QString HeroPowerTrioMarks::sync(const QString& hero_class, int souls, const QStringList& rune_ring,
                                 const QString& next_rune, const QPointF& c, bool warlock_shown) {
    int wanted = 0;
    QString line;
    if (hero_class == QLatin1String("CIPRIANO")) {
        wanted = 5;
        for (int i = 0; i < 5; ++i) {
            ShapeElement* m = ensure(i);
            m->set_points(QPolygonF({QPointF(0, -7), QPointF(6, 0), QPointF(0, 7), QPointF(-6, 0)}));
            // Centres the row: the x offsets run from -32 to 32 in steps of 16.
            m->set_position(c + QPointF((i - 2) * 16.0, 46.0));
            m->set_colour(i < souls ? SOUL_LIT : SOUL_DIM);
            // Hiding the marks behind the warlock figure does not drop the soul line from the tip.
            m->set_visible(!warlock_shown);
        }
        line = HeroPowerHoverTip::soul_line(souls);
    } else if (hero_class == QLatin1String("CALISTO")) {
        wanted = 3;
        for (int i = 0; i < 3; ++i) {
            ShapeElement* m = ensure(i);
            m->set_points(QPolygonF({QPointF(0, -8), QPointF(7, 5), QPointF(-7, 5)}));
            // Starts at the top and steps by 120 degrees; with y pointing down, the second rune
            // sits at the lower right.
            const qreal angle = -M_PI / 2 + 2 * M_PI * i / 3;
            m->set_position(c + QPointF(53 * std::cos(angle), 53 * std::sin(angle)));
            m->set_colour(rune_colour(i < rune_ring.size() ? rune_ring[i] : QString()));
            m->show();
        }
        line = HeroPowerHoverTip::rune_line(rune_ring, next_rune);
    }
    // For other classes wanted stays 0, so every mark made earlier is hidden.
    for (int i = wanted; i < _marks.size(); ++i) {
        if (_marks[i]) {
            _marks[i]->hide();
        }
    }
    return line;
}
