/*
 * Feeds lists of combat events to the battle screen and checks what the hero's class figure and
 * the effects layer are told to do, in which order, and that the turn clock is released
 * afterwards. RigMatch registers the templates first, then start() enters a midgame match with the
 * chosen figure and send() delivers later snapshots with new events. The recorded calls, impacts
 * and projectiles are read back, and lock_depth() must return to 0. The last test class runs the
 * class figures themselves, with the effects still recorded.
 */
#include "match_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/element_templates.h"
#include "support/recording_rig.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/token/board_minion.h"
#include "ui/hud/chess_clock_controller.h"
#include "ui/match/battle_effects_satellite.h"
#include "ui/rigs/count/count_hero_power_template.h"
#include "ui/rigs/hero_power_figures.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace vd::test;
using Kind = HeroPowerRigSelection::Kind;
// Lets Kind be used as a test data column. The macro specialises a Qt template, so it has to stand
// at global scope, before the namespace opens.
Q_DECLARE_METATYPE(HeroPowerRigSelection::Kind)

namespace {

// Battle effects that only record what the screen asks of them.
class RecordingEffects : public BattleEffectsSatellite {
    Q_OBJECT
public:
    // What an impact shows: its number, its type and its two colours. The element and the position
    // are dropped, so these tests can't tell from it where an impact was drawn.
    struct Impact {
        int value;
        QString type;
        QColor core;
        QColor glow;
    };
    // In the order of the calls, so an index tells which hit landed first, second and so on.
    QList<Impact> impacts;
    int projectiles = 0;

    void spawn_shot_impact(Element*, QPointF, int value, const QString& type, QColor core,
                           QColor glow) override {
        impacts.append({value, type, core, glow});
    }
    // Counts the shot and drops its callback, so whatever was to happen on arrival doesn't. A
    // generic shot therefore raises projectiles without adding an impact through that callback.
    Element* spawn_projectile_shot(Element*, QPointF, QPointF, QColor, QColor, double,
                                   std::function<void()>) override {
        ++projectiles;
        return nullptr;
    }
};

// The player record fields that make a hero power button show a class figure.
QJsonObject class_record(Kind kind) {
    // The power's name stays an empty string unless it is given; three of the classes below pass
    // one.
    auto active = [](const char* hero_class, const char* power = "") {
        return QJsonObject{
            {"hero_class", hero_class}, {"hero_power_type", "ACTIVE"}, {"hero_power_name", power}};
    };
    // The figure is picked by different fields: a passive power with a counter, a progress record,
    // or an active power with a hero class. There is no default branch, so a compiler can warn
    // when a new Kind is not handled.
    switch (kind) {
    case Kind::DeckCannon:
        return {{"hero_power_type", "PASSIVE"}, {"counters", QJsonObject{{"DECK_CANNON", 1}}}};
    case Kind::Dragon:
        return {{"hero_power_type", "PASSIVE"}, {"counters", QJsonObject{{"AP_SOPRO", 1}}}};
    // The progress record is enough here, with no hero class and no relics in it yet.
    case Kind::Count:
        return {{"conde_progress", QJsonObject{{"rules_version", 2}, {"relics", QJsonArray{}}}}};
    case Kind::Hunter:
        return active("TIBIRICA");
    case Kind::Tactical:
        return active("MESTRE_TATICO");
    case Kind::Bishop:
        return active("O_BISPO");
    case Kind::Ginga:
        return active("MESTRE_GINGA", "Passo de Ginga");
    case Kind::Warlock:
        return active("CIPRIANO");
    case Kind::Invader:
        return active("INVASOR_MARCIANO", "Colheita Biológica");
    case Kind::Alchemist:
        return active("O_ALQUIMISTA");
    case Kind::Spore:
        return active("SOBERANO_DOS_ESPOROS", "Inocular Esporos");
    case Kind::Necro:
        return active("NECROMANTE");
    // Adds no fields, so the midgame snapshot's own player record stays as it is and no figure is
    // shown.
    case Kind::None:
        break;
    }
    return {};
}

// Builds one event. An id of "" is still written, as an event without that side, while value and
// message appear only when passed.
QJsonObject ev(const char* type, const QJsonValue& source, const QJsonValue& target,
               const QJsonValue& value = QJsonValue::Undefined, const char* message = nullptr) {
    QJsonObject event{{"type", type}, {"source_uid", source}, {"target_uid", target}};
    // Undefined means no value key at all, which differs from a value of 0: ev("HEAL", "HERO_0",
    // "c2", 0) carries "value": 0, and the blessing and invader tests depend on it being there.
    if (!value.isUndefined()) {
        event.insert("value", value);
    }
    if (message) {
        event.insert("message", message);
    }
    return event;
}

// The copies are identical, so nothing but their place in the list tells one hit from the next. A
// count of 0 gives an empty array, which the rows without deaths use.
QJsonArray repeated(int count, const QJsonObject& event) {
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        out.append(event);
    }
    return out;
}

// Qt's own + on a QJsonArray appends its right side as one value, which would nest b as a single
// element. This overload joins the two lists element by element; a is a copy, so the caller's list
// stays unchanged.
QJsonArray operator+(QJsonArray a, const QJsonArray& b) {
    for (const QJsonValue& v : b) {
        a.append(v);
    }
    return a;
}

// The match screen with recording figures and effects, the viewer (player 0) holding one figure.
struct RigMatch : MatchRig {
    // These three are repeated in each snapshot that state() builds, since an update without the
    // class fields would no longer describe the same figure.
    Kind mine = Kind::None;
    QJsonObject me_fields;
    QJsonObject opp_fields;

    // With the class figures themselves instead of recording ones when figures is true.
    explicit RigMatch(bool figures = false) {
        // The choice is made before the board is entered. With the class figures in use, rig()
        // must not be called, because its cast expects recording ones.
        if (figures) {
            HeroPowerFigures::register_all();
            CountHeroPowerTemplate::register_template();
        } else {
            RecordingRig::register_all();
        }
        // Registered for both kinds of figure, so impacts can be counted even when the class
        // figures play.
        ElementTemplates::instance().register_template(BattleEffectsSatellite::TEMPLATE_NAME,
                                                       [] { return new RecordingEffects(); });
    }
    ~RigMatch() {
        // The template registry is one shared instance: an entry left in it would reach the board
        // of the next test. This runs before the MatchRig part is destroyed.
        RecordingRig::unregister_all();
        ElementTemplates::instance().unregister_template(BattleEffectsSatellite::TEMPLATE_NAME);
    }

