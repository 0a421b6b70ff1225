/*
 * Checks how a minion's JSON record is turned into what the board draws: frames, overlays,
 * opacity, colours, badges and summon effects. Each case parses a small record into a
 * BoardMinionState and asks it for one or more derived values. The tables mostly settle
 * precedence, since several marks often compete for the same layer. Keywords and statuses are
 * joined in one flag list, but a few rules also look at separate fields or at only one of the two
 * sources.
 */
#include "models/board_minion_state.h"
#include "support/test_registry.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// Text that does not parse yields an empty object and so a default minion, not an error. A typo in
// a row can therefore look like a wrong rule, or let a row that expects the default pass.
BoardMinionState state_of(const QByteArray& json) {
    return BoardMinionState::from_record(QJsonDocument::fromJson(json).object());
}
} // namespace

class TestBoardMinionState : public QObject {
    Q_OBJECT
private slots:
    void flags_are_trimmed_and_upper_cased() {
        // Keywords are an array here, so both entries are taken, the number as the text "3".
        // Statuses are a plain string instead of an array and are ignored, which is why poisonous
        // stays false.
        const auto s = state_of(R"({"keywords":[" guardiao ",3],"statuses":"PECONHA"})");
        QCOMPARE(s.flags, (QStringList{"GUARDIAO", "3"}));
        QVERIFY(s.guardian);
        QVERIFY(!s.poisonous);
    }

