/*
 * Draws one stage of a campaign as a card with a portrait, four lines of text and a start button.
 * The static functions turn the stage's data and its status into colours and texts, and the
 * constructor puts the results into controls once. A change of status is shown by building another
 * card, which StoryStageBrowser::refresh_grid does. A press on the button leaves the card as
 * start_pressed, and the browser adds the stage to it.
 */
#include "ui/story/story_stage_card.h"

#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/picture_rect.h"
#include "ui/story/story_theme.h"

namespace {
const QColor BOSS_BORDER{0xFF, 0xD1, 0x66};
const QColor CLEARED_BORDER{0x59, 0xFF, 0x9F};
const QColor OPEN_BORDER{0x4A, 0xC5, 0xFF};
const QColor LOCKED_BORDER{0x4C, 0x4C, 0x52};
const QColor REWARD_LINE{0x7B, 0xFF, 0x95};
const QColor RULE_LINE{0xE6, 0xDC, 0xCB};
} // namespace

// Boss is tested first, so a boss card has the same colours whether locked, open or cleared; its
// title mark, button text and portrait tint still tell the states apart. Cleared goes before
// unlocked, because a cleared stage may have both set.
StoryStageCard::Look StoryStageCard::look_for(bool boss, const StageUnlockChain::Status& status) {
    if (boss) {
        return {BOSS_BORDER, QColor(0x22, 0x14, 0x19), QColor(0xFF, 0xE0, 0x82), QColor(0xFF, 0x9E, 0xB0),
                QColor(0x5E, 0x23, 0x2C)};
    }
    const QColor title(0xF8, 0xEC, 0xDA);
    const QColor enemy(0xA5, 0xE0, 0xFF);
    if (status.cleared) {
        return {CLEARED_BORDER, QColor(0x13, 0x20, 0x18), title, enemy, QColor(0x1D, 0x5C, 0x3E)};
    }
    if (status.unlocked) {
        return {OPEN_BORDER, QColor(0x14, 0x15, 0x1A), title, enemy, QColor(0x1D, 0x5C, 0x3E)};
    }
    return {LOCKED_BORDER, QColor(0x14, 0x15, 0x1A), title, enemy, QColor(0x2A, 0x2A, 0x2E)};
}

QString StoryStageCard::title_text(const QJsonObject& stage, const StageUnlockChain::Status& status) {
    const QString mark = status.cleared    ? QStringLiteral(" ✓")
                         : status.unlocked ? QString()
                                           : QStringLiteral(" 🔒");
    return Json::get_string(stage, u"title") + mark;
}

// Only the first part is always there; the others are added when the stage has them. A stage
// without enemy_health shows 30. Health 40, mana 2 and a patron Y give "Inimigo: X (40 Vida) · +2
// Mana Inicial · Orixá: Y".
QString StoryStageCard::enemy_text(const QJsonObject& stage, const QString& orixa_name) {
    QStringList parts{QStringLiteral("Inimigo: %1 (%2 Vida)")
                          .arg(Json::get_string(stage, u"enemy_name"),
                               QString::number(Json::get_int(stage, u"enemy_health", 30)))};
    const int mana = Json::get_int(stage, u"enemy_starting_mana");
    if (mana > 0) {
        parts << QStringLiteral("+%1 Mana Inicial").arg(mana);
    }
    if (!orixa_name.isEmpty()) {
        parts << QStringLiteral("Orixá: %1").arg(orixa_name);
    }
    if (Json::get_bool(stage, u"enemy_conde_quest")) {
        parts << QStringLiteral("O Conde");
    }
    return parts.join(QStringLiteral(" · "));
}

QString StoryStageCard::rule_text(const QJsonObject& stage) {
    return QStringLiteral("Regra (%1): %2")
        .arg(Json::get_string(stage, u"modifier_name"), Json::get_string(stage, u"modifier_description"));
}

QString StoryStageCard::reward_text(const QJsonObject& stage) {
    return QStringLiteral("Recompensa: %1")
        .arg(Json::get_string(Json::get_object(stage, u"reward"), u"summary"));
}

