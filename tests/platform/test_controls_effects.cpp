/*
 * Tests the visual controls of a scene: particle emitters, group compositing, per-pixel effects,
 * subtree copies and sprite animations. Each test builds its own SceneTree, and then either moves
 * the shared FrameClock and reads the state of the controls, or renders the tree to an image and
 * compares pixels. Clock and random source are global, so init resets the one and seeds the other
 * before each test.
 */
#include "platform/random_source.h"
#include "platform/scene/controls/compositing_group.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/controls/post_process_group.h"
#include "platform/scene/controls/sprite_frame_animation.h"
#include "platform/scene/controls/subtree_copy.h"
#include "platform/scene/input_router.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

void frame() {
    FrameClock::instance().step(1.0 / 60.0);
}

// The rectangle is in the parent's coordinates, so a square inside a moved group is drawn shifted
// by the group's position.
ShapeElement* square(Element* parent, const QRectF& r, const QColor& colour) {
    auto* s = new ShapeElement(ShapeElement::Kind::Rect, parent);
    s->set_position(r.topLeft());
    s->set_size(r.size());
    s->set_colour(colour);
    return s;
}

ParticleSettings burst_settings() {
    ParticleSettings s;
    s.amount = 12;
    s.lifetime = 0.5;
    s.one_shot = true;
    // All particles leave together: the count jumps from 0 to 12 within one frame and falls back
    // to 0 once the lifetime of 0.5 s is over.
    s.explosiveness = 1.0;
    s.direction = QPointF(-1, -1);
    s.spread = 20;
    s.speed_min = 80;
    s.speed_max = 120;
    return s;
}

} // namespace

class TestControlsEffects : public QObject {
    Q_OBJECT

private slots:
    void init() {
        FrameClock::instance().reset();
        RandomSource::global().seed(7);
    }

    void one_shot_burst_restarts_and_copies() {
        SceneTree tree;
        auto* pivot = new Element(tree.root());
        auto* emitter = new ParticleEmitter(pivot);
        // Switched off before the settings arrive, so that no burst starts until restart is
        // called.
        emitter->set_emitting(false);
        emitter->set_settings(burst_settings());
        emitter->set_picture(QImage(5, 12, QImage::Format_ARGB32_Premultiplied));
        frame();
        QCOMPARE(emitter->active_count(), 0);

        QSignalSpy finished(emitter, &ParticleEmitter::finished);
        emitter->restart();
        frame();
        QCOMPARE(emitter->active_count(), 12);
        // 0.6 s is more than the lifetime, so the whole burst is gone. A one-shot emitter then
        // switches itself off and reports finished once.
        FrameClock::instance().advance(0.6);
        QCOMPARE(emitter->active_count(), 0);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!emitter->is_emitting());
        FrameClock::instance().advance(1.0);
        QCOMPARE(emitter->active_count(), 0); // one burst only

        // A restart in the middle of a burst begins a new one.
        emitter->restart();
        // The first burst is still in the air at 0.2 s. The restart drops it, or the count below
        // would be 24.
        FrameClock::instance().advance(0.2);
        emitter->restart();
        frame();
        QCOMPARE(emitter->active_count(), 12);

