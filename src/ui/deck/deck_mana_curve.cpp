/*
 * Counts a deck's cards by mana cost and paints the counts as bars scaled against the fullest
 * column. update_cards fills the counts and the highlighted column, which draw and bar_height then
 * read. A tap only emits the column found by column_at; the gold highlight moves when update_cards
 * is called with a new value.
 */
#include "ui/deck/deck_mana_curve.h"

#include "core/card_database.h"
#include "platform/json.h"
#include "platform/scene/pointer_event.h"
#include "platform/services.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
const QColor TRACK(0x17, 0x32, 0x38);
const QColor GOLD(0xe4, 0xc2, 0x7c);
const QColor TEAL(0x3c, 0x9b, 0x99);
const QColor LABEL(0xc5, 0xd9, 0xcf);
} // namespace

DeckManaCurve::DeckManaCurve(Element* parent) : Control(parent) {
    set_pointer_mode(PointerMode::Consume);
    set_cursor_shape(CursorShape::PointingHand);
    if (tree()) {
        on_enter_screen(); // made under a parent already on screen: the base could not call ours
    }
}

void DeckManaCurve::on_enter_screen() {
    Control::on_enter_screen();
    set_custom_minimum_size(QSizeF(custom_minimum_size().width(), MIN_HEIGHT));
    set_tooltip_text(TIP);
}

void DeckManaCurve::update_cards(const QStringList& cards, int active) {
    counts.fill(0);
    const auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    for (const QString& id : cards) {
        // Costs outside the range land in the end columns: 9 counts in column 6 and -1 in column
        // 0. Without a catalogue each card counts as cost 0.
        const int cost = catalogue ? Json::get_int(catalogue->get_card(id), u"cost") : 0;
        counts[std::clamp(cost, 0, COLUMNS - 1)] += 1;
    }
    selected = active;
    queue_redraw();
}

int DeckManaCurve::column_at(qreal x) const {
    const qreal column_width = size().width() / COLUMNS;
    // An element with no width yet would otherwise cause a division by zero.
    if (column_width <= 0.0) {
        return 0;
    }
    // At a width of 700, x = 250 gives column 2. The clamp matters at the edges: x = 700 would
    // give 7, and a release left of the chart a negative column.
    return std::clamp(int(std::floor(x / column_width)), 0, COLUMNS - 1);
}

qreal DeckManaCurve::bar_height(int column) const {
    // The floor of 1 keeps an empty deck from dividing by zero.
    const int highest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    // With a highest count of 8, a count of 4 gives 25 pixels; a count of 0 keeps a 3 pixel stub.
    return std::max(3.0, 50.0 * counts[column] / highest);
}

void DeckManaCurve::draw(QPainter& painter, const DrawState& state) {
    const qreal column_width = size().width() / COLUMNS;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    for (int i = 0; i < COLUMNS; ++i) {
        const qreal x = i * column_width + 6.0;
        const qreal width = column_width - 12.0;
        // The previous column's text left a pen set, which would outline this column's rectangles.
        painter.setPen(Qt::NoPen);
        painter.setBrush(state.apply(TRACK));
        painter.drawRoundedRect(QRectF(x, 5.0, width, 56.0), 4.0, 4.0);
        const qreal height = bar_height(i);
        painter.setBrush(state.apply(i == selected ? GOLD : TEAL));
        // Bars grow upwards from y = 61, the bottom of the track (5 + 56).
        painter.drawRoundedRect(QRectF(x, 61.0 - height, width, height), 4.0, 4.0);
        const qreal centre = i * column_width + column_width / 2.0;
        if (counts[i] > 0) {
            painter.setPen(state.apply(QColor(0xff, 0xff, 0xff)));
            painter.drawText(QPointF(centre - 5.0, 57.0), QString::number(counts[i]));
        }
        painter.setPen(state.apply(LABEL));
        painter.drawText(QPointF(centre - 6.0, 80.0),
                         i == COLUMNS - 1 ? QStringLiteral("6+") : QString::number(i));
    }
    painter.restore();
}

void DeckManaCurve::pointer_event(PointerEvent& event) {
    // A release counts only after a press taken here, and a cancel in between drops that press.
    if (event.is_primary_press()) {
        _pressed = true;
        event.accepted = true;
    } else if (event.is_primary_release() && _pressed) {
        _pressed = false;
        event.accepted = true;
        emit mana_selected(column_at(event.local.x()));
    } else if (event.type == PointerEvent::Type::Cancel) {
        _pressed = false;
    }
}