    // Where both have a key, extra wins, and it wins whole: counters {DECK_CANNON: 1} with an
    // extra counters {TIROS: 3} leaves just TIROS, not both.
    static QJsonObject merged(QJsonObject base, const QJsonObject& extra) {
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            base.insert(it.key(), it.value());
        }
        return base;
    }
    // The midgame snapshot with the figure's fields, extra player fields and these events.
    QJsonObject state(const QJsonArray& events, const QJsonObject& me_extra = {},
                      const QJsonObject& opp_extra = {}) {
        // Later layers win: the class fields first, then the fields kept for the whole match, then
        // those of this one snapshot.
        const QJsonObject me = merged(merged(class_record(mine), me_fields), me_extra);
        // The place in the array is the player's index, so the viewer's fields go first and the
        // opponent's second.
        QJsonObject state =
            fixture(QStringLiteral("midgame"), {{"players", QJsonArray{me, merged(opp_fields, opp_extra)}}});
        // Set last, so the given list replaces any events from the fixture. An empty list makes a
        // quiet snapshot.
        state.insert(QStringLiteral("recent_events"), events);
        return state;
    }
    BattleBoard* start(Kind kind, const QJsonObject& me_extra = {}, const QJsonArray& events = {}) {
        mine = kind;
        // Delivered before the screen is entered, so the board is built from a snapshot that
        // already names the figure.
        deliver(QStringLiteral("MATCH_STARTED"), state(events, me_extra));
        BattleBoard* screen = enter();
        // Time for the entrance to pass, so that calls and locks seen later belong to the events a
        // test sends.
        run_for(1.5);
        return screen;
    }
    // Sends a full snapshot built again from midgame, not a change to the last one. A field from
    // an earlier send falls back to its midgame value unless it is passed again; the tribute and
    // recharge tests rely on this.
    void send(const QJsonArray& events, const QJsonObject& me_extra = {}, const QJsonObject& opp_extra = {}) {
        deliver(QStringLiteral("STATE_UPDATE"), state(events, me_extra, opp_extra));
    }
    // For snapshots that a test has altered by hand, for example with a new token on a board.
    void send_state(const QJsonObject& snapshot) { deliver(QStringLiteral("STATE_UPDATE"), snapshot); }

    // Null without a button or without a figure. The static cast is unchecked and holds only while
    // the recording figures are registered, that is for a RigMatch built with figures false.
    RecordingRig* rig() {
        HeroPowerButton* btn = board()->_player_hero_power_btn;
        return btn && btn->shown_rig() != Kind::None ? static_cast<RecordingRig*>(btn->rig(btn->shown_rig()))
                                                     : nullptr;
    }
    RecordingEffects* effects() { return qobject_cast<RecordingEffects*>(board()->_battle_effects); }
    // How many animations hold the turn clock at this moment. A value above 0 means one is still
    // running; a test that ends above 0 has found a lock that was not given back.
    int lock_depth() {
        return qobject_cast<ChessClockController*>(board()->_chess_clock.data())->animation_lock_depth();
    }
    // The first sway of the arena after a shake of this intensity.
    double shake_after_one_sway() {
        step(0.032);
        // The shake moves the arena's main box, so its x is the offset itself as long as the box
        // rests at 0.
        return board()->_main_vbox->position().x();
    }
    // Counts by prefix, so a row can name just the method, or the method with its first arguments.
    // Without a figure the answer is 0, which the row for Kind::None needs.
    int calls_starting(const QString& prefix) {
        int count = 0;
        if (RecordingRig* figure = rig()) {
            for (const QString& call : figure->calls) {
                count += call.startsWith(prefix) ? 1 : 0;
            }
        }
        return count;
    }
    QStringList sounds() {
        QStringList out;
        for (const auto& play : audio->plays()) {
            // Takes off a numbered ending so that variants of a sound compare as one: "buff_2.wav"
            // becomes "buff".
            out << QFileInfo(play.file).baseName().remove(QRegularExpression("_\\d+$"));
        }
        return out;
    }
};

} // namespace

// Which hits the class figures take for themselves, and which still fly as generic shots.
class TestMatchRigClaims : public QObject {
    Q_OBJECT
private slots:
    // For each list of events: the start of the expected figure call, how often it comes, and how
    // many hits are left to fly as generic shots. A hit counted in both places would be drawn
    // twice.
    void claims_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QJsonArray>("events");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("projectiles");

        // A sovereignty value of 0 leads to the banquet. It takes ten of the twelve hits, as its
        // argument says, and 12 - 10 = 2 are left as projectiles.
        QJsonArray banquet{ev("CONDE_SOVEREIGNTY", "HERO_0", "", 0)};
        const char* targets[] = {"e1", "e2", "HERO_1"};
        for (int i = 0; i < 12; ++i) {
            // i % 3 goes round the three targets, so each of them is hit four times and the hits
            // on one target are not next to each other.
            banquet.append(ev("DAMAGE", "HERO_0", targets[i % 3], 1));
        }
        QTest::newRow("banquet of twelve hits")
            << Kind::Count << banquet << "cast_banquete_de_sangue(10)" << 1 << 2;
        // A value of 1 leads to the guard instead. No summon stands before it in the list, so the
        // call carries (inf,inf) where a point would be.
        QTest::newRow("guard before any summon")
            << Kind::Count
            << QJsonArray{ev("CONDE_SOVEREIGNTY", "HERO_0", "", 1), ev("HERO_POWER", "HERO_0", ""),
                          ev("SUMMON", "HERO_0", "c2")}
            << "cast_guarda_real((inf,inf))" << 1 << 0;
        // Six hits from two sources come before a volley of 3. The barrage takes three and the
        // other three still fly, so the volley's own count limits what it claims.
        QTest::newRow("volley of A x3 against B x3")
            << Kind::Tactical
            << repeated(3, ev("DAMAGE", "c2", "e1", 1)) + repeated(3, ev("DAMAGE", "HERO_0", "e2", 1)) +
                   QJsonArray{ev("TIROS_VOLLEY", "HERO_0", "", 3)}
            << "fire_shot_barrage(3," << 1 << 3;
        // The same limit with equal hits: five from one source, four claimed, 5 - 4 = 1 left to
        // fly.
        QTest::newRow("four shots of five hits")
            << Kind::Tactical
            << repeated(5, ev("DAMAGE", "c2", "e1", 1)) + QJsonArray{ev("TIROS_VOLLEY", "HERO_0", "", 4)}
            << "fire_shot_barrage(4," << 1 << 1;
        // Against a hero no arrow is fired, so nothing claims the hit and it has to fly as a
        // generic shot; claiming it here would leave the damage undrawn.
        QTest::newRow("hunter power at a hero")
            << Kind::Hunter
            << QJsonArray{ev("HERO_POWER", "HERO_0", "HERO_1"), ev("DAMAGE", "HERO_0", "HERO_1", 2)}
            << "fire_arrow_at" << 0 << 1;
        // Two equal hits stand on either side of the power. The arrow accounts for one of them, so
        // a single projectile remains; with both claimed or none it would be 0 or 2.
        QTest::newRow("identical earlier hit hidden, later drawn")
            << Kind::Hunter
            << QJsonArray{ev("DAMAGE", "HERO_0", "e1", 1), ev("HERO_POWER", "HERO_0", "e1"),
                          ev("DAMAGE", "HERO_0", "e1", 1)}
            << "fire_arrow_at" << 1 << 1;
        // The beam and the damage are two events for one hit, so the beam must claim the damage or
        // the hit would be drawn twice.
        QTest::newRow("bishop beam and its hit")
            << Kind::Bishop
            << QJsonArray{ev("LIGHT_BEAM", "HERO_0", "e1", 2), ev("DAMAGE", "HERO_0", "e1", 2)}
            << "fire_purifying_beam" << 1 << 0;
        // One potion covers one hit. The second equal hit in the list is not part of the throw and
        // stays a projectile.
        QTest::newRow("alchemist throw, later hit of the pair flies")
            << Kind::Alchemist
            << QJsonArray{ev("HERO_POWER", "HERO_0", "e1"), ev("DAMAGE", "HERO_0", "e1", 2),
                          ev("DAMAGE", "HERO_0", "e1", 2)}
            << "throw_active_potion" << 1 << 1;
        // The damage goes from e1 to e2, not from the hero, and is claimed through the splash
        // event with the same two ids.
        QTest::newRow("spore splash hit")
            << Kind::Spore
            << QJsonArray{ev("SPORE_INOCULATE", "HERO_0", "e1"), ev("SPORE_SPLASH", "e1", "e2"),
                          ev("DAMAGE", "e1", "e2", 1)}
            << "cast_inoculate_spores" << 1 << 0;
        // No figure is there to claim the hit, so the damage flies. The shot event adds no
        // projectile of its own, otherwise there would be two.
        QTest::newRow("deck cannon shot without the cannon")
            << Kind::None
            << QJsonArray{ev("DECK_CANNON_SHOT", "HERO_0", "e1", 1), ev("DAMAGE", "HERO_0", "e1", 1)}
            << "aim_and_fire_at" << 0 << 1;
    }
    void claims() {
        QFETCH(Kind, kind);
        QFETCH(QJsonArray, events);
        QFETCH(QString, call);
        QFETCH(int, calls);
        QFETCH(int, projectiles);
        RigMatch match;
        match.start(kind);
        // Makes sure the figure is there for the rows that expect one, as calls_starting() returns
        // 0 without it and a row expecting no call would pass by accident.
        QCOMPARE(match.rig() != nullptr, kind != Kind::None);
        match.send(events);
        // Read before more time is run: the claims are settled while the snapshot is being
        // handled, not when the animations end.
        QCOMPARE(match.calls_starting(call), calls);
        QCOMPARE(match.effects()->projectiles, projectiles);
        match.run_for(2.0);
        QCOMPARE(match.lock_depth(), 0);
    }

    void count_holds_the_clock_through_its_figure() {
        RigMatch match;
        match.start(Kind::Count);
        // The figure gets the board as its clock, so it can take and give back the lock by itself
        // during its own animation.
        match.send({ev("CONDE_SOVEREIGNTY", "HERO_0", "", 0)});
        QVERIFY(match.rig()->chess_clock == match.board());
    }
};

