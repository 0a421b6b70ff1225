/*
 * Turns a player's snapshot into quest texts, a progress bar and a tooltip. The constructor builds
 * the full body, and apply_compact may then hide it for good and put an ObjectivePanel in its
 * place. update_snapshot writes the full body's labels in either variant, because _detail_text and
 * apply_compact read their text back from them. Presses leave as signals: the reward button asks
 * for a card, the compact body for the details text.
 */
#include "ui/hud/legendary_quest_panel.h"

#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/element_templates.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/arena/objective_panel.h"
#include "ui/hud/quest_secret_event_router.h"

namespace {

const QColor GOLD_BORDER(0xD8, 0xA8, 0x48);
const QColor FULL_BG(0x14, 0x12, 0x0E, 0xEE);

struct TextSizes {
    int title, name, objective, status, button;
};

TextSizes text_sizes() {
    return Control::is_phone_layout() ? TextSizes{15, 18, 17, 16, 17} : TextSizes{13, 16, 14, 14, 14};
}

Label* column_label(BoxContainer* column, int size, bool bold, const QColor& colour, bool wrap) {
    auto* label = new Label(QString(), size, column);
    label->set_font_size(size, bold);
    label->set_colour(colour);
    label->set_autowrap(wrap);
    label->set_pointer_mode(PointerMode::Ignore);
    return label;
}

} // namespace

LegendaryQuestPanel::LegendaryQuestPanel(Element* parent) : LegendaryPanelSatellite(parent) {
    set_pointer_mode(PointerMode::Ignore);
    set_custom_minimum_size(QSizeF(MIN_WIDTH, 0));
    const TextSizes sizes = text_sizes();

    StyleBoxFlat box;
    box.bg_color = FULL_BG;
    box.border_color = GOLD_BORDER;
    box.set_border_width_all(2);
    box.set_corner_radius_all(12);
    box.content_margin_left = box.content_margin_right = 14;
    box.content_margin_top = box.content_margin_bottom = 10;
    _full = new PanelContainer(box, this);
    _full->set_pointer_mode(PointerMode::Ignore);
    BoxContainer* column = BoxContainer::column(_full, 5);
    title_label = column_label(column, sizes.title, true, ArenaLayout::GOLD_TEXT, false);
    name_label = column_label(column, sizes.name, true, ArenaLayout::TEXT, true);
    objective_label = column_label(column, sizes.objective, false, ArenaLayout::TEXT, true);
    progress_bar = new ProgressBar(column);
    progress_bar->set_custom_minimum_size(QSizeF(0, 8));
    progress_bar->set_show_percentage(false);
    progress_bar->set_fill(ArenaLayout::flat_sb(PROGRESS_GREEN, 4));
    status_label = column_label(column, sizes.status, false, ArenaLayout::MUTED_TEXT, true);
    reward_button = new Button(column);
    reward_button->set_text(QStringLiteral("Ver recompensa →"));
    reward_button->set_font_size(sizes.button, true);
    reward_button->set_custom_minimum_size(QSizeF(0, 36));
    // The lambda reads _quest when pressed, so one connection serves whichever quest the latest
    // snapshot brought.
    connect(reward_button, &Button::pressed, this,
            [this] { emit card_requested(Json::get_string(_quest, u"reward_card_id")); });

    connect(this, &Element::resized, this, &LegendaryQuestPanel::_fit_children);
    hide();
}

void LegendaryQuestPanel::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new LegendaryQuestPanel(); });
}

void LegendaryQuestPanel::on_enter_screen() {
    if (!_titled) {
        // The side is known once the panel is placed.
        title_label->set_text(enemy ? QStringLiteral("MISSÃO DO ADVERSÁRIO")
                                    : QStringLiteral("SUA MISSÃO LENDÁRIA"));
        _titled = true;
    }
    _fit_children();
    LegendaryPanelSatellite::on_enter_screen();
}

void LegendaryQuestPanel::_fit_children() {
    const QRectF area(QPointF(0, 0), size());
    if (_compact) {
        _compact->set_size(area.size());
    } else if (_full) {
        // The full body may grow past the panel when its wrapped text needs more room: with a
        // panel height of 120 and a minimum of 180 it becomes 180 high. The compact body takes the
        // panel's size exactly.
        _full->set_rect(QRectF(
            QPointF(0, 0), QSizeF(area.width(), std::max(area.height(), _full->minimum_size().height()))));
    }
}

