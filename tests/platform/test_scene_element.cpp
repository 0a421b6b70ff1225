/*
 * Tests Element, the node of the scene: ownership and paths, entering and leaving the screen,
 * processing, transforms, and inherited order and tint. Tests that need a screen build a SceneTree
 * and hang elements under its root, while the transform and property tests use bare elements. Time
 * passes only when a test steps the shared FrameClock, and that step is also what carries out
 * queued removals and delivers late entered notifications. Elements taken out with remove_child()
 * belong to the test again, which deletes them or adds them back.
 */
#include "platform/scene/element.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <numbers>

namespace {

// Counts the frames that reach process(), so a test can tell a skipped frame from a processed one.
class CountingElement : public Element {
public:
    using Element::Element;
    int frames = 0;
    double seconds = 0;
    void process(double dt) override {
        ++frames;
        seconds += dt;
    }
};

// Records its own entered and left notifications and makes a child of its own while constructed.
class EnteringElement : public Element {
public:
    // The base constructor puts the element under its parent before this class is complete, when a
    // virtual call could not yet reach the overrides below. The inner element is made with
    // with_child left false, so the nesting stops at one level.
    explicit EnteringElement(Element* parent = nullptr, bool with_child = false) : Element(parent) {
        if (with_child) {
            inner = new EnteringElement(this);
        }
    }
    int entered = 0;
    int left = 0;
    bool on_screen_when_entered = false;
    EnteringElement* inner = nullptr;

protected:
    // Notes whether the element already counted as in the scene while the hook ran, not just
    // afterwards.
    void on_enter_screen() override {
        ++entered;
        on_screen_when_entered = is_in_scene();
    }
    void on_leave_screen() override { ++left; }
};

// Compares with a fixed tolerance because turns leave rounding residue: the cosine of a double
// near pi / 2 is about 6e-17, not 0.
bool near(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

} // namespace

class TestSceneElement : public QObject {
    Q_OBJECT
private slots:
    // The clock is one instance shared by all tests; resetting it before each one keeps removals
    // queued earlier from running inside the next test's frames.
    void init() { FrameClock::instance().reset(); }

    void children_are_owned_named_and_found_by_path() {
        // Declared outside the block so that it outlives the root and can show that the leaf was
        // destroyed with it.
        QPointer<Element> leaf;
        {
            Element root;
            auto* rig = root.add_child(new Element(), QStringLiteral("Rig"));
            auto* pivot = rig->add_child(new Element(), QStringLiteral("Pivot"));
            leaf = pivot->add_child(new Element(), QStringLiteral("Head"));
            // Asks for a name its sibling already has. The first Pivot keeps its name, so the path
            // Rig/Pivot still leads to it and the newcomer is renamed.
            auto* twin = rig->add_child(new Element(), QStringLiteral("Pivot"));

            QCOMPARE(root.find(QStringLiteral("Rig/Pivot/Head")), leaf.data());
            // Two steps up from Head: first to Pivot, then to Rig.
            QCOMPARE(leaf->find(QStringLiteral("../..")), rig);
            // A leading slash starts the search at the topmost ancestor, here the bare root
            // element, so no SceneTree is needed.
            QCOMPARE(leaf->find(QStringLiteral("/Rig")), rig);
            QCOMPARE(root.find(QStringLiteral("")), &root);
            // A missing name in the middle gives null rather than the last element that was found.
            QVERIFY(!root.find(QStringLiteral("Rig/Missing/Head")));
            QCOMPARE(twin->name(), QStringLiteral("Pivot2")); // names stay unique among siblings
            QCOMPARE(leaf->path_from(&root), QStringLiteral("Rig/Pivot/Head"));

            // An element cannot be put under its own descendant.
            leaf->add_child(rig);
            // The add was refused outright: had it gone through, Rig and Head would own each other
            // and hang loose from the root.
            QCOMPARE(rig->parent_element(), &root);
        }
        QVERIFY(leaf.isNull()); // destroyed with its ancestors
    }