// The players: order, callbacks, colours, shakes and the one lock each holds.
class TestMatchRigPlayers : public QObject {
    Q_OBJECT
private slots:
    void deck_cannon_fires_in_turn() {
        RigMatch match;
        match.start(Kind::DeckCannon);
        RecordingRig* cannon = match.rig();
        // How long the recording cannon takes for one shot. Three shots need 3 x 1.55 = 4.65 s,
        // well inside the 7 s run below.
        cannon->action_seconds = 1.55;
        match.send({ev("DECK_CANNON_SHOT", "HERO_0", "e1", 2), ev("DECK_CANNON_SHOT", "HERO_0", "e2", 2),
                    ev("DECK_CANNON_SHOT", "HERO_0", "HERO_1", 2)});
        // The three shots share one lock for the whole list, taken as soon as the snapshot is
        // handled.
        QCOMPARE(match.lock_depth(), 1);
        match.run_for(7.0);
        const QStringList shots = cannon->calls_named("aim_and_fire_at");
        QCOMPARE(shots.size(), 3);
        // The last two arguments are the damage and the shot's place in the list, counted from 0,
        // so the third shot ends in 2,2.
        QVERIFY(shots[0].endsWith(",2,0)") && shots[2].endsWith(",2,2)"));
        QList<double> at;
        for (qsizetype i = 0; i < cannon->calls.size(); ++i) {
            if (cannon->calls[i].startsWith("aim_and_fire_at")) {
                // calls and call_times run side by side, so the index of a call is also the index
                // of its time.
                at << cannon->call_times[i];
            }
        }
        // Each shot waits for the one before to finish. The small tolerance allows for rounding in
        // the summed frame times.
        QVERIFY(at[1] - at[0] >= 1.55 - 1e-6 && at[2] - at[1] >= 1.55 - 1e-6);
        QCOMPARE(match.effects()->impacts.size(), 3);
        QCOMPARE(match.effects()->impacts[0].value, 2);
        QCOMPARE(match.effects()->projectiles, 0);
        // The cannon turns back once, after the list, and not between its shots.
        QCOMPARE(cannon->calls_named("reset_aim_forward").size(), 1);
        QCOMPARE(match.lock_depth(), 0);
    }

    // A later list for the same cannon waits for the earlier one: each impact is drawn once.
    void deck_cannon_lists_take_turns() {
        RigMatch match;
        match.start(Kind::DeckCannon);
        RecordingRig* cannon = match.rig();
        cannon->action_seconds = 1.55;
        match.send({ev("DECK_CANNON_SHOT", "HERO_0", "e1", 1), ev("DECK_CANNON_SHOT", "HERO_0", "e2", 1)});
        match.run_for(0.3);
        // Sent 0.3 s in, while the first shot is still under way. The second list takes its own
        // lock at once, though it can't fire yet, so the depth is 2.
        match.send({ev("DECK_CANNON_SHOT", "HERO_0", "e1", 3)});
        QCOMPARE(match.lock_depth(), 2);
        // Now at 2.3 s: the first list's second shot began at about 1.55 s and ends at about 3.1
        // s.
        match.run_for(2.0);
        QCOMPARE(cannon->calls_named("aim_and_fire_at").size(), 2); // the second list has not begun
        match.run_for(6.0);
        QCOMPARE(cannon->calls_named("aim_and_fire_at").size(), 3);
        QCOMPARE(match.effects()->impacts.size(), 3);
        // The value 3 belongs to the later list, so finding it last shows that the lists did not
        // mix.
        QCOMPARE(match.effects()->impacts[2].value, 3);
        // One turn back for each of the two lists.
        QCOMPARE(cannon->calls_named("reset_aim_forward").size(), 2);
        QCOMPARE(match.lock_depth(), 0);
    }

