/*
 * Drives screen switching, element templates, fonts and painting through hand-made frames and
 * checks what is left after each one. A test asks for a change, steps the shared FrameClock and
 * then looks at the result, because a screen asked for with change_screen is built at the end of
 * the frame. The clock and the template registry are shared by all tests, so the clock is reset
 * before each one and the template test removes the name it registered.
 */
#include "platform/scene/element.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/fonts.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/scene_window.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Qt Test runs each private slot as a test, apart from init, which it calls before each of them,
// and the _data slot, which fills the table for the slot of the same name. The moc include at the
// end is needed because a Q_OBJECT class is declared in a .cpp.
class TestSceneHost : public QObject {
    Q_OBJECT
private slots:
    void init() { FrameClock::instance().reset(); }

    void switching_screens_destroys_the_old_one_at_the_end_of_the_frame() {
        ScreenHost host;
        host.tree().set_size(QSizeF(1280, 720));
        QPointer<Element> lobby_part;
        int lobby_left = 0;
        host.register_screen(QStringLiteral("lobby"), [&] {
            auto* screen = new Element();
            // A QPointer turns null when its element is deleted, so the test can ask about the
            // part after its screen is gone. Each time the lobby is built, the pointer moves on to
            // the new part.
            lobby_part = screen->add_child(new Element(), QStringLiteral("Carousel"));
            connect(lobby_part, &Element::left_screen, this, [&] { ++lobby_left; });
            return screen;
        });
        // The match is laid out for at least 1600 × 1200: smaller windows show it scaled down.
        host.register_screen(
            QStringLiteral("match"), [] { return new Element(); }, QSizeF(1600, 1200));
        QSignalSpy changed(&host, &ScreenHost::screen_changed);

        QVERIFY(!host.change_screen(QStringLiteral("nowhere")));
        QVERIFY(host.change_screen(QStringLiteral("lobby")));
        QVERIFY(!host.current_screen()); // built at the end of the frame
        FrameClock::instance().step(1.0 / 60);
        QCOMPARE(host.current_name(), QStringLiteral("lobby"));
        QVERIFY(lobby_part && lobby_part->is_in_scene());
        QCOMPARE(host.current_screen()->size(), QSizeF(1280, 720));
        host.tree().set_size(QSizeF(800, 600));
        QCOMPARE(host.current_screen()->size(), QSizeF(800, 600)); // the screen follows the window

        // Asked for in the middle of a frame: the old screen stays whole until the frame ends.
        bool alive_in_frame = false;
        // The guard limits the request to frames that begin with the lobby current. In the last
        // step the match is still current while callbacks run, so a callback still registered then
        // asks for nothing.
        FrameClock::instance().add_frame_callback(nullptr, [&](double) {
            if (host.current_name() == u"lobby" && lobby_part) {
                host.change_screen(QStringLiteral("match"));
                alive_in_frame = !lobby_part.isNull();
            }
        });
        FrameClock::instance().step(1.0 / 60);
        QVERIFY(alive_in_frame);
        QVERIFY(lobby_part.isNull());
        QCOMPARE(lobby_left, 1);
        QCOMPARE(host.current_name(), QStringLiteral("match"));
        // One child under the root shows that the old screen was taken out and not merely covered.
        // The signal count of 2 is one for the lobby and one for the match; the refused name added
        // none.
        QCOMPARE(host.tree().root()->child_count(), 1);
        QCOMPARE(changed.count(), 2);

        // A refused name leaves nothing pending: the frame that follows keeps the match.
        QVERIFY(!host.change_screen(QStringLiteral("nowhere")));
        FrameClock::instance().step(1.0 / 60);
        QCOMPARE(host.current_name(), QStringLiteral("match"));
        QCOMPARE(host.current_screen()->size(), QSizeF(1600, 1200));
        // The window is 800 × 600 and the match needs 1600 × 1200, so 800 / 1600 and 600 / 1200
        // both give 0.5. The lobby was registered without a least size, so going back to it
        // restores 1.0.
        QCOMPARE(host.tree().content_scale(), 0.5);
        host.change_screen(QStringLiteral("lobby"));
        FrameClock::instance().step(1.0 / 60);
        QCOMPARE(host.current_screen()->size(), QSizeF(800, 600));
        QCOMPARE(host.tree().content_scale(), 1.0);
    }

    void templates_are_built_by_name_and_can_be_replaced_or_removed() {
        ElementTemplates& templates = ElementTemplates::instance();
        templates.register_template(QStringLiteral("TestRig"), [] {
            auto* rig = new Element();
            auto* pivot = rig->add_child(new Element(), QStringLiteral("ArcherPivot"));
            pivot->add_child(new SpriteElement(), QStringLiteral("Bow"));
            pivot->add_child(new Element(), QStringLiteral("ArrowTip"));
            return rig;
        });
        // The caller owns what instantiate returns. The builder never names its root, so the name
        // checked below has to come from the template's own name.
        std::unique_ptr<Element> rig(templates.instantiate(QStringLiteral("TestRig")));
        QVERIFY(rig);
        QCOMPARE(rig->name(), QStringLiteral("TestRig"));
        QVERIFY(rig->find_as<SpriteElement>(QStringLiteral("ArcherPivot/Bow")));
        QVERIFY(rig->find(QStringLiteral("ArcherPivot/ArrowTip")));
        std::unique_ptr<Element> second(templates.instantiate(QStringLiteral("TestRig")));
        QVERIFY(second.get() != rig.get()); // every instance is a tree of its own

        // Registering a name again replaces its builder. The new one makes a bare element, so the
        // old pivot is not found.
        templates.register_template(QStringLiteral("TestRig"), [] { return new Element(); });
        std::unique_ptr<Element> replaced(templates.instantiate(QStringLiteral("TestRig")));
        QVERIFY(!replaced->find(QStringLiteral("ArcherPivot")));

        // The registry outlives this test, so the name has to go again. Afterwards instantiate
        // returns null for it.
        templates.unregister_template(QStringLiteral("TestRig"));
        QVERIFY(!templates.has(QStringLiteral("TestRig")));
        QVERIFY(!templates.instantiate(QStringLiteral("TestRig")));
    }

