/*
 * Plays a queue of showcased cards in one panel that is built once and refilled for each card.
 * enqueue turns a snapshot into items and starts _play_next when idle; that takes one item,
 * renders it and runs a tween whose final callback calls _play_next again, until the queue is
 * empty and _stop hides the panel. Leaving the screen, skipping and a change of match all go
 * through clear_queue. playback_state_changed marks the start and end of a whole run,
 * showcase_started each card. Receivers of these signals may call back into the overlay, so state
 * is set before a signal is sent.
 */
#include "ui/effects/card_showcase_overlay.h"

#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "models/match_records.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/layout_math.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/element_templates.h"
#include "platform/services.h"
#include "platform/style_box_flat.h"
#include "platform/time/tween.h"
#include "ui/board/card/card_ui.h"

namespace {

const QColor GOLD_BORDER(0xFF, 0xD7, 0x68);
const QColor HERO_BORDER(0x72, 0xF4, 0xFF);
const QColor ALLY_BORDER(0x5C, 0xE6, 0xFF);
const QColor ENEMY_BORDER(0xFF, 0x7A, 0x6B);
const QColor ALLY_BADGE(0xFF, 0xE0, 0x82);
const QColor ENEMY_BADGE(0xFF, 0xB3, 0x6B);
const QColor ALLY_OWNER(0x7C, 0xE8, 0xFF);
const QColor ENEMY_OWNER(0xFF, 0x9E, 0x94);
// Half of OVERLAY_SIZE (328 x 210), so the panel scales about its centre. Change both together.
const QPointF PANEL_PIVOT(164, 105);
constexpr qreal ENTRY_OFFSET = 24;
constexpr qreal EXIT_OFFSET = 16;
constexpr qreal CARD_ENTRY_FACTOR = 0.86;

QColor rgba(double r, double g, double b, double a) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

Label* make_label(qreal font_size, Element* parent) {
    auto* label = new Label(parent);
    label->set_font_size(font_size);
    label->set_pointer_mode(PointerMode::Ignore);
    return label;
}

} // namespace

CardShowcaseOverlay::CardShowcaseOverlay(Element* parent) : CardShowcaseSatellite(parent) {
    // The overlay lies above the board, so it and its parts let the pointer through; the skip
    // button is the one part not set to Ignore.
    set_pointer_mode(PointerMode::Ignore);
    set_z_index(Z_ORDER);
    hide();
}

void CardShowcaseOverlay::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new CardShowcaseOverlay(); });
}

void CardShowcaseOverlay::on_enter_screen() {
    _build();
}

void CardShowcaseOverlay::on_leave_screen() {
    clear_queue();
}

// Runs once, on entering the screen or at the latest before the first card plays. Until then the
// part pointers are null, which is why enqueue tests _skip.
void CardShowcaseOverlay::_build() {
    if (_built) {
        return;
    }
    _built = true;
    // A minimum size set before the build is kept; OVERLAY_SIZE is only the fallback.
    if (custom_minimum_size().isEmpty()) {
        set_custom_minimum_size(OVERLAY_SIZE);
    }
    set_size(custom_minimum_size());

    _root = new PanelContainer(this);
    _root->set_pointer_mode(PointerMode::Ignore);
    _root->set_rect(QRectF(QPointF(0, 0), size()));
    _root->set_pivot(PANEL_PIVOT);

    auto* column = new BoxContainer(BoxContainer::Orientation::Vertical, _root);
    column->set_pointer_mode(PointerMode::Ignore);
    column->set_separation(4);

    auto* top = new BoxContainer(BoxContainer::Orientation::Horizontal, column);
    top->set_pointer_mode(PointerMode::Ignore);
    _header = make_label(12, top);
    _header->set_text(ShowcaseItem::DEFAULT_BADGE);
    _header->set_ellipsis(true);
    _header->set_clip(ClipShape::Rect);
    _header->set_h_size_flags(SIZE_EXPAND_FILL);
    _counter = make_label(11, top);
    _counter->hide();
    _skip = new Button(QStringLiteral("⏭ Pular"), top);
    _skip->set_custom_minimum_size(QSizeF(56, 20));
    _skip->set_font_size(10);
    _skip->hide();
    connect(_skip, &Button::pressed, this, &CardShowcaseOverlay::skip_all);

    auto* body = new BoxContainer(BoxContainer::Orientation::Horizontal, column);
    body->set_pointer_mode(PointerMode::Ignore);
    body->set_v_size_flags(SIZE_EXPAND_FILL);
    body->set_separation(8);
    auto* holder = new Control(body);
    holder->set_pointer_mode(PointerMode::Ignore);
    holder->set_custom_minimum_size(QSizeF(114, 158));
    _card_holder = holder;
    _card = new CardUI(holder);
    _card->set_pointer_mode(PointerMode::Ignore);
    _card->set_position(1, 1);
    _card->set_scale(CARD_DISPLAY_SCALE);

    auto* text = new BoxContainer(BoxContainer::Orientation::Vertical, body);
    text->set_pointer_mode(PointerMode::Ignore);
    text->set_h_size_flags(SIZE_EXPAND_FILL);
    text->set_separation(3);
    _owner = make_label(10, text);
    _owner->set_ellipsis(true);
    _owner->set_clip(ClipShape::Rect);
    _name = make_label(14, text);
    _name->set_autowrap(true);
    StyleBoxFlat line;
    line.bg_color = QColor(255, 255, 255, 60);
    auto* separator = new Panel(line, text);
    separator->set_pointer_mode(PointerMode::Ignore);
    separator->set_custom_minimum_size(QSizeF(0, 1));
    _effect = make_label(12, text);
    // This label interprets markup, so whatever _render_item puts in it must be formatted or
    // escaped first.
    _effect->set_markup(true);
    _effect->set_autowrap(true);
    _effect->set_clip(ClipShape::Rect);
    _effect->set_v_size_flags(SIZE_EXPAND_FILL);

    _timer = new ProgressBar(column);
    _timer->set_pointer_mode(PointerMode::Ignore);
    _timer->set_range(0, 100);
    _timer->set_show_percentage(false);
    _timer->set_custom_minimum_size(QSizeF(0, 3));
    _timer->set_value(100);

    _apply_panel_theme(true, {});
}