    // Only a blessing without any heal on its target (at full health) overheals.
    void bishop_blessing_heals_or_overheals_data() {
        QTest::addColumn<QJsonArray>("heals");
        QTest::addColumn<bool>("overheal");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("glow");
        // With no heal event the blessing still shows a number, 2, and a blue glow in place of the
        // gold one.
        QTest::newRow("no heal: overheal") << QJsonArray{} << true << 2 << "#7fb8ff";
        // What counts is that the event is there, not its amount: a heal of 0 shows 0 and stays
        // gold.
        QTest::newRow("a heal of 0 is no overheal")
            << QJsonArray{ev("HEAL", "HERO_0", "c2", 0)} << false << 0 << "#ffd45c";
        QTest::newRow("a heal of 3") << QJsonArray{ev("HEAL", "HERO_0", "c2", 3)} << false << 3 << "#ffd45c";
    }
    void bishop_blessing_heals_or_overheals() {
        QFETCH(QJsonArray, heals);
        QFETCH(bool, overheal);
        QFETCH(int, number);
        QFETCH(QString, glow);
        RigMatch match;
        match.start(Kind::Bishop);
        match.send(QJsonArray{ev("HERO_POWER", "HERO_0", "c2")} + heals);
        QCOMPARE(match.rig()->calls_named("cast_restoring_blessing").size(), 1);
        // The last argument is the overheal flag, written as 1 or 0.
        QVERIFY(
            match.rig()->calls_named("cast_restoring_blessing").first().endsWith(overheal ? ",1)" : ",0)"));
        // No time has been run since the send. The figure is not held, so its blessing has already
        // led to the one impact, and the heal added no second one.
        QCOMPARE(match.effects()->impacts.size(), 1);
        const auto& impact = match.effects()->impacts.first();
        QCOMPARE(impact.value, number);
        QCOMPARE(impact.type, QStringLiteral("HEAL"));
        QCOMPARE(impact.glow.name(), glow);
        match.run_for(0.5);
        QCOMPARE(match.lock_depth(), 0);
    }