    // One base frame is drawn, so the flags are ranked. The rank does not follow the frame
    // numbers: 3 comes before 1, and 1 before 2.
    void base_frame_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("frame");
        QTest::newRow("shield wins") << QByteArray(R"({"keywords":["CORPO_FECHADO","GUARDIAO","PECONHA"]})")
                                     << 3;
        QTest::newRow("guardian over poison") << QByteArray(R"({"keywords":["GUARDIAO","PECONHA"]})") << 1;
        // A flag from statuses works as well as one from keywords.
        QTest::newRow("poison alone") << QByteArray(R"({"statuses":["PECONHA"]})") << 2;
        QTest::newRow("none") << QByteArray("{}") << 0;
    }
    void base_frame() {
        QFETCH(QByteArray, record);
        QFETCH(int, frame);
        QCOMPARE(state_of(record).base_frame(), frame);
    }

    // Each row sets marks against each other to fix the order in which the overlay is chosen. -1
    // means no overlay, because 0 is a real frame, the legend's.
    void special_overlay_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("frame");
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("none") << QByteArray("{}") << -1 << 1.0;
        // Dormancy takes the overlay, yet the opacity is still the shadow's 0.65. Overlay and
        // opacity are decided separately, so losing the frame does not lose the fade.
        QTest::newRow("dormant legend in shadow, death-marked")
            << QByteArray(
                   R"({"rarity":"LENDARIA","keywords":["DORMENCIA","SOMBRA"],"statuses":["MARCA_DA_MORTE"]})")
            << 7 << 0.65;
        // Frozen is read from its own field here, not from the flags, and outranks both the death
        // mark and drain.
        QTest::newRow("frozen beats death mark and drain")
            << QByteArray(
                   R"({"rarity":"LENDARIA","is_frozen":true,"keywords":["DRENAR"],"statuses":["MARCA_DA_MORTE"]})")
            << 3 << 1.0;
        QTest::newRow("death mark beats silence")
            << QByteArray(R"({"is_silenced":true,"statuses":["MARCA_DA_MORTE"]})") << 4 << 1.0;
        // Silence replaces the shadow's frame but does not restore full opacity.
        QTest::newRow("silence beats shadow")
            << QByteArray(R"({"is_silenced":true,"keywords":["SOMBRA"]})") << 5 << 0.65;
        // Spell immunity has an overlay of its own, so it shows even when the shield flag next to
        // it already decides the base frame.
        QTest::newRow("spell immunity beats shadow")
            << QByteArray(R"({"rarity":"LENDARIA","keywords":["CORPO_FECHADO","IMUNE_MAGIAS","SOMBRA"]})")
            << 1 << 0.65;
        QTest::newRow("shadow beats drain")
            << QByteArray(R"({"rarity":"LENDARIA","keywords":["SOMBRA","DRENAR"]})") << 2 << 0.65;
        QTest::newRow("shadow by status") << QByteArray(R"({"statuses":["SOMBRA"]})") << 2 << 0.65;
        QTest::newRow("drain beats legend")
            << QByteArray(R"({"rarity":"LENDARIA","keywords":["DRENAR"]})") << 6 << 1.0;
        QTest::newRow("legend") << QByteArray(R"({"rarity":"LENDARIA"})") << 0 << 1.0;
        QTest::newRow("legend in lower case") << QByteArray(R"({"rarity":"lendaria"})") << 0 << 1.0;
        // The tribe alone is enough for the legend frame, in lower case and with a common rarity.
        QTest::newRow("orixa tribe of any rarity")
            << QByteArray(R"({"rarity":"COMUM","tribe":"orixa"})") << 0 << 1.0;
        QTest::newRow("legend flag") << QByteArray(R"({"statuses":["LENDARIO"]})") << 0 << 1.0;
        QTest::newRow("epic is no legend") << QByteArray(R"({"rarity":"EPICA"})") << -1 << 1.0;
    }
    void special_overlay() {
        QFETCH(QByteArray, record);
        QFETCH(int, frame);
        QFETCH(qreal, opacity);
        const auto s = state_of(record);
        QCOMPARE(s.special_overlay_frame(), frame);
        QCOMPARE(s.resting_opacity(false), opacity);
        // With true the minion is fully transparent in every row, so the shadow's 0.65 does not
        // come through.
        QCOMPARE(s.resting_opacity(true), 0.0);
    }

    void stat_colours_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QColor>("attack");
        QTest::addColumn<QColor>("health");
        const QColor white(Qt::white), green(0x64, 0xFF, 0x96), red(0xFF, 0x6E, 0x6E);
        // Attack is compared with its base, 4 over 2, and health with its maximum, 3 under 5.
        QTest::newRow("raised attack, wounded")
            << QByteArray(R"({"attack":4,"base_attack":2,"health":3,"max_health":5})") << green << red;
        // Without base and maximum fields there is nothing to differ from, so both numbers stay
        // white instead of counting as raised above 0.
        QTest::newRow("plain") << QByteArray(R"({"attack":2,"health":3})") << white << white;
        QTest::newRow("lowered attack")
            << QByteArray(R"({"attack":1,"base_attack":3})") << QColor(0xFF, 0xB3, 0x66) << white;
        // The corroded colour wins over the comparison: attack 5 is above its base of 3 and still
        // does not turn green.
        QTest::newRow("corroded by status")
            << QByteArray(R"({"attack":5,"base_attack":3,"statuses":["CORROIDO"]})")
            << QColor(0x8C, 0xFF, 0x5E) << white;
        // The field without the status gives the colour of a lowered attack, though 5 is above 3.
        // The status and the field are therefore not interchangeable for this number.
        QTest::newRow("corroded by field only")
            << QByteArray(R"({"attack":5,"base_attack":3,"is_corroded":true})") << QColor(0xFF, 0xB3, 0x66)
            << white;
        // Health is at its maximum, so it is not wounded. Green comes from the maximum of 6
        // standing above the base of 4.
        QTest::newRow("raised max health")
            << QByteArray(R"({"health":6,"max_health":6,"base_health":4})") << white << green;
        QTest::newRow("health above base")
            << QByteArray(R"({"health":5,"max_health":5,"base_health":5})") << white << white;
    }
    void stat_colours() {
        QFETCH(QByteArray, record);
        QFETCH(QColor, attack);
        QFETCH(QColor, health);
        const auto s = state_of(record);
        QCOMPARE(s.attack_colour(), attack);
        QCOMPARE(s.health_colour(), health);
    }

    // One badge serves three sources. Primordial powers come first, then the countdown, then the
    // remaining triggers. An empty text means no badge.
    void hourglass_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("text");
        QTest::newRow("charges left")
            << QByteArray(R"({"max_turn_triggers":3,"remaining_turn_triggers":2})") << "⏳2";
        // Spent charges hide the badge instead of showing a 0.
        QTest::newRow("charges spent")
            << QByteArray(R"({"max_turn_triggers":3,"remaining_turn_triggers":0})") << "";
        QTest::newRow("countdown wins") << QByteArray(R"({"countdown_turns":2,"max_turn_triggers":3,
                                                         "remaining_turn_triggers":1})")
                                        << "⏳2";
        // The number counts unused powers, and the arrow appears when one of them is also
        // available. The second power is available but used, so it adds nothing.
        QTest::newRow("primordial powers, one ready")
            << QByteArray(
                   R"({"primordial_powers":[{"used":false,"available":true},{"used":true,"available":true}]})")
            << "✦1 ▶";
        // Both unused powers count although neither can be used now. A missing "available" reads
        // as false, and the 7 is skipped because it is no object.
        QTest::newRow("primordial powers, none available")
            << QByteArray(R"({"primordial_powers":[{"used":false},{"used":false,"available":false},7]})")
            << "✦2";
        // A list with any entries claims the badge even when nothing is left to show. Only an
        // empty list, as in the next row, lets the countdown through.
        QTest::newRow("primordial powers all used hide the countdown")
            << QByteArray(R"({"primordial_powers":[{"used":true}],"countdown_turns":2})") << "";
        QTest::newRow("empty power list falls back to the countdown")
            << QByteArray(R"({"primordial_powers":[],"countdown_turns":2})") << "⏳2";
        QTest::newRow("silenced") << QByteArray(R"({"countdown_turns":2,"statuses":["SILENCIADO"]})") << "";
    }
    void hourglass() {
        QFETCH(QByteArray, record);
        QFETCH(QString, text);
        QCOMPARE(state_of(record).hourglass_text(), text);
    }

    // The two overlays are checked together because corrosion, the alchemy marks, ships and cursed
    // pirates all turn the nautical one on. An alchemy frame of -1 means none, since 0 is the
    // corroded frame.
    void alchemy_and_nautical_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("alchemy");
        QTest::addColumn<bool>("nautical");
        QTest::newRow("corroded field and status")
            << QByteArray(R"({"is_corroded":true,"statuses":["CORROIDO"]})") << 0 << true;
        // The stone's frame 3 is chosen over catalysed and gold, whatever the order in the keyword
        // list.
        QTest::newRow("philosopher's stone wins")
            << QByteArray(R"({"keywords":["CATALISADO","PEDRA_FILOSOFAL","OURO_ALQUIMICO"]})") << 3 << true;
        // The token is known by its card id alone and needs no keyword.
        QTest::newRow("gold nugget by card id")
            << QByteArray(R"({"card_id":"token_pepita_ouro_alquimico"})") << 1 << true;
        QTest::newRow("catalysed") << QByteArray(R"({"statuses":["CATALISADO"]})") << 2 << true;
        QTest::newRow("ship") << QByteArray(R"({"tribe":"NAVIO"})") << -1 << true;
        QTest::newRow("cursed pirate")
            << QByteArray(R"({"tribe":"PIRATA","keywords":["AMALDICOADO"]})") << -1 << true;
        // Silence and dormancy switch off both overlays, even for a ship that would show the
        // nautical one by its tribe.
        QTest::newRow("silenced shows neither")
            << QByteArray(R"({"tribe":"NAVIO","is_corroded":true,"is_silenced":true})") << -1 << false;
        QTest::newRow("dormant shows neither")
            << QByteArray(R"({"tribe":"NAVIO","is_corroded":true,"keywords":["DORMENCIA"]})") << -1 << false;
    }
    void alchemy_and_nautical() {
        QFETCH(QByteArray, record);
        QFETCH(int, alchemy);
        QFETCH(bool, nautical);
        const auto s = state_of(record);
        QCOMPARE(s.alchemy_frame(), alchemy);
        QCOMPARE(s.shows_nautical_overlay(), nautical);
    }

    void badges_rings_and_reading_layers() {
        QCOMPARE(
            state_of(R"({"is_dormant_cocoon":true,"incubate_current":2,"incubate_target":5})").cocoon_text(),
            QString("🥚 2 / 5"));
        // Incubation numbers alone do not make a cocoon: without the flag the text is empty.
        QCOMPARE(state_of(R"({"incubate_current":2,"incubate_target":5})").cocoon_text(), QString());

        const auto ready = state_of(R"({"can_attack":true})");
        // The ready colour is the fallback. The second argument replaces it, the first wins over
        // the second, and the third removes the ring altogether.
        QCOMPARE(ready.highlight_colour(false, false, false), QColor(0x59, 0xFF, 0x9F));
        QCOMPARE(ready.highlight_colour(false, true, false), QColor(0xFF, 0x59, 0x64));
        QCOMPARE(ready.highlight_colour(true, true, false), QColor(0xFF, 0xE0, 0x66));
        QVERIFY(!ready.highlight_colour(false, false, true).isValid());
        // An invalid QColor stands for "draw nothing", so callers must test isValid() first.
        // Dormancy gives this result even when can_attack is set.
        QVERIFY(!state_of(R"({"can_attack":true,"dormencia":true})")
                     .highlight_colour(false, false, false)
                     .isValid());

        QCOMPARE(BoardMinionState::rarity_gem_colour("epica"), QColor(0xA3, 0x6B, 0xE0));
        QCOMPARE(BoardMinionState::rarity_gem_colour("RARO"), QColor(0x4F, 0x93, 0xD1));
        // A common card has no gem, which is again told by an invalid colour. The lookup ignores
        // case, as the "epica" line shows.
        QVERIFY(!BoardMinionState::rarity_gem_colour("COMUM").isValid());
        QVERIFY(!state_of(R"({"rarity":"EPICA","is_dormant":true})").shows_rarity_gem());

        QVERIFY(state_of(R"({"summoned_this_turn":true})").shows_sleep_label());
        // The label needs a fresh summon and no other reason that overrides it. Ambush, a ban on
        // attacking, freezing and the ability to attack each remove it alone.
        QVERIFY(!state_of(R"({"summoned_this_turn":true,"keywords":["EMBOSCADA"]})").shows_sleep_label());
        QVERIFY(!state_of(R"({"summoned_this_turn":true,"statuses":["CANNOT_ATTACK"]})").shows_sleep_label());
        QVERIFY(!state_of(R"({"summoned_this_turn":true,"is_frozen":true})").shows_sleep_label());
        QVERIFY(!state_of(R"({"summoned_this_turn":true,"can_attack":true})").shows_sleep_label());

        QVERIFY(state_of(R"({"statuses":["PARASITADO"]})").shows_parasite_ring());
        // Silence hides the ring though the parasite status is still in the list.
        QVERIFY(!state_of(R"({"statuses":["PARASITADO","SILENCIADO"]})").shows_parasite_ring());

        // card_id is preferred and id is the fallback. Silence yields an empty id, so there is no
        // effect icon.
        QCOMPARE(state_of(R"({"card_id":"a","id":"b"})").effect_icon_card_id(), QString("a"));
        QCOMPARE(state_of(R"({"id":"b"})").effect_icon_card_id(), QString("b"));
        QCOMPARE(state_of(R"({"card_id":"a","is_silenced":true})").effect_icon_card_id(), QString());
    }

    void summon_themes() {
        const QColor class_accent(0x12, 0x34, 0x56);
        // Legend is tested before golem: the record matches both but gets 10 sparks, not the
        // golem's 7.
        const auto legend =
            state_of(R"({"rarity":"lendaria","keywords":["GOLEM"]})").summon_theme(false, class_accent);
        QVERIFY(legend.is_legend);
        QCOMPARE(legend.primary, QColor(0xFF, 0xE0, 0x66));
        QCOMPARE(legend.sparks, 10);
        // This record has no rarity and no tribe, so the card id alone makes it a legend.
        QVERIFY(state_of(R"({"card_id":"orixa_exu"})").summon_theme(false, class_accent).is_legend);
        const auto golem = state_of(R"({"tribe":"golem"})").summon_theme(false, class_accent);
        QCOMPARE(golem.sparks, 7);
        QCOMPARE(golem.primary, QColor(0x34, 0xD3, 0x99));
        QCOMPARE(golem.accent, QColor(0xA7, 0xF3, 0xD0));
        // With the first argument true, its own theme colour replaces the golem's, although the
        // keyword is present.
        QCOMPARE(state_of(R"({"keywords":["GOLEM"]})").summon_theme(true, class_accent).primary,
                 QColor(0x9D, 0xF2, 0x6B));
        // Statuses do not choose a theme.
        QCOMPARE(state_of(R"({"statuses":["GUARDIAO"]})").summon_theme(false, class_accent).primary,
                 class_accent);
        // With no matching theme the class accent is the primary colour. An invalid accent falls
        // back to this fixed blue, so the effect is not left without a colour.
        QCOMPARE(state_of("{}").summon_theme(false, QColor()).primary, QColor(0x7C, 0xE8, 0xFF));
        QCOMPARE(state_of(R"({"keywords":["EMBOSCADA"]})").summon_theme(false, class_accent).sparks, 6);
    }
};

VD_TEST(TestBoardMinionState)
#include "test_board_minion_state.moc"
