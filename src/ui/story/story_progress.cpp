/*
 * Shows the player's campaign progress and rewards, and fetches that progress from the server. A
 * successful answer replaces the record in the session and emits progress_replaced; the screen
 * responds by calling refresh(), which writes the progress line and the rewards area from that
 * record. The catalogue supplies the stages and cards that the record's ids are matched against.
 * The two reward buttons open their details in the shared dialog, and the class one uses the class
 * last given to refresh().
 */
#include "ui/story/story_progress.h"

#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "core/game_session.h"
#include "models/stage_unlock_chain.h"
#include "models/story_reward_summary.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/screen_http_request.h"
#include "ui/story/story_dialog.h"
#include "ui/story/story_stage_browser.h"
#include "ui/story/story_theme.h"

#include <QPointer>

StoryProgress::StoryProgress(GameSession* session, CardDatabase* catalogue, StoryDialog* dialog, bool mobile,
                             QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue), _dialog(dialog), _mobile(mobile) {}

// The size is the PC one; the phone layout is passed along for the theme to deal with.
Label* StoryProgress::_line(BoxContainer* column, const QString& text, int size, const QColor& colour) {
    return StoryTheme::dialog_line(column, text, size, colour, _mobile);
}

void StoryProgress::build_progress_line(BoxContainer* title_block) {
    _progress_lbl = StoryTheme::label(QString(), _px(13, 16), StoryTheme::LINE_TEXT, true, title_block);
}

void StoryProgress::build_rewards_area(BoxContainer* column, BoxContainer* scrolled) {
    // The quest button and the picture go into the scrolled container, the summary and the epic
    // button into the column. On the PC the caller passes the same container for both.
    _quest_btn = StoryTheme::push_button(QString(), _px(14, 17), StoryTheme::EPIC_BG, StoryTheme::EPIC_BORDER,
                                         _mobile, scrolled);
    connect(_quest_btn, &Button::pressed, this, &StoryProgress::_show_class_reward);
    _reward_picture = new PictureRect(scrolled);
    _reward_picture->set_stretch(StretchMode::KeepAspectCovered);
    _reward_picture->set_custom_minimum_size(QSizeF(0, 110));
    _reward_picture->set_clip(ClipShape::Rect);
    _reward_picture->set_pointer_mode(PointerMode::Ignore);
    _rewards_summary = StoryTheme::label(QString(), _px(12, 16), StoryTheme::LINE_TEXT, true, column);
    // Wrapped lines count: a long title takes two of the eleven.
    _rewards_summary->set_max_lines(StoryRewardSummary::MAX_LINES);
    _epic_btn = StoryTheme::push_button(QStringLiteral("Ver Guardião das Eras · Épico"), _px(14, 17),
                                        StoryTheme::EPIC_BG, StoryTheme::EPIC_BORDER, _mobile, column);
    connect(_epic_btn, &Button::pressed, this, &StoryProgress::_show_reward);
}

void StoryProgress::refresh(int season, const QString& hero_class) {
    // Stored before the rewards area is refreshed, because the quest button's text depends on it.
    // A later press of that button reads it too.
    _hero_class = hero_class;
    _refresh_progress_line(season);
    _refresh_rewards_area(season);
}

void StoryProgress::_refresh_progress_line(int season) {
    const QJsonObject& progress = _session->campaign_progress;
    const QSet<QString> completed = StageUnlockChain::completed_set(progress);
    QList<QJsonObject> season_stages;
    if (_catalogue) {
        for (const QJsonValue& value : _catalogue->campaign_stages()) {
            const QJsonObject stage = Json::to_object(value);
            // The count cleared and the total both come from this list, so the fraction covers the
            // whole season across its classes, not just the class shown. Without a catalogue the
            // total is 0.
            if (StoryStageBrowser::season_of(stage) == season) {
                season_stages << stage;
            }
        }
    }
    // Each arg() call fills the lowest marker left, so the calls must stay in the order %1 to %8.
    // The level falls back to 1 for a record that has none, as before the first answer.
    _progress_lbl->set_text(
        QStringLiteral(
            "Nível %1 (%2 XP) · Ouro: %3 · Season %4: %5/%6 fases · Títulos: %7 · Cartas Prêmio: %8")
            .arg(Json::get_int64(progress, u"level", 1))
            .arg(Json::get_int64(progress, u"xp"))
            .arg(Json::get_int64(progress, u"gold"))
            .arg(season)
            .arg(StageUnlockChain::cleared_count(season_stages, completed))
            .arg(season_stages.size())
            .arg(Json::get_string_list(progress, u"unlocked_titles").size())
            .arg(Json::get_string_list(progress, u"unlocked_cards").size()));
}

