#include "match_rig.h"
#include "platform/scene/element_templates.h"
#include "support/test_registry.h"
#include "ui/effects/battle_effects.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace vd::test;

namespace {

// The match screen with its battle effects registered.
struct EffectsMatch : MatchRig {
    EffectsMatch() { BattleEffects::register_template(); }
    ~EffectsMatch() { ElementTemplates::instance().unregister_template(BattleEffects::TEMPLATE_NAME); }

    // Enters on a snapshot without events and lets its entrance settle.
    BattleBoard* enter_quietly() {
        deliver(QStringLiteral("MATCH_STARTED"), with_events({}));
        BattleBoard* screen = enter();
        run_for(1.5);
        return screen;
    }
    QJsonObject with_events(const QJsonArray& events) {
        QJsonObject state = fixture(QStringLiteral("midgame"));
        state.insert(QStringLiteral("recent_events"), events);
        return state;
    }
    void deliver_events(const QJsonArray& events) {
        deliver(QStringLiteral("STATE_UPDATE"), with_events(events));
    }
    int on_layer(int z) {
        int count = 0;
        for (const Element* child : board()->_vfx_layer->children()) {
            count += child->z_index() == z ? 1 : 0;
        }
        return count;
    }
    // The effect elements on the layer (orders 25 to 53).
    int layer_size() {
        int count = 0;
        for (int z = 25; z <= 53; ++z) {
            count += on_layer(z);
        }
        return count;
    }
    QStringList sounds() {
        QStringList out;
        for (const auto& play : audio->plays()) {
            out << QFileInfo(play.file).baseName().remove(QRegularExpression("_\\d+$"));
        }
        return out;
    }
};

QJsonObject ev(const char* type, const QJsonValue& source, const QJsonValue& target, int value = 0) {
    return {{"type", type}, {"source_uid", source}, {"target_uid", target}, {"value", value}};
}

constexpr int Z_STRIKER = 25;
constexpr int Z_BOLT = 46;
constexpr int Z_TRAIL = 45;

} // namespace

class TestMatchAttacks : public QObject {
    Q_OBJECT
private slots:
    void own_attack_echo_data() {
        QTest::addColumn<double>("later");
        QTest::addColumn<int>("attacks");
        QTest::addColumn<int>("shown");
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
        const int at_rest = match.layer_size();
        board->_execute_player_attack("HERO_0", "HERO_1");
        QCOMPARE(match.on_layer(Z_STRIKER), 1); // shown at once
        match.run_for(later);
        QCOMPARE(match.on_layer(Z_STRIKER), 0); // back home and freed
        QJsonArray events;
        for (int i = 0; i < attacks; ++i) {
            events.append(ev("ATTACK", "HERO_0", "HERO_1"));
            events.append(ev("DAMAGE", "HERO_0", "HERO_1"));
        }
        match.deliver_events(events);
        QCOMPARE(match.on_layer(Z_STRIKER), shown);
        QCOMPARE(match.on_layer(Z_BOLT), 0); // the pair's damage is the collision's
        match.run_for(1.2);
        QCOMPARE(match.layer_size(), at_rest);
    }

    void collision_sounds_data() {
        QTest::addColumn<int>("damage");
        QTest::addColumn<bool>("shielded");
        QTest::addColumn<QString>("sound");
        QTest::newRow("hit on a hero") << 3 << false << "hero_hit";
        QTest::newRow("shield") << 2 << true << "shield";
    }
    void collision_sounds() {
        QFETCH(int, damage);
        QFETCH(bool, shielded);
        QFETCH(QString, sound);
        EffectsMatch match;
        match.enter_quietly();
        QJsonArray events{ev("ATTACK", "HERO_1", "HERO_0", damage)};
        if (shielded) {
            events.append(ev("SHIELD_BREAK", "HERO_1", "HERO_0"));
        }
        match.deliver_events(events);
        match.run_for(0.25);
        QVERIFY2(match.sounds().contains(sound), qPrintable(match.sounds().join(" | ")));
        QVERIFY(match.sounds().contains("swing"));
    }

    void generic_walk_staggers_hits_and_leaves_pairs_to_collisions() {
        EffectsMatch match;
        match.enter_quietly();
        const int at_rest = match.layer_size();
        QJsonArray events{ev("ATTACK", "HERO_0", "HERO_1", 2), ev("DAMAGE", "HERO_0", "HERO_1", 2),
                          ev("DAMAGE", QJsonValue::Null, "HERO_0", 3)};
        for (int i = 0; i < 8; ++i) {
            events.append(ev("DAMAGE", "HERO_1", "HERO_0", 1));
        }
        events.append(ev("HEAL", "HERO_0", "HERO_0", 2));
        match.deliver_events(events);
        QCOMPARE(match.on_layer(Z_STRIKER), 1);
        QCOMPARE(match.on_layer(Z_BOLT), 9);
        QCOMPARE(match.on_layer(Z_TRAIL), 9);
        match.step();
        match.screenshot("match_attack_and_shots");
        match.run_for(2.0);
        QCOMPARE(match.layer_size(), at_rest);
        QVERIFY(match.sounds().contains("hero_hit"));
        QVERIFY(match.sounds().contains("heal"));
    }

    void play_card_glyphs_and_forge_bursts() {
        EffectsMatch match;
        match.enter_quietly();
        const int glyphs = match.on_layer(52);
        const int banners = match.on_layer(53);
        const int at_rest = match.layer_size();
        // Both players named alike: the name prefix no longer tells the viewer's spells apart.
        QJsonObject spell{{"type", "PLAY_CARD"},
                          {"source_uid", "spell_x"},
                          {"value", 3},
                          {"message", "Jogador jogou Chuva"}};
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