    // A figure aims at a token that arrives in the same snapshot where the token will stand, not
    // at the start of its row.
    void figures_aim_at_a_token_of_the_same_snapshot_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("side"); // whose board the new token joins
        QTest::addColumn<QJsonArray>("events");
        QTest::addColumn<QString>("call");
        QTest::newRow("dragon's jet")
            << Kind::Dragon << 1 << QJsonArray{ev("DRACONIC_BREATH", "HERO_0", "n9")} << "aim_and_breathe_at";
        // The second ball goes to a token already on the board; the check looks at the first call
        // alone.
        QTest::newRow("cannon's first ball") << Kind::DeckCannon << 1
                                             << QJsonArray{ev("DECK_CANNON_SHOT", "HERO_0", "n9", 2),
                                                           ev("DECK_CANNON_SHOT", "HERO_0", "e1", 2)}
                                             << "aim_and_fire_at";
        QTest::newRow("bishop's orb")
            << Kind::Bishop << 0
            << QJsonArray{ev("HERO_POWER", "HERO_0", "n9"), ev("HEAL", "HERO_0", "n9", 2)}
            << "cast_restoring_blessing";
    }
    void figures_aim_at_a_token_of_the_same_snapshot() {
        QFETCH(Kind, kind);
        QFETCH(int, side);
        QFETCH(QJsonArray, events);
        QFETCH(QString, call);
        RigMatch match;
        match.start(kind);
        QJsonObject snapshot = match.state(events);
        // QJsonValue conversions give copies, so changing a nested object does not change the
        // snapshot. Each level is put back into the one above it, from the board up to the
        // players.
        QJsonArray players = snapshot["players"].toArray();
        QJsonObject player = players[side].toObject();
        QJsonArray board = player["board"].toArray();
        // A copy of an existing token with a new id is a complete record. It joins at the end of
        // the row, where its place differs from the row's start.
        QJsonObject token = board[0].toObject();
        token["uid"] = "n9";
        board.append(token);
        player["board"] = board;
        players[side] = player;
        snapshot["players"] = players;
        match.send_state(snapshot);
        // The aim is taken as the snapshot arrives, before the row has been laid out on screen;
        // the token's true place is measured after the 0.5 s below.
        const QStringList aimed = match.rig()->calls_named(call);
        QVERIFY(!aimed.isEmpty());
        match.run_for(0.5); // the row's own layout and any shake of the arena have ended
        const BoardMinion* arrived = match.board()->_board_tokens.value("n9");
        QVERIFY(arrived);
        const QPointF centre = arrived->to_global(arrived->rect().center());
        // pt() writes a point in the recorder's own format, so the settled centre can be compared
        // as text with the first argument of the call.
        QVERIFY2(aimed.first().startsWith(call + "(" + RecordingRig::pt(centre)), qPrintable(aimed.first()));
        const Element* row = arrived->parent_element();
        // Guards the test itself: if the token stood first in its row, aiming at the row's start
        // would pass as well.
        QVERIFY(centre.x() - row->global_position().x() > arrived->size().width()); // not the row's start
    }

    void bishop_beam_flashes_the_new_acolyte_data() {
        QTest::addColumn<bool>("kills");
        QTest::addColumn<int>("flashes");
        QTest::addColumn<int>("impacts");
        // Both rows send the same four events. With the enemies still on the board there is one
        // impact and no flash; with them gone the ricochet's impact and the flash for the new
        // acolyte are added.
        QTest::newRow("primary survives") << false << 0 << 1;
        QTest::newRow("primary and ricochet die") << true << 1 << 2;
    }
    void bishop_beam_flashes_the_new_acolyte() {
        QFETCH(bool, kills);
        QFETCH(int, flashes);
        QFETCH(int, impacts);
        RigMatch match;
        match.start(Kind::Bishop);
        QJsonObject snapshot =
            match.state({ev("LIGHT_BEAM", "HERO_0", "e1", 3), ev("DAMAGE", "HERO_0", "e1", 3),
                         ev("LIGHT_BEAM_RICOCHET", "e1", "e2", 1), ev("DAMAGE", "e1", "e2", 1)});
        QJsonArray players = snapshot["players"].toArray();
        QJsonObject me = players[0].toObject();
        QJsonArray board = me["board"].toArray();
        QJsonObject acolyte = board[0].toObject();
        // A new id makes the copy count as just arrived, and the card id makes it an acolyte. It
        // is there in both rows, so its arrival alone must not cause the flash.
        acolyte["uid"] = "a9";
        acolyte["card_id"] = "bispo_acolito_da_luz";
        board.append(acolyte);
        me["board"] = board;
        players[0] = me;
        if (kills) {
            // The snapshot shows the board after the events, so an empty enemy board is how the
            // deaths of e1 and e2 are told.
            QJsonObject opp = players[1].toObject();
            opp["board"] = QJsonArray{};
            players[1] = opp;
        }
        snapshot["players"] = players;
        match.send_state(snapshot);
        QCOMPARE(match.rig()->calls_named("flash_halo_at").size(), flashes);
        QCOMPARE(match.effects()->impacts.size(), impacts);
        // The beam and its ricochet account for both damage events, even in the row where just one
        // impact is drawn.
        QCOMPARE(match.effects()->projectiles, 0);
        match.run_for(0.5);
        QCOMPARE(match.lock_depth(), 0);
    }

    void alchemist_drinks_or_throws_then_brews_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("order");
        // No token has the id zz, so there is no point to throw at and the potion is drunk
        // instead.
        QTest::newRow("no point: drink")
            << "zz" << QStringList{"reserve_brew", "drink_active_potion", "brew_new_potion"};
        QTest::newRow("throw") << "e1"
                               << QStringList{"reserve_brew", "throw_active_potion", "brew_new_potion"};
    }
    void alchemist_drinks_or_throws_then_brews() {
        QFETCH(QString, target);
        QFETCH(QStringList, order);
        RigMatch match;
        match.start(Kind::Alchemist);
        RecordingRig* rig = match.rig();
        // The potion now in hand, which differs from the 3 that the transmute event brings. A
        // mix-up of the two would show in the colour check below.
        rig->potion = 2;
        // Keeps the throw or the drink unfinished, so the new brew has something to wait for.
        rig->hold = true;
        // Drops what the entrance recorded, leaving the calls caused by these events.
        rig->calls.clear();
        match.send({ev("HERO_POWER", "HERO_0", target), ev("DAMAGE", "HERO_0", target, 3),
                    ev("ELIXIR_TRANSMUTE", "HERO_0", "", 3)});
        match.run_for(0.2);
        rig->hold = false;
        match.run_for(0.2);
        QStringList seen;
        for (const QString& call : rig->calls) {
            const QString name = call.section('(', 0, 0);
            // Other calls, such as plain updates of the figure, may come in between; the three
            // steps are compared in the order in which they appear.
            if (order.contains(name)) {
                seen << name;
            }
        }
        QCOMPARE(seen, order);
        // The first argument is the transmute event's value, not the potion that was in hand.
        QVERIFY(rig->calls_named("brew_new_potion").first() == "brew_new_potion(3,1)");
        // Drinking draws no impact here, so the impact is checked for the throw alone.
        if (target == u"e1") {
            QCOMPARE(match.effects()->impacts.size(), 1);
            QCOMPARE(match.effects()->impacts[0].glow, rig->potion_color(2)); // the potion thrown
        }
        QCOMPARE(match.effects()->projectiles, 0);
        QCOMPARE(match.lock_depth(), 0);
    }

    void invader_hit_of_zero_shakes() {
        RigMatch match;
        match.start(Kind::Invader);
        RecordingRig* rig = match.rig();
        rig->hold = true;
        // The recorder now keeps the hit callback until fire_callbacks(), so the moment before the
        // hit and the moment of the hit can be told apart.
        rig->auto_fire = false;
        match.send({ev("HERO_POWER", "HERO_0", "e1"), ev("DAMAGE", "HERO_0", "e1", 0)});
        QCOMPARE(rig->calls_named("fire_biological_harvest").size(), 0); // one frame for the hand first
        match.run_for(0.1);
        QCOMPARE(rig->calls_named("fire_biological_harvest").size(), 1);
        rig->fire_callbacks();
        // A hit for 0 has no number to show; the shake of the arena is the sign that it landed.
        QVERIFY(match.effects()->impacts.isEmpty());
        QCOMPARE(match.shake_after_one_sway(), 2.0); // a sway of 1.5 on whole pixels
        // Lets the held action end, which is what allows the lock to be given back.
        rig->release_all();
        match.run_for(0.2);
        QCOMPARE(match.lock_depth(), 0);
    }

    // The counter comes from two snapshots, before and after, while the volley's size comes from
    // the event. The last two arguments of the expected call are the count to start from and the
    // count to end on.
    void tactical_counter_start_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("power");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("call");
        // The rows fit a start of max(shown + 1 if the power was used, after): 3 + 1 = 4 here, 0 +
        // 1 = 1 in the next, then max(0, 2) = 2, and 0 when nothing was there.
        QTest::newRow("four from a shown 3 down to 0") << 3 << true << 0 << "fire_shot_barrage(4,1,4,0)";
        QTest::newRow("power from an empty counter") << 0 << true << 0 << "fire_shot_barrage(4,1,1,0)";
        QTest::newRow("raised count not below start") << 0 << false << 2 << "fire_shot_barrage(4,0,2,2)";
        QTest::newRow("a card's volley from an empty counter")
            << 0 << false << 0 << "fire_shot_barrage(4,0,0,0)";
    }
    void tactical_counter_start() {
        QFETCH(int, shown);
        QFETCH(bool, power);
        QFETCH(int, after);
        QFETCH(QString, call);
        RigMatch match;
        match.start(Kind::Tactical, {{"counters", QJsonObject{{"TIROS", shown}}}});
        // The first snapshot must have reached the figure, as the volley counts down from what is
        // shown.
        QCOMPARE(match.rig()->shots, shown);
        // Without the power event the volley comes from a played card, and then no extra shot is
        // added to the start.
        QJsonArray events =
            power ? QJsonArray{ev("HERO_POWER", "HERO_0", "")} : QJsonArray{ev("PLAY_CARD", "c2", "")};
        events = events + repeated(4, ev("DAMAGE", "HERO_0", "e1", 1)) +
                 QJsonArray{ev("TIROS_VOLLEY", "HERO_0", "", 4)};
        match.send(events, {{"counters", QJsonObject{{"TIROS", after}}}});
        QCOMPARE(match.rig()->calls_named("fire_shot_barrage"), QStringList{call});
        // All four hits are drawn by the barrage itself, whatever the counter started from.
        QCOMPARE(match.effects()->impacts.size(), 4);
        QCOMPARE(match.lock_depth(), 0);
    }

    void aberration_hidden_until_it_arrives() {
        RigMatch match;
        match.start(Kind::Necro);
        RecordingRig* rig = match.rig();
        rig->hold = true;
        QJsonObject card{{"uid", "n1"}, {"card_id", "nec_aberracao"}, {"name", "Aberração"}, {"cost", 3}};
        // The construction event names the card's id, which ties the card in the new hand to the
        // figure's animation.
        QJsonObject snapshot =
            match.state({ev("HERO_POWER", "HERO_0", ""), ev("NEC_CONSTRUCTION", "HERO_0", "n1")});
        QJsonArray players = snapshot["players"].toArray();
        QJsonObject me = players[0].toObject();
        QJsonArray hand = me["hand"].toArray();
        hand.append(card);
        me["hand"] = hand;
        players[0] = me;
        snapshot["players"] = players;
        match.send_state(snapshot);
        CardUI* added = nullptr;
        for (CardUI* card : match.board()->_hand_card_uis) {
            // The hand list may hold null entries, so the pointer is tested first. The last match
            // is kept, and null remains if the card never came.
            added = card && card->card_data.value("uid").toString() == u"n1" ? card : added;
        }
        QVERIFY(added);
        // Hidden from the moment it is added, so the player does not see it in the hand before the
        // figure has delivered it.
        QCOMPARE(added->opacity(), 0.0);
        // The figure is still held, and the card has to stay hidden for as long as that lasts.
        match.run_for(0.3);
        QCOMPARE(added->opacity(), 0.0);
        rig->release_all();
        match.step();
        QCOMPARE(added->opacity(), 1.0);
        // On arrival it starts more than 5% larger than its normal size and shrinks back within
        // the 0.4 s below.
        QVERIFY(added->scale().x() > added->base_display_scale.x() * 1.05);
        match.run_for(0.4);
        QVERIFY(qAbs(added->scale().x() - added->base_display_scale.x()) < 1e-3);
        QCOMPARE(match.lock_depth(), 0);
    }

    // Breaths wait for a busy dragon and pass one at a time, in start order.
    void dragon_breaths_in_start_order() {
        RigMatch match;
        match.start(Kind::Dragon);
        RecordingRig* dragon = match.rig();
        dragon->hold = true;
        dragon->busy_after_a_frame = true; // two waiting breaths can see it free in one frame
        match.send({ev("DRACONIC_BREATH", "HERO_0", "e1"), ev("DRACONIC_BREATH", "HERO_0", "e2"),
                    ev("DAMAGE", "HERO_0", "e2", 4), ev("DRACONIC_BREATH", "HERO_0", "e1")});
        // Here each breath takes a lock of its own, unlike the cannon's one per list, so three are
        // held while one plays and two wait.
        QCOMPARE(match.lock_depth(), 3);
        QCOMPARE(dragon->calls_named("aim_and_breathe_at").size(), 1);
        QCOMPARE(match.effects()->impacts.size(), 0);
        for (int breath = 1; breath <= 3; ++breath) {
            dragon->release(1);
            match.run_for(0.1);
            // Each release lets the next breath start: the count goes 2, 3 and then stays at 3,
            // because no fourth is waiting.
            QCOMPARE(dragon->calls_named("aim_and_breathe_at").size(), std::min(3, breath + 1));
            // The recorder marks a call that comes while the dragon is busy. One such call would
            // mean that two waiting breaths started together.
            QCOMPARE(dragon->calls_named("aim_and_breathe_at(busy)").size(), 0);
        }
        const auto& impacts = match.effects()->impacts;
        QCOMPARE(impacts.size(), 3);
        QCOMPARE(impacts[0].value, 1); // a centre without a hit still shows 1
        // The damage on e2 follows the second breath in the list, so its 4 goes to that breath and
        // not to its neighbours.
        QCOMPARE(impacts[1].value, 4);
        QCOMPARE(match.lock_depth(), 0);
    }

    // A figure freed in the middle of its list: the rest is skipped and the lock given back.
    void lock_given_back_when_the_figure_goes_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QJsonArray>("events");
        QTest::addColumn<QString>("action");
        QTest::newRow("deck cannon") << Kind::DeckCannon
                                     << QJsonArray{ev("DECK_CANNON_SHOT", "HERO_0", "e1", 1),
                                                   ev("DECK_CANNON_SHOT", "HERO_0", "e2", 1)}
                                     << "aim_and_fire_at";
        QTest::newRow("bishop") << Kind::Bishop
                                << QJsonArray{ev("HERO_POWER", "HERO_0", "c2"),
                                              ev("HERO_POWER", "HERO_0", "e1")}
                                << "cast_restoring_blessing";
        QTest::newRow("ginga") << Kind::Ginga
                               << QJsonArray{ev("HERO_POWER", "HERO_0", "c2"),
                                             ev("HERO_POWER", "HERO_0", "e1")}
                               << "cast_passo_de_ginga";
        // The expected text stops after cast_pact_, so it fits whichever of the pact's casts is
        // chosen.
        QTest::newRow("warlock") << Kind::Warlock
                                 << QJsonArray{ev("BLOOD_PACT", "HERO_0", "c2", 0),
                                               ev("BLOOD_PACT", "HERO_0", "", 1)}
                                 << "cast_pact_";
        QTest::newRow("necromancer") << Kind::Necro
                                     << QJsonArray{ev("HERO_POWER", "HERO_0", ""),
                                                   ev("SUMMON", "HERO_0", "c2"),
                                                   ev("HERO_POWER", "HERO_0", ""),
                                                   ev("SUMMON", "HERO_0", "c2")}
                                     << "cast_reanimate";
        QTest::newRow("dragon") << Kind::Dragon
                                << QJsonArray{ev("DRACONIC_BREATH", "HERO_0", "e1"),
                                              ev("DRACONIC_BREATH", "HERO_0", "e2")}
                                << "aim_and_breathe_at";
    }
    void lock_given_back_when_the_figure_goes() {
        QFETCH(Kind, kind);
        QFETCH(QJsonArray, events);
        QFETCH(QString, action);
        RigMatch match;
        match.start(kind);
        RecordingRig* rig = match.rig();
        rig->hold = true;
        match.send(events);
        match.run_for(0.1);
        // At least 1 and not exactly 1, because some figures take one lock for a list and others
        // one for each action.
        QVERIFY(match.lock_depth() >= 1);
        // Just the first action has begun; the held figure keeps the second waiting.
        QCOMPARE(match.calls_starting(action), 1);
        // The figure is deleted with its action unfinished, so it will not report an end. The
        // waiting code has to notice that by itself, or the clock would stay stopped.
        rig->queue_free();
        match.run_for(0.2);
        QCOMPARE(match.lock_depth(), 0);
        // The necromancer undoes what it did not play: the token shows again.
        QCOMPARE(match.board()->_strike_hidden_counts.value("c2"), 0);
    }
};