// Takes effect once: a second call returns early, so the first font size and pad stay. _full is
// hidden and not freed, since its labels are still written and read.
void LegendaryQuestPanel::apply_compact(int font_size, int pad) {
    if (_compact) {
        return;
    }
    // Lifts the MIN_WIDTH of 328 set for the full body, so that the compact panel can be narrower.
    set_custom_minimum_size(QSizeF(0, 0));
    _full->hide();
    _compact = new ObjectivePanel(font_size, pad, this);
    _compact->set_name(QStringLiteral("CompactBody"));
    // Before the first snapshot name_label is empty and the default name is used. The value and
    // the bar start blank until update_snapshot sets them.
    _compact->set_content(name_label->text().isEmpty() ? DEFAULT_NAME : name_label->text(), QString(), 0,
                          PROGRESS_GREEN);
    connect(_compact, &ObjectivePanel::tapped, this,
            [this] { emit details_requested(this, _detail_text()); });
    _fit_children();
}

void LegendaryQuestPanel::update_snapshot(const QJsonObject& player) {
    const std::optional<QJsonObject> quest = MatchRecords::legendary_quest(player);
    // Without a quest the panel hides but keeps the old _quest and texts; the next snapshot that
    // has a quest overwrites them.
    if (!quest) {
        hide();
        return;
    }
    show();
    _quest = *quest;
    const QString name =
        Json::get_string(QuestSecretEventRouter::_card(Json::get_string(_quest, u"card_id")), u"name");
    const QString shown_name = name.isEmpty() ? DEFAULT_NAME : name;
    name_label->set_text(shown_name);
    objective_label->set_text(Json::get_string(_quest, u"objective"));
    // The maximum is settled first, since std::clamp needs an upper bound that is not below 0. A
    // target of 0 becomes 1, and a progress of 7 toward 5 shows as 5.
    _maximum = std::max(1, Json::get_int(_quest, u"target", 1));
    _progress = std::clamp(Json::get_int(_quest, u"progress", 0), 0, _maximum);
    progress_bar->set_range(0, _maximum);
    progress_bar->set_value(_progress);
    // Completion follows the quest's own flag and not the count, so 5 of 5 without the flag still
    // reads as in progress.
    const bool completed = Json::get_bool(_quest, u"completed");
    QString status;
    if (completed) {
        status = Json::get_bool(_quest, u"reward_delivered")
                     ? QStringLiteral("Concluída · recompensa entregue")
                     : QStringLiteral("Concluída · aguardando espaço na mão");
    } else {
        status = QStringLiteral("%1 / %2 · Em andamento").arg(_progress).arg(_maximum);
    }
    status_label->set_text(status);
    const QString tip = QStringList{shown_name, objective_label->text(), status}.join(u'\n');
    set_tooltip_text(tip);
    // A fraction from 0 to 1 for the pill bar, such as 0.75 for 3 of 4.
    _ratio = qreal(_progress) / std::max(1, _maximum);
    _value = completed ? QStringLiteral("Concluída") : QStringLiteral("%1/%2").arg(_progress).arg(_maximum);
    if (_compact) {
        _compact->set_content(shown_name, _value, _ratio, PROGRESS_GREEN);
        _compact->set_tooltip_text(tip);
    }
}

// Reads the labels as update_snapshot last filled them, so the text agrees with the panel. The
// reward line is left out when _card returns an empty object for the reward's id.
QString LegendaryQuestPanel::_detail_text() const {
    QStringList lines{enemy ? QStringLiteral("Missão do adversário") : QStringLiteral("Sua missão lendária"),
                      name_label->text(), objective_label->text(), status_label->text()};
    const QJsonObject reward = QuestSecretEventRouter::_card(Json::get_string(_quest, u"reward_card_id"));
    if (!reward.isEmpty()) {
        lines << QStringLiteral("Recompensa: %1").arg(Json::get_string(reward, u"name"));
    }
    return lines.join(u'\n');
}
