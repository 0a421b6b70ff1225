/*
 * Feeds records to a BoardMinion token and checks the elements, frames, colours and texts it ends
 * up with. Most tests build a TokenScene, call setup or refresh_visual_states, and look up the
 * resulting elements by path through part and sprite_frame. Several send a run of records to one
 * token, because a refresh must also take away what the record before it had put there. Elements
 * for rarer states are made at first need and hidden afterwards, so a lookup can find nothing, a
 * hidden element or a visible one. The package folder and the template registry are shared, and
 * tests that change them set them back.
 */
#include "board_minion_fixture.h"
#include "core/card_database.h"
#include "models/minion_instance.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "support/test_registry.h"
#include "ui/board/token/board_minion_template.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace board_test;

namespace {
// Searches from visual_root and not from the token, because a scaled token keeps its elements one
// level deeper, under DisplayVisuals. The same paths therefore work at any size. A path that is
// not there gives null.
template <class T = Element> T* part(BoardMinion* token, const char* path) {
    return token->visual_root()->find_as<T>(QString::fromLatin1(path));
}
// Returns -1 both for a sprite that was never made and for one that is hidden, so a test using it
// does not depend on which of the two the token chose.
int sprite_frame(BoardMinion* token, const char* path) {
    auto* sprite = part<SpriteElement>(token, path);
    return sprite && sprite->is_visible() ? sprite->frame() : -1;
}
// Counts the element itself and everything below it; an element without children gives 1.
int count_elements(const Element* e) {
    int n = 1;
    for (const Element* c : e->children()) {
        n += count_elements(c);
    }
    return n;
}
} // namespace

class TestBoardMinion : public QObject {
    Q_OBJECT
    QTemporaryDir _package;

private slots:
    // The package holds this one picture and nothing else. Its tall shape, 100 by 200, is what the
    // portrait test calculates with.
    void initTestCase() {
        QVERIFY(write_picture(_package.path(), "assets/art/cards/test_tall_art.png", 100, 200));
        PackagedFiles::instance().set_package_dir(_package.path());
    }
    // The folder is deleted with the test object, so the shared PackagedFiles must stop pointing
    // at it.
    void cleanupTestCase() { PackagedFiles::instance().set_package_dir({}); }
    void init() { FrameClock::instance().reset(); }