    void removal_is_deferred_to_the_end_of_the_frame_and_notified_once() {
        SceneTree tree;
        auto* panel = tree.root()->add_child(new Element(), QStringLiteral("Panel"));
        auto* inner = panel->add_child(new Element(), QStringLiteral("Inner"));
        // A spy keeps its record after its sender is destroyed, so the counts can still be read
        // once the panel is gone.
        QSignalSpy panel_left(panel, &Element::left_screen);
        QSignalSpy inner_left(inner, &Element::left_screen);
        QPointer<Element> guard = panel;

        bool existed_during_frame = false;
        FrameClock::instance().add_frame_callback(nullptr, [&](double) {
            // Acts only until the panel has left, so the callback does nothing in any later frame
            // it runs in.
            if (panel_left.isEmpty() && guard) {
                guard->queue_free();
                guard->queue_free(); // twice is once
                // Read after both queue_free() calls: the element must stay alive and in the scene
                // until the frame ends, so code still running in the frame can use it.
                existed_during_frame = guard && guard->is_in_scene();
            }
        });
        FrameClock::instance().step(1.0 / 60);
        QVERIFY(existed_during_frame);
        QVERIFY(guard.isNull());
        QCOMPARE(panel_left.count(), 1);
        // The inner element was never queued itself; it is told because its parent leaves.
        QCOMPARE(inner_left.count(), 1);
        QCOMPARE(tree.root()->child_count(), 0);

        // Outside a frame the removal waits for the end of the next one.
        auto* later = tree.root()->add_child(new Element(), QStringLiteral("Later"));
        QPointer<Element> later_guard = later;
        later->queue_free();
        QVERIFY(later_guard);
        FrameClock::instance().step(1.0 / 60);
        QVERIFY(later_guard.isNull());

        // Resetting the clock between tests ends the frame's removals instead of forgetting them.
        auto* detached = new Element();
        // This pair never joins the tree, which shows that the removal queue also serves elements
        // off screen and takes their children along.
        QPointer<Element> detached_child = detached->add_child(new Element(), QStringLiteral("Child"));
        auto* last = tree.root()->add_child(new Element(), QStringLiteral("Last"));
        QSignalSpy last_left(last, &Element::left_screen);
        QPointer<Element> last_guard = last;
        detached->queue_free();
        last->queue_free();
        FrameClock::instance().reset();
        QVERIFY(detached_child.isNull());
        QVERIFY(last_guard.isNull());
        QCOMPARE(last_left.count(), 1);
        QCOMPARE(tree.root()->child_count(), 0);
    }

    void entering_and_leaving_the_screen_follow_the_root() {
        SceneTree tree;
        // Built off screen first, so adding the group must notify the child as well, not only the
        // element passed to add_child().
        auto* group = new Element();
        auto* child = group->add_child(new Element(), QStringLiteral("Child"));
        QSignalSpy entered(child, &Element::entered_screen);
        QSignalSpy left(child, &Element::left_screen);
        QVERIFY(!child->is_in_scene());
        tree.root()->add_child(group);
        QCOMPARE(entered.count(), 1);
        QVERIFY(child->is_in_scene());
        // remove_child() detaches without destroying, which is why the group is deleted by hand
        // below.
        tree.root()->remove_child(group);
        QCOMPARE(left.count(), 1);
        QVERIFY(!child->is_in_scene());
        delete group;
        QCOMPARE(left.count(), 1); // destroyed off screen: no second notification
    }

    void a_subclass_hears_it_entered_however_it_is_made_data() {
        QTest::addColumn<QString>("made");
        QTest::newRow("added after it was made") << QStringLiteral("added");
        QTest::newRow("made under an on-screen parent, told at the next frame") << QStringLiteral("frame");
        QTest::newRow("made under an on-screen parent, told before it is painted") << QStringLiteral("paint");
        QTest::newRow("made under an on-screen parent, told before input") << QStringLiteral("input");
    }

