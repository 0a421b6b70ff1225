/*
 * Drives a BattleBoard through a MatchRig and reads back what its hero area shows: health, mana,
 * armour, weapon, titles, card backs, secrets and toasts. A test enters a match, often from a
 * named fixture patched with a few JSON keys, then delivers more snapshots or emits satellite
 * signals and compares labels, visibility and sizes. Where the board's calls to its satellites
 * matter, a Stubs object swaps the satellite templates for stubs, some of which write into one
 * shared call log. Stubs has to be built after the rig, which registers the real satellites, and
 * before the board is entered, which is when the templates are used.
 */
#include "match_rig.h"
#include "models/match_records.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/text_element.h"
#include "platform/time/clock_waits.h"
#include "support/test_registry.h"
#include "ui/board/arena/armor_shield.h"
#include "ui/board/arena/counter_tag.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/arena/mana_gems.h"
#include "ui/board/arena/objective_panel.h"
#include "ui/board/arena/ribbon.h"
#include "ui/board/arena/stat_gem.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/class_tracker.h"
#include "ui/match/card_showcase_satellite.h"
#include "ui/match/chess_clock_satellite.h"
#include "ui/match/golem_holder_satellite.h"
#include "ui/match/history_drawer_satellite.h"
#include "ui/match/legendary_panel_satellite.h"
#include "ui/match/quest_secret_hud_satellite.h"
#include "ui/match/quest_secret_router_satellite.h"

#include <QTest>
#include <QtMath>

using vd::test::MatchRig;