    void entering_the_screen_prepares_the_token() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        QCOMPARE(token->size(), QSizeF(124, 140));
        // Half of 124 by 140, so the token scales and turns about its centre.
        QCOMPARE(token->pivot(), QPointF(62, 70));
        QCOMPARE(token->pointer_mode(), PointerMode::Consume);
        // The other tests look elements up by these paths. They must exist as soon as the token is
        // on screen, before it has seen a record.
        for (const char* name :
             {"HighlightRing", "PortraitClip", "PortraitClip/PortraitSprite", "BaseFrameSprite",
              "SpecialOverlaySprite", "StatsContainer", "StatsContainer/AttackLabel",
              "StatsContainer/HealthLabel", "VFXSprite", "HourglassBadge", "GroundShadow", "ShieldBubble",
              "RarityGem", "EffectIcon", "SleepZzz"}) {
            // The name is passed as the message, so a failure tells which element is missing.
            QVERIFY2(part(token, name), name);
        }
        QCOMPARE(part<SpriteElement>(token, "BaseFrameSprite")->frame_count(), 8);
        QCOMPARE(part<SpriteElement>(token, "VFXSprite")->frame_count(), 10);
        QVERIFY(part<SpriteElement>(token, "VFXSprite")->is_additive());
        // Present from the start but hidden, unlike the overlay below, which does not exist until
        // a record needs it.
        QVERIFY(!part(token, "HourglassBadge")->is_visible());
        // Nothing from a record yet: no overlays made.
        QVERIFY(!part(token, "AlchemyOverlaySprite"));
    }

    void setup_before_entering_refreshes_on_entry() {
        TokenScene scene(false);
        scene.token->setup(record_of(R"({"uid":17,"attack":3,"health":2,"can_attack":true})"), false, false);
        // The uid is taken over at once, and a number in the record becomes text.
        QCOMPARE(scene.token->card_uid, QString("17"));
        // Nothing is drawn before the token enters a tree; the label is still empty and gets its 3
        // on entry.
        QCOMPARE(part<TextElement>(scene.token, "StatsContainer/AttackLabel")->text(), QString());
        scene.tree.root()->add_child(scene.token);
        QCOMPARE(part<TextElement>(scene.token, "StatsContainer/AttackLabel")->text(), QString("3"));
        QVERIFY(part(scene.token, "HighlightRing")->is_visible());
    }

    void state_sequence_of_frames_and_overlays() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        // The record asks for several states at once, but the overlay sprite can show one frame,
        // so the token has to rank them. This one ends at frame 7, with portrait and stats hidden.
        token->setup(record_of(R"({"uid":"m1","rarity":"LENDARIA","attack":2,"health":2,
            "keywords":["DORMENCIA","SOMBRA"],"statuses":["MARCA_DA_MORTE"]})"));
        QCOMPARE(sprite_frame(token, "SpecialOverlaySprite"), 7);
        QVERIFY(!part(token, "PortraitClip")->is_visible());
        QVERIFY(!part(token, "StatsContainer")->is_visible());
        // Compared with a tolerance, because 0.65 has no exact binary form.
        QVERIFY(std::abs(token->opacity() - 0.65) < 1e-6);
        // The same token again: portrait, stats and full opacity must come back, which fails if a
        // refresh only ever switches things off.
        token->setup(record_of(R"({"uid":"m1","rarity":"LENDARIA","is_frozen":true,"keywords":["DRENAR"],
            "statuses":["MARCA_DA_MORTE","PECONHA"]})"));
        QCOMPARE(sprite_frame(token, "SpecialOverlaySprite"), 3);
        QCOMPARE(sprite_frame(token, "BaseFrameSprite"), 2);
        QVERIFY(part(token, "PortraitClip")->is_visible());
        QVERIFY(part(token, "StatsContainer")->is_visible());
        QCOMPARE(token->opacity(), 1.0);
        // Fields that are absent count as their defaults and are not carried over from the last
        // record, so overlay and frame both clear.
        token->setup(record_of(R"({"uid":"m1"})"));
        QCOMPARE(sprite_frame(token, "SpecialOverlaySprite"), -1);
        QCOMPARE(sprite_frame(token, "BaseFrameSprite"), 0);
    }

    void stats_badges_and_overlays() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        // One record for many independent parts: raised attack, lowered health, powers, tribe, a
        // keyword and two statuses. Attack 4 is above its base of 2, but the corroded colour takes
        // precedence over that.
        token->setup(record_of(R"({"attack":4,"base_attack":2,"health":3,"max_health":5,
            "primordial_powers":[{"used":false,"available":true},{"used":true}],
            "tribe":"PIRATA","keywords":["AMALDICOADO"],"statuses":["PARASITADO","CORROIDO"]})"));
        auto* attack = part<TextElement>(token, "StatsContainer/AttackLabel");
        auto* health = part<TextElement>(token, "StatsContainer/HealthLabel");
        QCOMPARE(attack->text(), QString("4"));
        QCOMPARE(attack->colour(), QColor(0x8C, 0xFF, 0x5E)); // corroded by status
        QCOMPARE(health->text(), QString("3"));
        // Health 3 is below the maximum of 5, which gives the number this reddish colour.
        QCOMPARE(health->colour(), QColor(0xFF, 0x6E, 0x6E));
        // Of the two powers one is already used, so the count is 1.
        QCOMPARE(part<TextElement>(token, "HourglassBadge/Label")->text(), QString("✦1 ▶"));
        QVERIFY(part(token, "HourglassBadge")->is_visible());
        QCOMPARE(sprite_frame(token, "AlchemyOverlaySprite"), 0);
        QCOMPARE(sprite_frame(token, "NauticalOverlaySprite"), 2);
        QCOMPARE(part(token, "BaseFrameSprite")->modulate(), QVector4D(0.86f, 1.15f, 0.72f, 1.0f));

        // Silence hides the countdown badge although two turns are left, and takes away both
        // overlays although the statuses are still in the record.
        token->setup(record_of(R"({"attack":4,"base_attack":2,"tribe":"NAVIO","is_silenced":true,
            "countdown_turns":2,"statuses":["PARASITADO","CORROIDO"]})"));
        QVERIFY(!part(token, "HourglassBadge")->is_visible());
        QCOMPARE(sprite_frame(token, "AlchemyOverlaySprite"), -1);
        QCOMPARE(sprite_frame(token, "NauticalOverlaySprite"), -1);
        QCOMPARE(sprite_frame(token, "SpecialOverlaySprite"), 5);
        // Parasitized and silenced: the frame keeps its green tint.
        QCOMPARE(part(token, "BaseFrameSprite")->modulate(), QVector4D(0.86f, 1.15f, 0.72f, 1.0f));

        // The badge shows incubate_current over incubate_target, here 2 of 5, and the hourglass
        // shows the triggers remaining this turn, 2, not the maximum of 3.
        token->setup(record_of(R"({"is_dormant_cocoon":true,"incubate_current":2,"incubate_target":5,
            "max_turn_triggers":3,"remaining_turn_triggers":2})"));
        QCOMPARE(part<TextElement>(token, "CocoonProgressBadge/Label")->text(), QString("🥚 2 / 5"));
        QVERIFY(part(token, "CocoonProgressBadge")->is_visible());
        QVERIFY(!part(token, "StatsContainer")->is_visible());
        QCOMPARE(part<TextElement>(token, "HourglassBadge/Label")->text(), QString("⏳2"));

        token->setup(record_of(R"({"is_imprisoned":true})"));
        // The lookup is followed without a null check, so a badge once made has to stay in the
        // tree and be hidden, not deleted.
        QVERIFY(!part(token, "CocoonProgressBadge")->is_visible());
        QVERIFY(part(token, "PrisonBadge")->is_visible());
        // Imprisonment tints the portrait. The plain record after it must set the tint back to
        // neutral, since modulate keeps its value until it is written again.
        QCOMPARE(part(token, "PortraitClip")->modulate(), QVector4D(0.52f, 0.65f, 0.78f, 1.0f));
        token->setup(record_of(R"({"attack":1})"));
        QVERIFY(!part(token, "PrisonBadge")->is_visible());
        QCOMPARE(part(token, "PortraitClip")->modulate(), QVector4D(1, 1, 1, 1));
    }

    void highlight_ring_colours() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        // Fetched once and used after each setup, so refreshes must restyle this element and not
        // replace it.
        auto* ring = part<StyleBoxElement>(token, "HighlightRing");
        const QJsonObject ready = record_of(R"({"can_attack":true})");
        token->setup(ready);
        QVERIFY(ring->is_visible());
        QCOMPARE(ring->style_box().border_color, QColor(0x59, 0xFF, 0x9F));
        QCOMPARE(ring->style_box().border_width_left, 4);
        // Half the token's width of 124.
        QCOMPARE(ring->style_box().corner_radius_top_left, 62);
        QCOMPARE(ring->style_box().shadow_size, 14);
        // The two flags after the record outrank the plain ready colour: the first alone gives
        // red, both together give yellow.
        token->setup(ready, true, false);
        QCOMPARE(ring->style_box().border_color, QColor(0xFF, 0x59, 0x64));
        token->setup(ready, true, true);
        QCOMPARE(ring->style_box().border_color, QColor(0xFF, 0xE0, 0x66));
        // Dormancy hides the ring even though the record still says that the minion can attack.
        token->setup(record_of(R"({"can_attack":true,"is_dormant":true})"));
        QVERIFY(!ring->is_visible());
    }

    void portrait_covers_its_window() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"art_key":"test_tall_art"})"));
        auto* sprite = part<SpriteElement>(scene.token, "PortraitClip/PortraitSprite");
        QCOMPARE(sprite->picture().size(), QSize(100, 200));
        // The larger ratio wins, 0.68 against 0.455, so the picture fills the 68 by 91 window in
        // both directions. It is drawn 68 by 136, and the surplus height is cut off by the clip.
        QCOMPARE(sprite->scale(), QPointF(0.68, 0.68)); // max(68 / 100, 91 / 200)
        QCOMPARE(sprite->position(), QPointF(33, 45));
        // A key that would leave the art folder is not read; the portrait goes empty.
        scene.token->setup(record_of(R"({"art_key":"../cards/test_tall_art"})"));
        // The path leads back to the very picture loaded above, so a null picture means that the
        // key was refused, not that the file was missing.
        QVERIFY(sprite->picture().isNull());
        QVERIFY(sprite->is_visible());
    }

    void ignored_records_keep_the_last_look() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"uid":"a","attack":5})"));
        // Null leaves both the drawn label and the stored card_data alone. An empty object is a
        // different case and draws the defaults.
        scene.token->refresh_visual_states(QJsonValue()); // a null record
        QCOMPARE(part<TextElement>(scene.token, "StatsContainer/AttackLabel")->text(), QString("5"));
        QCOMPARE(scene.token->card_data.value("attack").toInt(), 5);
    }

    void refreshes_reuse_their_elements() {
        TokenScene scene;
        // Together with the cocoon record this calls for the elements that are made on demand:
        // badges, overlays and marks.
        const QJsonObject busy =
            record_of(R"({"rarity":"EPICA","attack":3,"base_attack":1,"countdown_turns":2,
            "is_imprisoned":true,"statuses":["PARASITADO","PRESA_MARCADA","CORROIDO"]})");
        scene.token->setup(busy);
        scene.token->setup(record_of(R"({"is_dormant_cocoon":true,"incubate_target":3})"));
        scene.token->setup(busy);
        // Counted after both records have been drawn, when each on-demand element exists. Counting
        // earlier would take the first creation for a leak.
        const int elements = count_elements(scene.token);
        // Alternates between the cocoon for even turns and the busy record for odd ones, ending on
        // the cocoon. An equal count shows that nothing is made twice and nothing is deleted.
        for (int i = 0; i < 5; ++i) {
            scene.token->setup(i % 2 ? busy : record_of(R"({"is_dormant_cocoon":true,"incubate_target":3})"));
        }
        QCOMPARE(count_elements(scene.token), elements);
    }

    void tooltip_text_follows_the_switch() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"name":"Curupira","attack":2,"health":3})"));
        // The numbers are attack and health. Without effects the list is replaced by one fixed
        // line, while get_active_effects_list stays empty.
        QCOMPARE(scene.token->tooltip_text(), QString("Curupira (2/3)\n• Sem efeitos especiais ativos"));
        QCOMPARE(scene.token->format_effects_tooltip_text(), scene.token->tooltip_text());
        // Calls the base class version by name, to check that the text was also stored where the
        // hover display reads it.
        QCOMPARE(scene.token->Element::tooltip_text(), scene.token->tooltip_text()); // shown on hover
        scene.token->use_native_tooltip = false;
        // The record is set again after the switch changed, so that the refresh can clear the
        // stored text.
        scene.token->setup(scene.token->card_data);
        QCOMPARE(scene.token->tooltip_text(), QString());
        QCOMPARE(scene.token->get_active_effects_list().size(), 0);
    }

    // The factor may be given before or after the token enters the tree, and both orders must lead
    // to the same layout.
    void display_scaling_data() {
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<bool>("before_entering");
        QTest::newRow("1.6 after entering") << 1.6 << false;
        QTest::newRow("1.6 before entering") << 1.6 << true;
    }
    void display_scaling() {
        QFETCH(qreal, factor);
        QFETCH(bool, before_entering);
        TokenScene scene(false);
        if (before_entering) {
            scene.token->configure_display_size(factor);
        }
        scene.tree.root()->add_child(scene.token);
        if (!before_entering) {
            scene.token->configure_display_size(factor);
        }
        QCOMPARE(scene.token->display_factor, factor);
        // With a factor of 1.6 this is 198.4 by 224, and the pivot moves to (99.2, 112).
        QCOMPARE(scene.token->minimum_size(), QSizeF(124 * factor, 140 * factor));
        QCOMPARE(scene.token->size(), QSizeF(124 * factor, 140 * factor));
        QCOMPARE(scene.token->pivot(), QPointF(62 * factor, 70 * factor));
        Element* display = scene.token->child("DisplayVisuals");
        QVERIFY(display);
        QCOMPARE(display->scale(), QPointF(factor, factor));
        // Everything the token draws has moved under DisplayVisuals, so nothing may be left beside
        // it.
        QCOMPARE(scene.token->child_count(), 1);
        auto* label = part<TextElement>(scene.token, "StatsContainer/AttackLabel");
        // The label inherits the factor exactly once. Scaling both the token and the inner element
        // would give 2.56 here.
        QCOMPARE(label->global_scale(), QPointF(factor, factor));
        // Elements made later go under it as well.
        scene.token->setup(record_of(R"({"is_imprisoned":true,"statuses":["PRESA_MARCADA"]})"));
        QCOMPARE(display->child("PrisonBadge")->parent_element(), display);
        QVERIFY(display->child("PreyMarkReticle"));
        QCOMPARE(scene.token->child_count(), 1);
    }

    void a_row_lays_tokens_out_at_their_minimum_size() {
        TokenScene scene(false);
        auto* row = BoxContainer::row(scene.tree.root(), 10);
        row->add_child(scene.token);
        auto* second = BoardMinion::instantiate();
        // Set before the token joins the row, whose layout relies on the minimum size that this
        // changes.
        second->configure_display_size(1.5);
        row->add_child(second);
        // Widths add up with the gap, 124 + 10 + 186 = 320, and the height is that of the taller
        // token, 140 * 1.5 = 210.
        QCOMPARE(row->minimum_size(), QSizeF(124 + 10 + 186, 210));
        row->set_size(row->minimum_size());
        row->fit_children();
        // The first token's width plus the gap, 124 + 10.
        QCOMPARE(second->position().x(), 134.0);
    }

    void small_factors_stay_at_one() {
        TokenScene scene;
        // Factors below one are raised to one, and then no DisplayVisuals level is inserted at
        // all.
        scene.token->configure_display_size(0.5);
        QCOMPARE(scene.token->display_factor, 1.0);
        QVERIFY(!scene.token->child("DisplayVisuals"));
        QCOMPARE(scene.token->size(), QSizeF(124, 140));
    }

    void a_minion_object_is_read_through_its_fields() {
        TokenScene scene;
        MinionInstance minion;
        minion.uid = "obj_1";
        minion.attack = 6;
        minion.health = 2;
        minion.max_health = 4;
        minion.keywords = {"GUARDIAO"};
        minion.is_silenced = true;
        // Goes through the overload for MinionInstance, which must arrive at the same look as a
        // JSON record with these values.
        scene.token->refresh_visual_states(minion);
        QCOMPARE(scene.token->card_uid, QString("obj_1"));
        // Silence puts its frame on the overlay but leaves the base frame of GUARDIAO in place.
        QCOMPARE(sprite_frame(scene.token, "BaseFrameSprite"), 1);
        QCOMPARE(sprite_frame(scene.token, "SpecialOverlaySprite"), 5);
        QCOMPARE(part<TextElement>(scene.token, "StatsContainer/HealthLabel")->text(), QString("2"));
    }

    void a_minion_object_is_read_through_its_properties_and_card_data() {
        TokenScene scene;
        QObject minion;
        // A plain QObject declares none of these, so setProperty stores them as dynamic
        // properties, and they are found by name.
        minion.setProperty("uid", "o1");
        minion.setProperty("attack", 5);
        minion.setProperty("health", 2);
        minion.setProperty("keywords", QStringList{"GUARDIAO"});
        minion.setProperty("incubate_condition", "morte");
        minion.setProperty("owner", 2); // not one of the properties read
        // Fills the gaps of the object: rarity and name come from here, while attack is given in
        // both places, 5 against 1.
        minion.setProperty("card_data", QVariantMap{{"attack", 1}, {"rarity", "LENDARIA"}, {"name", "Iara"}});
        scene.token->refresh_visual_states(minion);
        const QJsonObject& read = scene.token->card_data;
        QCOMPARE(scene.token->card_uid, QString("o1"));
        QCOMPARE(read.value("attack").toInt(), 5); // the object's own value wins
        QCOMPARE(read.value("rarity").toString(), QString("LENDARIA"));
        QCOMPARE(read.value("name").toString(), QString("Iara"));
        QCOMPARE(read.value("incubate_condition").toString(), QString("morte"));
        // Just the listed properties are copied. The card_data map is merged into the record and
        // does not appear in it as an entry.
        QVERIFY(!read.contains("owner"));
        QVERIFY(!read.contains("card_data"));
        // The same frame as for GUARDIAO without a rarity, so the LENDARIA merged in from
        // card_data does not change it.
        QCOMPARE(sprite_frame(scene.token, "BaseFrameSprite"), 1);
        // A change to the list of properties has to be matched here.
        QCOMPARE(BoardMinion::MINION_OBJECT_PROPERTIES.size(), 30u);
    }

    void an_empty_record_draws_the_defaults_and_null_keeps_the_look() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"uid":"m1","attack":4,"keywords":["GUARDIAO"]})"));
        QCOMPARE(sprite_frame(scene.token, "BaseFrameSprite"), 1);
        scene.token->refresh_visual_states(QJsonValue());
        QCOMPARE(sprite_frame(scene.token, "BaseFrameSprite"), 1);
        // Unlike null, an empty object is a record: it replaces the last look with frame 0 and
        // attack 0.
        scene.token->refresh_visual_states(QJsonObject());
        QCOMPARE(sprite_frame(scene.token, "BaseFrameSprite"), 0);
        QCOMPARE(part<TextElement>(scene.token, "StatsContainer/AttackLabel")->text(), QString("0"));
        // Held before entering, an empty record is drawn on entry as well.
        TokenScene later(false);
        // The token must remember that it was given a record even though this one has no fields.
        // The health of 1 is a default that is drawn on entry.
        later.token->setup(QJsonObject());
        later.tree.root()->add_child(later.token);
        QCOMPARE(part<TextElement>(later.token, "StatsContainer/HealthLabel")->text(), QString("1"));
    }

    void a_template_without_children_still_works() {
        // Replaces the shared template with a factory that makes a bare token, so each lookup of a
        // prepared element comes back empty.
        ElementTemplates::instance().register_template(BoardMinion::TEMPLATE_NAME,
                                                       [] { return new BoardMinion(); });
        {
            TokenScene scene;
            QVERIFY(scene.token);
            scene.token->setup(
                record_of(R"({"attack":2,"rarity":"RARA","statuses":["PARASITADO","PRESA_MARCADA"],
                "is_imprisoned":true,"countdown_turns":1})"));
            // None of these effects finds the elements it would move or tint. They must return
            // without touching null, and the step that follows gives anything they started time to
            // run.
            scene.token->play_summon();
            scene.token->play_hit_impact();
            scene.token->play_cannon_volley_vfx();
            scene.token->pulse_parasite_ring();
            scene.step(0.5);
            QVERIFY(!part(scene.token, "AlchemyOverlaySprite")); // no special overlay to anchor it
            QVERIFY(!scene.token->has_played_summon);            // no effect frames: no summon
            // The badge is made by the token itself and not by the template, so it appears even
            // here.
            QVERIFY(part(scene.token, "PrisonBadge")->is_visible());
        }
        // Done after the inner block, when the bare token is already gone. With no template
        // registered, instantiate returns null.
        ElementTemplates::instance().unregister_template(BoardMinion::TEMPLATE_NAME);
        QVERIFY(!BoardMinion::instantiate());
        // The registry is shared by the whole program, so the real template has to be back before
        // another test creates a token.
        BoardMinionTemplate::register_template();
        const std::unique_ptr<BoardMinion> made(BoardMinion::instantiate());
        QVERIFY(made != nullptr);
    }

    void screenshots_of_token_states() {
        // The packaged pictures of the build, sheets and card art.
        PackagedFiles::instance().set_package_dir({});
        SceneTree tree;
        // Room for two rows of five tokens, in cells of 140 by 170, a little larger than a token.
        tree.set_size(QSizeF(5 * 140, 2 * 170));
        const QByteArray records[] = {
            R"({"attack":2,"health":3,"rarity":"COMUM","art_key":"orixa_exu","can_attack":true})",
            R"({"attack":5,"base_attack":3,"health":4,"max_health":6,"rarity":"LENDARIA","art_key":"orixa_ogum",
                "keywords":["GUARDIAO"]})",
            R"({"attack":3,"health":3,"rarity":"EPICA","art_key":"orixa_iansa","keywords":["CORPO_FECHADO","SOMBRA"]})",
            R"({"attack":1,"health":1,"art_key":"orixa_oxum","keywords":["PECONHA"],"statuses":["PARASITADO","CONGELADO"]})",
            R"({"attack":4,"health":5,"is_dormant_cocoon":true,"incubate_current":1,"incubate_target":3})",
            R"({"attack":2,"health":2,"tribe":"PIRATA","art_key":"orixa_xango","keywords":["AMALDICOADO"],"countdown_turns":2})",
            R"({"attack":2,"health":1,"max_health":3,"art_key":"orixa_iemanja","statuses":["CORROIDO","PRESA_MARCADA"]})",
            R"({"attack":3,"health":3,"art_key":"orixa_oxossi","is_imprisoned":true})",
            R"({"attack":2,"health":2,"art_key":"orixa_nana_buruque","is_silenced":true,"summoned_this_turn":true})",
            R"({"attack":6,"health":6,"rarity":"RARA","art_key":"orixa_obaluaie","tribe":"NAVIO",
                "primordial_powers":[{"used":false,"available":true}]})",
        };
        int i = 0;
        for (const QByteArray& json : records) {
            BoardMinion* token = BoardMinion::instantiate();
            // Column is i % 5 and row is i / 5: the eighth record, i = 7, lands in column 2 of row
            // 1, at (288, 185).
            token->set_position(8 + (i % 5) * 140, 15 + (i / 5) * 170);
            // Set up before entering, so the token draws its record on entry. Only the first one
            // gets the extra flag.
            token->setup(record_of(json), i == 0, false);
            tree.root()->add_child(token);
            ++i;
        }
        FrameClock::instance().advance(0.4);
        // The background colour is also the reference for the pixel check below. That check
        // samples (70, 133), halfway across the first token and 118 down.
        const QImage shot =
            SceneRenderer::render(tree, QSize(5 * 140, 2 * 170), 1.0, QColor(0x20, 0x24, 0x2A));
        QVERIFY(shot.save(screenshot_path("board_minion_states")));
        // The tokens drew something over the background.
        QVERIFY(shot.pixelColor(8 + 62, 15 + 118) != QColor(0x20, 0x24, 0x2A));
        // The packaged pictures were needed for this test alone; the others expect the small
        // temporary package.
        PackagedFiles::instance().set_package_dir(_package.path());
    }

    void effect_kind_through_the_catalogue() {
        QTemporaryDir package;
        QVERIFY(QDir(package.path()).mkpath("data"));
        QFile cards(package.filePath("data/cards.json"));
        QVERIFY(cards.open(QIODevice::WriteOnly));
        cards.write(
            R"([{"id":"eff_skull","card_type":"MINION","effects":[{"trigger":"ON_TURN_END"},{"trigger":"ON_DEATH"}]},
                        {"id":"eff_bolt","card_type":"MINION","effects":[{"trigger":"ON_ATTACK"}]},
                        {"id":"eff_plain","card_type":"MINION","effects":[{"trigger":"ON_PLAY"}]}])");
        // Closing writes the buffered text out, so that the catalogue finds the whole file.
        cards.close();
        QCOMPARE(BoardMinion::effect_kind_for_card(""), QString());
        // Without the catalogue the kind is empty, and it stays so for the run.
        QCOMPARE(BoardMinion::effect_kind_for_card("eff_absent_then"), QString());

        // Must come before CardDatabase is created, so that the cards are looked for in this
        // package.
        PackagedFiles::instance().set_package_dir(package.path());
        {
            CardDatabase catalogue;
            // Services gets the address of a local object, so it has to be removed again before
            // the block ends.
            Services::add("CardDatabase", &catalogue);
            // The kind follows from the triggers of a card's effects: ON_ATTACK alone gives
            // trigger, ON_PLAY gives nothing, and an id that is not in the catalogue gives an
            // empty string as well. The card with two triggers still gets a single kind.
            QCOMPARE(BoardMinion::effect_kind_for_card("eff_skull"), QString("eco"));
            QCOMPARE(BoardMinion::effect_kind_for_card("eff_bolt"), QString("trigger"));
            QCOMPARE(BoardMinion::effect_kind_for_card("eff_plain"), QString());
            QCOMPARE(BoardMinion::effect_kind_for_card("eff_unknown"), QString());
            QCOMPARE(BoardMinion::effect_kind_for_card("eff_absent_then"), QString());
            Services::remove("CardDatabase");
        }
        // Neither the package nor the service is there any more, so the last check can be answered
        // from the cache alone.
        PackagedFiles::instance().set_package_dir(_package.path());
        // Cached: the answers hold after the catalogue is gone.
        QCOMPARE(BoardMinion::effect_kind_for_card("eff_skull"), QString("eco"));
    }
};

VD_TEST(TestBoardMinion)
#include "test_board_minion.moc"
