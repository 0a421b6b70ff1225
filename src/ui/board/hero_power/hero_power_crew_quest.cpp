/*
 * Shows the crew quest as a text pill with a hint and plays the effect for its completion. sync()
 * turns the counters into goal, progress and done state, writes the pill, then calls layout() with
 * the last known cannon state and working size. layout() stores those two values, so later calls
 * from sync(), show_hint() and play_complete() can reuse them. Both labels are made on demand, and
 * every path that writes to them goes through ensure_elements() first.
 */
#include "ui/board/hero_power/hero_power_crew_quest.h"

#include "platform/json.h"
#include "platform/scene/element.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"

#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>

namespace {

const QColor PILL_BORDER(0x6B, 0x5A, 0x3A);
const QColor PILL_DONE_BORDER(0xE8, 0xB0, 0x4A);
const QColor PILL_TEXT(0xF4, 0xE6, 0xC8);
const QColor PILL_DONE_TEXT(0xFF, 0xD1, 0x66);
// Used both for the box's content margins and for the sizes worked out in fit(), so text and box
// stay in step.
constexpr qreal MARGIN_X = 7.0;
constexpr qreal MARGIN_Y = 1.0;

QString done_pill_text() {
    return QStringLiteral("✔ Tripulação reunida");
}

StyleBoxFlat pill_box(const QColor& border) {
    StyleBoxFlat box;
    box.bg_color = QColor::fromRgbF(0.07f, 0.05f, 0.03f, 0.82f);
    box.set_border_width_all(1);
    box.border_color = border;
    box.set_corner_radius_all(7);
    box.shadow_color = QColor(0, 0, 0, 0);
    box.content_margin_left = box.content_margin_right = MARGIN_X;
    box.content_margin_top = box.content_margin_bottom = MARGIN_Y;
    return box;
}

// Text with its background as a child element. The child's name "Box" matters: set_border() and
// fit() find it by that name.
TextElement* make_label(Element* button, const QString& name) {
    auto* label = new TextElement();
    button->add_child(label, name);
    label->set_font_size(11);
    label->set_outline(4, QColor::fromRgbF(0, 0, 0, 0.9f));
    label->set_alignment(Qt::AlignCenter);
    label->set_z_index(6);
    auto* box = new StyleBoxElement(pill_box(PILL_BORDER));
    label->add_child(box, QStringLiteral("Box"));
    box->set_z_index(-1); // under the label's text
    return label;
}

} // namespace

HeroPowerCrewQuest::HeroPowerCrewQuest(Element* button) : QObject(button), _button(button) {}

// Tests only that the key is there; a goal of 0 still counts as having one.
bool HeroPowerCrewQuest::has_goal(const QJsonObject& counters) {
    return counters.contains(QLatin1String("NAVIO_TRIPULACAO_GOAL"));
}

// Each label is checked separately, so one that already exists is left as it is. The pill takes
// presses to open the hint, while the hint lets the pointer through and starts hidden.
void HeroPowerCrewQuest::ensure_elements() {
    if (!_pill) {
        _pill = make_label(_button, QStringLiteral("TripulacaoQuest"));
        _pill->set_pointer_mode(PointerMode::Consume);
        connect(_pill, &Element::pointer_input, this, [this](PointerEvent* event) {
            if (event->type == PointerEvent::Type::Press) {
                event->accepted = true;
                show_hint();
            }
        });
    }
    if (!_hint) {
        _hint = make_label(_button, QStringLiteral("TripulacaoHint"));
        _hint->set_pointer_mode(PointerMode::Ignore);
        _hint->set_wrap(true);
        _hint->hide();
    }
}

// Builds a complete new box, as only the border differs between the two looks; a label without a
// box is left alone.
void HeroPowerCrewQuest::set_border(TextElement* label, const QColor& colour) {
    if (auto* box = label->find_as<StyleBoxElement>(QStringLiteral("Box"))) {
        box->set_style_box(pill_box(colour));
    }
}