    void a_subclass_hears_it_entered_however_it_is_made() {
        QFETCH(QString, made);
        SceneTree tree;
        tree.set_size(QSizeF(100, 100));
        EnteringElement* element = nullptr;
        if (made == u"added") {
            // Complete before it joins the tree, so add_child() can notify it at once and no frame
            // is stepped in this branch.
            element = new EnteringElement(nullptr, true);
            tree.root()->add_child(element);
        } else {
            element = new EnteringElement(tree.root(), true);
            QVERIFY(element->is_in_scene()); // on screen at once, told once it is whole
            QCOMPARE(element->entered, 0);
            if (made == u"frame") {
                FrameClock::instance().step(1.0 / 60);
            } else if (made == u"paint") {
                // No frame has been stepped here: rendering itself must deliver the waiting
                // notification before it paints.
                SceneRenderer::render(tree, QSize(100, 100));
            } else {
                // Likewise without a frame, pointer input delivers the notification first, so an
                // element does not get input before it knows it is on screen.
                tree.input().pointer_move(QPointF(5, 5), Qt::NoButton);
            }
        }
        QCOMPARE(element->entered, 1);
        // The inner element was made inside its parent's constructor, and its notification must
        // not get lost there.
        QCOMPARE(element->inner->entered, 1);
        QVERIFY(element->on_screen_when_entered);
        FrameClock::instance().step(1.0 / 60);
        QCOMPARE(element->entered, 1); // once
        tree.root()->remove_child(element);
        QCOMPARE(element->left, 1);
        QCOMPARE(element->inner->left, 1);
        delete element;
    }

    void an_element_gone_before_it_was_told_hears_nothing() {
        SceneTree tree;
        auto* moved = new EnteringElement(tree.root());
        QSignalSpy left(moved, &Element::left_screen);
        // Taken out while its entered notification is still waiting. Since it never heard that it
        // entered, it must not hear that it left, and the two stay paired.
        tree.root()->remove_child(moved);
        QCOMPARE(moved->left, 0);
        QCOMPARE(left.count(), 0);
        auto* holder = tree.root()->add_child(new Element(), QStringLiteral("Holder"));
        holder->add_child(moved); // entering again now that it is whole is told at once
        QCOMPARE(moved->entered, 1);
        new EnteringElement(holder);
        delete holder; // destroyed before the next frame: nothing is told about it
        // The step would reach for a destroyed element if the one under the holder were still
        // waiting to be told.
        FrameClock::instance().step(1.0 / 60);
    }

    void processing_runs_only_on_screen_and_pauses_tweens() {
        SceneTree tree;
        auto* e = new CountingElement();
        // Switched on while off screen: the wish is remembered, but processing starts only once
        // the element is in the scene.
        e->set_process(true);
        FrameClock::instance().step(0.1);
        QCOMPARE(e->frames, 0);
        QVERIFY(!e->is_processing());

        tree.root()->add_child(e);
        QVERIFY(e->is_processing());
        // Half a second in steps of 0.1 s makes five frames.
        FrameClock::instance().advance(0.5, 0.1);
        QCOMPARE(e->frames, 5);

        tree.root()->set_process_enabled(false); // an ancestor switched off stops the subtree
        QVERIFY(!e->is_processing());
        FrameClock::instance().step(0.1);
        QCOMPARE(e->frames, 5);
        tree.root()->set_process_enabled(true);

        e->hide(); // a hidden element goes on processing
        FrameClock::instance().step(0.1);
        QCOMPARE(e->frames, 6);

        tree.set_paused(true);
        // Pausing the tree stops processing without touching the element's own switch, so nothing
        // has to be turned on again afterwards.
        QVERIFY(!e->is_processing());
        tree.set_paused(false);
        tree.root()->remove_child(e);
        QVERIFY(!e->is_processing());
        FrameClock::instance().step(0.1);
        QCOMPARE(e->frames, 6);
        delete e;
    }