void StoryProgress::_refresh_rewards_area(int season) {
    const bool second = season == 2;
    _quest_btn->set_visible(second);
    _reward_picture->set_visible(second);
    _epic_btn->set_visible(second);
    const QJsonObject& progress = _session->campaign_progress;
    // The first season shows only the titles earned. The quest button, picture and epic button
    // were hidden above, so nothing further needs filling in.
    if (!second) {
        _rewards_summary->set_text(StoryRewardSummary::shown_text(
            StoryRewardSummary::season1_lines(Json::get_string_list(progress, u"unlocked_titles"))));
        return;
    }
    // The picture is the same for every class, so it is loaded on the first second-season refresh
    // and kept. If the catalogue gave none, the next refresh tries again.
    if (_reward_picture->picture().isNull() && _catalogue) {
        _reward_picture->set_picture(_catalogue->get_card_texture(EPIC_CARD_ID));
    }
    // The button tells whether the quest card of the class shown is unlocked, so its text changes
    // with the class while the summary below covers the whole season.
    _quest_btn->set_text(StoryRewardSummary::quest_button_text(
        _session->is_campaign_card_unlocked(_class_quest(_hero_class))));
    int cleared = 0;
    if (_catalogue) {
        const QSet<QString> completed = StageUnlockChain::completed_set(progress);
        for (const QJsonValue& value : _catalogue->campaign_stages()) {
            const QJsonObject stage = Json::to_object(value);
            // The condition as a whole chooses between 1 and 0, since && binds more tightly than
            // the conditional operator. A completed id counts only if the catalogue has a
            // second-season stage with that id.
            cleared +=
                StoryStageBrowser::season_of(stage) == 2 && completed.contains(Json::get_string(stage, u"id"))
                    ? 1
                    : 0;
        }
    }
    // Whether the epic card has been earned is read from the server's record, not worked out from
    // the number of stages cleared.
    const bool granted = Json::get_string_list(progress, u"unlocked_cards").contains(EPIC_CARD_ID);
    _rewards_summary->set_text(
        StoryRewardSummary::shown_text(StoryRewardSummary::season2_lines(granted, cleared)));
}

void StoryProgress::_fetch_campaign_progress() {
    // Not guarded: each call asks again, and the answer that arrives last is kept.
    QPointer<StoryProgress> self(this);
    // The address and the authorisation headers are read from the session on each call, so a
    // repeated request uses the current ones. The guarded pointer lets an answer that arrives
    // after this object is gone be ignored.
    ScreenHttpRequest::send(this, "GET", _session->get_http_base_url() + PROGRESS_PATH,
                            _session->get_auth_headers(), {}, REQUEST_TIMEOUT_SEC,
                            [self](const ScreenHttpRequest::Reply& reply) {
                                if (self) {
                                    self->_take_progress_reply(reply.status, reply.body);
                                }
                            });
}

void StoryProgress::_take_progress_reply(int status, const QByteArray& body) {
    // A failed request keeps the progress already shown and gives no signal. The same holds for a
    // 200 whose body is not a JSON object.
    if (status != 200) {
        return;
    }
    const auto record = Json::parse_object(body);
    if (record) {
        // The record must be in place before the signal, because the listeners redraw from the
        // session's copy and receive no data with it.
        _session->campaign_progress = *record;
        emit progress_replaced();
    }
}

QJsonObject StoryProgress::_class_quest(const QString& hero_class) const {
    // An empty class is turned away first, or it could match a card that names no required class.
    if (!_catalogue || hero_class.isEmpty()) {
        return {};
    }
    for (const QJsonObject& card : _catalogue->collectible_cards()) {
        // The first card that requires the class is taken as its quest, so the catalogue's order
        // decides if several do.
        if (Json::get_string(card, u"required_campaign_class") == hero_class) {
            return card;
        }
    }
    return {};
}