// The counts and states that only the events tell the figures.
class TestMatchClassSyncs : public QObject {
    Q_OBJECT
private slots:
    // lit is what the figure shows, reported is the count in the snapshot and deaths is the number
    // of death events. The calls must bring the first to the second, with no more than five souls
    // lit.
    void warlock_souls_data() {
        QTest::addColumn<int>("lit");
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("deaths");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("one death, one soul") << 0 << 1 << 1 << QStringList{"harvest_soul_from"};
        // Seven deaths and nine reported still give five harvests, as the figure lights five at
        // most.
        QTest::newRow("above five lights five") << 0 << 9 << 7 << QStringList(5, "harvest_soul_from");
        QTest::newRow("spent on the enemy hero") << 1 << 0 << 0 << QStringList{"consume_souls"};
    }
    void warlock_souls() {
        QFETCH(int, lit);
        QFETCH(int, reported);
        QFETCH(int, deaths);
        QFETCH(QStringList, calls);
        RigMatch match;
        match.start(Kind::Warlock);
        RecordingRig* rig = match.rig();
        // Set on the figure directly, so the test can begin with a soul lit without playing its
        // harvest first.
        rig->souls = lit;
        rig->calls.clear();
        QJsonArray events =
            repeated(deaths, ev("DEATH", "", "e1")) + QJsonArray{ev("DAMAGE", "c2", "HERO_1", 2)};
        // Read before the send, when the enemy hero stands where the souls should fly to.
        const QPointF hero =
            match.board()->_snapshot_combat_visuals().value("HERO_1").value("center").toPointF();
        match.send(events, {{"soul_fragments", reported}});
        QStringList seen;
        for (const QString& call : rig->calls) {
            if (call.startsWith("harvest_soul_from") || call.startsWith("consume_souls")) {
                seen << call.section('(', 0, 0);
            }
        }
        QCOMPARE(seen, calls);
        if (lit > reported) {
            // The amount is the difference between lit and reported, 1 - 0 = 1, and the point is
            // the hero hit by the damage event.
            QCOMPARE(rig->calls_named("consume_souls").first(),
                     QStringLiteral("consume_souls(1,%1)").arg(RecordingRig::pt(hero)));
        } else {
            // The last argument is the number of souls after that harvest: 1 for one reported, and
            // min(9, 5) = 5 for nine.
            QVERIFY(rig->calls_named("harvest_soul_from")
                        .last()
                        .endsWith(QStringLiteral(",%1)").arg(std::min(reported, 5))));
        }
    }