// A locked stage names the one before it as the condition: number 5 reads "Conclua Fase 4".
// Cleared is tested first, so a finished stage offers a replay.
QString StoryStageCard::button_text(int stage_number, const StageUnlockChain::Status& status) {
    if (status.cleared) {
        return QStringLiteral("↻ Rejogar Fase");
    }
    if (status.unlocked) {
        return QStringLiteral("▶ Enfrentar Fase %1").arg(stage_number);
    }
    return QStringLiteral("🔒 Conclua Fase %1").arg(stage_number - 1);
}

StoryStageCard::StoryStageCard(const QJsonObject& stage, int stage_number,
                               const StageUnlockChain::Status& status, const QImage& portrait,
                               const QString& orixa_name, bool mobile, Element* parent)
    : PanelContainer(parent), _stage(stage) {
    const Look look = look_for(Json::get_bool(stage, u"is_boss"), status);
    set_style_box(StoryTheme::box(look.background, look.border, 2, 12, 10.0));
    set_h_size_flags(SIZE_EXPAND_FILL);
    // On the phone a drag that starts on the card reaches the stage grid.
    set_pointer_mode(mobile ? PointerMode::ConsumeAndPass : PointerMode::Consume);

    auto* row = BoxContainer::row(this, 12);
    auto* frame = new PanelContainer(StoryTheme::box(QColor(0x0C, 0x0C, 0x10), look.border, 3, 42, 3.0), row);
    frame->set_custom_minimum_size(QSizeF(PORTRAIT_WIDTH, PORTRAIT_HEIGHT));
    frame->set_v_size_flags(SIZE_SHRINK_BEGIN);
    // The same 42 is given to the frame's box above; change both together, or the picture's
    // clipped edge and the frame's outline will no longer match.
    frame->set_clip(ClipShape::RoundedRect, 42.0);
    frame->set_pointer_mode(mobile ? PointerMode::ConsumeAndPass : PointerMode::Ignore);
    _portrait = new PictureRect(frame);
    _portrait->set_picture(portrait);
    _portrait->set_stretch(StretchMode::KeepAspectCovered);
    _portrait->set_pointer_mode(PointerMode::Ignore);
    // Darkens the picture of a locked stage through a tint, leaving the shared image itself
    // unchanged.
    if (!status.unlocked) {
        _portrait->set_modulate(0.45, 0.45, 0.5, 1.0);
    }

    auto* column = BoxContainer::column(row, 4);
    column->set_h_size_flags(SIZE_EXPAND_FILL);
    _title = StoryTheme::label(title_text(stage, status), mobile ? 20 : 15, look.title, true, column);
    _title->set_font_size(mobile ? 20 : 15, true);
    _enemy = StoryTheme::label(enemy_text(stage, orixa_name), mobile ? 16 : 11, look.enemy, true, column);
    StoryTheme::label(rule_text(stage), mobile ? 18 : 12, RULE_LINE, true, column);
    StoryTheme::label(reward_text(stage), mobile ? 16 : 11, REWARD_LINE, true, column);
    // Runs before the button is added, so only the four labels stop taking the pointer. Moved
    // below the button's creation, it would make the button deaf to presses.
    for (Element* child : column->children()) {
        child->set_pointer_mode(PointerMode::Ignore);
    }

    _start = new Button(button_text(stage_number, status), column);
    _start->set_name(QStringLiteral("Start"));
    _start->set_font_size(mobile ? 18 : 13, true);
    _start->set_custom_minimum_size(QSizeF(0, mobile ? 46 : 34));
    StoryTheme::style_button(_start, look.button, look.border);
    // Looks at unlocked alone: a cleared stage can be replayed only if its status has unlocked set
    // as well.
    _start->set_disabled(!status.unlocked);
    // On the phone the button fills the column's foot, so a drag that begins on it has to be able
    // to scroll the grid too.
    _start->set_pass_drags(mobile);
    connect(_start, &Button::pressed, this, &StoryStageCard::start_pressed);
}

QString StoryStageCard::stage_id() const {
    return Json::get_string(_stage, u"id");
}
