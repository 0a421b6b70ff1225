// Feeds arbitrary bytes to the infiltrate and prepare controls of one headless match screen: a JSON
// object with a snapshot to apply ("state"), hand-card records offered to the controls ("cards"),
// taps ("taps": [x, y] presses and releases there, or [i] the open bar's button i) and a later
// snapshot the controls check ("later"). Nothing may crash; a placement under way is the screen's
// pending mode, and every end of the interaction leaves neither a bar nor a placement.
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/input_router.h"
#include "support/headless_match_screen.h"
#include "ui/match/zirodire_battle_controls.h"

namespace {
BattleBoard* board = nullptr;
constexpr int MAX_CARDS = 8;
constexpr int MAX_TAPS = 24;

void step() {
    FrameClock::instance().step(1.0 / 60.0);
}

QList<Button*> bar_buttons(Element* root) {
    QList<Button*> buttons;
    for (Element* child : root->children()) {
        if (auto* button = qobject_cast<Button*>(child)) {
            buttons << button;
        }
        buttons << bar_buttons(child);
    }
    return buttons;
}

void tap(const QPointF& at) {
    InputRouter& input = board->tree()->input();
    input.pointer_press(at, Qt::LeftButton, true, 0);
    input.pointer_release(at, Qt::LeftButton, true, 0);
}

void check_placement() {
    ZirodireBattleControls* controls = board->_zirodire_controls;
    if (controls && controls->is_placing() && board->_pending_mode != ZirodireBattleControls::PLACE_MODE) {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    board = HeadlessMatchScreen::open(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<QJsonObject> input =
        Json::parse_object(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    ZirodireBattleControls* controls = board->_zirodire_controls;
    if (!input || !controls) {
        return 0;
    }
    board->_apply_state(Json::get_object(*input, u"state"));
    step();
    const QList<QJsonObject> cards = MatchRecords::objects(input->value(u"cards")).mid(0, MAX_CARDS);
    const QJsonArray taps = Json::get_array(*input, u"taps");
    for (const QJsonObject& card : cards) {
        board->_offer_card_to_placement(card, Json::get_int(card, u"at"), QPointF(960, 900));
        step();
        for (int i = 0; i < std::min<int>(int(taps.size()), MAX_TAPS); ++i) {
            const QJsonArray point = Json::to_array(taps.at(i));
            if (point.size() == 1 && controls->bar()) {
                const QList<Button*> buttons = bar_buttons(controls->bar());
                if (!buttons.isEmpty()) {
                    Button* button =
                        buttons.at(qBound(0, Json::to_int(point.at(0)), int(buttons.size()) - 1));
                    tap(button->to_global(button->rect().center()));
                }
            } else if (point.size() >= 2) {
                tap(QPointF(Json::to_double(point.at(0)), Json::to_double(point.at(1))));
            }
            step();
            check_placement();
        }
        controls->on_snapshot(Json::get_object(*input, u"later"));
        step();
        check_placement();
    }
    board->_cancel_pending_interaction();
    if (controls->bar() || controls->is_placing() || controls->hint()->is_visible()) {
        __builtin_trap();
    }
    step();
    return 0;
}