    void a_tween_bound_to_an_element_pauses_off_screen_and_dies_with_it() {
        SceneTree tree;
        auto* card = new Element();
        Tween::create(card)->property(card, "position", QPointF(100, 0), 1.0);
        Tween::create(card)->property(card, "modulate", QVector4D(2, 2, 2, 1), 1.0); // brightening
        FrameClock::instance().advance(0.5, 0.1);
        QCOMPARE(card->position(), QPointF(0, 0)); // off screen: held back

        tree.root()->add_child(card);
        FrameClock::instance().advance(0.6, 0.1);
        // Only the 0.6 s on screen may count, which puts x near 60. Had the 0.5 s off screen
        // counted too, the 1 s tween would be over and x would be 100.
        QVERIFY2(card->position().x() > 40 && card->position().x() < 70,
                 qPrintable(QString::number(card->position().x())));
        // Tints may go above 1 to brighten, so the animated value must not be clamped there.
        QVERIFY(card->modulate().x() > 1.4f);
        tree.root()->remove_child(card);
        const QPointF held = card->position();
        FrameClock::instance().advance(0.5, 0.1);
        QCOMPARE(card->position(), held);

        QPointer<Tween> running = Tween::create(card);
        running->property(card, "rotation", 1.0, 1.0);
        delete card;
        FrameClock::instance().step(0.1);
        // Accepts either end for the tween, deleted or merely stopped; what matters is that it no
        // longer writes to the destroyed card.
        QVERIFY(!running || !running->is_running());
    }

    void local_transform_applies_pivot_rotation_scale_and_skew_data() {
        QTest::addColumn<QPointF>("pivot");
        QTest::addColumn<qreal>("rotation");
        QTest::addColumn<QPointF>("scale");
        QTest::addColumn<qreal>("skew");
        QTest::addColumn<QPointF>("local");
        QTest::addColumn<QPointF>("expected");
        const qreal half_pi = std::numbers::pi / 2;
        // Placed at (100, 50) in every row.
        QTest::newRow("moved") << QPointF() << 0.0 << QPointF(1, 1) << 0.0 << QPointF(3, 4)
                               << QPointF(103, 54);
        // With y pointing down, a positive angle turns clockwise: (10, 0) becomes (0, 10), and the
        // position brings it to (100, 60).
        QTest::newRow("quarter turn clockwise")
            << QPointF() << half_pi << QPointF(1, 1) << 0.0 << QPointF(10, 0) << QPointF(100, 60);
        // The pivot is the point the turn leaves in place, so local (10, 10) lands at position
        // plus pivot, (110, 60).
        QTest::newRow("turn about the pivot")
            << QPointF(10, 10) << half_pi << QPointF(1, 1) << 0.0 << QPointF(10, 10) << QPointF(110, 60);
        QTest::newRow("mirrored") << QPointF() << 0.0 << QPointF(-1, 1) << 0.0 << QPointF(10, 5)
                                  << QPointF(90, 55);
        // Measured from the pivot the point is (10, 1), scaled to (20, 3). Adding the pivot gives
        // (30, 3), and the position gives (130, 53).
        QTest::newRow("scaled about the pivot")
            << QPointF(10, 0) << 0.0 << QPointF(2, 3) << 0.0 << QPointF(20, 1) << QPointF(130, 53);
        // The y axis turns by the skew angle and keeps its length, so (0, 10) moves to about
        // (-7.07, 7.07) before the position is added.
        QTest::newRow("skew leans the y axis")
            << QPointF() << 0.0 << QPointF(1, 1) << std::numbers::pi / 4 << QPointF(0, 10)
            << QPointF(100 - 10 * std::sin(std::numbers::pi / 4), 50 + 10 * std::cos(std::numbers::pi / 4));
    }