    void necromancer_deaths_data() {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("deaths");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("same count, no events") << 11 << 0 << QStringList{};
        // One death is played from its event and takes 11 to 12; the total is then set to 13, so a
        // death without an event is not lost.
        QTest::newRow("13 with one death")
            << 13 << 1 << QStringList{"record_minion_death_from", "set_deaths(13,1)"};
    }
    void necromancer_deaths() {
        QFETCH(int, reported);
        QFETCH(int, deaths);
        QFETCH(QStringList, calls);
        RigMatch match;
        match.start(Kind::Necro, {{"counters", QJsonObject{{"NEC_DEATHS", 11}}}});
        RecordingRig* rig = match.rig();
        // The starting total comes from the first snapshot, and the 12 expected below builds on
        // it.
        QCOMPARE(rig->total_deaths(), 11);
        rig->calls.clear();
        match.send(repeated(deaths, ev("DEATH", "", "e1")),
                   {{"counters", QJsonObject{{"NEC_DEATHS", reported}}}});
        QStringList seen;
        for (const QString& call : rig->calls) {
            if (call.startsWith("record_minion_death_from")) {
                seen << "record_minion_death_from";
                // 11 + 1 = 12: the recorded death carries the running count, not the 13 of the
                // snapshot.
                QVERIFY(call.endsWith(",12)"));
            } else if (call.startsWith("set_deaths")) {
                seen << call;
            }
        }
        QCOMPARE(seen, calls);
    }

    void count_whisper_relic_and_pact() {
        RigMatch match;
        // A full token record is borrowed from the viewer's board in the fixture, then given its
        // own id and card.
        QJsonObject relic =
            match.fixture("midgame")["players"].toArray()[0].toObject()["board"].toArray()[0].toObject();
        relic["uid"] = "r1";
        relic["card_id"] = "devoto_qualquer";
        match.start(Kind::Count);
        QJsonObject before = match.state({ev("BUFF", "", "")});
        QJsonArray players = before["players"].toArray();
        QJsonObject me = players[0].toObject();
        QJsonArray board = me["board"].toArray();
        board.append(relic);
        me["board"] = board;
        players[0] = me;
        before["players"] = players;
        // This snapshot puts r1 on the board, so that the next one, built from midgame without it,
        // takes it away.
        match.send_state(before);
        match.run_for(0.5);
        RecordingRig* rig = match.rig();
        // The next relic to light. It must come back as the first argument of activate_relic.
        rig->first_unlit = 4;
        rig->calls.clear();
        // r1 will be gone when the relic event is handled, so its place is noted while it stands.
        // The relic's flight has to start from there.
        const QPointF stood =
            match.board()->_snapshot_combat_visuals().value("r1").value("center").toPointF();
        QVERIFY(stood != QPointF());
        // The power's message picks the whisper. The last relic belongs to the opponent, so the
        // viewer's figure gets three casts from four events.
        match.send({ev("HERO_POWER", "HERO_0", "", 0, "Sussurro das Sombras"),
                    ev("RELIC_FOUND", "r1", "HERO_0"), ev("CONDE_PACT", "", "HERO_0"),
                    ev("RELIC_FOUND", "r2", "HERO_1")});
        QStringList seen;
        for (const QString& call : rig->calls) {
            // Plain updates of the figure are left out, so what remains is the animations in the
            // order they were asked for.
            if (!call.startsWith("set_") && !call.startsWith("sync_")) {
                seen << call;
            }
        }
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0], QStringLiteral("cast_sussurro_das_sombras()"));
        QCOMPARE(seen[1], QStringLiteral("activate_relic(4,%1)").arg(RecordingRig::pt(stood)));
        QVERIFY(seen[2].startsWith("trigger_pacto_de_eternidade("));
        QVERIFY(rig->calls.last().startsWith("sync_progress(")); // after the flights are queued
        QVERIFY(rig->chess_clock == match.board());
    }

    // The pulse should come once, when a snapshot tells that the used power is ready again. Its
    // delay depends on whether the arrow flies in that same snapshot.
    void hunter_recharge_data() {
        QTest::addColumn<bool>("fired");
        QTest::addColumn<bool>("quiet_snapshot");
        QTest::addColumn<double>("pulse_after");
        QTest::newRow("used earlier, re-armed") << false << false << 0.05;
        QTest::newRow("a snapshot without events keeps the memory") << false << true << 0.05;
        // The shot and the ready power come together, so the pulse waits 0.75 s rather than 0.05
        // s, leaving the arrow time first.
        QTest::newRow("fired and re-armed at once") << true << false << 0.75;
    }
    void hunter_recharge() {
        QFETCH(bool, fired);
        QFETCH(bool, quiet_snapshot);
        QFETCH(double, pulse_after);
        RigMatch match;
        match.start(Kind::Hunter);
        RecordingRig* rig = match.rig();
        if (!fired) {
            // Tells the board that the power has been used, without a shot to animate.
            match.send({ev("BUFF", "", "")}, {{"hero_power_used_this_turn", true}});
            match.run_for(0.2);
        }
        if (quiet_snapshot) {
            // The power is ready again here, but without events no pulse may come yet, and the
            // memory of the earlier use must last until the next snapshot.
            match.send({}, {{"hero_power_used_this_turn", false}});
            match.run_for(0.2);
        }
        QVERIFY(rig->calls_named("pulse_recharge").isEmpty());
        QJsonArray events{ev("DEATH", "", "e2")};
        if (fired) {
            // Put in front, so the shot comes before the death in the list.
            events.prepend(ev("HERO_POWER", "HERO_0", "e1"));
        }
        // Earlier sounds are dropped, so a buff sound found below comes from this snapshot.
        match.audio->clear();
        match.send(events, {{"hero_power_used_this_turn", false}});
        const double sent = FrameClock::instance().time();
        match.run_for(1.2);
        QCOMPARE(rig->calls_named("pulse_recharge").size(), 1);
        // Measured from the send on the same frame clock, so the time the screen ran before does
        // not matter. The pulse may be up to 0.05 s late, as it can start only on a frame.
        const double at = rig->call_times[rig->calls.indexOf("pulse_recharge()")] - sent;
        QVERIFY2(at >= pulse_after - 1e-6 && at < pulse_after + 0.05, qPrintable(QString::number(at)));
        QVERIFY(match.sounds().contains("buff"));
    }

    // Same choice, different chooser: the figure aims when the viewer, player 0, has to choose,
    // and stays still when the opponent does.
    void tribute_aim_data() {
        QTest::addColumn<int>("chooser");
        QTest::addColumn<bool>("aims");
        QTest::newRow("the viewer's choice") << 0 << true;
        QTest::newRow("the opponent's choice") << 1 << false;
    }
    void tribute_aim() {
        QFETCH(int, chooser);
        QFETCH(bool, aims);
        RigMatch match;
        match.start(Kind::Warlock);
        QJsonObject snapshot = match.state({});
        snapshot["pending_choice"] = QJsonObject{{"mode", "CIPRIANO_TRIBUTO"},
                                                 {"player_index", chooser},
                                                 {"choice_key", "k1"},
                                                 {"options", QJsonArray{}}};
        match.send_state(snapshot);
        QCOMPARE(match.rig()->is_aiming(), aims);
        // This snapshot has no pending choice, so the aim must end without any other signal.
        match.send({});
        QVERIFY(!match.rig()->is_aiming());
    }
};