// The first match wins: a legendary or patron card is gold even if it is also a hero, and a hero
// looks the same for both sides. Other cards take their border from the side. An empty card_def,
// as passed by _build, gives that plain look.
void CardShowcaseOverlay::_apply_panel_theme(bool is_ally, const QJsonObject& card_def) {
    StyleBoxFlat box;
    box.set_border_width_all(2);
    box.set_corner_radius_all(12);
    box.content_margin_left = box.content_margin_right = 10;
    box.content_margin_top = 8;
    box.content_margin_bottom = 7;
    box.shadow_color = rgba(0, 0, 0, 0.65);
    box.shadow_size = 12;
    const bool gold = card_def.value(u"rarity").toString() == u"LENDARIA" ||
                      MatchRecords::get_bool(card_def, MatchRecords::Kind::Card, u"is_patron");
    if (gold) {
        box.bg_color = is_ally ? rgba(0.1, 0.08, 0.04, 0.94) : rgba(0.14, 0.06, 0.05, 0.94);
        box.border_color = GOLD_BORDER;
        // A quarter of the border colour, roughly (0.25, 0.21, 0.10), makes a dark golden glow in
        // place of the black shadow.
        box.shadow_color =
            rgba(GOLD_BORDER.redF() * 0.25, GOLD_BORDER.greenF() * 0.25, GOLD_BORDER.blueF() * 0.25, 0.72);
        box.shadow_size = 16;
    } else if (card_def.value(u"card_type").toString() == u"HERO") {
        box.bg_color = rgba(0.05, 0.09, 0.13, 0.94);
        box.border_color = HERO_BORDER;
    } else {
        box.bg_color = is_ally ? rgba(0.05, 0.06, 0.11, 0.93) : rgba(0.11, 0.05, 0.08, 0.93);
        box.border_color = is_ally ? ALLY_BORDER : ENEMY_BORDER;
    }
    _root->set_style_box(box);
}

int CardShowcaseOverlay::enqueue(const QJsonObject& snapshot) {
    if (snapshot.isEmpty()) {
        return 0;
    }
    const QString match_id = MatchRecords::get_string(snapshot, MatchRecords::Kind::Snapshot, u"match_id");
    if (!match_id.isEmpty() && match_id != _last_match_id) {
        // Stored before clearing, because clear_queue can emit playback_state_changed: a receiver
        // that enqueues the same match again then does not clear a second time. A snapshot without
        // a match id leaves the queue alone.
        _last_match_id = match_id;
        clear_queue();
    }
    auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    ShowcaseItem::Lookup lookup;
    if (catalogue) {
        lookup = [catalogue](const QString& id) { return catalogue->get_card(id); };
    }
    const QList<ShowcaseItem> items = ShowcaseItem::from_snapshot(snapshot, lookup, skip_badges);
    if (items.isEmpty()) {
        return 0;
    }
    _queue.append(items);
    // The oldest waiting cards give way: with 22 waiting and 4 new ones, the first two are
    // dropped. The card being played is no longer in the queue, so it does not count towards the
    // cap.
    while (_queue.size() > QUEUE_CAP) {
        _queue.removeFirst();
    }
    if (!_playing) {
        _play_next();
    } else if (_skip) {
        // The current card may have been rendered with nothing waiting and its button hidden. Its
        // hold and exit were fixed when it started and stay as they are.
        _skip->show();
    }
    return int(items.size());
}

int CardShowcaseOverlay::get_pending_count() const {
    return int(_queue.size()) + (_playing ? 1 : 0);
}

void CardShowcaseOverlay::clear_queue() {
    _queue.clear();
    _stop(true);
}

void CardShowcaseOverlay::_stop(bool report) {
    // Killed first, so that its final callback cannot start another card after the stop.
    if (_tween) {
        _tween->kill();
    }
    const bool was_playing = _playing;
    _playing = false;
    _current_hold = 0.0;
    hide();
    // Only a real change from playing to idle is reported, so clearing an idle overlay is silent.
    if (report && was_playing) {
        emit playback_state_changed(false);
    }
}