namespace {

// One list serves every logging stub, so the order of calls across different satellites can be
// compared. It is static and outlives a single test, which is why the Stubs constructor empties
// it; a test that cares only about later calls clears it again after entering the match.
QStringList& call_log() {
    static QStringList log;
    return log;
}

// A tracker that writes each refresh into the call log as "<element name>:<player names>".
class StubTracker : public ClassTracker {
    Q_OBJECT
public:
    // The second name is added only when the board passes a non-empty other player. The log
    // therefore tells the two kinds of refresh apart: "CondeQuestController:Oponente" was given
    // one player, "MyceliumNetworkController:Oponente,Jogador" was given both.
    void sync_from_player_snapshot(const QJsonObject& player, const QJsonObject& other) override {
        call_log() << name() + u':' + Json::get_string(player, u"name") +
                          (other.isEmpty() ? QString() : u',' + Json::get_string(other, u"name"));
    }
    // Logs the index it was handed instead of a name, as in "PirateFleetController:snapshot,1", so
    // a test can tell this path from the per-player one and see which viewer was passed.
    void sync_from_snapshot(const QJsonObject&, int player_index) override {
        call_log() << name() + QStringLiteral(":snapshot,%1").arg(player_index);
    }
    void setup_hud(Element*) override { call_log() << name() + QStringLiteral(":setup_hud"); }
};

// A display whose reveal lasts 2.28 s and which counts its badges.
class StubHud : public QuestSecretHudSatellite {
    Q_OBJECT
public:
    // Raised by add_secret alone; sync_secrets leaves it as it is. The number the board reads
    // through secret_badge_count is thus exactly the number of additions it has asked for.
    int badges = 0;
    QStringList revealed;
    // Starts with a marker value, as last_count starts at -1, so that a later empty array proves
    // sync_secrets was called with no names rather than not called at all.
    QJsonArray last_secrets{QStringLiteral("unset")};
    int last_count = -1;
    void add_secret(const QJsonObject&) override { ++badges; }
    int secret_badge_count() const override { return badges; }
    void sync_secrets(int count, const QJsonArray& active) override {
        last_count = count;
        last_secrets = active;
    }
    // The id is noted before the wait, so a test can see that the reveal has begun while the
    // snapshot behind it is still held. The 2.28 seconds run on the waits that the rig's run_for
    // moves forward, and the hold tests place their steps on either side of that length.
    Task<> trigger_secret_reveal(QString secret_id, QJsonObject) override {
        revealed << secret_id;
        co_await wait_seconds(2.28);
    }
};

// Reveals every SECRET_REVEALED event: its owner from the hero uid, its card id from the source.
class StubRouter : public QuestSecretRouterSatellite {
    Q_OBJECT
public:
    // Turns the raw events into the two keys the board reads. For the event made by reveal_step,
    // target "HERO_1" gives the opponent as player_id and source "s1" gives the secret_id, which
    // is why the reveal shows up on the second display.
    QList<QJsonObject> collect_secret_reveals(const QJsonObject& snapshot) const override {
        QList<QJsonObject> reveals;
        for (const QJsonObject& event : MatchRecords::recent_events(snapshot)) {
            if (Json::get_string(event, u"type") == u"SECRET_REVEALED") {
                reveals << QJsonObject{
                    {"player_id", MatchRecords::hero_index(Json::get_string(event, u"target_uid"))},
                    {"secret_id", Json::get_string(event, u"source_uid")}};
            }
        }
        return reveals;
    }
};

// A clock, a showcase, history drawer and legendary panels that record what the screen asks of them.
class StubClock : public ChessClockSatellite {
    Q_OBJECT
public:
    void push_animation_lock() override { call_log() << QStringLiteral("clock:push"); }
    void pop_animation_lock() override { call_log() << QStringLiteral("clock:pop"); }
    void clear_animation_locks() override { call_log() << QStringLiteral("clock:clear"); }
    void stop_clocks() override { call_log() << QStringLiteral("clock:stop"); }
};
class StubShowcase : public CardShowcaseSatellite {
    Q_OBJECT
public:
    void clear_queue() override { call_log() << QStringLiteral("showcase:clear"); }
};
// Adds no recording of its own: the tests emit its card_requested and closed signals by hand and
// look at how the board answers.
class StubHistory : public HistoryDrawerSatellite {
    Q_OBJECT
};
// Also unchanged from its base. The tests use its enemy field and emit card_requested on it.
class StubLegendary : public LegendaryPanelSatellite {
    Q_OBJECT
};

// Used both to register and to unregister, so a tracker added here is handled at both ends. These
// are template names; the log shows element names, where the opponent's copy carries an "Enemy"
// suffix. The order here is not the order in which the board refreshes them.
const QStringList TRACKERS{"CondeQuestController", "MyceliumNetworkController", "OxumareMagicController",
                           "TurnTimerController",  "IncubateQuestController",   "AlchemyElixirController",
                           "PirateFleetController"};

// Registers the stubs for the test's life; `huds` of them at most (the first built is the opponent's).
struct Stubs {
    int huds_made = 0;
    // The log is emptied before anything is registered, so entries left by an earlier test cannot
    // reach this one's comparisons.
    explicit Stubs(int huds = 2) {
        call_log().clear();
        for (const QString& name : TRACKERS) {
            ElementTemplates::instance().register_template(name, [] { return new StubTracker(); });
        }
        ElementTemplates::instance().register_template(GolemHolderSatellite::TEMPLATE_NAME,
                                                       [] { return new GolemHolderSatellite(); });
        // Past the limit the template yields null, so the board has to cope with a display it
        // could not build. With huds at 1 the first call compares 0 < 1 and builds one, the second
        // compares 1 < 1 and returns null. The lambda keeps a pointer to this object for the
        // counter, so the template must not be used once the Stubs object is gone.
        ElementTemplates::instance().register_template(
            QuestSecretHudSatellite::TEMPLATE_NAME,
            [this, huds]() -> Element* { return huds_made++ < huds ? new StubHud() : nullptr; });
        ElementTemplates::instance().register_template(QuestSecretRouterSatellite::TEMPLATE_NAME,
                                                       [] { return new StubRouter(); });
        ElementTemplates::instance().register_template(ChessClockSatellite::TEMPLATE_NAME,
                                                       [] { return new StubClock(); });
        ElementTemplates::instance().register_template(CardShowcaseSatellite::TEMPLATE_NAME,
                                                       [] { return new StubShowcase(); });
        ElementTemplates::instance().register_template(HistoryDrawerSatellite::TEMPLATE_NAME,
                                                       [] { return new StubHistory(); });
        ElementTemplates::instance().register_template(LegendaryPanelSatellite::TEMPLATE_NAME,
                                                       [] { return new StubLegendary(); });
    }
    // Takes out every name the constructor put in; a template added there needs its name here too.
    // The tests declare the rig first, so this runs before the rig is destroyed.
    ~Stubs() {
        for (const QString& name :
             TRACKERS +
                 QStringList{GolemHolderSatellite::TEMPLATE_NAME, QuestSecretHudSatellite::TEMPLATE_NAME,
                             QuestSecretRouterSatellite::TEMPLATE_NAME, ChessClockSatellite::TEMPLATE_NAME,
                             CardShowcaseSatellite::TEMPLATE_NAME, HistoryDrawerSatellite::TEMPLATE_NAME,
                             LegendaryPanelSatellite::TEMPLATE_NAME}) {
            ElementTemplates::instance().unregister_template(name);
        }
    }
};

// Builds a patch for a fixture, with the viewer's side at index 0 in the fixtures that keep the
// default viewer. Keys left out keep the fixture's value: the mana test sets only current_mana to
// 1 for the opponent and reads "1/2". An empty object therefore leaves that player unchanged.
QJsonObject players(const QJsonObject& me, const QJsonObject& opp) {
    return {{"players", QJsonArray{me, opp}}};
}

// A snapshot step with one secret reveal belonging to the opponent. The health is there as a
// marker: as long as the viewer's gem does not show it, the snapshot has not been applied.
QJsonObject reveal_step(int health, int turn) {
    QJsonObject step = players(QJsonObject{{"health", health}}, QJsonObject());
    step.insert("global_turn_number", turn);
    step.insert(
        "recent_events",
        QJsonArray{QJsonObject{{"type", "SECRET_REVEALED"}, {"source_uid", "s1"}, {"target_uid", "HERO_1"}}});
    return step;
}

} // namespace

