// The choice window: one card face per option with a button "ESCOLHER" under each, rebuilt from
// every snapshot that carries a choice; a field choice goes to the targeting instead. A selection
// is answered once: while the server has not taken the answer, the window stays closed.
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "ui/board/card/card_ui.h"
#include "ui/match/battle_board.h"

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

const QColor WINE_FILL{0x5A, 0x16, 0x24};
const QColor GOLD_BORDER{0xC9, 0x96, 0x3A};
// On a phone the face is a child of a slot with this fixed minimum size, set in by PHONE_FACE_AT
// and enlarged by PHONE_FACE_SCALE. The three belong together: with equal margins the slot leaves
// 296 by 422, which is about 179 by 256 before the scale of 1.65.
const QSizeF PHONE_SLOT{306, 430};
const QPointF PHONE_FACE_AT{5, 4};
constexpr qreal PHONE_FACE_SCALE = 1.65;

// The card face an option shows.
QJsonObject face_record(const QJsonObject& option, int index) {
    const auto text = [&option](const char* key) {
        return R::get_string(option, K::Option, QString::fromLatin1(key));
    };
    const int cost = R::get_int(option, K::Option, u"cost");
    const int attack = R::get_int(option, K::Option, u"attack");
    const int health = R::get_int(option, K::Option, u"health");
    // The uid is the prefix plus the option index, so the faces of one window differ as long as
    // their indexes do. Each current stat and its base get the same number: an option with attack
    // 3 yields attack 3 and base_attack 3, so neither differs from the other. Tribe and rarity are
    // fixed words and do not come from the option.
    return {
        {QStringLiteral("uid"), R::CHOICE_UID_PREFIX + QString::number(index)},
        {QStringLiteral("card_id"), text("card_id")},
        {QStringLiteral("art_key"), text("art_key")},
        {QStringLiteral("description"), text("description")},
        {QStringLiteral("name"), text("name")},
        {QStringLiteral("card_type"), text("card_type")},
        {QStringLiteral("hero_class"), text("hero_class")},
        {QStringLiteral("tribe"), QStringLiteral("ESCOLHA")},
        {QStringLiteral("rarity"), QStringLiteral("LENDARIA")},
        {QStringLiteral("cost"), cost},
        {QStringLiteral("base_cost"), cost},
        {QStringLiteral("attack"), attack},
        {QStringLiteral("base_attack"), attack},
        {QStringLiteral("health"), health},
        {QStringLiteral("max_health"), health},
        {QStringLiteral("base_health"), health},
        {QStringLiteral("is_playable"), true},
    };
}

} // namespace

void BattleBoard::_rebuild_choice_modal(const QJsonObject& choice) {
    // Handed over before the checks of the window's controls, because targeting on the field does
    // not use them.
    if (R::get_bool(choice, K::Choice, u"is_target_selection")) {
        _begin_choice_targeting(choice);
        return;
    }
    if (!_choice_overlay || !_choice_row) {
        return;
    }
    // A choice without an id cannot be matched to an earlier answer, so an empty key goes on to be
    // shown.
    const QString key = R::selection_id(choice);
    if (!key.isEmpty() && key == _submitted_choice_key) {
        _choice_overlay->hide(); // answered; the server has not taken it yet
        return;
    }
    // The old columns are taken from a copy of the child list, because remove_child changes the
    // row while the loop runs. Removing them first keeps them from sharing the row with the new
    // ones.
    const std::vector<Element*> holders = _choice_row->children();
    for (Element* holder : holders) {
        _choice_row->remove_child(holder);
        holder->queue_free();
    }
    _choice_title->set_text(R::get_string(choice, K::Choice, u"title"));
    const bool phone = _large_android_cards();
    for (const QJsonObject& option : R::options(choice)) {
        // The answer carries the option's own option_index, not its place in this loop, and both
        // handlers below capture it by value.
        const int index = R::get_int(option, K::Option, u"option_index");
        BoxContainer* holder = BoxContainer::column(_choice_row, 8);
        holder->set_alignment(BoxAlignment::Center);
        auto* face = new CardUI();
        if (phone) {
            auto* slot = new Control(holder);
            slot->set_custom_minimum_size(PHONE_SLOT);
            slot->add_child(face);
            face->set_position(PHONE_FACE_AT);
            face->set_scale(PHONE_FACE_SCALE);
            // The same factor as set_scale above; change both together.
            face->base_display_scale = QPointF(PHONE_FACE_SCALE, PHONE_FACE_SCALE);
        } else {
            holder->add_child(face);
        }
        face->setup(face_record(option, index), false);
        connect(face, &CardUI::card_long_pressed, this, &BattleBoard::_on_card_long_pressed);
        // A click on the face answers just as the button does, but first closes a card preview
        // that may be open.
        connect(face, &CardUI::card_clicked, this, [this, index] {
            _hide_card_preview();
            _choice_overlay->hide();
            _resolve_shown_choice(index);
        });
        Button* pick = _make_btn(QStringLiteral("ESCOLHER"), WINE_FILL, GOLD_BORDER,
                                 int(_readable(phone ? 24 : 14)), phone ? 62 : 34);
        holder->add_child(pick);
        connect(pick, &Button::pressed, this, [this, index] {
            _choice_overlay->hide();
            _resolve_shown_choice(index);
        });
    }
    _choice_overlay->show();
}