void CardShowcaseOverlay::_play_next() {
    // Off screen nothing would ever run the timed playback: the items are dropped and the overlay
    // stays idle, so whoever follows its playing state is never held for good.
    if (!is_in_scene()) {
        _queue.clear();
    }
    if (_queue.isEmpty()) {
        _stop(true);
        return;
    }
    _build();
    if (!_playing) {
        _playing = true;
        emit playback_state_changed(true);
    }
    const ShowcaseItem item = _queue.takeFirst();
    const int waiting = int(_queue.size());
    _current_hold = ShowcaseItem::hold_seconds(waiting);
    // Only a card with nothing behind it fades out; otherwise the next card's entry takes over the
    // panel directly. A card queued during the last one's hold or exit plays after that exit.
    const bool exits = waiting == 0;
    _render_item(item);
    if (!_playing) {
        return; // a receiver of the start stopped the showcase
    }

    show();
    const QPointF rest(0, 0);
    // The panel is reused, so the entry's starting state has to be set again for each card. The
    // card begins at 0.62 * 0.86 = 0.533 and grows to 0.62.
    _root->set_opacity(0.0);
    _root->set_scale(0.88);
    _root->set_position(rest - QPointF(ENTRY_OFFSET, 0));
    _timer->set_value(100);
    _card->set_scale(CARD_DISPLAY_SCALE * CARD_ENTRY_FACTOR);
    if (_tween) {
        _tween->kill();
    }
    Tween& tween = *Tween::create(this);
    _tween = &tween;
    // The entry steps run together, and the timer drains only after them. A card thus takes 0.2 s
    // plus its hold, and the last one 0.15 s more for the exit.
    tween.property(_root, "opacity", 1.0, 0.14)
        .ease(Easing::QuadOut)
        .parallel()
        .property(_root, "scale", QPointF(1, 1), 0.18)
        .ease(Easing::BackOut)
        .parallel()
        .property(_root, "position", rest, 0.16)
        .ease(Easing::CubicOut)
        .parallel()
        .property(_card, "scale", QPointF(CARD_DISPLAY_SCALE, CARD_DISPLAY_SCALE), ENTRY_SECONDS)
        .ease(Easing::BackOut)
        .parallel()
        .interval(ENTRY_SECONDS);
    tween.property(_timer, "value", 0.0, _current_hold);
    if (exits) {
        tween.property(_root, "opacity", 0.0, EXIT_SECONDS)
            .ease(Easing::QuadIn)
            .parallel()
            .property(_root, "scale", QPointF(0.94, 0.94), EXIT_SECONDS)
            .ease(Easing::QuadIn)
            .parallel()
            .property(_root, "position", rest - QPointF(EXIT_OFFSET, 0), EXIT_SECONDS)
            .ease(Easing::QuadIn);
    }
    tween.callback(this, [this] { _play_next(); });
}

void CardShowcaseOverlay::_render_item(const ShowcaseItem& item) {
    _apply_panel_theme(item.is_ally, item.card_def);
    _header->set_text(item.badge);
    _header->set_colour(item.is_ally ? ALLY_BADGE : ENEMY_BADGE);

    const int waiting = int(_queue.size());
    // A position within a batch, such as "2/3", takes precedence over the backlog, shown as "+4".
    if (item.batch_total > 1) {
        _counter->set_text(QStringLiteral("%1/%2").arg(item.batch_index).arg(item.batch_total));
        _counter->show();
    } else if (waiting > 0) {
        _counter->set_text(QStringLiteral("+%1").arg(waiting));
        _counter->show();
    } else {
        _counter->hide();
    }
    // The last card of a batch of three still offers the button with nothing waiting; the last of
    // a batch of two does not.
    _skip->set_visible(waiting > 0 || item.batch_total >= 3);

    _owner->set_text(item.actor_name);
    _owner->set_colour(item.is_ally ? ALLY_OWNER : ENEMY_OWNER);
    const QString name = item.card_def.value(u"name").toString();
    _name->set_text(name.isEmpty() ? item.card_id : name);
    _card->setup(item.display_record(), false);

    const QString description = item.card_def.value(u"description").toString();
    const QString hero_class = item.card_def.value(u"hero_class").toString(QStringLiteral("NEUTRO"));
    // The service's presence only decides the route, as the formatter is called on the class.
    // Without it the raw description is escaped, so that brackets in it are not read as markup.
    QString effect = Services::get_as<CardVisualTheme>(QStringLiteral("CardVisualTheme"))
                         ? CardVisualTheme::format_description_bbcode(description, hero_class)
                         : ShowcaseItem::escape_markup(description);
    // Already markup, so it is put in front after the description has been escaped.
    const QString detail = item.detail_markup();
    if (!detail.isEmpty()) {
        effect = detail + u'\n' + effect;
    }
    _effect->set_text(effect);

    // Sent last, so receivers find the texts and card filled in, though the overlay may still be
    // hidden. A receiver may clear the queue here, hence the check in _play_next after this call.
    emit showcase_started(item.card_id, item.target_uid, item.is_ally);
}