// Each test builds its own rig, so no board state passes from one to the next. A slot ending in
// _data fills the table for the slot of the same name without that ending, which Qt Test then runs
// once per row.
class TestMatchHeroes : public QObject {
    Q_OBJECT

private slots:
    void before_any_snapshot_the_hud_shows_its_defaults() {
        MatchRig match;
        BattleBoard* board = match.enter();
        QCOMPARE(board->_objective_panels.size(), 12);
        QVERIFY(!board->_objective_panels.contains(QStringLiteral("legendary_p")));
        for (ObjectivePanel* panel : std::as_const(board->_objective_panels)) {
            QVERIFY(!panel->is_visible());
        }
        QCOMPARE(board->_enemy_clock_lbl->text(), QStringLiteral("10:00"));
        QCOMPARE(board->_player_clock_lbl->text(), QStringLiteral("10:00"));
        QCOMPARE(board->_player_mana_lbl->text(), QStringLiteral("0/0"));
        QCOMPARE(board->_enemy_mana_lbl->text(), QStringLiteral("0/0"));
        QCOMPARE(board->_player_deck_lbl->text(), QStringLiteral("30"));
        QCOMPARE(board->_player_grave_lbl->text(), QStringLiteral("0"));
        QCOMPARE(board->_end_turn_btn->text(), QStringLiteral("PASSAR TURNO"));
        // The element type is spelled out because the pointers belong to different classes, and a
        // bare braced list could not deduce a common one.
        for (Element* optional : std::initializer_list<Element*>{
                 board->_player_atk_gem, board->_enemy_armor_shield, board->_gold_badges[0],
                 board->_enemy_sombra_tag, board->_player_weapon_tag, board->_enemy_tags[2]}) {
            QVERIFY(!optional->is_visible());
        }
        QCOMPARE(board->_player_armor_shield->size().width(), 53.0);
        QCOMPARE(board->_enemy_armor_shield->size().width(), 48.0);
    }