    void the_interface_fonts_carry_every_symbol_the_screens_use() {
        Fonts::load();
        QCOMPARE(Fonts::family(), QStringLiteral("DejaVu Sans"));
        QStringList missing;
        // Walks code points, not UTF-16 units: a symbol above U+FFFF would otherwise arrive as two
        // surrogate halves. Gaps are collected first, so a failure lists all missing symbols at
        // once.
        for (const char32_t ch : Fonts::symbols().toUcs4()) {
            if (!Fonts::covers(ch)) {
                missing << QString::fromUcs4(&ch, 1);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
        // The Portuguese letters are in the interface font itself.
        for (const QChar ch : QStringLiteral("ãçéêíóõúÃÇÉ")) {
            QVERIFY(Fonts::covers(ch.unicode()));
        }
        QVERIFY(!Fonts::covers(0x10FFFD)); // a private-use code point has no glyph

        const QFont regular = Fonts::font(20);
        const QFont bold = Fonts::font(20, true);
        QCOMPARE(regular.pixelSize(), 20);
        QVERIFY(QFontInfo(bold).bold());
        // Strictly wider: if bold text were measured with the regular widths, the two would be
        // equal and the check would fail.
        QVERIFY(Fonts::text_width(QStringLiteral("Jogador"), bold) >
                Fonts::text_width(QStringLiteral("Jogador"), regular));
        QVERIFY(Fonts::text_width(QStringLiteral("Jogador"), regular) > 0);
    }

    void the_window_paints_every_frame_in_which_something_moves() {
        qputenv("VARANDEL_RENDERER", "raster");
        ScreenHost host;
        QPointer<ShapeElement> mover;
        host.register_screen(QStringLiteral("stage"), [&] {
            auto* screen = new Element();
            mover = new ShapeElement(ShapeElement::Kind::Rect, screen);
            mover->set_size(20, 20);
            return screen;
        });
        SceneWindow window(host);
        window.resize(320, 200);
        window.show();
        host.change_screen(QStringLiteral("stage"));
        // Steps the clock, then delivers posted events and runs the event loop, so that a repaint
        // asked for by the frame has happened before tick returns. That lets paints() be compared
        // straight after.
        const auto tick = [] {
            FrameClock::instance().step(1.0 / 60);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        // The first ticks build the requested screen and let the paints caused by showing the
        // window pass, so that the count taken below is one at rest.
        for (int i = 0; i < 3; ++i) {
            tick();
        }
        QVERIFY(mover);
        const int at_rest = window.paints();
        tick();
        QCOMPARE(window.paints(), at_rest); // nothing moves: nothing is painted

        // A tween moves it for a second: each of the 60 frames is painted, showing the step it
        // made (nothing is left to show after the paint).
        Tween::create(mover)->property(mover, "position", QPointF(280, 160), 1.0);
        for (int i = 0; i < 60; ++i) {
            tick();
            QVERIFY(!host.tree().is_dirty());
        }
        // 60 steps of 1/60 s cover the tween's one second. The exact count means a frame painted
        // twice would fail here as well as one left out.
        QCOMPARE(window.paints() - at_rest, 60);
        QCOMPARE(mover->position(), QPointF(280, 160));
        // A change made by a frame's deferred work is painted in that frame too.
        FrameClock::instance().defer(mover, [&] { mover->set_position(10, 10); });
        tick();
        QCOMPARE(window.paints() - at_rest, 61);
        // The deferred work ran once, so this frame has nothing new to paint and the count stays
        // at 61.
        tick();
        QCOMPARE(window.paints() - at_rest, 61);
    }

    void a_software_open_gl_renderer_counts_as_none_data() {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("Mesa llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("Mesa softpipe") << "softpipe" << true;
        // The string contains Mesa but names a graphics card: that word alone must not make a
        // renderer count as software.
        QTest::newRow("a graphics card") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        QTest::newRow("another card") << "NVIDIA GeForce GTX 1060/PCIe/SSE2" << false;
        QTest::newRow("none named") << "" << false;
    }

    // Runs once for each row of the table. The check is a static function of the string, so no
    // window or OpenGL context is needed.
    void a_software_open_gl_renderer_counts_as_none() {
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        QCOMPARE(SceneWindow::is_software_renderer(renderer), software);
    }
};

VD_TEST(TestSceneHost)
#include "test_scene_host.moc"
