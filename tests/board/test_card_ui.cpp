/*
 * Exercises CardUI as a player would: pointer events go in through the InputRouter of a real
 * SceneTree, time moves by hand on the FrameClock, and results are read from signal spies and from
 * the card's pose, children and opacity. make_card() puts a card in the tree and attaches the four
 * spies that the gesture tests count. The clock is reached through a shared instance, so init()
 * resets it before a new tree is built. Time stands still unless a test advances it, which makes
 * the thresholds exact: a hold counts by 0.30 s and a move counts beyond 22 px.
 */
#include "platform/scene/controls/box_container.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// A list that scrolls: it sees the moves its cards pass on and takes the pointer after 18 px.
class ScrollList : public Element {
public:
    explicit ScrollList(Element* parent) : Element(parent) { set_pointer_mode(PointerMode::Consume); }
    QPointF press;
    bool scrolling = false;
    int moves = 0;
    void pointer_event(PointerEvent& event) override {
        if (event.is_primary_press()) {
            press = event.position;
        } else if (event.type == PointerEvent::Type::Move) {
            ++moves;
            // The distance runs from the press point, not from the previous move, so small moves
            // add up. With the moves of the scrolling test, 10 px leaves the list idle and 23 px
            // starts it. The flag keeps the capture from being taken again on later moves.
            if (!scrolling && QLineF(press, event.position).length() > 18) {
                scrolling = true;
                tree()->input().take_capture(this);
            }
        }
    }
};

// Keys in extra win over the defaults, because QJsonObject::insert() replaces the value of an
// existing key: passing {"cost", 1} gives a minion that costs 1, with the other fields untouched.
QJsonObject minion(const QJsonObject& extra = {}) {
    QJsonObject o{{"uid", "c1"}, {"card_id", "saci"}, {"name", "Saci"},       {"cost", 2},
                  {"attack", 2}, {"health", 3},       {"card_type", "MINION"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        o.insert(it.key(), it.value());
    }
    return o;
}

// Compares each axis on its own with a strict absolute tolerance. Poses come out of animations and
// products such as 1.4 * 1.05, so exact equality would be too brittle for them.
bool near(const QPointF& a, const QPointF& b, qreal eps = 1e-3) {
    return std::abs(a.x() - b.x()) < eps && std::abs(a.y() - b.y()) < eps;
}

} // namespace

class TestCardUi : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<SceneTree> _tree;
    // The card made last. A test that calls make_card() twice, as the row test does, keeps only
    // the second one here; the first stays reachable through its parent.
    CardUI* _card = nullptr;
    std::unique_ptr<QSignalSpy> _clicked, _long, _drag_start, _drag_end;

    // The position and base_hand_pos get the same point, so the card starts at its resting place
    // and later checks can expect it back at (300, 200). The spies are attached after setup(), so
    // they count nothing that the first setup() might emit. Without a parent argument the card
    // goes under the tree's root, which means that init() must have run.
    void make_card(const QJsonObject& data, bool in_hand, Element* parent = nullptr) {
        _card = new CardUI(parent ? parent : _tree->root());
        _card->set_position(300, 200);
        _card->base_hand_pos = QPointF(300, 200);
        _card->setup(data, in_hand);
        _clicked = std::make_unique<QSignalSpy>(_card, &CardUI::card_clicked);
        _long = std::make_unique<QSignalSpy>(_card, &CardUI::card_long_pressed);
        _drag_start = std::make_unique<QSignalSpy>(_card, &CardUI::card_drag_started);
        _drag_end = std::make_unique<QSignalSpy>(_card, &CardUI::card_drag_ended);
    }
    // The local point (90, 126) is the middle of the 180 x 252 card. It is mapped through the
    // card's current transform on each call, so the result follows a card that has been moved,
    // scaled or turned; an offset added to it counts from where the card is now, not from where
    // the press happened.
    QPointF centre() const { return _card->to_global(QPointF(90, 126)); }
    InputRouter& input() { return _tree->input(); }
    // Leaves the button down after one move, so the caller can look at the state in mid-gesture
    // and must send the release itself.
    void press_and_move(qreal dx) {
        input().pointer_press(centre(), Qt::LeftButton, true);
        input().pointer_move(centre() + QPointF(dx, 0), Qt::LeftButton, true);
    }