// Every class's windows played on the class figures themselves: they end and give the clock back.
class TestMatchFigureChoreography : public QObject {
    Q_OBJECT
private slots:
    // Each list gives its figure at least one of its own animations, most of them several, so that
    // waiting and handing over are tried as well as a single play.
    void every_class_plays_and_gives_the_clock_back_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QJsonArray>("events");
        QTest::newRow("deck cannon") << Kind::DeckCannon
                                     << QJsonArray{ev("DECK_CANNON_SHOT", "HERO_0", "e1", 2),
                                                   ev("DECK_CANNON_SHOT", "HERO_0", "e2", 2)};
        // Both sovereignty values and the whisper in one list: the banquet, the guard and an
        // ordinary power have to follow one another.
        QTest::newRow("count") << Kind::Count
                               << QJsonArray{ev("CONDE_SOVEREIGNTY", "HERO_0", "", 0),
                                             ev("DAMAGE", "HERO_0", "e1", 1),
                                             ev("CONDE_SOVEREIGNTY", "HERO_0", "", 1),
                                             ev("SUMMON", "HERO_0", "c2"),
                                             ev("HERO_POWER", "HERO_0", "", 0, "Sussurro das Sombras")};
        QTest::newRow("dragon") << Kind::Dragon
                                << QJsonArray{ev("DRACONIC_BREATH", "HERO_0", "e1"),
                                              ev("DAMAGE", "HERO_0", "e1", 3),
                                              ev("DAMAGE", "HERO_0", "e2", 2),
                                              ev("DRACONIC_BREATH", "HERO_0", "e2")};
        QTest::newRow("hunter") << Kind::Hunter
                                << QJsonArray{ev("HERO_POWER", "HERO_0", "e1"),
                                              ev("DAMAGE", "HERO_0", "e1", 2), ev("DEATH", "", "e1")};
        // The volley of 2 is made of one damage and one broken shield, so both kinds of hit count
        // as its shots.
        QTest::newRow("tactical") << Kind::Tactical
                                  << QJsonArray{ev("HERO_POWER", "HERO_0", ""),
                                                ev("DAMAGE", "HERO_0", "e1", 1),
                                                ev("SHIELD_BREAK", "HERO_0", "e2", 1),
                                                ev("TIROS_VOLLEY", "HERO_0", "", 2)};
        QTest::newRow("bishop") << Kind::Bishop << QJsonArray{ev("HERO_POWER", "HERO_0", "c2"),
                                                              ev("HEAL", "HERO_0", "c2", 2),
                                                              ev("LIGHT_BEAM", "HERO_0", "e1", 3),
                                                              ev("DAMAGE", "HERO_0", "e1", 3),
                                                              ev("LIGHT_BEAM_RICOCHET", "e1", "e2", 1),
                                                              ev("DAMAGE", "e1", "e2", 1)};
        QTest::newRow("ginga") << Kind::Ginga << QJsonArray{ev("HERO_POWER", "HERO_0", "c2")};
        QTest::newRow("warlock") << Kind::Warlock
                                 << QJsonArray{ev("BLOOD_PACT", "HERO_0", "c2", 0),
                                               ev("BLOOD_PACT_REWARD", "HERO_0", "c2"),
                                               ev("BLOOD_PACT", "HERO_0", "", 1)};
        QTest::newRow("invader") << Kind::Invader
                                 << QJsonArray{ev("HERO_POWER", "HERO_0", "e1"),
                                               ev("DAMAGE", "HERO_0", "e1", 1),
                                               ev("BIOMASS_HARVEST", "HERO_0", "e1", 2)};
        // A throw and a drink in one list, each with its own brew, so the second power has to wait
        // for the first brew.
        QTest::newRow("alchemist") << Kind::Alchemist
                                   << QJsonArray{ev("HERO_POWER", "HERO_0", "e1"),
                                                 ev("DAMAGE", "HERO_0", "e1", 2),
                                                 ev("ELIXIR_TRANSMUTE", "HERO_0", "", 2),
                                                 ev("HERO_POWER", "HERO_0", ""),
                                                 ev("ELIXIR_TRANSMUTE", "HERO_0", "", 3)};
        QTest::newRow("spore sovereign")
            << Kind::Spore
            << QJsonArray{ev("SPORE_INOCULATE", "HERO_0", "e1"), ev("SPORE_HOST", "HERO_0", "e1"),
                          ev("SPORE_SPLASH", "e1", "e2"), ev("DAMAGE", "e1", "e2", 1),
                          ev("MYCELIUM_LINK", "e1", "e2")};
        // Two powers with different outcomes, a token raised on the board and a card built into
        // the hand.
        QTest::newRow("necromancer") << Kind::Necro
                                     << QJsonArray{ev("HERO_POWER", "HERO_0", ""),
                                                   ev("SUMMON", "HERO_0", "c2"),
                                                   ev("HERO_POWER", "HERO_0", ""),
                                                   ev("NEC_CONSTRUCTION", "HERO_0", "c3")};
    }
    void every_class_plays_and_gives_the_clock_back() {
        QFETCH(Kind, kind);
        QFETCH(QJsonArray, events);
        RigMatch match(true);
        match.start(kind);
        // Asked of the button, because rig() would cast a class figure to a recording one.
        QCOMPARE(match.board()->_player_hero_power_btn->shown_rig(), kind);
        match.send(events);
        // Stops as soon as the clock is free, after at most 60 x 0.5 = 30 s. A lock that is never
        // given back fails the check below instead of hanging the test.
        for (int i = 0; i < 60 && match.lock_depth() > 0; ++i) {
            match.run_for(0.5);
        }
        QCOMPARE(match.lock_depth(), 0);
        // The ginga, the warlock and the necromancer pulse tokens, and the Count's banquet blasts its
        // targets itself: they draw no numbers.
        const bool numbers =
            kind != Kind::Ginga && kind != Kind::Warlock && kind != Kind::Necro && kind != Kind::Count;
        // Compared both ways: the figures that draw numbers must have drawn some, and the other
        // four must have drawn none.
        QCOMPARE(!match.effects()->impacts.isEmpty(), numbers);
        // Hides and shows of the token must cancel out, or c2 would stay invisible after the
        // animation.
        QCOMPARE(match.board()->_strike_hidden_counts.value("c2"), 0);
    }
};

// The four classes are registered one by one; a class without such a line is not handed to the
// registry. The .moc include has to follow the Q_OBJECT classes it serves.
VD_TEST(TestMatchRigClaims)
VD_TEST(TestMatchRigPlayers)
VD_TEST(TestMatchClassSyncs)
VD_TEST(TestMatchFigureChoreography)
#include "test_match_rig_jobs.moc"