    void local_transform_applies_pivot_rotation_scale_and_skew() {
        QFETCH(QPointF, pivot);
        QFETCH(qreal, rotation);
        QFETCH(QPointF, scale);
        QFETCH(qreal, skew);
        QFETCH(QPointF, local);
        QFETCH(QPointF, expected);
        Element e;
        e.set_position(100, 50);
        e.set_pivot(pivot);
        e.set_rotation(rotation);
        e.set_scale(scale);
        e.set_skew(skew);
        QVERIFY2(
            near(e.to_global(local), expected),
            qPrintable(QStringLiteral("(%1, %2)").arg(e.to_global(local).x()).arg(e.to_global(local).y())));
        // Goes back the other way, so to_local() must undo the same pivot, turn, scale and skew.
        QVERIFY(near(e.to_local(expected), local));
    }

    void global_transforms_chain_and_top_level_detaches() {
        Element parent;
        parent.set_position(200, 100);
        parent.set_rotation(std::numbers::pi / 2);
        parent.set_scale(2.0);
        auto* child = new Element(&parent);
        child->set_position(10, 0);
        // The child's (10, 0) is doubled to (20, 0), turned to (0, 20) and moved by (200, 100),
        // giving (200, 120).
        QVERIFY(near(child->global_position(), QPointF(200, 120)));
        QVERIFY(std::abs(child->global_rotation() - std::numbers::pi / 2) < 1e-9);
        QVERIFY(near(child->global_scale(), QPointF(2, 2)));

        // The setter has to work back through the parent: from (200, 100) the target is (-50,
        // -20), which unturned and halved makes the child's own position (-10, 25).
        child->set_global_position(QPointF(150, 80));
        QVERIFY(near(child->global_position(), QPointF(150, 80)));

        auto* effect = new Element(child);
        effect->set_top_level(true);
        effect->set_position(30, 40);
        QVERIFY(near(effect->global_position(), QPointF(30, 40))); // screen coordinates
        // Turning the owner after the effect was placed checks that no inherited transform creeps
        // back in later.
        parent.set_rotation(1.0);
        QVERIFY(near(effect->global_position(), QPointF(30, 40)));
        QVERIFY(near(effect->global_scale(), QPointF(1, 1)));
        // A top-level element's children follow it, not the owner.
        auto* spark = new Element(effect);
        spark->set_position(1, 2);
        QVERIFY(near(spark->global_position(), QPointF(31, 42)));
    }

    void an_effect_can_copy_the_global_pose_of_another_element_data() {
        QTest::addColumn<QPointF>("scale");
        QTest::addColumn<qreal>("skew");
        QTest::newRow("plain") << QPointF(1.5, 1.5) << 0.0;
        // A negative scale on one axis flips the orientation, which no turn alone can reproduce,
        // so the copied pose must keep the sign.
        QTest::newRow("mirrored") << QPointF(-1.2, 0.8) << 0.0;
        QTest::newRow("skewed") << QPointF(1.0, 2.0) << 0.3;
    }

    void an_effect_can_copy_the_global_pose_of_another_element() {
        QFETCH(QPointF, scale);
        QFETCH(qreal, skew);
        Element rig;
        rig.set_position(300, 200);
        rig.set_rotation(2.5);
        rig.set_scale(0.6);
        auto* arrow = new Element(&rig);
        arrow->set_position(20, -40);
        arrow->set_pivot(QPointF(5, 10));
        arrow->set_rotation(-0.4);
        arrow->set_scale(scale);
        arrow->set_skew(skew);

        auto* flight = new Element(&rig);
        flight->set_top_level(true);
        flight->set_pivot(QPointF(3, 3)); // its own pivot is kept
        // With a pivot unlike the arrow's, copying position and turn field by field would put it
        // elsewhere; the position has to be solved for this pivot.
        flight->set_global_transform(arrow->global_transform());
        auto* nested = new Element(arrow); // and under a transformed parent as well
        nested->set_global_transform(arrow->global_transform());
        // Three points not on one line fix an affine transform, so agreement on them means equal
        // poses; the fourth is an extra check.
        for (const QPointF& p : {QPointF(0, 0), QPointF(10, 0), QPointF(0, 10), QPointF(7, -3)}) {
            QVERIFY(near(flight->to_global(p), arrow->to_global(p)));
            QVERIFY(near(nested->to_global(p), arrow->to_global(p)));
        }
    }

