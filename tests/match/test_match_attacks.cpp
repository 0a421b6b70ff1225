#include "match_rig.h"
#include "platform/scene/element_templates.h"
#include "platform/time/tween.h"
#include "support/test_registry.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/board/token/board_minion.h"
#include "ui/effects/battle_effects.h"
#include "ui/match/battle_effects_satellite.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using namespace vd::test;

namespace {

constexpr int Z_STRIKER = 25;
constexpr int Z_STRIKER_COPY = Z_STRIKER;
// The bolt and its trail have an order each, so a test can count the two kinds separately; both
// lie inside the range that layer_size sums.
constexpr int Z_BOLT = 46;
constexpr int Z_TRAIL = 45;

// The sound key of a played file ("hit_2.wav" is "hit").
QString sound_name(const QString& file) {
    // Only a trailing underscore and digits are cut, so an underscore inside the key survives:
    // "hero_hit_2.wav" becomes "hero_hit", and a file without a number keeps its whole base name.
    return QFileInfo(file).baseName().remove(QRegularExpression("_\\d+$"));
}

// The match screen with its battle effects registered.
struct EffectsMatch : MatchRig {
    // The template registry is one shared instance, so the entry outlives a match unless the
    // destructor removes it; otherwise a later test would still find these effects registered.
    // Registration happens at construction, before a test can enter the screen.
    EffectsMatch() { BattleEffects::register_template(); }
    ~EffectsMatch() { ElementTemplates::instance().unregister_template(BattleEffects::TEMPLATE_NAME); }

