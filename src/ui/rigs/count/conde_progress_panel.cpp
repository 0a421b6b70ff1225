/*
 * Builds a framed column of labels and nine relic slots once, then refills it from a quest record
 * whenever show_progress is called. The record is read through CondeProgress and is not kept; what
 * stays are the texts, looks and colours set on the parts. Every refill ends in _fit, because new
 * texts change the size the frame needs. Between refills only the relic views move, driven by one
 * clock that process advances while the panel can be seen.
 */
#include "ui/rigs/count/conde_progress_panel.h"

#include "models/conde_progress.h"
#include "models/conde_relic_table.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "ui/rigs/count/relic_state_view.h"

#include <functional>

namespace {

const QColor GOLD(0xC6, 0xA1, 0x5B);
const QColor ROSE = QColor::fromRgbF(0.85f, 0.75f, 0.78f);
const QColor TEXT(0xEE, 0xE4, 0xE8);

// A wrapping label gets a minimum width and no minimum height, so its text decides how tall it
// becomes once _fit has given it a width.
Label* label(Element* parent, const QString& name, const QString& text, qreal size, const QColor& colour,
             bool wrap = false) {
    auto* made = new Label(text, size);
    parent->add_child(made, name);
    made->set_colour(colour);
    if (wrap) {
        made->set_autowrap(true);
        made->set_custom_minimum_size(QSizeF(CondeProgressPanel::TEXT_MIN_WIDTH, 0));
    }
    return made;
}

} // namespace

// The whole tree exists before the frame callback is switched on, and _build ends in _fit, so the
// panel already has a size before its first record arrives.
CondeProgressPanel::CondeProgressPanel(Element* parent) : HeroPowerRigPanel(parent) {
    set_name(QString::fromLatin1(TEMPLATE_NAME));
    set_z_index(60);
    set_pointer_mode(PointerMode::Consume);
    _build();
    set_process(true);
}

void CondeProgressPanel::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(TEMPLATE_NAME),
                                                   [] { return new CondeProgressPanel(); });
}

void CondeProgressPanel::_build() {
    StyleBoxFlat box;
    box.bg_color = QColor(0x12, 0x08, 0x0C, 0xF2);
    box.border_color = QColor(0x8B, 0x10, 0x26);
    box.set_border_width_all(2);
    box.set_corner_radius_all(12);
    box.shadow_size = 8;
    box.shadow_color = QColor(0, 0, 0, 0x80);
    box.set_content_margin_all(14);
    auto* frame = new PanelContainer(box);
    add_child(frame, QStringLiteral("Frame"));
    _frame = frame;

    BoxContainer* column = BoxContainer::column(nullptr, 8);
    frame->add_child(column, QStringLiteral("Rows"));

    BoxContainer* header = BoxContainer::row(nullptr, 8);
    column->add_child(header, QStringLiteral("Header"));
    _title = label(header, QStringLiteral("Title"), TITLE, 20, GOLD);
    _title->set_h_size_flags(SIZE_EXPAND_FILL);
    _title->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    _close = new Button(QStringLiteral("✕"));
    header->add_child(_close, QStringLiteral("CloseButton"));
    _close->set_custom_minimum_size(QSizeF(44, 40));
    _close->set_h_size_flags(SIZE_SHRINK_END);
    // Hidden before the signal goes out, so listeners to closed find the panel already out of
    // sight.
    connect(_close, &Button::pressed, this, [this] {
        hide();
        emit closed();
    });

    _counter = label(column, QStringLiteral("Counter"), QStringLiteral("0/9 Devotos"), 16, TEXT);

    BoxContainer* groups = BoxContainer::row(nullptr, 14);
    column->add_child(groups, QStringLiteral("Groups"));
    // Loaded once and given to all nine slots.
    const QImage seal = PictureDrawing::load(QString::fromLatin1(CondeRelicTable::PACT_SEAL_PATH));
    // Groups count from 0 here but from 1 in CondeRelicTable and in the element names, hence the g
    // + 1.
    for (int g = 0; g < 3; ++g) {
        BoxContainer* group = BoxContainer::column(nullptr, 6);
        groups->add_child(group, QStringLiteral("Group%1").arg(g + 1));
        _group_titles[g] =
            label(group, QStringLiteral("GroupTitle"), CondeRelicTable::group_title(g + 1), 14, ROSE);
        _group_titles[g]->set_alignment(Qt::AlignHCenter | Qt::AlignVCenter);
        BoxContainer* row = BoxContainer::row(nullptr, 4);
        group->add_child(row, QStringLiteral("Slots"));
        row->set_alignment(BoxAlignment::Center);
        for (int k = 0; k < 3; ++k) {
            // Relics run on through the groups: the third slot of the second group (g = 1, k = 2)
            // is relic 5 and is named Slot6.
            const int i = 3 * g + k;
            Slot& slot = _slots[i];
            // A plain Control, not a box: the relic and its seal overlap in it at positions set by
            // hand, and the minimum size is what reserves its place in the row.
            auto* cell = new Control();
            row->add_child(cell, QStringLiteral("Slot%1").arg(i + 1));
            cell->set_custom_minimum_size(QSizeF(SLOT_SIZE, SLOT_SIZE));
            cell->set_h_size_flags(SIZE_SHRINK_CENTER);
            slot.box = cell;
            auto* view = new RelicStateView();
            cell->add_child(view, QStringLiteral("Relic"));
            view->set_relic(i, SLOT_SIZE, false);
            // All views receive the same clock, so the offset keeps their movements out of step;
            // the last relic runs 2.16 s ahead of the first.
            view->set_time_offset(0.27 * i);
            slot.view = view;
            auto* mark = new SpriteElement();
            cell->add_child(mark, QStringLiteral("Seal"));
            mark->set_picture(seal);
            mark->set_size(SEAL_SIZE, SEAL_SIZE);
            mark->set_stretch(StretchMode::KeepAspectCentered);
            mark->set_position(36, 36);
            mark->hide();
            slot.seal = mark;
        }
    }

    _next_reward = label(column, QStringLiteral("NextReward"), QString(), 15, TEXT, true);
    _state = label(column, QStringLiteral("CountState"), QString(), 15, GOLD);
    _legend = label(column, QStringLiteral("Legend"), LEGEND, 13, ROSE, true);
    _history = label(column, QStringLiteral("History"), QString(), 14, TEXT, true);
    _fit();
}