    // The phone flag, not the window, is what the second rig argument sets. The viewer's shield
    // grows from 53 to 67 and the opponent's from 48 to 58, so each side has its own pair of
    // widths.
    void the_phone_shield_is_scaled_to_its_niche() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = match.enter();
        QCOMPARE(board->_player_armor_shield->size().width(), 67.0);
        QCOMPARE(board->_enemy_armor_shield->size().width(), 58.0);
    }

    // Each expected line reads "key=value", where the key names a readout and its last digit, if
    // it has one, the player. An empty value after the sign means that the element must be hidden.
    void hero_display_data() {
        QTest::addColumn<QJsonObject>("me");
        QTest::addColumn<QJsonObject>("opp");
        QTest::addColumn<QStringList>("expected");
        // The typed parameters let the rows be written as braced lists; the stream operator of a
        // QTest row is a template and could not deduce a type from them.
        const auto row = [](const char* name, QJsonObject me, QJsonObject opp, QStringList expected) {
            QTest::newRow(name) << me << opp << expected;
        };
        row("gold 1 and 2", {{"counters", QJsonObject{{"GOLD_SPECIALIZATION", 1}}}},
            {{"counters", QJsonObject{{"GOLD_SPECIALIZATION", 2}}}},
            {"gold0=◆ Esmeralda|Ouro de Esmeralda", "gold1=◆ Pólvora|Ouro da Pólvora"});
        // Values outside the named range part ways: 7 still shows a badge, with the "Mistérios"
        // text, while -1 hides it.
        row("gold 7 and -1", {{"counters", QJsonObject{{"GOLD_SPECIALIZATION", 7}}}},
            {{"counters", QJsonObject{{"GOLD_SPECIALIZATION", -1}}}},
            {"gold0=◆ Mistérios|Ouro dos Mistérios", "gold1="});
        // A health that is not a number falls back to 30 instead of reading as 0.
        row("no health", {{"health", "x"}}, {}, {"hp0=30"});
        row("attack and armour", {{"hero_attack", 3}, {"hero_armor", 0}},
            {{"hero_attack", 0}, {"hero_armor", 4}}, {"atk0=3", "atk1=", "armor0=", "armor1=4"});
        // The text is name, then attack and durability, here 2 and 3. A weapon at durability 0 is
        // hidden even though it still has a name, and the next row shows that durability without a
        // name hides it as well.
        row("weapon", {{"weapon_name", "Peixeira"}, {"weapon_attack", 2}, {"weapon_durability", 3}},
            {{"weapon_name", "Peixeira"}, {"weapon_durability", 0}}, {"weapon0=Peixeira (2/3)", "weapon1="});
        row("weapon without a name", {{"weapon_durability", 2}}, {}, {"weapon0="});
        // The ribbon takes the part before the comma and trims it, so "  Saci , o Travesso"
        // becomes "Saci". The full name line keeps the hero name as received, spaces included.
        row("comma ribbon", {}, {{"name", "Rival"}, {"hero_name", "  Saci , o Travesso"}},
            {"ribbon=Saci", "name1=Rival ·   Saci , o Travesso"});
        // The viewer is both ready to attack and corrupted, and the stronger 0.95 of readiness
        // wins over the 0.55 that corruption alone gives in the next row. An opponent who can
        // attack gets no glow.
        row("glows", {{"hero_can_attack", true}, {"is_corrupted", true}}, {{"hero_can_attack", true}},
            {"glow0=0.95", "glow1=0"});
        row("corrupted enemy", {}, {{"is_corrupted", true}, {"hero_in_sombra", true}},
            {"glow1=0.55", "sombra=1", "enemy_power_cyan=1"});
        // A locked power shows progress in place of a cost: the CONDE_PECAS counter of 4 gives
        // "(4/9)". The part after the bar is the label's colour, so each title row checks wording
        // and colour together.
        row("title by art",
            {{"hero_power_art_key", "conde_hp_sombra"},
             {"hero_power_name", "Selo"},
             {"hero_power_type", "LOCKED"},
             {"counters", QJsonObject{{"CONDE_PECAS", 4}}}},
            {}, {"title=Trancado: Selo (4/9)|#ff758f"});
        row("invader title",
            {{"hero_power_art_key", "inv_colheita"}, {"hero_power_name", "Colheita"}, {"hero_power_cost", 2}},
            {}, {"title=Colheita (2 Mana)|#8fe8ff"});
        row("passive title", {{"hero_power_type", "PASSIVE"}, {"hero_power_name", "Sentença"}}, {},
            {"title=Passiva: Sentença|#ffe08a"});
    }
    void hero_display() {
        QFETCH(QJsonObject, me);
        QFETCH(QJsonObject, opp);
        QFETCH(QStringList, expected);
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), players(me, opp));
        const auto shown_number = [](Element* holder, TextElement* label) {
            return holder->is_visible() ? label->text() : QString();
        };
        // Splits at the first equals sign only, so a value may contain more of them. A key that no
        // branch matches leaves the result empty, so a new kind of key needs its own branch below.
        // The key is put back for the comparison so that a failure names the readout.
        for (const QString& line : expected) {
            const QString key = line.section(u'=', 0, 0);
            const QString want = line.section(u'=', 1);
            QString got;
            if (key.startsWith(u"gold")) {
                Label* badge = board->_gold_badges[key.back().digitValue()];
                got = badge->is_visible() ? badge->text() + u'|' + badge->tooltip_text() : QString();
            } else if (key == u"hp0") {
                got = board->_player_hp_gem->label->text();
                // The tooltip is compared with a fixed text, so the hp0 key suits only rows in
                // which the viewer ends up with 30 health.
                QCOMPARE(board->_player_hp_gem->label->tooltip_text(), QStringLiteral("Vida: 30/30"));
            } else if (key.startsWith(u"atk")) {
                StatGem* gem = key == u"atk0" ? board->_player_atk_gem : board->_enemy_atk_gem;
                got = shown_number(gem, gem->label);
            } else if (key.startsWith(u"armor")) {
                ArmorShield* shield =
                    key == u"armor0" ? board->_player_armor_shield : board->_enemy_armor_shield;
                got = shown_number(shield, shield->label);
            } else if (key.startsWith(u"weapon")) {
                CounterTag* tag = key == u"weapon0" ? board->_player_weapon_tag : board->_enemy_weapon_tag;
                got = tag->is_visible() ? tag->name_label->text() : QString();
            } else if (key == u"ribbon") {
                got = board->_enemy_ribbon->label->text();
            } else if (key == u"name1") {
                got = board->_enemy_hero_name_lbl->text();
                QCOMPARE(board->_enemy_hero_btn->tooltip_text(), got);
            } else if (key.startsWith(u"glow")) {
                HeroNiche* niche = key == u"glow0" ? board->_player_hero_btn : board->_enemy_hero_btn;
                // The glow's strength is the fourth component of the colour. Two significant
                // digits turn it into "0.95" or "0.55", and a glow that is off into a plain "0".
                got = QString::number(niche->params().glow_color.w(), 'g', 2);
            } else if (key == u"sombra") {
                got = QString::number(board->_enemy_sombra_tag->is_visible());
            } else if (key == u"enemy_power_cyan") {
                got = QString::number(board->_enemy_hero_power_lbl->colour() == QColor(0x9D, 0xE8, 0xFF));
            } else if (key == u"title") {
                got = board->_player_hero_power_title_lbl->text() + u'|' +
                      board->_player_hero_power_title_lbl->colour().name();
            }
            QCOMPARE(key + u'=' + got, line);
        }
    }

    void a_portrait_not_found_keeps_the_previous_one() {
        MatchRig match;
        BattleBoard* board =
            match.enter_with(QStringLiteral("midgame"), players({}, {{"hero_art_key", "hero_anhanga"}}));
        const QImage first = board->_enemy_hero_portrait->picture();
        // Without this check two null images would compare equal below, and the test would pass
        // with no portrait ever loaded.
        QVERIFY(!first.isNull());
        QCOMPARE(board->_enemy_hero_btn->params().portrait, first);
        // A campaign enemy without portrait sheet or fallback art uses its hero art; none at all keeps
        // what was shown.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("story_win"),
                              players({}, {{"hero_art_key", "no_such_art"}}));
        QCOMPARE(board->_enemy_hero_portrait->picture(), first);
        QCOMPARE(board->_enemy_hero_btn->params().portrait, first);
    }

    void mana_gems_and_labels_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("temp");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("drawn");
        QTest::newRow("3 of 7") << 3 << 0 << 7 << "3/7" << 3 << 7;
        // Temporary mana is added to the current amount and may exceed the maximum: 6 + 2 gives
        // "8/7" and eight full gems. Eight are drawn too, since the larger of full and total
        // counts.
        QTest::newRow("temporary 8 of 7") << 6 << 2 << 7 << "8/7" << 8 << 8;
        // Labels and gems have separate limits: the text stops at 999 while the row of gems stops
        // at 30.
        QTest::newRow("huge numbers are capped") << 999999 << 0 << 999999 << "999/999" << 30 << 30;
    }
    void mana_gems_and_labels() {
        QFETCH(int, current);
        QFETCH(int, temp);
        QFETCH(int, maximum);
        QFETCH(QString, label);
        QFETCH(int, full);
        QFETCH(int, drawn);
        MatchRig match;
        BattleBoard* board =
            match.enter_with(QStringLiteral("midgame"),
                             players({{"current_mana", current}, {"temp_mana", temp}, {"max_mana", maximum}},
                                     {{"current_mana", 1}}));
        QCOMPARE(board->_player_mana_lbl->text(), label);
        QCOMPARE(board->_mana_gems->full, full);
        QCOMPARE(std::max(board->_mana_gems->full, board->_mana_gems->total), drawn);
        QCOMPARE(board->_enemy_mana_lbl->text(), QStringLiteral("1/2"));
        QCOMPARE(board->_enemy_mana_lbl->tooltip_text(), QStringLiteral("Mana do oponente"));
    }

    // The backs are 3.2 degrees apart and centred on zero, so back i of n turns by (i - (n - 1) /
    // 2) * 3.2. With four, the first gets -1.5 * 3.2 = -4.8; with five, the middle one stands
    // upright and the first gets -6.4.
    void card_backs_fan_around_the_middle_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<double>>("degrees");
        QTest::newRow("one") << 1 << QList<double>{0};
        QTest::newRow("four") << 4 << QList<double>{-4.8, -1.6, 1.6, 4.8};
        QTest::newRow("five") << 5 << QList<double>{-6.4, -3.2, 0, 3.2, 6.4};
        QTest::newRow("none") << 0 << QList<double>{};
    }
    void card_backs_fan_around_the_middle() {
        QFETCH(int, count);
        QFETCH(QList<double>, degrees);
        MatchRig match;
        BattleBoard* board =
            match.enter_with(QStringLiteral("midgame"), players({}, {{"hand_count", count}}));
        QList<double> got;
        for (Element* back : board->_enemy_hand_row->children()) {
            // Rotation is held in radians, so it is turned into degrees and rounded to one decimal
            // before being compared with the table's literals.
            got << std::round(qRadiansToDegrees(back->rotation()) * 10) / 10;
            QCOMPARE(back->pivot(), QPointF(23, 64));
            QCOMPARE(back->pointer_mode(), PointerMode::Ignore);
        }
        QCOMPARE(got, degrees);
    }

    void a_huge_hand_count_draws_at_most_sixty_backs() {
        MatchRig match;
        // Two billion still fits in a 32-bit int, so it reaches the board as a valid count and it
        // is the limit on drawn backs that has to stop it.
        BattleBoard* board =
            match.enter_with(QStringLiteral("midgame"), players({}, {{"hand_count", 2000000000}}));
        QCOMPARE(int(board->_enemy_hand_row->children().size()), BattleBoard::MAX_ENEMY_CARD_BACKS);
        // The next snapshot replaces the backs rather than adding to them.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"));
        QCOMPARE(int(board->_enemy_hand_row->children().size()), 3);
    }

    // A snapshot with the same hand count keeps the backs (and the screen's kept picture of them);
    // another count fans new ones.
    void card_backs_stay_while_the_count_holds() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), players({}, {{"hand_count", 4}}));
        const std::vector<Element*> before = board->_enemy_hand_row->children();
        QCOMPARE(int(before.size()), 4);
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              players({}, {{"hand_count", 4}}));
        // Compares the pointers and their order, so backs rebuilt with the same look would fail
        // here.
        QVERIFY(board->_enemy_hand_row->children() == before);
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              players({}, {{"hand_count", 5}}));
        QList<double> got;
        for (Element* back : board->_enemy_hand_row->children()) {
            // The earlier backs may be gone by now, so their pointers are only compared and never
            // followed.
            QVERIFY(std::find(before.begin(), before.end(), back) == before.end());
            got << std::round(qRadiansToDegrees(back->rotation()) * 10) / 10;
        }
        QCOMPARE(got, (QList<double>{-6.4, -3.2, 0, 3.2, 6.4}));
    }

    void counters_and_secrets_readouts() {
        MatchRig match;
        BattleBoard* board = match.enter_with(
            QStringLiteral("midgame"),
            players({{"secrets_count", 2}, {"active_secrets", QJsonArray{"no_such_secret", "<b>x</b>"}}},
                    {{"counters", QJsonObject{{"TURNOS_FOME", 3}}}}));
        // The viewer's patch has no hunger counter and reads 0/2, while the opponent's 3 reads
        // 1/2, so the readout is not the raw counter. The secrets part appears only on the
        // viewer's label here, as the patch gives a count to that side alone.
        QCOMPARE(board->_player_counter_lbl->text(), QStringLiteral("Fome Noturna: 0/2 · Segredos: 2"));
        QCOMPARE(board->_enemy_counter_lbl->text(), QStringLiteral("Fome Noturna: 1/2"));
        // Ids the catalogue does not know are listed as they came, one per line. Together with the
        // label not being in markup mode, this pins that the tags stay plain characters.
        QCOMPARE(board->_player_counter_lbl->tooltip_text(), QStringLiteral("no_such_secret\n<b>x</b>"));
        QVERIFY(!board->_player_counter_lbl->is_markup());
    }

    void only_the_viewers_trackers_announce() {
        MatchRig match; // registers the real satellites, which the stubs then replace
        Stubs stubs;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        // The same kinds of signal that raise toasts below are sent from the opponent's trackers
        // first, and the toast text has to stay empty.
        emit board->_enemy_conde_tracker->relic_discovered(3, 1);
        emit board->_enemy_mycelium_tracker->neural_hijack_recorded(2);
        emit board->_enemy_iroko_tracker->iroko_ritual_unlocked();
        QCOMPARE(board->_toast_lbl->text(), QString());
        // An ordinary toast is still counting down when the announcements arrive.
        board->_show_toast(QStringLiteral("Erro qualquer"));
        match.run_for(1.0);
        emit board->_conde_tracker->relic_discovered(9, 2);
        QCOMPARE(board->_toast_lbl->text(), QStringLiteral("Devoto do Conde invocado (9/9 únicos)!"));
        emit board->_conde_tracker->conde_awakened();
        const QString awakened =
            QStringLiteral("9/9 DEVOTOS! Jogue O Conde (10M 5/15) para destravar Soberania Absoluta!");
        QCOMPARE(board->_toast_lbl->text(), awakened);
        // Runs well on from the ordinary toast shown earlier: its countdown must not take down the
        // announcement that has since replaced it.
        match.run_for(5.0);
        QCOMPARE(board->_toast_lbl->text(), awakened);
        // The name arrives in mixed case and is shown in capitals with its accent kept, "Iansã"
        // becoming "IANSÃ".
        emit board->_incubate_tracker->secondary_orixa_activated(QStringLiteral("orixa_iansa"),
                                                                 QStringLiteral("Iansã"));
        QCOMPARE(board->_toast_lbl->text(),
                 QStringLiteral("2º PANTEÃO DESPERTO! BÊNÇÃO DE IANSÃ ATIVA EM CONJUNTO!"));
    }

    void trackers_refresh_in_their_order() {
        MatchRig match; // registers the real satellites, which the stubs then replace
        Stubs stubs;
        BattleBoard* board = match.enter();
        QVERIFY(board->_enemy_conde_tracker->tooltip_on_left);
        QVERIFY(board->_enemy_mycelium_tracker->is_enemy_tracker);
        QVERIFY(!board->_enemy_mycelium_tracker->tooltip_on_left);
        QVERIFY(!board->_conde_tracker->is_enemy_tracker);
        // The whole log is compared, so this also proves that no tracker is refreshed before a
        // snapshot arrives and that only these two are asked to set up a HUD.
        QCOMPARE(call_log(),
                 (QStringList{"IncubateQuestController:setup_hud", "AlchemyElixirController:setup_hud"}));
        call_log().clear();
        // The viewer is moved to index 1, so the viewer's own trackers must now receive "Oponente"
        // and the opponent's copies "Jogador". With the default index, a board that ignored the
        // viewer would give the same log as a correct one.
        match.deliver_fixture(
            QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
            {{"viewer_player_index", 1},
             {"players", QJsonArray{QJsonObject{{"counters", QJsonObject{{"EMERALD_GOLEM_LEVEL", 4},
                                                                         {"DOUBLE_NEXT_GOLEM_TRIGGER", 1}}}},
                                    QJsonObject()}}});
        QCOMPARE(call_log(),
                 (QStringList{"CondeQuestController:Oponente", "CondeQuestControllerEnemy:Jogador",
                              "MyceliumNetworkController:Oponente,Jogador",
                              "MyceliumNetworkControllerEnemy:Jogador,Oponente",
                              "OxumareMagicController:Oponente", "TurnTimerController:Oponente",
                              "TurnTimerControllerEnemy:Jogador", "IncubateQuestController:snapshot,1",
                              "AlchemyElixirController:snapshot,1", "PirateFleetController:snapshot,1"}));
        // Golem levels are kept by player index and not by side: the 4 was sent for player 0 and
        // stays under 0 although the viewer is player 1.
        QCOMPARE(board->_golem_holder->golem_level.value(0), 4);
        QVERIFY(board->_golem_holder->double_next_golem_trigger.value(0));
        QCOMPARE(board->_golem_holder->golem_level.value(1), 0);
        QCOMPARE(board->_clock_viewer_idx, 1);
    }

    void a_secret_is_added_only_below_the_count() {
        MatchRig match; // registers the real satellites, which the stubs then replace
        Stubs stubs;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        // The cast holds only because Stubs was registered before the board was entered, so both
        // displays were built by its template.
        auto* mine = static_cast<StubHud*>(board->_quest_secret_huds[0].data());
        auto* theirs = static_cast<StubHud*>(board->_quest_secret_huds[1].data());
        QCOMPARE(mine->name(), QStringLiteral("PlayerQuestSecretHUD"));
        // The first event finds 0 badges below a count of 1 and adds one; the second finds 1 and
        // adds nothing. The third carries no count, and the fourth names player -1, which has no
        // display, so neither adds a badge.
        emit board->_quest_secret_router->secret_added(0, QJsonObject{{"count", 1}});
        emit board->_quest_secret_router->secret_added(0, QJsonObject{{"count", 1}});
        emit board->_quest_secret_router->secret_added(1, QJsonObject());
        emit board->_quest_secret_router->secret_added(-1, QJsonObject{{"count", 5}});
        QCOMPARE(mine->badges, 1);
        QCOMPARE(theirs->badges, 0);
        // The opponent's display gets a count and never the names.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              players({{"secrets_count", 1}, {"active_secrets", QJsonArray{"s_a"}}},
                                      {{"secrets_count", 2}, {"active_secrets", QJsonArray{"s_b"}}}));
        QCOMPARE(mine->last_secrets, QJsonArray{"s_a"});
        QCOMPARE(theirs->last_count, 2);
        QCOMPARE(theirs->last_secrets, QJsonArray());
    }

    void a_reveal_holds_the_snapshot_until_it_ends() {
        MatchRig match; // registers the real satellites, which the stubs then replace
        Stubs stubs;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        QCOMPARE(board->_player_hp_gem->label->text(), QStringLiteral("28"));
        auto* theirs = static_cast<StubHud*>(board->_quest_secret_huds[1].data());
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), reveal_step(20, 6));
        QCOMPARE(theirs->revealed, QStringList{"s1"});
        // The reveal ends at 2.28 seconds. The second snapshot comes in at 0.1, the check at 2.1
        // still finds the old 28, and the last run reaches 2.4, by which time both snapshots have
        // been applied.
        match.run_for(0.1);
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              players({{"health", 15}}, {}));
        match.run_for(2.0);
        QCOMPARE(board->_player_hp_gem->label->text(), QStringLiteral("28"));
        // Two snapshots are unapplied but one is queued: the revealing one has already been taken
        // off the list and waits inside the pump.
        QCOMPARE(board->_pending_states.size(), 1);
        match.run_for(0.3);
        // The revealing snapshot, then the one that waited behind it.
        QCOMPARE(board->_player_hp_gem->label->text(), QStringLiteral("15"));
        QVERIFY(board->_pending_states.isEmpty());
        QVERIFY(!board->_state_pump_busy);
    }

    void reveals_that_do_not_hold_data() {
        QTest::addColumn<int>("huds");
        QTest::addColumn<QString>("match_id");
        QTest::newRow("a new match") << 2 << "fx_other";
        QTest::newRow("one display") << 1 << "fx_match";
    }
    void reveals_that_do_not_hold() {
        QFETCH(int, huds);
        QFETCH(QString, match_id);
        MatchRig match;
        Stubs stubs(huds);
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        QJsonObject step = reveal_step(20, 6);
        step.insert("match_id", match_id);
        // No time is run between this delivery and the check, so a health of 20 proves the
        // snapshot went straight in. In the first row the id differs from the running match; in
        // the second it is the same, and the second display is the one that could not be built.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), step);
        QCOMPARE(board->_player_hp_gem->label->text(), QStringLiteral("20"));
        QVERIFY(!board->_state_pump_busy);
    }

    void legendary_and_history_card_requests_data() {
        QTest::addColumn<bool>("legendary");
        QTest::addColumn<QString>("card_id");
        QTest::addColumn<bool>("opens");
        QTest::newRow("legendary known") << true << "neutro_marujo_da_baia_de_todos_os_santos" << true;
        QTest::newRow("legendary unknown") << true << "no_such_card" << false;
        QTest::newRow("legendary empty") << true << "" << false;
        QTest::newRow("history unknown") << false << "no_such_card" << true;
    }
    void legendary_and_history_card_requests() {
        QFETCH(bool, legendary);
        QFETCH(QString, card_id);
        QFETCH(bool, opens);
        MatchRig match; // registers the real satellites, which the stubs then replace
        Stubs stubs;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        QCOMPARE(board->_legendary_quest_panels.size(), 2);
        QVERIFY(board->_legendary_quest_panels[1]->enemy);
        QCOMPARE(board->_card_showcase->skip_badges, QStringList{"SEGREDO REVELADO"});
        QCOMPARE(board->_card_showcase->position(), QPointF(16, 356));
        if (legendary) {
            emit board->_legendary_quest_panels[0]->card_requested(card_id);
        } else {
            emit board->_history_panel->card_requested(card_id);
        }
        // The long-press flag serves as the sign that the inspector is open. A legendary request
        // opens it only for a card the catalogue knows, while a history request opens it for an
        // unknown id too.
        QCOMPARE(board->_long_press_active, opens);
        if (opens && legendary) {
            // The signal carried only an id, so the cost of 2 must have been looked up by the
            // board.
            QCOMPARE(board->_hover_inspector->card_data.value("cost").toInt(), 2);
        }
        if (opens && !legendary) {
            // The history asks for the card as printed, even one the catalogue lacks.
            const QJsonObject shown = board->_hover_inspector->card_data;
            QCOMPARE(shown.value("card_id").toString(), card_id);
            QCOMPARE(shown.value("base_health").toInt(), 0);
            emit board->_history_panel->closed();
            QVERIFY(!board->_long_press_active);
        }
    }

    void the_clock_holds_and_the_end_stops_it() {
        MatchRig match; // registers the real satellites, which the stubs then replace
        Stubs stubs;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), {{"mulligan", QJsonObject()}});
        QCOMPARE(board->_intro_shown_match_id, QStringLiteral("fx_match"));
        // Drops what entering the match logged, so the entries found below come from the lock
        // calls and the final snapshot.
        call_log().clear();
        board->push_animation_lock();
        board->pop_animation_lock();
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("ai_loss"));
        QVERIFY(call_log().contains(QStringLiteral("clock:push")));
        QVERIFY(call_log().contains(QStringLiteral("clock:pop")));
        const qsizetype clear = call_log().indexOf(QStringLiteral("clock:clear"));
        // A failed search gives -1, and the positions below would then start at the head of the
        // log and compare unrelated entries.
        QVERIFY(clear >= 0);
        // The locks are cleared, the clocks stopped and the showcase emptied with no other logged
        // call in between. Reading through value returns an empty string past the end, so a short
        // log fails the comparison instead of reading out of range.
        QCOMPARE(call_log().value(clear + 1), QStringLiteral("clock:stop"));
        QCOMPARE(call_log().value(clear + 2), QStringLiteral("showcase:clear"));
    }

    void screenshots_of_both_heroes_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("pc") << false;
        QTest::newRow("phone") << true;
    }
    void screenshots_of_both_heroes() {
        QFETCH(bool, phone);
        MatchRig match(QSizeF(1920, 1080), phone);
        match.enter_with(QStringLiteral("midgame"),
                         players({{"hero_art_key", "hero_cipriano"},
                                  {"hero_attack", 3},
                                  {"hero_armor", 5},
                                  {"weapon_name", "Peixeira"},
                                  {"weapon_attack", 3},
                                  {"weapon_durability", 2},
                                  {"hero_can_attack", true},
                                  {"counters", QJsonObject{{"GOLD_SPECIALIZATION", 1}}}},
                                 {{"hero_art_key", "hero_anhanga"},
                                  {"hero_name", "Anhangá, o Protetor"},
                                  {"hero_in_sombra", true},
                                  {"hand_count", 5}}));
        match.settle();
        match.screenshot(phone ? QStringLiteral("match_heroes_phone") : QStringLiteral("match_heroes_pc"));
        // The opponent's name on its ribbon: no gem drawn over any of its pixels.
        BattleBoard* board = match.board();
        SceneTree& tree = match.host.tree();
        const QImage shown = SceneRenderer::render(tree, tree.window_size().toSize());
        // The scene is drawn once with the opponent's gems and once without them. Any pixel that
        // differs inside the name's box was covered by a gem.
        board->_enemy_hp_gem->hide();
        board->_enemy_atk_gem->hide();
        const QImage bare = SceneRenderer::render(tree, tree.window_size().toSize());
        const TextElement* name = board->_enemy_ribbon->label;
        // Maps the label's own rectangle to scene coordinates and rounds it outwards, so pixels
        // the box only partly covers are included.
        const QRect box = name->global_transform().mapRect(name->rect()).toAlignedRect();
        // An empty box would make the loops below check nothing and pass.
        QVERIFY(box.width() > 40);
        // The bounds are inclusive because bottom and right of a QRect are its last row and
        // column. Stepping by 2 both ways samples about a quarter of the pixels.
        for (int y = box.top(); y <= box.bottom(); y += 2) {
            for (int x = box.left(); x <= box.right(); x += 2) {
                QVERIFY2(shown.pixel(x, y) == bare.pixel(x, y),
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            }
        }
    }
};

// The classes with Q_OBJECT are defined in this source file, so the moc output is included after
// them; without it their meta-object code would not be built and the link would fail.
VD_TEST(TestMatchHeroes)
#include "test_match_heroes.moc"