        // Eleven copies with the same settings and picture, each bursting on its own.
        std::vector<ParticleEmitter*> copies;
        // Numbering starts at 2 because the original counts as the first.
        for (int i = 2; i <= 12; ++i) {
            ParticleEmitter* copy = emitter->copy();
            pivot->add_child(copy, QStringLiteral("ShellEjectParticles%1").arg(i));
            copies.push_back(copy);
        }
        QCOMPARE(pivot->child("ShellEjectParticles12"), copies.back());
        QCOMPARE(copies[3]->settings().amount, 12);
        QCOMPARE(copies[3]->picture().size(), QSize(5, 12));
        frame();
        // The original was in the middle of a burst when it was copied. A copy takes over settings
        // and picture but not the running particles, and it stays idle until its own restart.
        QCOMPARE(copies[3]->active_count(), 0);
        copies[3]->restart();
        frame();
        QCOMPARE(copies[3]->active_count(), 12);
        // Restarting one copy leaves its neighbour alone.
        QCOMPARE(copies[4]->active_count(), 0);
    }

    void continuous_emission_keeps_a_steady_count() {
        SceneTree tree;
        auto* emitter = new ParticleEmitter(tree.root());
        ParticleSettings s;
        s.amount = 20;
        s.lifetime = 1.0;
        emitter->set_settings(s);
        // Three lifetimes are enough to reach the steady state. Twenty particles living 1 s each
        // mean about 20 alive at once; the bounds allow for births and deaths that fall on
        // different frames.
        FrameClock::instance().advance(3.0);
        QVERIFY(emitter->active_count() >= 18 && emitter->active_count() <= 21);
        emitter->set_emitting(false);
        // Switching off ends only the births. Particles already in the air live out their time, at
        // most 1 s, so none is left after 1.1 s.
        FrameClock::instance().advance(1.1);
        QCOMPARE(emitter->active_count(), 0);
    }

    void compositing_group_draws_one_silhouette() {
        SceneTree tree;
        tree.set_size(QSizeF(200, 100));
        // Two overlapping white squares at half opacity: drawn apart, the overlap is brighter;
        // drawn as one group at half opacity, it is as bright as the rest.
        auto* loose = new Element(tree.root());
        // Opacities multiply: each loose square is drawn at 0.25, about 64 on black. Where they
        // overlap the result is 0.25 + 0.75 * 0.25 = 0.4375, about 112, well over the 30 levels of
        // difference asked for below.
        loose->set_opacity(0.5);
        square(loose, QRectF(10, 10, 40, 40), Qt::white)->set_opacity(0.5);
        square(loose, QRectF(30, 30, 40, 40), Qt::white)->set_opacity(0.5);
        auto* group = new CompositingGroup(tree.root());
        group->set_position(100, 0);
        square(group, QRectF(10, 10, 40, 40), Qt::white);
        square(group, QRectF(30, 30, 40, 40), Qt::white);
        group->fit_to_children();
        // The squares reach from 10 to 50 and from 30 to 70, so together they span 60 each way.
        // The rectangle is in the group's own coordinates; its position at x = 100 does not enter.
        QCOMPARE(group->rect(), QRectF(10, 10, 60, 60));
        group->set_opacity(0.5);
        const QImage image = SceneRenderer::render(tree, QSize(200, 100));
        QVERIFY(qRed(image.pixel(40, 40)) > qRed(image.pixel(20, 20)) + 30);
        // The group's overlap at (40, 40) is drawn at (140, 40), and (120, 20) lies in one square
        // only. Both must be white at half opacity, about 128.
        QVERIFY(qAbs(qRed(image.pixel(140, 40)) - qRed(image.pixel(120, 20))) <= 2);
        QVERIFY(qAbs(qRed(image.pixel(140, 40)) - 128) <= 3);
    }

    void post_process_runs_on_the_rendered_content() {
        SceneTree tree;
        tree.set_size(QSizeF(100, 100));
        auto* group = new PostProcessGroup(tree.root());
        group->set_size(100, 100);
        square(group, QRectF(0, 0, 100, 100), QColor(200, 100, 50));
        // An oval mask: pixels outside the inscribed ellipse become transparent; "keep" keeps the
        // red channel only.
        group->set_program([](QRgb c, const QPointF& uv, const PostProcessGroup::Parameters& p) -> QRgb {
            // uv runs from 0 to 1 across the group, so the centre is at 0.5 and the inscribed
            // ellipse has a radius of 0.5, squared 0.25. The corner pixel (2, 2) has offsets of
            // about -0.475, which give 0.45 and put it outside.
            const qreal dx = uv.x() - 0.5, dy = uv.y() - 0.5;
            if (dx * dx + dy * dy > 0.25) {
                // Fully transparent, so the check at (2, 2) sees the black behind the group.
                return 0;
            }
            // Until the parameter is set the lookup gives false and the colour passes through
            // unchanged.
            return p.value("red_only").toBool() ? qRgba(qRed(c), 0, 0, qAlpha(c)) : c;
        });
        QImage image = SceneRenderer::render(tree, QSize(100, 100));
        QCOMPARE(QColor(image.pixel(50, 50)), QColor(200, 100, 50));
        QCOMPARE(QColor(image.pixel(2, 2)), QColor(Qt::black));
        // A changed parameter must show in the next render without the program being set again.
        group->set_parameter("red_only", true);
        image = SceneRenderer::render(tree, QSize(100, 100));
        QCOMPARE(QColor(image.pixel(50, 50)), QColor(200, 0, 0));
    }

    void subtree_copy_keeps_look_but_not_behaviour() {
        SceneTree tree;
        auto* dragon = new Element(tree.root());
        dragon->set_name("DragonPivot");
        dragon->set_position(40, 50);
        dragon->set_size(40, 40);
        dragon->set_pointer_mode(PointerMode::Consume);
        auto* head = new Element(dragon);
        head->set_name("HeadPivot");
        head->set_rotation(0.3);
        auto* sprite = new SpriteElement(head);
        sprite->set_name("HeadIdleSprite");
        QImage sheet(64, 32, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::red);
        sprite->set_picture(sheet);
        sprite->set_grid(2, 1);
        // The 64 x 32 sheet has two cells of 32 x 32, so frame 1 starts at x = 32. The source
        // rectangle of the copy shows that picture, grid and frame all came along.
        sprite->set_frame(1);
        sprite->set_size(32, 32);
        sprite->set_modulate(2, 2, 2);
        auto* marker = new Element(head);
        marker->set_name("MouthMarker");
        auto* label = new Label("12", 20, dragon);
        label->set_name("Count");
        auto* emitter = new ParticleEmitter(dragon);
        emitter->set_name("Fire");
        int clicks = 0;
        connect(dragon, &Element::pointer_input, dragon, [&clicks] { ++clicks; });

        // The copy comes back outside any scene, so the unique_ptr holds it until the test places
        // it.
        std::unique_ptr<Element> copy(SubtreeCopy::copy(*dragon));
        QCOMPARE(copy->name(), QString("DragonPivot"));
        QCOMPARE(copy->position(), QPointF(40, 50));
        // The original consumes pointer input. The copy must not, or it would take clicks meant
        // for what lies below it.
        QCOMPARE(copy->pointer_mode(), PointerMode::Ignore);
        QVERIFY(copy->find("HeadPivot/MouthMarker"));
        auto* sprite_copy = copy->find_as<SpriteElement>("HeadPivot/HeadIdleSprite");
        QVERIFY(sprite_copy);
        QCOMPARE(sprite_copy->source_rect(), QRectF(32, 0, 32, 32));
        QCOMPARE(sprite_copy->modulate(), QVector4D(2, 2, 2, 1));
        QCOMPARE(copy->find("HeadPivot")->rotation(), 0.3);
        QCOMPARE(copy->find_as<Label>("Count")->text(), QString("12"));
        // The emitter is present in the copy but gets no frame processing, so it does not spray
        // particles of its own.
        QVERIFY(!copy->find_as<ParticleEmitter>("Fire")->is_process_on());
        QVERIFY(!copy->is_in_scene());
        // Moved into the scene, the copy hears nothing and the original still does.
        tree.root()->add_child(copy.get());
        // Both stand at the same place and the copy was added later, yet the point still finds the
        // original.
        QCOMPARE(tree.input().element_at(QPointF(45, 55)), dragon);
        // Deleting a child of the copy leaves the original's child in place, so the two trees
        // share no elements.
        delete copy->find("HeadPivot/MouthMarker");
        QVERIFY(dragon->find("HeadPivot/MouthMarker"));
        QCOMPARE(clicks, 0);
        // Taken out of the tree so that the unique_ptr alone holds it when the test ends.
        tree.root()->remove_child(copy.get());
    }

    void subtree_copy_draws_each_kind_as_the_original_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("polygon") << "polygon";
        QTest::newRow("arc") << "arc";
        QTest::newRow("circle") << "circle";
        QTest::newRow("polyline gradient, square caps, aliased") << "polyline";
    }
    void subtree_copy_draws_each_kind_as_the_original() {
        QFETCH(QString, kind);
        // Has no parent, so the test deletes it itself at the end.
        auto* original = new Element;
        original->set_size(60, 60);
        if (kind == "polyline") {
            auto* line = new PolylineElement(original);
            line->set_points(QPolygonF({QPointF(5, 30), QPointF(30, 8), QPointF(55, 50)}));
            line->set_width(9);
            line->set_colours({Qt::red, Qt::blue});
            // Cap style and smoothing change only pixels at the edges and ends of the line, which
            // is why whole images are compared.
            line->set_round_caps(false);
            line->set_antialiased(false);
        } else {
            const auto shape_kind = kind == "polygon" ? ShapeElement::Kind::Polygon
                                    : kind == "arc"   ? ShapeElement::Kind::Arc
                                                      : ShapeElement::Kind::Circle;
            auto* shape = new ShapeElement(shape_kind, original);
            shape->set_size(60, 60);
            shape->set_colour(QColor(20, 200, 90));
            shape->set_points(QPolygonF({QPointF(10, 10), QPointF(50, 20), QPointF(20, 55)}));
            // Points and arc are set for all three kinds, whichever of them a kind uses to draw.
            shape->set_arc(0.4, 2.5, 7);
        }
        std::unique_ptr<Element> copy(SubtreeCopy::copy(*original));
        const auto picture_of = [](Element* root) {
            SceneTree tree;
            tree.root()->add_child(root);
            QImage image = SceneRenderer::render(tree, QSize(60, 60));
            // The tree lives only inside this function. The element has to leave it first, because
            // its owner outside still uses and deletes it.
            tree.root()->remove_child(root);
            return image;
        };
        const QImage expected = picture_of(original);
        QVERIFY(expected != QImage(expected.size(), expected.format())); // it drew something
        QCOMPARE(picture_of(copy.get()), expected);
        delete original;
    }

    void sprite_frames_play_once_or_looped() {
        SceneTree tree;
        auto* sprite = new SpriteElement(tree.root());
        sprite->set_picture(QImage(80, 20, QImage::Format_ARGB32_Premultiplied));
        sprite->set_grid(4, 1);
        auto* animation = new SpriteFrameAnimation(sprite);
        QSignalSpy finished(animation, &SpriteFrameAnimation::finished);
        animation->play(0, 3, 10.0);
        QCOMPARE(sprite->frame(), 0);
        // At 10 frames a second each picture lasts 0.1 s, so 0.15 s is inside the second one,
        // frame 1.
        FrameClock::instance().advance(0.15, 0.05);
        QCOMPARE(sprite->frame(), 1);
        // At 0.65 s in all, the run of four pictures is long over. It holds on the last one and
        // reports finished once.
        FrameClock::instance().advance(0.5, 0.05);
        QCOMPARE(sprite->frame(), 3);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!animation->is_playing());

        // A first frame above the last plays backwards: 3, 2, 1, 0. One round takes 0.4 s, so at
        // 0.45 s it shows frame 3 again.
        animation->play(3, 0, 10.0, true);
        FrameClock::instance().advance(0.45, 0.05);
        QCOMPARE(sprite->frame(), 3); // four frames back and round again
        // Off screen it stands still.
        tree.root()->remove_child(sprite);
        // Had it gone on, 0.65 s into the loop would show frame 1.
        FrameClock::instance().advance(0.2, 0.05);
        QCOMPARE(sprite->frame(), 3);
        // Still the one signal from the first animation: a loop that comes round does not report
        // finished.
        QCOMPARE(finished.count(), 1);
        QPointer<SpriteFrameAnimation> gone = animation;
        // The sprite no longer hangs in the tree, so the test deletes it, and its child animation
        // goes with it. The frame stepped afterwards shows that the clock no longer calls into the
        // deleted animation.
        delete sprite;
        QVERIFY(!gone);
        frame();
    }
};

VD_TEST(TestControlsEffects)
#include "test_controls_effects.moc"