    // Enters on a snapshot without events and lets its entrance settle.
    BattleBoard* enter_quietly() {
        // The snapshot goes out before the screen is entered, and its event list is emptied so
        // that nothing from the fixture can start an effect and blur the resting count taken
        // afterwards.
        deliver(QStringLiteral("MATCH_STARTED"), with_events({}));
        BattleBoard* screen = enter();
        run_for(1.5);
        return screen;
    }
    QJsonObject with_events(const QJsonArray& events) {
        QJsonObject state = fixture(QStringLiteral("midgame"));
        // insert replaces whatever list the fixture had under this key, so a test sees exactly the
        // events it passes.
        state.insert(QStringLiteral("recent_events"), events);
        return state;
    }
    void deliver_events(const QJsonArray& events) {
        deliver(QStringLiteral("STATE_UPDATE"), with_events(events));
    }
    int on_layer(int z) {
        int count = 0;
        // Counts direct children of the effect layer; an element nested inside another effect is
        // not seen.
        for (const Element* child : board()->_vfx_layer->children()) {
            count += child->z_index() == z ? 1 : 0;
        }
        return count;
    }
    // The effect elements on the layer (orders 25 to 53).
    int layer_size() {
        int count = 0;
        // Children outside 25 to 53 are ignored. Compare the result with a count taken at rest
        // instead of zero, since the settled board may keep elements in this range.
        for (int z = 25; z <= 53; ++z) {
            count += on_layer(z);
        }
        return count;
    }
    QStringList sounds() {
        QStringList out;
        for (const auto& play : audio->plays()) {
            out << sound_name(play.file);
        }
        return out;
    }
};

// The uids are JSON values instead of strings so that a caller can pass null for an event without
// a source. There is no message field; events that need one are written out by hand.
QJsonObject ev(const char* type, const QJsonValue& source, const QJsonValue& target, int value = 0) {
    return {{"type", type}, {"source_uid", source}, {"target_uid", target}, {"value", value}};
}

// Stands in for the battle effects and keeps what the screen asked of them.
struct RecordingEffects : BattleEffectsSatellite {
    static inline QList<Glyph> glyphs;
    static inline QList<QColor> arcs;
    void spawn_cost_glyph(Element*, const Glyph& glyph) override { glyphs.append(glyph); }
    void spawn_redirect_arc(Element*, QPointF, QPointF, QColor colour) override { arcs.append(colour); }
};

// The match screen with the recording stand-in for its effects.
struct RecordedMatch : MatchRig {
    RecordedMatch() {
        RecordingEffects::glyphs.clear();
        RecordingEffects::arcs.clear();
        // Registered under the name of the satellite interface, so the screen gets the recorder
        // where it asks for its effects. It must be in place before the screen is entered.
        ElementTemplates::instance().register_template(BattleEffectsSatellite::TEMPLATE_NAME,
                                                       [] { return new RecordingEffects(); });
    }
    ~RecordedMatch() {
        ElementTemplates::instance().unregister_template(BattleEffectsSatellite::TEMPLATE_NAME);
    }
};

// One of the two players' records of a snapshot, changed in place.
void edit_player(QJsonObject& state, int index, const std::function<void(QJsonObject&)>& edit) {
    // Qt's JSON getters return copies, so the edited record has to be written back at both levels:
    // player into array, then array into state. Without the two write-backs the edit would be
    // lost. The index must exist in the players array.
    QJsonArray players = state.value("players").toArray();
    QJsonObject player = players.at(index).toObject();
    edit(player);
    players.replace(index, player);
    state.insert("players", players);
}

// The board tokens of a player record without the one of this uid.
void drop_token(QJsonObject& player, const QString& uid) {
    // The kept tokens stay in their order, and a uid that is not on the board leaves the list as
    // it was.
    QJsonArray kept;
    for (const QJsonValue& token : player.value("board").toArray()) {
        if (token.toObject().value("uid").toString() != uid) {
            kept.append(token);
        }
    }
    player.insert("board", kept);
}

// Returns the first copy found, or null when none is in flight, so callers check it before use.
// The layer owns the element and it is freed when its flight ends; a pointer kept across that
// moment must be a QPointer.
Element* striker_copy(BattleBoard* board) {
    for (Element* child : board->_vfx_layer->children()) {
        if (child->z_index() == Z_STRIKER_COPY) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots by name: a slot ending in _data supplies rows, and the slot
// without the suffix runs once per row. Each run builds its own match, so rows share no board
// state.
class TestMatchAttacks : public QObject {
    Q_OBJECT
private slots:
    void own_attack_echo_data() {
        QTest::addColumn<double>("later");
        QTest::addColumn<int>("attacks");
        QTest::addColumn<int>("shown");
        // A locally started attack is drawn at once, and the server's report of it must not draw
        // it twice. One report is swallowed per local attack: at 0.5 s, one reported attack adds
        // no copy, while two add one. At 1.2 s the wait for the echo is over and a single report
        // is drawn, so the limit lies between those times.
        QTest::newRow("echo at 500 ms") << 0.5 << 1 << 0;
        QTest::newRow("second in the batch shown") << 0.5 << 2 << 1;
        QTest::newRow("shown again at 1.2 s") << 1.2 << 1 << 1;
    }
    void own_attack_echo() {
        QFETCH(double, later);
        QFETCH(int, attacks);
        QFETCH(int, shown);
        EffectsMatch match;
        BattleBoard* board = match.enter_quietly();
        // Taken after the entrance and before the attack, so the last check proves that the flight
        // left nothing behind.
        const int at_rest = match.layer_size();
        board->_execute_player_attack("HERO_0", "HERO_1");
        QCOMPARE(match.on_layer(Z_STRIKER), 1); // shown at once
        match.run_for(later);
        QCOMPARE(match.on_layer(Z_STRIKER), 0); // back home and freed
        QJsonArray events;
        for (int i = 0; i < attacks; ++i) {
            events.append(ev("ATTACK", "HERO_0", "HERO_1"));
            // Every attack comes with a damage event for the same source and target, as a pair.
            // The collision presents that damage, so no bolt may appear even in the row where the
            // attack itself is swallowed.
            events.append(ev("DAMAGE", "HERO_0", "HERO_1"));
        }
        match.deliver_events(events);
        QCOMPARE(match.on_layer(Z_STRIKER), shown);
        QCOMPARE(match.on_layer(Z_BOLT), 0); // the pair's damage is the collision's
        match.run_for(1.2);
        QCOMPARE(match.layer_size(), at_rest);
    }

    void collision_sounds_data() {
        QTest::addColumn<QString>("attacker");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("damage");
        QTest::addColumn<bool>("shielded");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<double>("db_offset"); // from the sound's own volume
        QTest::addColumn<double>("pitch");     // before the sound's own variation
        // Volume and pitch follow the damage carried by the ATTACK event. With a base of -6 dB,
        // for example, a hero hit for 0 would have to play at -9 dB and one for 6 at -3 dB.
        QTest::newRow("hero hit for 0: 3 dB quieter") << "HERO_1"
                                                      << "HERO_0" << 0 << false << "hero_hit" << -3.0 << 1.0;
        QTest::newRow("hero hit for 6: 3 dB louder") << "HERO_1"
                                                     << "HERO_0" << 6 << false << "hero_hit" << 3.0 << 1.0;
        QTest::newRow("token hit for 8: pitch 0.85") << "e1"
                                                     << "c2" << 8 << false << "hit" << 0.0 << 0.85;
        QTest::newRow("shield") << "HERO_1"
                                << "HERO_0" << 2 << true << "shield" << 0.0 << 1.0;
    }
    void collision_sounds() {
        QFETCH(QString, attacker);
        QFETCH(QString, target);
        QFETCH(int, damage);
        QFETCH(bool, shielded);
        QFETCH(QString, sound);
        QFETCH(double, db_offset);
        QFETCH(double, pitch);
        EffectsMatch match;
        match.enter_quietly();
        QJsonArray events{ev("ATTACK", attacker, target, damage)};
        if (shielded) {
            // The shield break names the same attacker and target as the attack, which ties it to
            // that collision; the expected sound is then the shield's.
            events.append(ev("SHIELD_BREAK", attacker, target));
        }
        match.deliver_events(events);
        // The hit sounds at contact, not at delivery. 0.25 s is past the strike, which the other
        // tests place at about 0.16 s.
        match.run_for(0.25);
        QVERIFY2(match.sounds().contains(sound), qPrintable(match.sounds().join(" | ")));
        QVERIFY(match.sounds().contains("swing"));
        const auto bank = std::find_if(BattleSfx::BANK.begin(), BattleSfx::BANK.end(),
                                       [&](const BattleSfx::Sound& entry) { return entry.key == sound; });
        // find_if returns end() for an unknown key, and the loop below dereferences the result, so
        // this check has to come first.
        QVERIFY(bank != BattleSfx::BANK.end());
        for (const auto& play : match.audio->plays()) {
            if (sound_name(play.file) == sound) {
                QVERIFY(qAbs(play.volume_db - (bank->base_db + db_offset)) < 1e-6);
                // Dividing by the expected pitch leaves just the random variation around 1. With a
                // jitter of 0.05 and an expected pitch of 0.85, values from 0.8075 to 0.8925 would
                // pass.
                QVERIFY(qAbs(play.pitch / pitch - 1.0) <= bank->jitter + 1e-6);
            }
        }
    }

    void generic_walk_staggers_hits_and_leaves_pairs_to_collisions() {
        EffectsMatch match;
        BattleBoard* board = match.enter_quietly();
        const int at_rest = match.layer_size();
        // The first two events are a pair and belong to the collision. Ten more follow: a damage
        // without a source, eight from HERO_1 and a heal. Nine bolts and nine trails are expected,
        // so one of the ten flies none.
        QJsonArray events{ev("ATTACK", "HERO_0", "HERO_1", 2), ev("DAMAGE", "HERO_0", "HERO_1", 2),
                          ev("DAMAGE", QJsonValue::Null, "HERO_0", 3)};
        for (int i = 0; i < 8; ++i) {
            events.append(ev("DAMAGE", "HERO_1", "HERO_0", 1));
        }
        events.append(ev("HEAL", "HERO_0", "HERO_0", 2));
        match.deliver_events(events);
        QCOMPARE(match.on_layer(Z_STRIKER), 1);
        // Counted right after delivery, so the staggered hits must already have their elements on
        // the layer, whatever their start delay.
        QCOMPARE(match.on_layer(Z_BOLT), 9);
        QCOMPARE(match.on_layer(Z_TRAIL), 9);
        // The hero's striker copy is round: the portrait inside, the gold ring at its edge, and
        // nothing of it in the corners of its square.
        Element* copy = striker_copy(board);
        QVERIFY(copy);
        const QRectF ring = copy->global_transform().mapRect(copy->rect());
        SceneTree& tree = match.host.tree();
        const QImage shown = SceneRenderer::render(tree, tree.window_size().toSize());
        // Hiding the copy for a second render gives a picture of the board beneath it at the same
        // moment. No time passes between the two renders, so pixels that differ come from the
        // copy. It is shown again before the flight goes on.
        copy->hide();
        const QImage without = SceneRenderer::render(tree, tree.window_size().toSize());
        copy->show();
        // One pixel inside the left edge at half height, where a circle touches its square. The
        // limits accept a range of golds; #ffe066, which is 255, 224, 102, would pass.
        const QColor edge = shown.pixelColor(QPointF(ring.left() + 1, ring.center().y()).toPoint());
        QVERIFY2(edge.red() > 170 && edge.green() > 140 && edge.blue() < 110, qPrintable(edge.name()));
        const QPoint centre = ring.center().toPoint();
        QVERIFY(shown.pixelColor(centre) != QColor(0x14, 0x10, 0x0c)); // the portrait, not the empty ring
        // The second comparison rules out that the pixel is just the board showing through an
        // empty centre.
        QVERIFY(shown.pixelColor(centre) != without.pixelColor(centre));
        // Four pixels in from the corner is outside the inscribed circle for any square wider than
        // about 28 px. With a side of 100 the point lies 65 px from the centre, against a radius
        // of 50.
        const QPoint corner = (ring.topLeft() + QPointF(4, 4)).toPoint();
        QCOMPARE(shown.pixelColor(corner), without.pixelColor(corner));
        match.step();
        match.screenshot("match_attack_and_shots");
        match.run_for(2.0);
        QCOMPARE(match.layer_size(), at_rest);
        QVERIFY(match.sounds().contains("hero_hit"));
        QVERIFY(match.sounds().contains("heal"));
    }

    // Two copies of one token in flight: it shows again only when the second one is home.
    void a_token_under_two_copies_reappears_after_both() {
        EffectsMatch match;
        BattleBoard* board = match.enter_quietly();
        board->_execute_player_attack("c2", "e1");
        match.run_for(0.1);
        match.deliver_events(QJsonArray{ev("ATTACK", "c2", "e2", 3)}); // not the echo: another target
        QCOMPARE(match.on_layer(Z_STRIKER), 2);
        // Hiding is counted per token, not switched on and off: each copy in flight adds one, and
        // the token shows again when the count is used up. A plain flag would reveal the token as
        // soon as the first copy landed.
        QCOMPARE(board->_strike_hidden_counts.value("c2"), 2);
        QVERIFY(board->_board_tokens.value("c2")->is_strike_hidden);
        // The first copy is now 0.37 s old and done, while the second, started 0.1 s later, is at
        // 0.27 s and still flying.
        match.run_for(0.27); // the first copy is home
        QCOMPARE(match.on_layer(Z_STRIKER), 1);
        QVERIFY(board->_board_tokens.value("c2")->is_strike_hidden);
        match.run_for(0.1); // the second one too
        QCOMPARE(match.on_layer(Z_STRIKER), 0);
        QVERIFY(!board->_board_tokens.value("c2")->is_strike_hidden);
        // The entry is removed at zero instead of being left in the map.
        QVERIFY(!board->_strike_hidden_counts.contains("c2"));
    }

    void the_striker_copy_goes_home_or_fades_data() {
        QTest::addColumn<bool>("dies");
        QTest::newRow("survives") << false;
        QTest::newRow("dies in the snapshot") << true;
    }
    void the_striker_copy_goes_home_or_fades() {
        QFETCH(bool, dies);
        EffectsMatch match;
        BattleBoard* board = match.enter_quietly();
        const QPointF home = board->_board_tokens.value("e1")->global_position();
        QJsonObject state =
            match.with_events(QJsonArray{ev("ATTACK", "e1", "c2", 2), ev("DAMAGE", "e1", "c2", 2)});
        if (dies) {
            // The token is missing from the very snapshot that reports its attack, so the copy has
            // to finish its strike without a token to return to.
            edit_player(state, 1, [](QJsonObject& player) { drop_token(player, "e1"); });
        }
        match.deliver("STATE_UPDATE", state);
        // A QPointer turns null when the element is destroyed, which lets the test tell that the
        // copy was freed without touching a dangling pointer.
        QPointer<Element> copy = striker_copy(board);
        QVERIFY(copy);
        // Either outcome is accepted for the token: already gone from the map, or still there and
        // hidden. The contains test comes first so that a missing token is not dereferenced.
        QVERIFY(!board->_board_tokens.contains("e1") || board->_board_tokens.value("e1")->is_strike_hidden);
        match.run_for(0.17); // just struck
        match.run_for(0.09); // past the hold, on the way back or fading
        QVERIFY(copy);
        if (dies) {
            // 0.26 s into the flight, a dying attacker's copy must already be fading and close to
            // normal size, whereas a survivor's stays fully opaque and is still enlarged on its
            // way home.
            QVERIFY(copy->opacity() < 0.9);
            QVERIFY(copy->scale().x() < 1.1);
        } else {
            QCOMPARE(copy->opacity(), 1.0);
            QVERIFY(copy->scale().x() > 1.0);
        }
        match.run_for(0.12);
        QVERIFY(!copy); // 0.31 s or 0.32 s, then freed
        if (!dies) {
            // The token must stand where it stood before the attack, to within a pixel in total
            // over both axes.
            QVERIFY((board->_board_tokens.value("e1")->global_position() - home).manhattanLength() < 1);
            QVERIFY(!board->_board_tokens.value("e1")->is_strike_hidden);
        }
    }

    // Attacker and target at one point: the flight's direction is straight up, so the copy winds up
    // 16 px below and strikes 28 px back from the point along it, without a tilt.
    void a_copy_on_its_own_spot_takes_the_upward_direction() {
        EffectsMatch match;
        BattleBoard* board = match.enter_quietly();
        match.deliver_events(QJsonArray{ev("ATTACK", "c2", "c2", 1)});
        Element* copy = striker_copy(board);
        QVERIFY(copy);
        const QPointF start = copy->position();
        // Attacker and target coincide, so there is no vector to take a direction from and the
        // upward one (0, -1) stands in. Screen y grows downwards, so the wind-up against it adds
        // 16 px to y.
        match.run_for(0.05);
        QVERIFY(qAbs(copy->position().y() - (start.y() + 16)) < 1.5);
        // At 0.16 s the copy is at contact. It stops 28 px short of the target along the
        // direction, which from a shared point is again below the start: a start at y 400 gives
        // 428.
        match.run_for(0.11);
        QVERIFY(qAbs(copy->position().y() - (start.y() + 28)) < 1.5);
        QVERIFY(qAbs(copy->position().x() - start.x()) < 0.5);
        QCOMPARE(copy->rotation(), 0.0);
    }

    void a_heal_lands_with_a_soft_pop_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("the viewer's hero") << "HERO_0";
        QTest::newRow("a token") << "c2";
    }
    void a_heal_lands_with_a_soft_pop() {
        QFETCH(QString, target);
        EffectsMatch match;
        BattleBoard* board = match.enter_quietly();
        const auto element = [&]() -> Element* {
            // The cast gives both branches one pointer type, which the conditional operator needs
            // here.
            return target == u"HERO_0" ? static_cast<Element*>(board->_player_hero_btn)
                                       : board->_board_tokens.value(target);
        };
        match.deliver_events(QJsonArray{ev("HEAL", "HERO_1", target, 2)});
        double largest = 0;
        for (int frame = 0; frame < 24; ++frame) { // 0.4 s: flight, then the pop
            match.step();
            // The pop is short, so the scale is sampled after each frame and the maximum kept; a
            // single reading could miss the peak of about 1.08.
            largest = std::max(largest, element()->scale().x());
        }
        QVERIFY2(largest > 1.07 && largest < 1.09, qPrintable(QString::number(largest)));
        match.run_for(0.2);
        QCOMPARE(element()->scale().x(), 1.0);
        QVERIFY(match.sounds().contains("heal"));
    }

    void hero_power_spin_flash_data() {
        QTest::addColumn<QString>("hero_class");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("flashes");
        // The button turns over for an available power without a figure and also for the dragon
        // figure, but not for the hunter figure or a power already used this turn.
        QTest::newRow("no figure") << "CHUPACABRA" << QJsonObject() << true;
        QTest::newRow("used") << "CHUPACABRA" << QJsonObject{{"hero_power_used_this_turn", true}} << false;
        QTest::newRow("hunter figure") << "TIBIRICA" << QJsonObject() << false;
        QTest::newRow("dragon figure")
            << "CHUPACABRA"
            << QJsonObject{{"hero_power_type", "PASSIVE"}, {"counters", QJsonObject{{"AP_SOPRO", 1}}}}
            << true;
    }
    void hero_power_spin_flash() {
        QFETCH(QString, hero_class);
        QFETCH(QJsonObject, extra);
        QFETCH(bool, flashes);
        // Plain rigs stand in for the two figures under the names of their templates. They are
        // registered before the match is entered, so they are available when the button sets
        // itself up.
        for (const char* name : {"HunterHeroPower", "DragonHeroPower"}) {
            ElementTemplates::instance().register_template(QString::fromLatin1(name),
                                                           [] { return new HeroPowerRig(); });
        }
        EffectsMatch match;
        QJsonObject state = match.with_events({});
        edit_player(state, 0, [&](QJsonObject& player) {
            player.insert("hero_class", hero_class);
            for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) {
                player.insert(it.key(), it.value());
            }
        });
        match.deliver("MATCH_STARTED", state);
        BattleBoard* board = match.enter();
        match.run_for(1.5);
        HeroPowerButton* button = board->_player_hero_power_btn;
        QCOMPARE(button->has_hunter_power(), hero_class == u"TIBIRICA");
        QCOMPARE(button->has_dragon_breath(), extra.contains("counters"));
        // The button must be still before the event, or the check after delivery could pass on a
        // flip left from the entrance.
        QVERIFY(!button->is_flipping());
        // The same state is sent again with just the event list changed, so a flip can be put down
        // to the event.
        state.insert("recent_events", QJsonArray{ev("HERO_POWER", "HERO_0", "")});
        match.deliver("STATE_UPDATE", state);
        QCOMPARE(button->is_flipping(), flashes);
        for (const char* name : {"HunterHeroPower", "DragonHeroPower"}) {
            ElementTemplates::instance().unregister_template(QString::fromLatin1(name));
        }
    }

    void played_card_glyphs_and_arcs_data() {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<QStringList>("names"); // the viewer's and the opponent's
        QTest::addColumn<bool>("legendary_e2"); // the opponent's e2 a legendary
        QTest::addColumn<int>("arcs");
        QTest::addColumn<QString>("accent"); // of the glyph; empty: no glyph
        QTest::addColumn<QString>("lands");  // a point's name: "opp spell", "own spell", "e2"
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("sparks");
        QTest::addColumn<bool>("shakes");
        const QStringList differ{"Ana", "Bia"};
        const QStringList alike{"Jogador", "Jogador"};
        QTest::newRow("own minion with a target: an arc")
            << QJsonObject{{"type", "PLAY_CARD"}, {"source_uid", "c2"}, {"target_uid", "e1"}, {"value", 3}}
            << differ << false << 1 << ""
            << "" << 0.0 << 0 << false;
        QTest::newRow("opponent's spell without a target") << QJsonObject{{"type", "PLAY_CARD"},
                                                                          {"source_uid", "sp"},
                                                                          {"value", 2},
                                                                          {"message", "Bia jogou Raio"}}
                                                           << differ << false << 0 << "#ff7a6b"
                                                           << "opp spell" << 0.24 << 5 << false;
        // The message's leading name decides the side: "Ana jogou Raio" starts with the viewer's
        // name, so the glyph takes the viewer's accent and spot. When both names are equal the
        // prefix decides nothing and the opponent's look is used.
        QTest::newRow("viewer's spell told by the name") << QJsonObject{{"type", "PLAY_CARD"},
                                                                        {"source_uid", "sp"},
                                                                        {"value", 2},
                                                                        {"message", "Ana jogou Raio"}}
                                                         << differ << false << 0 << "#5ce6ff"
                                                         << "own spell" << 0.24 << 5 << false;
        QTest::newRow("equal names tell nothing") << QJsonObject{{"type", "PLAY_CARD"},
                                                                 {"source_uid", "sp"},
                                                                 {"value", 2},
                                                                 {"message", "Jogador jogou Raio"}}
                                                  << alike << false << 0 << "#ff7a6b"
                                                  << "opp spell" << 0.24 << 5 << false;
        QTest::newRow("opponent's legendary minion")
            << QJsonObject{{"type", "PLAY_CARD"}, {"source_uid", "e2"}, {"value", 6}} << differ << true << 0
            << "#ffe066"
            << "e2" << 0.2 << 7 << true;
    }
    void played_card_glyphs_and_arcs() {
        QFETCH(QJsonObject, event);
        QFETCH(QStringList, names);
        QFETCH(bool, legendary_e2);
        QFETCH(int, arcs);
        QFETCH(QString, accent);
        QFETCH(QString, lands);
        QFETCH(double, seconds);
        QFETCH(int, sparks);
        QFETCH(bool, shakes);
        RecordedMatch match;
        QJsonObject state = match.fixture("midgame");
        state.insert("recent_events", QJsonArray());
        for (int p = 0; p < 2; ++p) {
            edit_player(state, p, [&](QJsonObject& player) { player.insert("name", names.at(p)); });
        }
        match.deliver("MATCH_STARTED", state);
        BattleBoard* board = match.enter();
        match.run_for(1.5);
        if (legendary_e2) {
            // The rarity is changed after the entrance, so the board first hears of it in the
            // snapshot that also carries the play event. The edit relies on e2 being the second
            // token of the fixture's board.
            edit_player(state, 1, [](QJsonObject& player) {
                QJsonArray tokens = player.value("board").toArray();
                QJsonObject e2 = tokens.at(1).toObject();
                e2.insert("rarity", "LENDARIA");
                tokens.replace(1, e2);
                player.insert("board", tokens);
            });
        }
        state.insert("recent_events", QJsonArray{event});
        match.deliver("STATE_UPDATE", state);
        QCOMPARE(RecordingEffects::arcs.size(), arcs);
        if (arcs > 0) {
            QCOMPARE(RecordingEffects::arcs.front().name(), "#ffe066");
        }
        QCOMPARE(RecordingEffects::glyphs.size(), accent.isEmpty() ? 0 : 1);
        // The tween pointer may be null when the board has not shaken, so it is tested before
        // is_running.
        QCOMPARE(board->_shake_tween && board->_shake_tween->is_running(), shakes);
        // Rows without a glyph end here, because front() on an empty list is not allowed.
        if (accent.isEmpty()) {
            return;
        }
        const BattleEffectsSatellite::Glyph glyph = RecordingEffects::glyphs.front();
        QCOMPARE(glyph.accent.name(), accent);
        QCOMPARE(glyph.seconds, seconds);
        QCOMPARE(glyph.spark_count, sparks);
        QCOMPARE(glyph.cost, event.value("value").toInt());
        const BoardMinion* e2 = board->_board_tokens.value("e2");
        // A minion's glyph aims at the centre of its token, a spell's at a fixed point for its
        // side. All are global points, so they are mapped into the effect layer's coordinates
        // before the comparison.
        const QPointF destination =
            lands == u"e2" ? e2->global_position() + QPointF(e2->size().width() / 2, e2->size().height() / 2)
            : lands == u"opp spell" ? QPointF(960, 380)
                                    : QPointF(960, 520);
        QCOMPARE(glyph.destination, board->_to_vfx_layer(destination));
    }

    // The development server's combat script through the screen: every step but the last two draws
    // on the effect layer (the hero-power step flips the viewer's power instead), and all of it is
    // gone 2 s later.
    void the_combat_script_presents_each_step_and_clears() {
        // The directory macro is joined to the file name by literal concatenation, so the build
        // has to define it as a quoted string.
        QFile file(QStringLiteral(VD_DEVSERVER_MATCHES_DIR "/events_combat.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray steps = QJsonDocument::fromJson(file.readAll()).object().value("steps").toArray();
        QVERIFY(steps.size() >= 14);
        EffectsMatch match;
        QList<QJsonObject> states;
        for (const QJsonValue& step : steps) {
            QString error;
            // All steps are resolved before the match starts, so a broken step fails with its own
            // error message and not halfway through the playback.
            const auto state = match.fixtures.resolve(step.toObject(), &error);
            QVERIFY2(state, qPrintable(error));
            states.append(*state);
        }
        match.deliver("MATCH_STARTED", states.front());
        BattleBoard* board = match.enter();
        match.run_for(1.5);
        const int at_rest = match.layer_size();
        // The first state starts the match and the last is not delivered. With 14 states, i runs
        // from 1 to 12: steps 1 to 11 must draw on the layer, and step 12 is the hero power.
        for (qsizetype i = 1; i + 1 < states.size(); ++i) {
            match.deliver("STATE_UPDATE", states.at(i));
            // One frame is run before counting, and the 2 s that follow return the layer to rest
            // so that each step is measured from the same baseline.
            match.step();
            if (i + 2 < states.size()) {
                QVERIFY2(match.layer_size() > at_rest, qPrintable(QString::number(i)));
            } else {
                QVERIFY(board->_player_hero_power_btn->is_flipping());
            }
            match.run_for(2.0);
            QCOMPARE(match.layer_size(), at_rest);
        }
    }

    void play_card_glyphs_and_forge_bursts() {
        EffectsMatch match;
        match.enter_quietly();
        // Orders 52 and 53 may already be occupied on a settled board, so the test looks for one
        // more on each instead of a fixed number.
        const int glyphs = match.on_layer(52);
        const int banners = match.on_layer(53);
        const int at_rest = match.layer_size();
        // Both players named alike: the name prefix no longer tells the viewer's spells apart.
        QJsonObject spell{{"type", "PLAY_CARD"},
                          {"source_uid", "spell_x"},
                          {"value", 3},
                          {"message", "Jogador jogou Chuva"}};
        // The source uid matches no card the test sets up, and the banner is still expected.
        QJsonObject forge{{"type", "HAND_FORGE"}, {"source_uid", "nobody"}, {"message", "+2/+2 em Saci"}};
        match.deliver_events(QJsonArray{spell, forge});
        QCOMPARE(match.on_layer(52), glyphs + 1);  // the glyph
        QCOMPARE(match.on_layer(53), banners + 1); // the forge banner over the opponent's hand
        match.run_for(1.2);
        QCOMPARE(match.layer_size(), at_rest);
    }
};
VD_TEST(TestMatchAttacks)
#include "test_match_attacks.moc"