void HeroPowerCrewQuest::sync(bool active, const QJsonObject& counters) {
    // Hides whatever exists without creating anything, and leaves the stored numbers as they were.
    if (!active) {
        if (_pill) {
            _pill->hide();
        }
        if (_hint) {
            _hint->hide();
        }
        return;
    }
    ensure_elements();
    // A goal of at least 1 keeps the bounds of the clamp below in order. A goal of 0 with progress
    // 5 therefore reads as 1/1; a goal that is not given counts as 10.
    _goal = std::max(1, Json::get_int(counters, u"NAVIO_TRIPULACAO_GOAL", 10));
    _progress = std::clamp(Json::get_int(counters, u"NAVIO_TRIPULACAO"), 0, _goal);
    // Taken from its own counter: a progress equal to the goal does not by itself mark the quest
    // as done.
    _done = Json::get_int(counters, u"NAVIO_TRIPULACAO_DONE") > 0;
    _pill->set_text(_done ? done_pill_text()
                          : QStringLiteral("Reúna a Tripulação — %1/%2").arg(_progress).arg(_goal));
    _pill_tip = QString::fromUtf8(_done ? TRIPULACAO_DONE_HINT : TRIPULACAO_HINT);
    _pill->set_tooltip_text(_pill_tip);
    _pill->set_colour(_done ? PILL_DONE_TEXT : PILL_TEXT);
    set_border(_pill, _done ? PILL_DONE_BORDER : PILL_BORDER);
    _pill->show();
    // Comes after show() on purpose: when the cannon is not shown, layout() hides the pill again.
    layout(_cannon_shown, _working);
}

// Describes the state left by the last sync() or play_complete(); the finished text also names the
// attack bonus, which the pill's own text leaves out.
QString HeroPowerCrewQuest::tripulacao_text() const {
    if (_done) {
        return QStringLiteral("✔ Tripulação reunida · +1 de Ataque");
    }
    return QStringLiteral("Reúna a Tripulação — %1/%2").arg(std::max(0, _progress)).arg(_goal);
}

// Sizes the label to its text plus margins, never narrower than min_width. When wrapping,
// min_width also sets the line width: 210 leaves 210 - 14 = 196 for text, and the height of 1e6
// lets the lines run on freely. The box is a separate element and needs the same size set on it.
void HeroPowerCrewQuest::fit(TextElement* label, qreal min_width, bool wrap) {
    const QFontMetricsF metrics(label->style().font);
    QSizeF size;
    if (wrap) {
        const qreal inner = min_width - 2 * MARGIN_X;
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, label->text());
        size = QSizeF(std::max(min_width, bounds.width() + 2 * MARGIN_X), bounds.height() + 2 * MARGIN_Y);
    } else {
        size =
            QSizeF(std::max(min_width, label->text_width() + 2 * MARGIN_X), metrics.height() + 2 * MARGIN_Y);
    }
    label->set_size(size);
    if (auto* box = label->find(QStringLiteral("Box"))) {
        box->set_size(size);
    }
}

// Hides both labels when the cannon is not shown. Otherwise it only sizes and places them; showing
// them is left to sync() and show_hint().
void HeroPowerCrewQuest::layout(bool cannon_shown, const QSizeF& working) {
    _cannon_shown = cannon_shown;
    _working = working;
    if (!cannon_shown) {
        if (_pill) {
            _pill->hide();
        }
        if (_hint) {
            _hint->hide();
        }
        return;
    }
    if (_pill) {
        fit(_pill, 0, false);
        const QSizeF size = _pill->size();
        // The pill straddles the lower edge: 20 high in an area of height 200, it starts at 189,
        // with 11 inside and 9 below.
        _pill->set_position((working.width() - size.width()) / 2, working.height() - 0.55 * size.height());
        // The pivot at the middle lets the pop in play_complete() grow evenly to all sides.
        _pill->set_pivot(QPointF(size.width() / 2, size.height() / 2));
    }
    if (_hint) {
        fit(_hint, 210, true);
        const QSizeF size = _hint->size();
        // The negative y puts the hint above the area, its foot 6 over the top edge.
        _hint->set_position((working.width() - size.width()) / 2, -6 - size.height());
    }
}

