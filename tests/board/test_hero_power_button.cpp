#include "platform/scene/element_templates.h"
#include "platform/scene/input_router.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/scene/tooltip.h"
#include "platform/time/frame_clock.h"
#include "support/recording_rig.h"
#include "support/test_registry.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/hero_power/hero_power_button_mold.h"
#include "ui/board/hero_power/hero_power_crew_quest.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/board/hero_power/hero_power_rig_panel.h"
#include "ui/board/hero_power/hero_power_trio_marks.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineF>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>
#include <memory>

using Mold = HeroPowerButtonMold;
using Kind = HeroPowerRigSelection::Kind;
// Lets QTest store the enum in a data column and fetch it again. It has to stand at global scope
// and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(HeroPowerRigSelection::Kind)

namespace {

using vd::test::RecordingRig;

QStringList& call_log() {
    return RecordingRig::shared_log();
}

// A stand-in for the Count's relic panel.
class RecordingPanel : public HeroPowerRigPanel {
    Q_OBJECT
public:
    // Logs only the owner flag and the title; the flag is written as 0 or 1. It shows itself,
    // since the tests read the panel's visibility after a toggle.
    void show_progress(const QJsonObject&, bool is_owner, const QString& title) override {
        call_log() << QStringLiteral("panel.show_progress(%1,%2)").arg(is_owner).arg(title);
        show();
    }
    // A fixed size makes the panel's place computable: the test expects it 150 px, half the width,
    // left of the anchor and a full 220 px above it.
    QSizeF minimum_size() const override { return QSizeF(300, 220); }
};

// The factory keeps its own copy of the name, as it runs long after this call has returned. It
// builds a new figure on every use, with the diameter that belongs to the name.
void register_figure(const QString& name) {
    ElementTemplates::instance().register_template(
        name, [name] { return new RecordingRig(name, RecordingRig::diameter_of(name)); });
}

// Text that does not parse gives an empty object without an error, so a typo in a record shows up
// as missing fields in the checks that follow.
QJsonObject record(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestHeroPowerButton : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<SceneTree> _tree;

    // The default size of 206 x 200 puts the middle at (103, 100), the point from which most
    // positions below are worked out.
    HeroPowerButton* make(const QSizeF& size = QSizeF(206, 200), const QPointF& at = QPointF(100, 300)) {
        HeroPowerButton* button = HeroPowerButton::instantiate();
        // QVERIFY contains a bare return, which does not compile in a function that returns a
        // value. The void lambda gives it a place to return from.
        [&] { QVERIFY(button); }();
        button->set_size(size);
        button->set_position(at);
        _tree->root()->add_child(button);
        return button;
    }
    // Compares cache keys, not pixels, so it holds only when the sprite shares its image data with
    // what the loader returns for the same sheet. The null check comes first because two null
    // images have equal keys and would pass as a match.
    static bool is_sheet(const SpriteElement* sprite, const char* sheet) {
        const QImage expected = PictureDrawing::load(QString::fromLatin1(sheet));
        return !expected.isNull() && sprite->picture().cacheKey() == expected.cacheKey();
    }
    // A negative horizontal scale is how the button shows the back of the turned frame.
    static bool mirrored(const HeroPowerButton* b) { return b->frame_sprite()->scale().x() < 0; }
    static bool portrait_shown(const HeroPowerButton* b) {
        return b->find(QStringLiteral("PortraitClip"))->is_visible();
    }
    static bool back_shown(const HeroPowerButton* b) {
        return b->find(QStringLiteral("BackContainer"))->is_visible();
    }
    QString screenshot_dir() const {
        const QString dir =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        return dir;
    }

private slots:
    // Unregistering the templates makes the medallion the starting point of every test. A figure
    // left registered by an earlier test would otherwise replace it and change the results with
    // the order of the tests.
    void init() {
        FrameClock::instance().reset();
        call_log().clear();
        for (const QString& name : RecordingRig::TEMPLATES) {
            ElementTemplates::instance().unregister_template(name);
        }
        ElementTemplates::instance().unregister_template(
            QString::fromLatin1(HeroPowerRigPanel::TEMPLATE_NAME));
        _tree = std::make_unique<SceneTree>();
        _tree->set_size(QSizeF(1280, 720));
    }
    void cleanup() { _tree.reset(); }

    void molds_follow_each_call() {
        HeroPowerButton* b = make();
        SpriteElement* frame = b->frame_sprite();
        b->apply_hero_power_mold("capitao_cangaco", false, true);
        QVERIFY(is_sheet(frame, Mold::BASE_SHEET));
        QCOMPARE(frame->frame(), 9);
        QVERIFY(b->mana_gem()->is_visible());
        // The flags count for one call only. The corrupted mold hides the gem, and the plain call
        // after it must bring the gem back instead of inheriting the hidden state.
        b->apply_hero_power_mold("o_bispo", false, false, true);
        QVERIFY(is_sheet(frame, Mold::CORRUPTED_SHEET));
        QCOMPARE(frame->frame(), 9);
        QVERIFY(!b->mana_gem()->is_visible());
        b->apply_hero_power_mold("mestre_tatico", false);
        QVERIFY(is_sheet(frame, Mold::BASE_SHEET));
        QCOMPARE(frame->frame(), 1);
        QVERIFY(b->mana_gem()->is_visible());

        b->apply_hero_power_mold("hero_anhanga", true);
        QVERIFY(is_sheet(frame, Mold::ANHANGA_SHEET));
        QCOMPARE(frame->frame_count(), 2);
        QCOMPARE(frame->frame(), 1);
        // Sheet, number of cells and chosen cell have to change together. The sheet before this
        // has two cells, so cell 3 exists only once the count is back at 10.
        b->apply_hero_power_mold("capitao_cangaco", false);
        QCOMPARE(frame->frame_count(), 10);
        QCOMPARE(frame->frame(), 3);
    }

    void molds_fit_the_button_through_the_flip_data() {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<int>("awakening");
        QTest::newRow("awakened bishop") << "o_bispo" << 3;
        // With awakening 0 the size check at the end of the test is skipped; this row covers only
        // the limits during the turn.
        QTest::newRow("plain bishop") << "o_bispo" << 0;
        QTest::newRow("awakened paje") << "paje_araquem" << 1;
    }
    // Finds the pixels of the mold that are really visible and follows their outline through the
    // whole turn. The cell's own rectangle would be too strict a measure, since its transparent
    // margin may reach past the button.
    void molds_fit_the_button_through_the_flip() {
        QFETCH(QString, hero);
        QFETCH(int, awakening);
        HeroPowerButton* b = make();
        b->apply_hero_power_mold(hero, false, false, false, QString(), false, awakening);
        b->set_used_state(false, false);
        // The allowed area is the button's rectangle with 3 px of slack on each side.
        const QRectF bounds = b->global_transform().mapRect(b->rect()).adjusted(-3, -3, 3, 3);
        SpriteElement* frame = b->frame_sprite();
        // The cell's visible pixels, in the sprite's own coordinates.
        const QRectF cell = frame->source_rect();
        const QImage pixels = frame->picture().copy(cell.toRect()).convertToFormat(QImage::Format_ARGB32);
        QRect opaque;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                // Alpha values up to 8 of 255 count as empty, so a faint fringe does not widen the
                // outline.
                if (qAlpha(pixels.pixel(x, y)) > 8) {
                    opaque |= QRect(x, y, 1, 1);
                }
            }
        }
        // Without this an entirely transparent cell would give an empty outline and the limits
        // below would hold for nothing.
        QVERIFY(!opaque.isEmpty());
        // The scan counts from the cell's corner, the sprite's coordinates from its own origin.
        // Adding the top left of its rectangle turns the one into the other, so the sprite's
        // transform can be applied.
        const QRectF visible = QRectF(opaque).translated(frame->rect().topLeft());
        b->play_flip_to_used();
        const double s = b->base_scale();
        // 23 samples, each followed by 0.018 s, run the clock for 0.414 s, long enough for the
        // turn to end; the phase must be exactly 1 afterwards.
        for (int step = 0; step <= 22; ++step) {
            // The mold's drawn pixels stay within the button's width, and the cell hangs 18 px (of
            // the cell) above the ring centre, squeezed with the turn.
            const QRectF drawn = frame->global_transform().map(QPolygonF(visible)).boundingRect();
            const QString at = QStringLiteral("phase %1").arg(b->spin_phase());
            QVERIFY2(drawn.left() >= bounds.left() && drawn.right() <= bounds.right(), qPrintable(at));
            QVERIFY2(drawn.bottom() <= bounds.bottom(), qPrintable(at));
            // The vertical squeeze follows half a sine wave: none at phase 0 and 1, and 1 - 0.08 =
            // 0.92 at phase 0.5. The offset from the ring centre shrinks by the same factor,
            // otherwise the frame would drift against the ring in mid-turn.
            const double sy = 1.0 - 0.08 * std::sin(b->spin_phase() * M_PI);
            const QPointF expected = b->ring_centre() - QPointF(0, Mold::RING_OFFSET_Y * s * sy);
            QVERIFY2(QLineF(frame->position(), expected).length() < 1e-9, qPrintable(at));
            FrameClock::instance().step(0.018);
        }
        QCOMPARE(b->spin_phase(), 1.0);
        if (awakening > 0) {
            // The whole cell spans the mold's 238 px at the button's scale.
            const double spanned = std::abs(frame->scale().y()) * std::max(cell.width(), cell.height());
            QVERIFY(qAbs(spanned - Mold::CELL_VISUAL_FILL * b->base_scale()) < 1e-6);
            // A plain mold after an awakened one must drop the fitted scale and return to the
            // button's own.
            b->apply_hero_power_mold("mestre_tatico", false);
            b->set_used_state(false, false);
            QCOMPARE(frame->scale().y(), b->base_scale());
        }
    }

    void faces_turn_between_ready_and_used() {
        HeroPowerButton* b = make();
        b->update_from_player(record(R"({"hero_class":"MESTRE_GINGA","hero_power_cost":2})"));
        QVERIFY(portrait_shown(b));
        QVERIFY(!back_shown(b));
        QVERIFY(!mirrored(b));
        QVERIFY(b->mana_gem()->is_visible());
        QCOMPARE(b->find_as<TextElement>("ManaGemContainer/ManaPanel/ManaLabel")->text(),
                 QStringLiteral("2"));

        // The second argument turns the animation off: face, mirroring and gem must be right with
        // no clock step in between.
        b->set_used_state(true, false);
        QVERIFY(!portrait_shown(b));
        QVERIFY(back_shown(b));
        QVERIFY(mirrored(b));
        QVERIFY(!b->mana_gem()->is_visible());
        b->set_used_state(false, false);
        QVERIFY(portrait_shown(b));
        QVERIFY(!mirrored(b));

        b->play_flip_to_used();
        QVERIFY(b->is_used());
        // 0.18 s lies in the middle of the turn and 0.38 s after its end. is_used() is already
        // true when the turn starts, so the state does not wait for the picture.
        FrameClock::instance().advance(0.18);
        QVERIFY(b->spin_phase() > 0.2 && b->spin_phase() < 0.8);
        FrameClock::instance().advance(0.2);
        QCOMPARE(b->spin_phase(), 1.0);
        QVERIFY(back_shown(b) && mirrored(b) && !b->mana_gem()->is_visible());

        // A used record animates the turn on screen; the ready record turns it back.
        b->update_from_player(record(R"({"hero_class":"MESTRE_GINGA","hero_power_used_this_turn":false})"));
        // The record changes only the used field, and that alone has to start the turn back. After
        // 0.4 s the phase is 0 again and the flipping flag has been cleared.
        QVERIFY(b->is_flipping());
        FrameClock::instance().advance(0.4);
        QCOMPARE(b->spin_phase(), 0.0);
        QVERIFY(!b->is_flipping());
    }

    void a_passive_power_never_turns() {
        HeroPowerButton* b = make();
        // The record claims that the power was used this turn, but its type is PASSIVE, and that
        // wins. The direct call further down is ignored in the same way, so a passive power cannot
        // be turned from either side.
        b->update_from_player(record(
            R"({"hero_class":"CAPITAO_CANGACO","hero_power_type":"PASSIVE","hero_power_used_this_turn":true})"));
        FrameClock::instance().advance(0.5);
        QVERIFY(!b->is_used());
        QCOMPARE(b->spin_phase(), 0.0);
        b->set_used_state(true);
        FrameClock::instance().advance(0.5);
        QCOMPARE(b->spin_phase(), 0.0);
        QVERIFY(!b->mana_gem()->is_visible());
        QVERIFY(b->disabled());
    }

    void a_sealed_power_shows_the_devotees() {
        HeroPowerButton* b = make();
        // The record says both LOCKED and usable; the lock has to win, leaving the button disabled
        // and without a gem. The counter of 4 appears twice, in the label and in the first line of
        // the tip.
        b->update_from_player(record(R"({"hero_class":"NECROMANTE","hero_power_type":"LOCKED",
            "hero_power_name":"Selo","hero_power_usable":true,"counters":{"CONDE_PECAS":4}})"));
        QVERIFY(b->disabled());
        QVERIFY(!b->mana_gem()->is_visible());
        QVERIFY(b->locked_seal_label()->is_visible());
        QCOMPARE(b->locked_seal_label()->text(), QStringLiteral("4/9"));
        QVERIFY(is_sheet(b->frame_sprite(), Mold::BASE_SHEET));
        QCOMPARE(b->frame_sprite()->frame(), 9);
        QVERIFY(b->hover_tip().startsWith(QStringLiteral("Selo [Selo Trancado · 4/9 Devotos]\n")));
    }

    void the_elixir_mold_and_its_spin() {
        HeroPowerButton* b = make();
        b->update_from_player(record(R"({"hero_class":"O_ALQUIMISTA","hero_power_type":"PASSIVE",
            "active_elixir_index":2,"drunk_elixirs_mask":23})"));
        QVERIFY(is_sheet(b->frame_sprite(), Mold::ELIXIR_GEMS_SHEET));
        // The cell follows active_elixir_index, and the gems lie over it as a second sprite with a
        // cell of its own.
        QCOMPARE(b->frame_sprite()->frame(), 2);
        QVERIFY(b->gem_overlay()->is_visible());
        QCOMPARE(b->gem_overlay()->frame(), 8);
        QVERIFY(!portrait_shown(b));

        // The mold changes to the new elixir at once, underneath the spin that covers it. The spin
        // is at cell 5 after 0.55 s and gone by 1.05 s, so the new mold is in place when it
        // disappears.
        b->play_elixir_transmute_spin(4);
        QCOMPARE(b->frame_sprite()->frame(), 4);
        QVERIFY(b->spin_sprite()->is_visible());
        QCOMPARE(b->spin_sprite()->frame(), 0);
        FrameClock::instance().advance(0.55, 0.05);
        QCOMPARE(b->spin_sprite()->frame(), 5);
        FrameClock::instance().advance(0.5, 0.05);
        QVERIFY(!b->spin_sprite()->is_visible());
        QVERIFY(!b->is_elixir_spinning());
    }

    void the_ready_glow_is_a_halo_around_the_medallion() {
        HeroPowerButton* b = make(QSizeF(206, 200), QPointF(0, 0));
        b->update_from_player(record(R"({"hero_class":"MESTRE_GINGA","hero_power_usable":true})"), true);
        FrameClock::instance().advance(0.5);
        Element* glow = b->find("ReadyGlow");
        QVERIFY(glow->is_visible());
        const QImage lit = SceneRenderer::render(*_tree, QSize(206, 200), 1.0, Qt::black);
        // Only the glow is switched off and the clock is not moved, so a difference between the
        // two pictures can come from nothing but the glow.
        glow->hide();
        const QImage plain = SceneRenderer::render(*_tree, QSize(206, 200), 1.0, Qt::black);
        // The medallion itself is untouched; the glow shows in a ring around it.
        QCOMPARE(lit.pixelColor(103, 100), plain.pixelColor(103, 100));
        int lit_around = 0;
        for (int x = 0; x < 206; ++x) {
            lit_around += lit.pixelColor(x, 100) != plain.pixelColor(x, 100) ? 1 : 0;
        }
        // Compares along the middle row. Some pixel has to differ, or a glow that is never drawn
        // would pass; the columns 70 to 135 around the centre at 103 must not, or the glow would
        // be lying over the medallion.
        QVERIFY(lit_around > 0);
        for (int x = 70; x < 136; ++x) {
            QCOMPARE(lit.pixelColor(x, 100), plain.pixelColor(x, 100));
        }
    }

    // The glow pulses as before, but in steps of 1/128 of the alpha it is drawn with: frames whose
    // glow would look the same leave it unchanged.
    void the_ready_glow_pulses_in_visible_steps() {
        HeroPowerButton* b = make(QSizeF(206, 200), QPointF(0, 0));
        b->update_from_player(record(R"({"hero_class":"MESTRE_GINGA","hero_power_usable":true})"), true);
        auto* glow = qobject_cast<ShapeElement*>(b->find("ReadyGlow"));
        QVERIFY(glow && glow->is_visible());
        // What reaches the screen is the product of the shape's colour alpha and the element's
        // opacity. The steps are therefore counted on the product: with a colour alpha of 0.5,
        // neighbouring opacities would be 1/64 apart, not 1/128.
        const double alpha = glow->colour().alphaF();
        double low = 1.0;
        double high = 0.0;
        int changes = 0;
        double before = glow->modulate().w();
        // 240 frames of 1/60 s cover 4 s, in which the opacity has to come near both ends of the
        // pulse. Fewer than 220 changes means that more than 20 of those frames left the glow as
        // it was.
        for (int frame = 0; frame < 240; ++frame) {
            FrameClock::instance().step(1.0 / 60.0);
            const double opacity = glow->modulate().w();
            const double levels = opacity * alpha * 128.0;
            QVERIFY2(std::abs(levels - std::round(levels)) < 1e-3, qPrintable(QString::number(levels)));
            changes += opacity != before ? 1 : 0;
            before = opacity;
            low = std::min(low, opacity);
            high = std::max(high, opacity);
        }
        QVERIFY(low < 0.22 && high > 0.88); // the whole pulse, 0.2 to 0.9
        QVERIFY2(changes < 220, qPrintable(QString::number(changes)));
    }

    void presses_reach_only_the_usable_viewer_power() {
        HeroPowerButton* mine = make(QSizeF(206, 200), QPointF(100, 400));
        HeroPowerButton* theirs = make(QSizeF(150, 146), QPointF(100, 50));
        QSignalSpy mine_spy(mine, &HeroPowerButton::pressed);
        QSignalSpy theirs_spy(theirs, &HeroPowerButton::pressed);
        // Both buttons get the same usable record. Only the second argument of
        // update_from_player() differs, so the differences in cursor and presses come from that
        // flag alone.
        const QByteArray ready = R"({"hero_class":"MESTRE_GINGA","hero_power_usable":true})";
        mine->update_from_player(record(ready), true);
        theirs->update_from_player(record(ready), false);
        QCOMPARE(mine->cursor_shape(), Qt::PointingHandCursor);
        QCOMPARE(theirs->cursor_shape(), Qt::ArrowCursor);
        // The window shows those shapes, and the hover tip after the delay.
        for (HeroPowerButton* b : {mine, theirs}) {
            _tree->input().pointer_move(b->to_global(QPointF(b->size().width() / 2, b->size().height() / 2)),
                                        Qt::NoButton);
            QCOMPARE(_tree->input().cursor(), b == mine ? CursorShape::PointingHand : CursorShape::Arrow);
            // Goes just past the tooltip's delay. The tip is checked for both buttons: the
            // opponent's power cannot be pressed, but it still explains itself on hover.
            FrameClock::instance().advance(Tooltip::HOVER_DELAY + 0.05);
            QVERIFY(Tooltip::current());
            QCOMPARE(Tooltip::current()->text(), b->hover_tip());
        }
        for (HeroPowerButton* b : {mine, theirs}) {
            const QPointF centre = b->to_global(QPointF(b->size().width() / 2, b->size().height() / 2));
            _tree->input().pointer_press(centre, Qt::LeftButton);
            _tree->input().pointer_release(centre, Qt::LeftButton);
        }
        // One signal from the viewer's button and none from the other, although both received the
        // same press and release.
        QCOMPARE(mine_spy.count(), 1);
        QCOMPARE(theirs_spy.count(), 0);
        QVERIFY(theirs->hover_tip().contains(QStringLiteral("[Pronto para usar (0 Mana)]")));

        // The record now says that the power is not usable. The press that follows must leave the
        // count at 1, and the tip changes from the ready text to the unavailable one.
        mine->update_from_player(record(R"({"hero_class":"MESTRE_GINGA","hero_power_usable":false})"), true);
        const QPointF centre = mine->to_global(QPointF(103, 100));
        _tree->input().pointer_press(centre, Qt::LeftButton);
        QCOMPARE(mine_spy.count(), 1);
        QVERIFY(mine->hover_tip().contains(QStringLiteral("[Indisponível — aguarde turno ou mana]")));
    }

    // The diameter column is the size a figure is drawn at. The button brings it to 184 px, so a
    // figure of 330 gets the scale 184 / 330, about 0.558, and the smaller cannon of 296 gets 184
    // / 296, about 0.622. In these rows the mana gem is hidden wherever the power is passive.
    void figure_choice_and_placement_data() {
        QTest::addColumn<QByteArray>("player");
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<double>("diameter");
        QTest::addColumn<bool>("gem");
        QTest::newRow("alchemist") << QByteArray(R"({"hero_class":"O_ALQUIMISTA","hero_power_usable":true,
            "active_elixir_index":2,"drunk_elixirs_mask":23,"counters":{"AWAKENING_LEVEL":2}})")
                                   << true << Kind::Alchemist << 330.0 << true;
        QTest::newRow("deck cannon, viewer") << QByteArray(R"({"hero_class":"CAPITAO_CANGACO",
            "hero_power_type":"PASSIVE","counters":{"DECK_CANNON":1,"DECK_CANNON_DAMAGE":3,"DECK_CANNON_SHOTS":2}})")
                                             << true << Kind::DeckCannon << 296.0 << false;
        // This record carries the counters of two figures, DECK_CANNON and AP_SOPRO. The cannon
        // takes precedence; the next row has AP_SOPRO alone and gets the dragon.
        QTest::newRow("deck cannon, opponent") << QByteArray(R"({"hero_class":"CAPITAO_CANGACO",
            "hero_power_type":"PASSIVE","counters":{"DECK_CANNON":1,"AP_SOPRO":1}})")
                                               << false << Kind::DeckCannon << 296.0 << false;
        QTest::newRow("dragon") << QByteArray(R"({"hero_class":"ANHANGA","hero_power_type":"PASSIVE",
            "counters":{"AP_SOPRO":1}})")
                                << false << Kind::Dragon << 331.0 << false;
        QTest::newRow("hunter") << QByteArray(R"({"hero_class":"TIBIRICA"})") << true << Kind::Hunter << 331.0
                                << true;
        QTest::newRow("tactical master")
            << QByteArray(R"({"hero_class":"MESTRE_TATICO"})") << true << Kind::Tactical << 331.0 << true;
        QTest::newRow("passive bishop")
            << QByteArray(R"({"hero_class":"O_BISPO","hero_power_type":"PASSIVE"})") << true << Kind::Bishop
            << 330.0 << false;
        QTest::newRow("Count on a necromancer") << QByteArray(R"({"hero_class":"NECROMANTE",
            "conde_progress":{"rules_version":2}})")
                                                << true << Kind::Count << 330.0 << true;
        // Corruption outranks the Count: the progress record is the same as in the row above, but
        // is_corrupted brings the necromancer's own figure back.
        QTest::newRow("corrupted necromancer")
            << QByteArray(R"({"hero_class":"NECROMANTE","is_corrupted":true,
            "conde_progress":{"rules_version":2}})")
            << true << Kind::Necro << 330.0 << true;
    }
    void figure_choice_and_placement() {
        QFETCH(QByteArray, player);
        QFETCH(bool, interactive);
        QFETCH(Kind, kind);
        QFETCH(double, diameter);
        QFETCH(bool, gem);
        // With every template available, a wrong choice cannot hide behind a missing figure: it
        // would show up in the kind or in the number of figures made.
        for (const QString& name : RecordingRig::TEMPLATES) {
            register_figure(name);
        }
        HeroPowerButton* b = make();
        b->update_from_player(record(player), interactive);
        QCOMPARE(b->shown_rig(), kind);
        QVERIFY(b->has_rig(kind));
        HeroPowerRig* figure = b->rig(kind);
        QCOMPARE(figure->name(), HeroPowerRigSelection::template_name(kind));
        QCOMPARE(figure->parent_element(), b);
        QCOMPARE(figure->z_index(), 3);
        QCOMPARE(figure->is_local_bottom_player, interactive);
        QCOMPARE(figure->position(), QPointF(103, 100));
        QVERIFY(qAbs(figure->scale().x() - 184.0 / diameter) < 1e-9);
        QVERIFY(!b->frame_sprite()->is_visible());
        QVERIFY(!portrait_shown(b));
        QCOMPARE(b->mana_gem()->is_visible(), gem);
        QVERIFY(!b->gem_overlay()->is_visible());
        QVERIFY(!b->find("ReadyGlow")->is_visible());
        // The figure sits at z 3, so a visible gem needs at least 4 to stay in front of it.
        if (gem) {
            QVERIFY(b->mana_gem()->z_index() >= 4);
        }
        // Only one figure exists: the others were never needed.
        int made = 0;
        for (const QString& name : RecordingRig::TEMPLATES) {
            made += b->find(name) ? 1 : 0;
        }
        QCOMPARE(made, 1);
        // With a figure in place the medallion's spin must not run, because its sprite would
        // appear over the figure.
        if (kind == Kind::Alchemist) {
            b->play_elixir_transmute_spin();
            QVERIFY(!b->spin_sprite()->is_visible());
        }
    }

    void figures_hide_and_come_back_without_being_remade() {
        for (const QString& name : RecordingRig::TEMPLATES) {
            register_figure(name);
        }
        HeroPowerButton* b = make();
        b->update_from_player(record(R"({"hero_class":"TIBIRICA"})"), false);
        // QPointer becomes null if the figure is deleted, so the check after the change of hero
        // tells a hidden figure from a destroyed one.
        QPointer<HeroPowerRig> hunter = b->hunter_power();
        QVERIFY(b->has_hunter_power());
        b->update_from_player(record(R"({"hero_class":"CALISTO"})"), true);
        QVERIFY(!b->has_hunter_power());
        QVERIFY(hunter && !hunter->is_visible());
        QVERIFY(b->frame_sprite()->is_visible());
        QVERIFY(portrait_shown(b));
        // Forgets the calls made when the figure was created, so that the comparison below sees
        // only what its return causes.
        call_log().clear();
        b->update_from_player(record(R"({"hero_class":"TIBIRICA"})"), true);
        QCOMPARE(b->hunter_power(), hunter.data());
        QVERIFY(hunter->is_visible());
        // Created for the top side, now on the viewer's button: turned once.
        QCOMPARE(call_log(),
                 QStringList({"HunterHeroPower.set_facing(1)", "HunterHeroPower.set_power_state(0,0)"}));
    }

    void a_missing_figure_template_keeps_the_medallion_and_is_retried() {
        HeroPowerButton* b = make();
        const QJsonObject hunter = record(R"({"hero_class":"TIBIRICA"})");
        b->update_from_player(hunter);
        QVERIFY(!b->has_hunter_power());
        QVERIFY(!b->hunter_power());
        QVERIFY(b->frame_sprite()->is_visible());
        QVERIFY(portrait_shown(b));
        register_figure(QStringLiteral("HunterHeroPower"));
        // The same record is enough to try again: the failed attempt must not be remembered, nor
        // the update skipped because the record has not changed.
        b->update_from_player(hunter);
        QVERIFY(b->has_hunter_power());
        QVERIFY(!b->frame_sprite()->is_visible());
    }

    // Every row gives two records with the calls expected after each. In entries such as
    // sync_active_potion(2,0) and then (3,1), the last value is 0 when the figure first appears
    // and 1 when a shown figure changes. The order counts as well, since whole lists are compared.
    void feeding_per_snapshot_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QStringList>("first_calls");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QStringList>("second_calls");
        // The second record is both used and usable, and set_power_state(0,1) shows that used
        // wins. It also names the elixir and the mask only under counters, so these have to serve
        // when the top-level fields are absent. A missing awakening level gives power level 1,
        // while level 2 gives 3.
        QTest::newRow("alchemist") << QByteArray(R"({"hero_class":"O_ALQUIMISTA","hero_power_usable":true,
            "active_elixir_index":2,"drunk_elixirs_mask":23,"counters":{"AWAKENING_LEVEL":2}})")
                                   << QStringList{"set_power_state(1,0)", "sync_active_potion(2,0)",
                                                  "set_gems(23,0,0)", "set_power_level(3,0)"}
                                   << QByteArray(
                                          R"({"hero_class":"O_ALQUIMISTA","hero_power_used_this_turn":true,
            "hero_power_usable":true,"stone_forged":true,"counters":{"ACTIVE_ELIXIR":3,"DRUNK_ELIXIRS_MASK":1}})")
                                   << QStringList{"set_power_state(0,1)", "sync_active_potion(3,1)",
                                                  "set_gems(1,1,1)", "set_power_level(1,1)"};
        // The first record turns Ossain's mode on through orixa_id. The second has no such field,
        // yet the mode stays on, this time with the power's name Feixe de Luz. In neither case
        // does the figure hear that it is ready or used, although the records say so.
        QTest::newRow("bishop with Ossain")
            << QByteArray(R"({"hero_class":"O_BISPO","hero_power_usable":true,"orixa_id":"orixa_ossain"})")
            << QStringList{"set_power_state(0,0)", "set_power_level(1,0)", "set_ossain_mode(1,0)"}
            << QByteArray(
                   R"({"hero_class":"O_BISPO","hero_power_type":"PASSIVE","hero_power_name":"Feixe de Luz",
                "counters":{"AWAKENING_LEVEL":1},"hero_power_used_this_turn":true})")
            << QStringList{"set_power_state(0,0)", "set_power_level(2,1)", "set_ossain_mode(1,1)"};
        // A missing is_corrupted switches the lich mode off again. The nine souls are handed on as
        // they are, not cut to the five marks that the medallion shows.
        QTest::newRow("warlock")
            << QByteArray(R"({"hero_class":"CIPRIANO","is_corrupted":true,"soul_fragments":2})")
            << QStringList{"set_power_state(0,0)", "set_corrupted_lich_mode(1)", "sync_souls(2,0)"}
            << QByteArray(R"({"hero_class":"CIPRIANO","soul_fragments":9})")
            << QStringList{"set_power_state(0,0)", "set_corrupted_lich_mode(0)", "sync_souls(9,1)"};
        // Stages follow from the deaths: 3 gives stage 1 and 7 gives stage 2. On the way down the
        // new count is set directly, with 0 as its last value, while the stage change still
        // carries a 1.
        QTest::newRow("necromancer: falling deaths at once, rising left alone")
            << QByteArray(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":7}})")
            << QStringList{"set_power_state(0,0)", "set_deaths(7,0)", "set_power_stage(2,0)"}
            << QByteArray(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":3}})")
            << QStringList{"set_power_state(0,0)", "set_deaths(3,0)", "set_power_stage(1,1)"};
        // On the way up from 4 to 12 there is no set_deaths call at all; only the stage moves,
        // from 1 to 3. A button that forwarded every count would fail here.
        QTest::newRow("necromancer rising")
            << QByteArray(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":4}})")
            << QStringList{"set_power_state(0,0)", "set_deaths(4,0)", "set_power_stage(1,0)"}
            << QByteArray(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":12}})")
            << QStringList{"set_power_state(0,0)", "set_power_stage(3,1)"};
        QTest::newRow("tactical master")
            << QByteArray(R"({"hero_class":"MESTRE_TATICO","counters":{"TIROS":3}})")
            << QStringList{"set_power_state(0,0)", "sync_shots(3)"}
            << QByteArray(R"({"hero_class":"MESTRE_TATICO","hero_power_usable":true})")
            << QStringList{"set_power_state(1,0)", "sync_shots(0)"};
        // A board card counts as red weed by its card_id or by its name, which makes two here. The
        // entry that has neither and the bare number 3 are skipped, and a record without a board
        // sets the intensity back to 0.
        QTest::newRow("invader")
            << QByteArray(R"({"hero_class":"INVASOR_MARCIANO","hero_power_name":"Colheita",
            "board":[{"card_id":"erva_vermelha"},{"name":"Erva Vermelha"},{"id":"x"},3]})")
            << QStringList{"set_power_state(0,0)", "set_red_weed_intensity(2)"}
            << QByteArray(R"({"hero_class":"INVASOR_MARCIANO","hero_power_name":"Colheita"})")
            << QStringList{"set_power_state(0,0)", "set_red_weed_intensity(0)"};
        // A negative count is raised to 0 before the figure sees it: -2 becomes
        // set_parasitized_count(0).
        QTest::newRow("spore sovereign")
            << QByteArray(R"({"hero_class":"SOBERANO_DOS_ESPOROS",
            "hero_power_name":"Esporos","is_corrupted":true,"counters":{"PARASITADOS_CAMPO":-2}})")
            << QStringList{"set_power_state(0,0)", "set_fungal_frost_mode(1)", "set_parasitized_count(0)"}
            << QByteArray(R"({"hero_class":"SOBERANO_DOS_ESPOROS",
            "hero_power_name":"Esporos","counters":{"PARASITADOS_CAMPO":2}})")
            << QStringList{"set_power_state(0,0)", "set_fungal_frost_mode(0)", "set_parasitized_count(2)"};
        // Damage and shots both fall back to 1 when their counters are missing, so a bare cannon
        // is shown as (1,1).
        QTest::newRow("deck cannon")
            << QByteArray(R"({"hero_power_type":"PASSIVE","counters":{"DECK_CANNON":1}})")
            << QStringList{"refresh_visual_state(1,1)"}
            << QByteArray(R"({"hero_power_type":"PASSIVE","counters":{"DECK_CANNON":1,
            "DECK_CANNON_DAMAGE":3,"DECK_CANNON_SHOTS":2}})")
            << QStringList{"refresh_visual_state(3,2)"};
        // The dragon is shown but told nothing, so the empty lists are the expected result and not
        // a gap in the data.
        QTest::newRow("dragon") << QByteArray(R"({"hero_power_type":"PASSIVE","counters":{"AP_SOPRO":1}})")
                                << QStringList{}
                                << QByteArray(R"({"hero_power_type":"PASSIVE","counters":{"AP_SOPRO":1}})")
                                << QStringList{};
    }
    void feeding_per_snapshot() {
        QFETCH(QByteArray, first);
        QFETCH(QStringList, first_calls);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, second_calls);
        for (const QString& name : RecordingRig::TEMPLATES) {
            register_figure(name);
        }
        HeroPowerButton* b = make();
        // Cuts the figure's name off at the first dot, so the rows can list bare calls, and
        // empties the log. Thanks to that the second comparison holds only the calls of the second
        // record.
        const auto calls = [] {
            QStringList bare;
            for (const QString& call : call_log()) {
                bare << call.section(QLatin1Char('.'), 1);
            }
            call_log().clear();
            return bare;
        };
        b->update_from_player(record(first), true);
        QCOMPARE(calls(), first_calls);
        b->update_from_player(record(second), true);
        QCOMPARE(calls(), second_calls);
    }

    void a_figure_shown_again_gets_its_whole_state_at_once() {
        register_figure(QStringLiteral("WarlockHeroPower"));
        HeroPowerButton* b = make();
        b->update_from_player(record(R"({"hero_class":"CIPRIANO","soul_fragments":1})"));
        // Sovereignty takes the figure away for one update. When it comes back the souls have gone
        // from 1 to 4, but the last value of sync_souls(4,0) must be 0: a figure that was hidden
        // is set up anew and not animated from its old state.
        b->update_from_player(record(R"({"hero_class":"CIPRIANO","counters":{"CONDE_SOVEREIGN":1}})"));
        QVERIFY(!b->has_warlock_power());
        call_log().clear();
        b->update_from_player(record(R"({"hero_class":"CIPRIANO","soul_fragments":4})"));
        QVERIFY(call_log().contains(QStringLiteral("WarlockHeroPower.sync_souls(4,0)")));
    }

    void the_death_counter_stays_under_the_necromancer() {
        register_figure(QStringLiteral("NecromancerHeroPower"));
        HeroPowerButton* b = make();
        b->update_from_player(record(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":9}})"));
        QVERIFY(b->has_necro_power());
        TextElement* label = b->locked_seal_label();
        QVERIFY(label->is_visible());
        QCOMPARE(label->text(), QStringLiteral("9 / 10"));
        QCOMPARE(label->position(), QPointF(103 - 29, 200 - 13));
        QCOMPARE(label->z_index(), 6);
        // Taking the template away sends the next button down the medallion path, while the first
        // one keeps the figure it already has. The counter must appear on both, so it does not
        // depend on the figure.
        ElementTemplates::instance().unregister_template(QStringLiteral("NecromancerHeroPower"));
        HeroPowerButton* plain = make(QSizeF(206, 200), QPointF(400, 300));
        plain->update_from_player(record(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":10}})"));
        QVERIFY(plain->locked_seal_label()->is_visible());
        QCOMPARE(plain->locked_seal_label()->text(), QStringLiteral("10 / 10"));
        QCOMPARE(plain->frame_sprite()->frame(), 2);
    }

    void soul_and_rune_marks() {
        register_figure(QStringLiteral("WarlockHeroPower"));
        HeroPowerButton* b = make();
        b->update_from_player(record(R"({"hero_class":"CIPRIANO","soul_fragments":3,
            "counters":{"CONDE_SOVEREIGN":1},"hero_power_name":"Pacto"})"));
        QVERIFY(!b->has_warlock_power()); // sovereignty without a quest record shows no figure at all
        HeroPowerTrioMarks& marks = b->trio_marks();
        QCOMPARE(marks.mark_count(), 5);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(marks.mark(i)->is_visible());
            // Three souls light the first three of five marks; the rest stay visible in the dim
            // colour, so the player can see how many are missing.
            QCOMPARE(marks.mark(i)->colour(), i < 3 ? QColor(0xD8, 0xA1, 0xFF) : QColor(0x59, 0x45, 0x6B));
        }
        QCOMPARE(marks.mark(0)->position(), b->ring_centre() + QPointF(-32, 46));
        QVERIFY(b->hover_tip().endsWith(QStringLiteral("\nAlmas: 3/5")));

        // Once the warlock's figure is shown the marks would repeat what it displays, so they are
        // hidden. The line in the tip remains.
        b->update_from_player(record(R"({"hero_class":"CIPRIANO","soul_fragments":3})"));
        QVERIFY(b->has_warlock_power());
        QVERIFY(!marks.mark(0)->is_visible());
        QVERIFY(b->hover_tip().endsWith(QStringLiteral("\nAlmas: 3/5")));

        // The same marks now serve as rune slots. FOGO and GELO colour the first two, the third
        // stays visible in the colour of an empty slot, and the fourth is hidden because the ring
        // has three. The next rune appears in the tip only.
        b->update_from_player(
            record(R"({"hero_class":"CALISTO","rune_ring":["FOGO","GELO"],"next_rune":"RAIO"})"));
        QCOMPARE(marks.mark(0)->colour(), QColor(0xFF, 0x79, 0x56));
        QCOMPARE(marks.mark(1)->colour(), QColor(0x80, 0xDE, 0xFF));
        QCOMPARE(marks.mark(2)->colour(), QColor(0x52, 0x62, 0x7E));
        QVERIFY(marks.mark(2)->is_visible());
        QVERIFY(!marks.mark(3)->is_visible());
        // The rune marks lie on a ring that starts at the top: the first is straight above the
        // centre, 53 px up, hence x = 0 and y = -53.
        const QPointF top = marks.mark(0)->position() - b->ring_centre();
        QVERIFY(qAbs(top.x()) < 1e-9 && qAbs(top.y() + 53) < 1e-9);
        QVERIFY(b->hover_tip().endsWith(QStringLiteral("\nRunas: 2/3 · Próxima: RAIO")));
    }

    void crew_pill_under_the_deck_cannon() {
        register_figure(QStringLiteral("DeckCannonHeroPower"));
        HeroPowerButton* b = make();
        b->update_from_player(record(R"({"hero_power_type":"PASSIVE","counters":{"DECK_CANNON":1}})"));
        // A cannon without a crew goal gets no pill; the pill is created only when a goal is
        // present.
        QVERIFY(!b->crew_quest().pill());
        QVERIFY(b->hover_tip().contains(QStringLiteral("[Passiva · 1 de dano]")));

        // The update is for the opponent's side, and the pill appears there as well, so both
        // players can follow the quest.
        b->update_from_player(record(R"({"hero_power_type":"PASSIVE","hero_power_name":"Canhão",
            "counters":{"DECK_CANNON":1,"NAVIO_TRIPULACAO":3,"NAVIO_TRIPULACAO_GOAL":10}})"),
                              false);
        TextElement* pill = b->crew_quest().pill();
        QVERIFY(pill && pill->is_visible());
        QCOMPARE(pill->text(), QStringLiteral("Reúna a Tripulação — 3/10"));
        QCOMPARE(b->crew_quest().pill_hover_tip(), QString::fromUtf8(HeroPowerCrewQuest::TRIPULACAO_HINT));
        QVERIFY(b->hover_tip().contains(QStringLiteral("3/10")));
        // The pill starts in the lower two fifths of the button, at y = 120 or below for a height
        // of 200, and is centred on x = 103.
        QVERIFY(pill->y() >= 0.6 * b->size().height());
        QVERIFY(qAbs(pill->x() + pill->size().width() / 2 - 103) < 1e-9);

        // The text changes at once, ahead of a record that says so. Ring and tint are temporary:
        // after one second the ring has been removed and both the cannon's colour and the pill's
        // scale are back to normal, so that repeated effects cannot add up.
        b->play_tripulacao_complete();
        QCOMPARE(pill->text(), QStringLiteral("✔ Tripulação reunida"));
        QVERIFY(b->find("TripulacaoGoldRing"));
        QCOMPARE(b->deck_cannon()->modulate().x() >= 1.0f, true);
        FrameClock::instance().advance(1.0);
        QVERIFY(!b->find("TripulacaoGoldRing"));
        QCOMPARE(b->deck_cannon()->modulate(), QVector4D(1, 1, 1, 1));
        QCOMPARE(pill->scale(), QPointF(1, 1));
        b->update_from_player(record(R"({"hero_power_type":"PASSIVE","counters":{"DECK_CANNON":1,
            "NAVIO_TRIPULACAO":10,"NAVIO_TRIPULACAO_GOAL":10,"NAVIO_TRIPULACAO_DONE":1}})"));
        QCOMPARE(b->crew_quest().pill_hover_tip(),
                 QString::fromUtf8(HeroPowerCrewQuest::TRIPULACAO_DONE_HINT));
        QVERIFY(b->hover_tip().contains(QStringLiteral("✔ Tripulação reunida · +1 de Ataque")));

        // Without the cannon both go away; the crew state stays.
        b->update_from_player(
            record(R"({"hero_class":"MESTRE_GINGA","counters":{"NAVIO_TRIPULACAO_GOAL":10}})"));
        QVERIFY(!pill->is_visible());
        // The last record has no NAVIO_TRIPULACAO_DONE counter, yet the quest still counts as
        // done. Hiding the pill must not reset what was reached.
        QVERIFY(b->crew_quest().is_done());
    }

    void only_the_latest_hint_hides_it() {
        register_figure(QStringLiteral("DeckCannonHeroPower"));
        HeroPowerButton* b = make();
        b->update_from_player(record(R"({"hero_power_type":"PASSIVE","counters":{"DECK_CANNON":1,
            "NAVIO_TRIPULACAO_GOAL":10}})"));
        TextElement* pill = b->crew_quest().pill();
        const QPointF on_pill = pill->to_global(QPointF(pill->size().width() / 2, pill->size().height() / 2));
        _tree->input().pointer_press(on_pill, Qt::RightButton);
        TextElement* hint = b->crew_quest().hint();
        QVERIFY(hint->is_visible());
        QCOMPARE(hint->text(), QString::fromUtf8(HeroPowerCrewQuest::TRIPULACAO_HINT));
        // The hint ends 6 px above the line y = 0 of its parent.
        QVERIFY(qAbs(hint->y() + hint->size().height() + 6) < 1e-9);
        FrameClock::instance().advance(2.0);
        // Asks for the hint again 2 s after the first one, now for 3 s, so it has to last until 5
        // s. The checks at 4 s and at 5.1 s show that the timer of the first call no longer hides
        // it.
        b->show_tripulacao_hint(3.0);
        FrameClock::instance().advance(2.0); // the first hint's time is over, the second's is not
        QVERIFY(hint->is_visible());
        FrameClock::instance().advance(1.1);
        QVERIFY(!hint->is_visible());

        // Off screen a hint is hidden at once.
        _tree->root()->remove_child(b);
        b->show_tripulacao_hint();
        QVERIFY(!hint->is_visible());
        // The button has left the tree, so the test owns it and deletes it.
        delete b;
    }

    void the_count_panel_button() {
        register_figure(QStringLiteral("CountHeroPower"));
        ElementTemplates::instance().register_template(QString::fromLatin1(HeroPowerRigPanel::TEMPLATE_NAME),
                                                       [] { return new RecordingPanel(); });
        HeroPowerButton* b = make(QSizeF(206, 200), QPointF(500, 480));
        // Five relics are listed, but the one in state IN_HAND does not count: the button reads
        // 4/9 and the figure gets sync_progress(4,1).
        const QByteArray four = R"({"hero_class":"NECROMANTE","conde_progress":{"rules_version":2,
            "relics":[{"index":0,"state":"SUMMONED"},{"index":1,"state":"SUMMONED"},{"index":2,"state":"SUMMONED"},
            {"index":3,"state":"SUMMONED"},{"index":4,"state":"IN_HAND"}]}})";
        b->update_from_player(record(four));
        QVERIFY(b->has_count_power());
        TextElement* button = b->conde_panel_button();
        QVERIFY(button && button->is_visible());
        QCOMPARE(button->text(), QStringLiteral("4/9 ▾"));
        // The 70 px wide button is centred under the medallion: 103 - 35 = 68. With its top at 185
        // and a height of 24 it reaches 9 px past the lower edge.
        QCOMPARE(button->position(), QPointF(103 - 35, 200 - 15));
        QCOMPARE(button->size(), QSizeF(70, 24));
        QVERIFY(call_log().contains(QStringLiteral("CountHeroPower.sync_progress(4,1)")));

        call_log().clear();
        const QPointF on_button = button->to_global(QPointF(35, 12));
        _tree->input().pointer_press(on_button, Qt::LeftButton);
        _tree->input().pointer_release(on_button, Qt::LeftButton);
        HeroPowerRigPanel* panel = b->conde_panel();
        QVERIFY(panel && panel->is_visible());
        QCOMPARE(call_log(), QStringList{"panel.show_progress(1,você)"});
        QCOMPARE(b->conde_panel_layer()->layer(), 40);
        // The button sits in the lower half: the panel opens above it, inside the screen.
        const QPointF anchor = b->to_global(QPointF(103, 100));
        // The medallion's centre is at (500 + 103, 480 + 100) = (603, 580). The panel's own height
        // and 0.55 of the button's height go off the top, 580 - 220 - 110 = 250, and half the
        // panel's width off the left, 603 - 150 = 453.
        QCOMPARE(panel->position().y(), anchor.y() - 220 - 0.55 * 200);
        QCOMPARE(panel->position().x(), anchor.x() - 150);

        call_log().clear();
        // An open panel has to be refreshed by a new record without being toggled, which is why
        // show_progress is logged again. The record lists no relics, so the figure gets 0, and the
        // state UNLOCKED replaces the count in the button's text.
        b->update_from_player(record(R"({"hero_class":"NECROMANTE","conde_progress":{"rules_version":2,
            "conde_state":"UNLOCKED"}})"));
        QCOMPARE(button->text(), QStringLiteral("Soberania"));
        QVERIFY(call_log().contains(QStringLiteral("CountHeroPower.sync_progress(0,0)")));
        QVERIFY(call_log().contains(QStringLiteral("panel.show_progress(1,você)")));
        b->toggle_conde_panel();
        QVERIFY(!panel->is_visible());

        // Without the Count's figure the panel and its button go.
        b->toggle_conde_panel();
        QVERIFY(panel->is_visible());
        b->update_from_player(record(R"({"hero_class":"NECROMANTE"})"));
        QVERIFY(!button->is_visible());
        QVERIFY(!panel->is_visible());
    }

    void screenshots() {
        // Only the hunter's figure is registered, so the other pictures show the medallion even
        // for heroes that have a figure.
        register_figure(QStringLiteral("HunterHeroPower"));
        const std::pair<const char*, const char*> buttons[] = {
            {"ginga_ready", R"({"hero_class":"MESTRE_GINGA","hero_power_usable":true,"hero_power_cost":2})"},
            {"tatico_used", R"({"hero_class":"CHUPACABRA","hero_id":"hero_mestre_tatico",
                "hero_power_used_this_turn":true})"},
            {"sealed",
             R"({"hero_class":"NECROMANTE","hero_power_type":"LOCKED","counters":{"CONDE_PECAS":4}})"},
            {"necromancer",
             R"({"hero_class":"NECROMANTE","hero_id":"necromante","counters":{"NEC_DEATHS":6}})"},
            {"alchemist_passive", R"({"hero_class":"O_ALQUIMISTA","hero_power_type":"PASSIVE",
                "active_elixir_index":2,"drunk_elixirs_mask":23})"},
            {"bishop_awakened", R"({"hero_class":"O_BISPO","counters":{"AWAKENING_LEVEL":2}})"},
            {"cipriano_souls",
             R"({"hero_class":"CIPRIANO","soul_fragments":3,"counters":{"CONDE_SOVEREIGN":1}})"},
            {"hunter_figure", R"({"hero_class":"TIBIRICA","hero_power_usable":true,"hero_power_cost":2})"},
        };
        const QString dir = screenshot_dir();
        QImage sheet(4 * 220, 2 * 220, QImage::Format_ARGB32);
        sheet.fill(QColor(24, 26, 30));
        QPainter painter(&sheet);
        int i = 0;
        for (const auto& [name, json] : buttons) {
            // Each picture gets a tree of its own, so no glow or mark of one button can reach into
            // the next.
            SceneTree tree;
            tree.set_size(QSizeF(220, 220));
            HeroPowerButton* b = HeroPowerButton::instantiate();
            b->set_size(206, 200);
            // Centres the button in the 220 px square: 7 + 206 + 7 and 10 + 200 + 10. Its middle
            // is therefore at (110, 110), the pixel checked below.
            b->set_position(7, 10);
            tree.root()->add_child(b);
            b->update_from_player(record(json), true);
            FrameClock::instance().advance(0.5); // turns finish, glows pulse
            const QImage shot = SceneRenderer::render(tree, QSize(220, 220), 1.0, QColor(24, 26, 30));
            QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("hero_power_%1.png").arg(name))));
            // Four pictures to a row: index 5 goes to (1 * 220, 1 * 220).
            painter.drawImage(QPoint((i % 4) * 220, (i / 4) * 220), shot);
            // Something of the medallion is drawn at its centre.
            QVERIFY(shot.pixelColor(110, 110) != QColor(24, 26, 30));
            ++i;
        }
        // Painting on the sheet is finished before it is saved, so the file holds everything
        // drawn.
        painter.end();
        QVERIFY(sheet.save(QDir(dir).filePath(QStringLiteral("hero_power_buttons.png"))));
    }
};

VD_TEST(TestHeroPowerButton)
#include "test_hero_power_button.moc"