private slots:
    void init() {
        FrameClock::instance().reset();
        _tree = std::make_unique<SceneTree>();
        _tree->set_size(QSizeF(1280, 720));
    }
    // The spies go before the tree, so signals sent while the tree is torn down are no longer
    // recorded. A card can announce something at that point: leaving the tree during a long press
    // emits card_long_pressed.
    void cleanup() {
        _clicked.reset();
        _long.reset();
        _drag_start.reset();
        _drag_end.reset();
        _tree.reset();
    }

    void long_press_fires_once_after_hold_and_release_ends_it_without_click() {
        make_card(minion(), false);
        input().pointer_press(centre(), Qt::LeftButton, true);
        FrameClock::instance().advance(0.25);
        QCOMPARE(_long->count(), 0);
        // The two advances add up to 0.30 s. Nothing at 0.25 s and one signal here pin the hold
        // time between those two values.
        FrameClock::instance().advance(0.05);
        QCOMPARE(_long->count(), 1);
        // The second argument of card_long_pressed tells start from end: true when the hold
        // begins, false when it is over. The release below therefore yields a second signal
        // instead of a click.
        QCOMPARE(_long->at(0).at(1).toBool(), true);
        FrameClock::instance().advance(0.5);
        QCOMPARE(_long->count(), 1);
        input().pointer_move(centre() + QPointF(60, 0), Qt::LeftButton, true); // ignored once held
        input().pointer_release(centre() + QPointF(60, 0), Qt::LeftButton, true);
        QCOMPARE(_long->count(), 2);
        QCOMPARE(_long->at(1).at(1).toBool(), false);
        QCOMPARE(_clicked->count(), 0);
    }

    void small_and_exact_tolerance_moves_stay_clicks_data() {
        QTest::addColumn<bool>("in_hand");
        QTest::addColumn<qreal>("move");
        QTest::newRow("outside the hand, 2 px") << false << 2.0;
        // The tolerance includes its end: a move of exactly 22 px is still a click, and the drag
        // test shows that 23 px is not. Changing the card's comparison from "greater than" to "at
        // least" would break this row and the next.
        QTest::newRow("outside the hand, exactly 22 px") << false << 22.0;
        QTest::newRow("playable hand card, exactly 22 px") << true << 22.0;
    }
    void small_and_exact_tolerance_moves_stay_clicks() {
        QFETCH(bool, in_hand);
        QFETCH(qreal, move);
        make_card(minion({{"is_playable", true}}), in_hand);
        press_and_move(move);
        input().pointer_release(centre() + QPointF(move, 0), Qt::LeftButton, true);
        QCOMPARE(_clicked->count(), 1);
        QCOMPARE(_drag_start->count(), 0);
        QVERIFY(!_card->is_dragging);
    }

    void a_long_move_outside_the_hand_abandons_the_press_and_the_list_scrolls() {
        auto* list = new ScrollList(_tree->root());
        list->set_size(1280, 720);
        make_card(minion(), false, list);
        // ConsumeAndPass is what lets the list underneath see the moves while the card handles the
        // press. A playable hand card uses plain Consume instead, as the drag test checks.
        QCOMPARE(_card->pointer_mode(), PointerMode::ConsumeAndPass);
        input().pointer_press(centre(), Qt::LeftButton, true);
        input().pointer_move(centre() + QPointF(0, 10), Qt::LeftButton, true);
        // 23 px is past both limits, the list's 18 and the card's 22. The list takes the capture
        // and the card gives up its press, so neither the half second that follows nor the release
        // may produce a long press or a click.
        input().pointer_move(centre() + QPointF(0, 23), Qt::LeftButton, true);
        QVERIFY(list->scrolling);
        QVERIFY(!_card->is_pressed());
        FrameClock::instance().advance(0.5);
        input().pointer_release(centre() + QPointF(0, 23), Qt::LeftButton, true);
        QCOMPARE(_clicked->count(), 0);
        QCOMPARE(_long->count(), 0);
        QCOMPARE(_drag_start->count(), 0);
    }

    void a_playable_hand_card_drags_after_more_than_the_tolerance() {
        make_card(minion({{"is_playable", true}}), true);
        // A resting scale other than 1 shows that dragging enlarges the card relative to it: 1.4 *
        // 1.05 = 1.47, the value checked below.
        _card->base_display_scale = QPointF(1.4, 1.4);
        QCOMPARE(_card->pointer_mode(), PointerMode::Consume);
        press_and_move(23);
        QCOMPARE(_drag_start->count(), 1);
        QVERIFY(_card->is_dragging);
        QCOMPARE(_card->z_index(), 80);
        QCOMPARE(_card->rotation(), 0.0);
        QVERIFY(near(_card->scale(), QPointF(1.47, 1.47)));
        FrameClock::instance().advance(0.6);
        QCOMPARE(_long->count(), 0); // no long press while dragging
        input().pointer_release(centre() + QPointF(200, 0), Qt::LeftButton, true);
        QCOMPARE(_drag_end->count(), 1);
        QCOMPARE(_clicked->count(), 0);
        QVERIFY(!_card->is_dragging);
    }

    void hand_cards_that_are_not_playable_never_drag_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::newRow("not playable") << minion();
        QTest::newRow("can only be prepared") << minion({{"can_prepare", true}});
    }
    void hand_cards_that_are_not_playable_never_drag() {
        QFETCH(QJsonObject, data);
        make_card(data, true);
        // 40 px is well past the tolerance, yet the press survives and the release still clicks.
        // The same move outside the hand would abandon the press, so in the hand it is playability
        // that decides between a drag and a click.
        press_and_move(40);
        QCOMPARE(_drag_start->count(), 0);
        input().pointer_release(centre() + QPointF(40, 0), Qt::LeftButton, true);
        QCOMPARE(_clicked->count(), 1);
    }

    void setup_ends_a_long_press_silently_but_removal_announces_it() {
        make_card(minion(), false);
        input().pointer_press(centre(), Qt::LeftButton, true);
        FrameClock::instance().advance(0.3);
        QCOMPARE(_long->count(), 1);
        // A new record clears the press and the long press without the closing signal, so the
        // count stays at 1. Whoever opened a preview on the first signal gets no closing signal on
        // this path.
        _card->setup(minion({{"name", "Curupira"}}), false);
        QCOMPARE(_long->count(), 1);
        QVERIFY(!_card->is_long_press_active());
        input().pointer_release(centre(), Qt::LeftButton, true);
        QCOMPARE(_clicked->count(), 0); // the press was cleared by setup

        input().pointer_press(centre(), Qt::LeftButton, true);
        FrameClock::instance().advance(0.3);
        QCOMPARE(_long->count(), 2);
        // Leaving the tree does emit the closing signal. The three recorded calls are now true,
        // true, false: two holds begun and only the second one announced as ended, which is why
        // index 2 is checked.
        _tree->root()->remove_child(_card);
        QCOMPARE(_long->count(), 3);
        QCOMPARE(_long->at(2).at(1).toBool(), false);
        // Once removed from the tree the card belongs to the test, which has to delete it; the
        // tree that cleanup() destroys no longer reaches it.
        delete _card;
    }

    void reset_press_state_with_announcement_closes_a_preview() {
        make_card(minion(), false);
        input().pointer_press(centre(), Qt::LeftButton, true);
        FrameClock::instance().advance(0.3);
        // With true the reset emits the closing signal itself, which makes the count 2. The press
        // is gone after that, so the release adds neither a second closing signal nor a click.
        _card->_reset_press_state(true);
        QCOMPARE(_long->count(), 2);
        input().pointer_release(centre(), Qt::LeftButton, true);
        QCOMPARE(_long->count(), 2);
        QCOMPARE(_clicked->count(), 0);
    }

    void setup_during_a_drag_keeps_it() {
        make_card(minion({{"is_playable", true}}), true);
        press_and_move(30);
        QVERIFY(_card->is_dragging);
        // Unlike a plain press, which setup() clears, a running drag must survive a new record,
        // here one with the cost lowered from 2 to 1. Otherwise a state update arriving in
        // mid-drag would drop the card out of the player's hand.
        _card->setup(minion({{"is_playable", true}, {"cost", 1}}), true);
        QVERIFY(_card->is_dragging);
        input().pointer_release(centre() + QPointF(30, 0), Qt::LeftButton, true);
        QCOMPARE(_drag_end->count(), 1);
        QCOMPARE(_clicked->count(), 0);
    }

    void an_empty_record_leaves_the_face_as_it_was() {
        make_card(minion({{"name", "Boitatá"}}), false);
        auto* title = _card->find_as<TextElement>("Face/Title");
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Boitatá"));
        // The stored record becomes empty while the title keeps its old text: card_data is
        // replaced, but the face is not redrawn from an empty record.
        _card->setup(QJsonObject(), false);
        QCOMPARE(title->text(), QString("Boitatá"));
        QVERIFY(_card->card_data.isEmpty());
    }

    void a_row_lays_cards_out_at_their_minimum_size() {
        auto* row = BoxContainer::row(_tree->root(), 8);
        make_card(minion(), false, row);
        make_card(minion(), false, row);
        QCOMPARE(row->minimum_size(), QSizeF(180 + 8 + 180, 252));
        row->set_size(row->minimum_size());
        // Lays the row out at once instead of waiting for a frame. It overrides the (300, 200)
        // that make_card() had set: the second card lands at x = 180 + 8 = 188.
        row->fit_children();
        QCOMPARE(_card->position(), QPointF(188, 0));
    }

    void rule_text_goes_through_the_theme_formatter() {
        make_card(minion({{"description", "Cause <b>2</b> [dano]"}}), false);
        auto* description = _card->find_as<TextElement>("Face/Description");
        QVERIFY(description);
        // Its tags become markup, brackets from the record stay text.
        QVERIFY(description->text().contains("[b]"));
        QVERIFY(!description->text().contains("[dano]"));
    }

    void glow_and_condition_badge_only_in_the_hand_and_the_strong_glow_pulses() {
        // The same record is used in and out of the hand, so only the in_hand flag can account for
        // the glow and the badge appearing.
        const QJsonObject data = minion({{"is_playable", true}, {"condition_met", true}});
        make_card(data, false);
        QVERIFY(!_card->glow_element()->is_visible());
        QVERIFY(!_card->find("Face/ConditionBadge")->is_visible());

        _card->setup(data, true);
        auto* glow = qobject_cast<StyleBoxElement*>(_card->glow_element());
        QCOMPARE(glow->parent_element(), _card); // pulsing: drawn apart from the face
        QVERIFY(glow->is_visible());
        QCOMPARE(glow->style_box().border_color, QColor("#FFD94A"));
        QCOMPARE(glow->style_box().border_width_left, 4);
        auto* spill = qobject_cast<StyleBoxElement*>(_card->glow_spill_element());
        QCOMPARE(spill->style_box().shadow_size, 15);
        QCOMPARE(glow->style_box().shadow_size, 0); // the border alone over the face
        const auto& layers = _card->children();
        QCOMPARE(layers.front(), spill);
        QVERIFY(std::find(layers.begin(), layers.end(), glow) >
                std::find(layers.begin(), layers.end(), _card->find("Face")));
        QVERIFY(_card->find("Face/ConditionBadge")->is_visible());
        // Both start outside the range of an opacity, so the first frame replaces them.
        qreal low = 2, high = -1;
        // 90 frames of 1/60 s make 1.5 s. At 4.2 radians per second the phase reaches 6.3, just
        // over a full turn of 6.283, so the loop passes both the lowest and the highest opacity:
        // 0.78 - 0.22 = 0.56 and 0.78 + 0.22 = 1.
        for (int i = 0; i < 90; ++i) {
            FrameClock::instance().step(1.0 / 60);
            low = std::min(low, glow->opacity());
            high = std::max(high, glow->opacity());
        }
        QVERIFY(low < 0.6 && low >= 0.559); // 0.78 - 0.22
        QVERIFY(high > 0.99);
        QVERIFY(std::abs(_card->glow_phase() - 4.2 * 1.5) < 1e-6);

        _card->setup(minion({{"is_playable", true}}), true); // playable only: steady
        FrameClock::instance().advance(0.2);
        QCOMPARE(glow->opacity(), 1.0);
        QCOMPARE(glow->style_box().border_color, QColor("#57FF9C"));
        // The steady glow moves back from the card into the face, so switching between the two
        // kinds changes the element's parent and not only its style. The pointer taken earlier
        // stays valid because the same element is reused.
        QCOMPARE(glow->parent_element(), _card->find("Face"));
        // Steady, the border sits right above the frame picture and the spill lowest in the face.
        const auto& parts = _card->find("Face")->children();
        const auto frame = std::find(parts.begin(), parts.end(), _card->find("Face/Frame"));
        QCOMPARE(*(frame + 1), glow);
        QCOMPARE(parts.front(), spill);
    }

    void conjured_entrance_keeps_its_timeline() {
        make_card(minion(), true);
        _card->base_hand_rot = 0.1;
        _card->base_display_scale = QPointF(1.0, 1.0);
        // The argument is a delay of 0.16 s. Until it has passed the card waits transparent, at
        // scale 0.38 and 28 px above its place (200 - 28 = 172). The checks fall at 0.15 s, still
        // waiting, at 0.45 s, fully opaque, and at 0.63 s, when the pose, including the 0.1
        // rotation of base_hand_rot, is final and the flash is gone.
        _card->play_conjure_appear(0.16);
        QCOMPARE(_card->modulate().w(), 0.0f);
        QVERIFY(near(_card->position(), QPointF(300, 172)));
        QVERIFY(_card->find("ConjureFlash"));
        FrameClock::instance().advance(0.15);
        QCOMPARE(_card->modulate().w(), 0.0f); // still waiting, invisible
        QVERIFY(near(_card->scale(), QPointF(0.38, 0.38)));
        FrameClock::instance().advance(0.30);
        QVERIFY(_card->modulate().w() > 0.99f);
        FrameClock::instance().advance(0.18);
        QVERIFY(near(_card->scale(), QPointF(1, 1)));
        QVERIFY(near(_card->position(), QPointF(300, 200)));
        QVERIFY(std::abs(_card->rotation() - 0.1) < 1e-6);
        QCOMPARE(_card->modulate(), QVector4D(1, 1, 1, 1));
        QVERIFY(!_card->find("ConjureFlash"));
    }

    void hovering_during_an_entrance_ends_it_and_lifts_from_there() {
        make_card(minion(), true);
        _card->play_conjure_appear(0.0);
        FrameClock::instance().advance(0.05);
        // A move without a button is a hover. It ends the entrance at once in colour and stacking
        // order, while scale and position travel on to the lifted pose: scale 1.22 and 46 px up,
        // 200 - 46 = 154.
        input().pointer_move(centre(), Qt::NoButton);
        QCOMPARE(_card->modulate(), QVector4D(1, 1, 1, 1));
        QCOMPARE(_card->z_index(), 50);
        FrameClock::instance().advance(0.3);
        QVERIFY(near(_card->scale(), QPointF(1.22, 1.22)));
        QVERIFY(near(_card->position(), QPointF(300, 154)));
        QVERIFY(!_card->find("ConjureFlash"));
        // Leaving goes back to the resting pose.
        input().pointer_move(QPointF(5, 5), Qt::NoButton);
        QCOMPARE(_card->z_index(), 0);
        FrameClock::instance().advance(0.3);
        QVERIFY(near(_card->scale(), QPointF(1, 1)));
        QVERIFY(near(_card->position(), QPointF(300, 200)));
    }

    void cards_outside_the_hand_do_not_lift() {
        make_card(minion(), false);
        input().pointer_move(centre(), Qt::NoButton);
        FrameClock::instance().advance(0.3);
        QVERIFY(near(_card->scale(), QPointF(1, 1)));
        QCOMPARE(_card->z_index(), 0);
    }

    void forge_pulse_shows_its_badge_and_clears_itself_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default label") << QString() << QStringLiteral("⚒ FORJADA!");
        QTest::newRow("event label") << QStringLiteral("Lâmina forjada") << QStringLiteral("Lâmina forjada");
    }
    void forge_pulse_shows_its_badge_and_clears_itself() {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        make_card(minion(), true);
        _card->play_hand_forge_pulse(label);
        auto* badge = _card->find_as<TextElement>("ForgeBadge");
        QVERIFY(badge);
        QCOMPARE(badge->text(), shown);
        QCOMPARE(badge->size(), QSizeF(200, 28));
        // The pulse starts at its peak rather than growing towards it: scale and tint are already
        // at full strength before the clock has moved. Tint components above 1 brighten the card.
        QVERIFY(near(_card->scale(), QPointF(1.16, 1.16)));
        QCOMPARE(_card->modulate(), QVector4D(1.38f, 1.24f, 0.92f, 1.0f));
        FrameClock::instance().advance(0.3);
        QVERIFY(badge->opacity() > 0.99);
        // A negative y puts the badge's top above the card's upper edge, since it is placed in the
        // card's own coordinates. At 0.82 s in total the badge and the overlay have been removed,
        // not just hidden.
        QVERIFY(badge->y() < 0);
        FrameClock::instance().advance(0.52);
        QVERIFY(!_card->find("ForgeBadge"));
        QVERIFY(!_card->find("ForgeOverlay"));
        QVERIFY(near(_card->scale(), QPointF(1, 1)));
        QCOMPARE(_card->modulate(), QVector4D(1, 1, 1, 1));
    }

    void effects_off_screen_do_nothing() {
        // This card has no parent and is in no tree. Both effects must then leave it fully
        // visible: an entrance that set the alpha to 0 with no running frames to bring it back
        // would leave the card invisible.
        CardUI card;
        card.setup(minion(), true);
        card.play_conjure_appear(0.1);
        card.play_hand_forge_pulse();
        QCOMPARE(card.modulate(), QVector4D(1, 1, 1, 1));
        QVERIFY(!card.find("ForgeBadge") && !card.find("ConjureFlash"));
    }
};

// The test class carries Q_OBJECT inside a .cpp, so the moc file included below has to stay after
// the class and keep this file's name.
VD_TEST(TestCardUi)
#include "test_card_ui.moc"