void HeroPowerCrewQuest::show_hint(double seconds) {
    ensure_elements();
    _hint->set_text(QString::fromUtf8(_done ? TRIPULACAO_DONE_HINT : TRIPULACAO_HINT));
    _hint->show();
    // Passes true because false would hide the hint just shown; the value is also stored for later
    // calls. The text is set first, as the size depends on it.
    layout(true, _working);
    // Each call takes a new number, and its timer hides the hint only if that number is still the
    // latest. Two calls one second apart leave the first timer without effect, so the hint stays
    // for the full time of the second.
    const quint64 serial = ++_hint_serial;
    // Outside the scene the hint is hidden at once and no timer is started.
    if (!_button->is_in_scene()) {
        _hint->hide();
        return;
    }
    FrameClock::instance().start_timer(seconds, this, [this, serial] {
        if (serial == _hint_serial && _hint) {
            _hint->hide();
        }
    });
}

void HeroPowerCrewQuest::play_complete(Element* deck_cannon, const QSizeF& working) {
    // Marks the quest as done without waiting for new counters; the next sync() reads the state
    // from them again.
    _done = true;
    ensure_elements();
    _pill->set_text(done_pill_text());
    _pill->set_colour(PILL_DONE_TEXT);
    layout(_cannon_shown, working);
    // The done state and text are set even outside the scene; only the animation is left out.
    if (!_button->is_in_scene()) {
        return;
    }
    // The shorter side sets the radius: an area of 200 × 180 gives an outer radius of 90 and an
    // inner one of 83.
    const qreal outer = std::min(working.width(), working.height()) / 2;
    const qreal inner = outer - 7;
    QPolygonF ring;
    for (int i = 0; i <= 32; ++i) {
        const qreal a = 2 * M_PI * i / 32;
        ring << QPointF(outer * std::cos(a), outer * std::sin(a));
    }
    // Runs back along the inner circle, so that the two arcs join into one closed band instead of
    // a filled disc. Each arc has 33 points, the last falling on the first to close the circle.
    for (int i = 32; i >= 0; --i) {
        const qreal a = 2 * M_PI * i / 32;
        ring << QPointF(inner * std::cos(a), inner * std::sin(a));
    }
    auto* gold = new ShapeElement(ShapeElement::Kind::Polygon);
    _button->add_child(gold, QStringLiteral("TripulacaoGoldRing"));
    gold->set_points(ring);
    gold->set_colour(QColor::fromRgbF(1.0f, 0.82f, 0.35f, 0.95f));
    // The points lie around the origin, so this centres the ring and makes it scale about its own
    // middle.
    gold->set_position(working.width() / 2, working.height() / 2);
    gold->set_z_index(5);
    gold->set_scale(0.7);
    Tween* grow = Tween::create(gold);
    // Scale and opacity run side by side for 0.9 seconds; the callback follows them and removes
    // the ring, so repeated plays leave none behind.
    grow->property(gold, "scale", QPointF(1.45, 1.45), 0.9)
        .ease(Easing::CubicOut)
        .parallel()
        .property(gold, "opacity", 0.0, 0.9)
        .ease(Easing::CubicOut);
    grow->callback(gold, [gold] { gold->queue_free(); });

    // The cannon is optional. Factors above 1 brighten it past its own colours, and the second
    // step brings it back to normal.
    if (deck_cannon) {
        Tween::create(deck_cannon, "crew_glow")
            ->property(deck_cannon, "modulate", QVector4D(1.55f, 1.3f, 0.6f, 1.0f), 0.25)
            .property(deck_cannon, "modulate", QVector4D(1, 1, 1, 1), 0.65);
    }
    // Swells and settles in 0.48 seconds, ending at scale 1 so that the pill keeps its laid-out
    // size.
    Tween::create(_pill, "crew_pop")
        ->property(_pill, "scale", QPointF(1.25, 1.25), 0.18)
        .property(_pill, "scale", QPointF(1.0, 1.0), 0.3);
}