// Groups are numbered 1 to 3 here, while the slot getters below take relic indices 0 to 8.
// Anything outside the range gives null.
Label* CondeProgressPanel::group_title(int group) const {
    return group >= 1 && group <= 3 ? _group_titles[group - 1].data() : nullptr;
}

Control* CondeProgressPanel::relic_slot(int index) const {
    return index >= 0 && index < 9 ? _slots[index].box.data() : nullptr;
}

RelicStateView* CondeProgressPanel::relic_view(int index) const {
    return index >= 0 && index < 9 ? _slots[index].view.data() : nullptr;
}

SpriteElement* CondeProgressPanel::relic_seal(int index) const {
    return index >= 0 && index < 9 ? _slots[index].seal.data() : nullptr;
}

QSizeF CondeProgressPanel::minimum_size() const {
    return _frame ? _frame->minimum_size() : size();
}

void CondeProgressPanel::_fit() {
    // Laid out at once, outside in; twice, since wrapping labels learn their height from the width
    // they were given.
    const std::function<void(Element*)> lay_out = [&lay_out](Element* element) {
        // Only containers arrange their children, but the walk goes on through other elements too,
        // so a container nested in a plain one is still reached. A parent is fitted before its
        // children because they need its final width.
        if (auto* container = qobject_cast<Container*>(element)) {
            container->fit_children();
        }
        for (Element* child : element->children()) {
            lay_out(child);
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        // Measured anew in each pass: the second sees the label heights that the first pass
        // brought about, and the panel takes the frame's size both times.
        const QSizeF wanted = _frame->minimum_size();
        _frame->set_rect(QRectF(QPointF(0, 0), wanted));
        set_size(wanted);
        lay_out(_frame);
    }
}

void CondeProgressPanel::show_progress(const QJsonObject& record, bool is_owner, const QString& title) {
    show();
    const CondeProgress progress(record);
    const int count = progress.count();
    _title->set_text(title.isEmpty() ? TITLE : TITLE + QStringLiteral(" — ") + title);
    // The whisper part appears only while it is active, for example "4/9 Devotos distintos
    // invocados · Sussurro usado 2×".
    const QString whisper = progress.sussurro_active()
                                ? QStringLiteral(" · Sussurro usado %1×").arg(progress.sussurro_uses())
                                : QString();
    _counter->set_text(QStringLiteral("%1/9 Devotos distintos invocados").arg(count) + whisper);
    for (const CondeRelic& entry : progress.relics()) {
        // Look, seal and tooltip must all be read from this filtered copy. Reading them from entry
        // would show the other player what as_seen_by holds back.
        const CondeRelic relic = entry.as_seen_by(is_owner);
        Slot& slot = _slots[relic.index];
        slot.view->set_state(relic.look());
        slot.seal->set_visible(relic.has_seal());
        slot.box->set_tooltip_text(relic.name + QStringLiteral(" — ") + relic.label());
    }
    for (int g = 1; g <= 3; ++g) {
        // A group's title turns gold once the count reaches that group, and goes back to rose if a
        // later record has a lower count.
        _group_titles[g - 1]->set_colour(CondeRelicTable::group_reached(g, count) ? GOLD : ROSE);
    }
    const QString reward = progress.next_reward();
    _next_reward->set_text(reward.isEmpty() ? QString() : QStringLiteral("Próxima recompensa: ") + reward);
    _state->set_text(progress.panel_state_line());
    const QStringList lines = progress.history_lines();
    _history->set_text(lines.isEmpty() ? QStringLiteral("Histórico: nada ainda.")
                                       : QStringLiteral("Histórico:\n") + lines.join(QLatin1Char('\n')));
    _fit();
}

void CondeProgressPanel::process(double dt) {
    // The clock stands still while the panel is hidden, so the relics go on from where they were.
    // The cap on dt keeps one long frame from making them jump.
    if (!is_visible_in_tree()) {
        return;
    }
    _clock += std::min(dt, FrameClock::FIGURE_MAX_DT);
    for (Slot& slot : _slots) {
        if (slot.view) {
            slot.view->set_time(_clock);
        }
    }
}