    void order_visibility_and_tint_are_inherited() {
        Element root;
        root.set_z_index(3);
        auto* a = new Element(&root);
        a->set_z_index(10);
        auto* b = new Element(a);
        b->set_z_index(2);
        // Relative orders add up along the ancestors: 3 + 10 + 2 = 15.
        QCOMPARE(b->effective_z(), 15);
        b->set_z_relative(false);
        // Without the relative flag, only the element's own order counts.
        QCOMPARE(b->effective_z(), 2);
        b->set_z_index(100000);
        // An order beyond the range is held at the upper limit.
        QCOMPARE(b->effective_z(), Element::Z_MAX);

        root.set_modulate(2, 1, 0.5, 0.5);
        a->set_modulate(1.5, 1, 1, 1);
        b->set_self_modulate(QVector4D(1, 2, 1, 1));
        // Tints multiply channel by channel: red is 2 * 1.5 = 3, green is 1 * 1 * 2 = 2 with b's
        // self tint included, and blue and alpha stay 0.5.
        QCOMPARE(b->inherited_modulate(), QVector4D(3, 2, 0.5, 0.5));
        QCOMPARE(a->inherited_modulate(), QVector4D(3, 1, 0.5, 0.5)); // a self tint stays with its element

        a->hide();
        QVERIFY(!b->is_visible_in_tree());
        // Hiding an ancestor leaves the child's own flag alone, so showing the ancestor again can
        // bring the child back as it was.
        QVERIFY(b->is_visible());
    }

    void animatable_state_is_exposed_as_properties() {
        Element e;
        // Goes through Qt's property system by name, the way the tweens above address position and
        // modulate. setProperty() returns true only for a declared property that accepts the
        // value.
        QVERIFY(e.setProperty("position", QPointF(4, 5)));
        QVERIFY(e.setProperty("scale", QPointF(2, 2)));
        QVERIFY(e.setProperty("rotation", 0.5));
        QVERIFY(e.setProperty("skew", 0.25));
        QVERIFY(e.setProperty("modulate", QVector4D(2, 2, 2, 1)));
        QVERIFY(e.setProperty("self_modulate", QVector4D(1, 1, 1, 0.5)));
        QVERIFY(e.setProperty("opacity", 0.25));
        QVERIFY(e.setProperty("visible", false));
        QCOMPARE(e.position(), QPointF(4, 5));
        QCOMPARE(e.scale(), QPointF(2, 2));
        QCOMPARE(e.rotation(), 0.5);
        QCOMPARE(e.skew(), 0.25);
        // Opacity is the alpha of modulate, not a separate value: setting it to 0.25 replaces the
        // 1 and leaves the colour channels at 2.
        QCOMPARE(e.modulate(), QVector4D(2, 2, 2, 0.25));
        QCOMPARE(e.self_modulate().w(), 0.5f);
        QVERIFY(!e.is_visible());
        const Pausable* pausable = &e;
        QVERIFY(!pausable->is_processing());
    }

    void destroying_a_tree_notifies_every_element_once() {
        // Lives outside the block because the signals arrive while the tree is being destroyed at
        // its closing brace.
        int left = 0;
        {
            SceneTree tree;
            auto* a = tree.root()->add_child(new Element(), QStringLiteral("A"));
            auto* b = a->add_child(new Element(), QStringLiteral("B"));
            connect(a, &Element::left_screen, this, [&] { ++left; });
            connect(b, &Element::left_screen, this, [&] { ++left; });
        }
        QCOMPARE(left, 2);
    }
};

VD_TEST(TestSceneElement)
#include "test_scene_element.moc"