QString StoryProgress::reward_line(const QJsonObject& reward) {
    // The mana cost is fixed text, while name, attack and health come from the card: a card called
    // Guia with 4 and 6 gives "RECOMPENSA: Guia · 5 Mana · 4/6". Passing all three to one arg()
    // call replaces them together, so a "%2" inside a name would stay as it is.
    return QStringLiteral("RECOMPENSA: %1 · 5 Mana · %2/%3")
        .arg(Json::get_string(reward, u"name"), QString::number(Json::get_int(reward, u"attack")),
             QString::number(Json::get_int(reward, u"health")));
}

void StoryProgress::_show_reward() {
    // Only the picture comes from the catalogue. The title, cost, stats and rule text are written
    // out here, so a change to the card's data does not reach this dialog by itself. The 300
    // victories in the last line are its 20 stages times 15 classes.
    BoxContainer* content = _dialog->open(QStringLiteral("GUARDIÃO DAS ERAS · RECOMPENSA DA SEASON 2"));
    auto* picture = new PictureRect(content);
    picture->set_picture(_catalogue ? _catalogue->get_card_texture(EPIC_CARD_ID) : QImage());
    picture->set_stretch(StretchMode::KeepAspectCentered);
    picture->set_custom_minimum_size(QSizeF(0, 380));
    picture->set_v_size_flags(SIZE_EXPAND_FILL);
    picture->set_pointer_mode(PointerMode::Ignore);
    _line(content, QStringLiteral("ÉPICO · NEUTRO · CONSTRUTO"), 17, StoryTheme::HEADING_TEXT)
        ->set_font_size(_px(17, 21), true);
    _line(content, QStringLiteral("8 Mana · 4 de Ataque · 9 de Vida"), 15, StoryTheme::LINE_TEXT);
    _line(content, QStringLiteral("Eco: invoque dois lacaios aleatórios de custo base 8 ou mais."), 15,
          StoryTheme::LINE_TEXT);
    // An empty line that sets the card's text apart from the condition for earning it.
    _line(content, QString(), 15, StoryTheme::LINE_TEXT);
    _line(content,
          QStringLiteral("Libere esta carta para os seus baralhos ao concluir as 20 fases das 15 classes da "
                         "Season 2: 300 vitórias distintas."),
          15, StoryTheme::MUTED);
}

void StoryProgress::_show_class_reward() {
    const QJsonObject quest = _class_quest(_hero_class);
    // Checked before the dialog is opened: a class without a quest card gets no empty frame, and a
    // dialog already open stays.
    if (quest.isEmpty()) {
        return;
    }
    // Two cards are shown here: the quest card gives the title line, art and objective, and names
    // by id the reward card, which gives the stats and the description below.
    const QJsonObject reward =
        _catalogue ? _catalogue->get_card(Json::get_string(quest, u"quest_reward_card_id")) : QJsonObject();
    BoxContainer* content = _dialog->open(QStringLiteral("MISSÃO LENDÁRIA · ") +
                                          StoryStageBrowser::hero_name(_catalogue, _hero_class));
    auto* picture = new PictureRect(content);
    picture->set_picture(_catalogue ? _catalogue->get_card_texture(Json::get_string(quest, u"art_key"))
                                    : QImage());
    picture->set_stretch(StretchMode::KeepAspectCovered);
    picture->set_custom_minimum_size(QSizeF(0, 220));
    picture->set_clip(ClipShape::Rect);
    picture->set_pointer_mode(PointerMode::Ignore);
    _line(content, Json::get_string(quest, u"name") + QStringLiteral(" · 1 Mana"), 17,
          StoryTheme::HEADING_TEXT)
        ->set_font_size(_px(17, 21), true);
    _line(content, QStringLiteral("Missão: ") + Json::get_string(quest, u"quest_objective"), 15,
          StoryTheme::LINE_TEXT);
    _line(content, reward_line(reward), 15, StoryTheme::GOLD);
    // Rule text: its bold and italic tags are drawn, everything else is shown as it stands.
    Label* description =
        _line(content, CardVisualTheme::format_description_bbcode(Json::get_string(reward, u"description")),
              15, StoryTheme::LINE_TEXT);
    // Turned on for this label alone; the other lines of the dialog are left as plain text.
    description->set_markup(true);
    _line(content,
          QStringLiteral(
              "Libere ao concluir as 20 fases desta classe na Season 2. Inclua uma cópia entre as 30 "
              "cartas do deck: ela começa na mão inicial, é mantida na troca e custa 1 Mana para "
              "ativar. Só conta ações após a ativação. A recompensa aguarda espaço na mão."),
          15, StoryTheme::MUTED);
}
