/*
 * Checks how a batch of combat events is read and how the hits look and sound. CombatEventReading
 * picks the attacks out of the batch, and their source->target pairs then keep is_generic_shot
 * from drawing the same hit again as a shot. AttackEcho recognises one repeat of a remembered
 * attack within a 900 ms window. ImpactLook turns a value into text, colour, shake and sound, with
 * separate numbers for collisions and shots.
 */
#include "models/attack_echo.h"
#include "models/combat_event_reading.h"
#include "models/impact_look.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
QList<QJsonObject> events_of(const QByteArray& json) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array()) {
        out.append(v.toObject());
    }
    return out;
}
} // namespace

class TestCombatEvents : public QObject {
    Q_OBJECT
private slots:
    void attacks_take_shields_of_the_batch() {
        // The shield break on b comes from x and stands after the attack, yet it marks the attack
        // on b: the target links them, not the source or the order. The last attack has a null
        // source and neither target nor value, and is still kept, with empty uids and 0.
        const auto events = events_of(R"([
            {"type":"ATTACK","source_uid":"a","target_uid":"b","value":3},
            {"type":"DAMAGE","source_uid":"a","target_uid":"b","value":3},
            {"type":"ATTACK","source_uid":"c","target_uid":"HERO_1","value":2.9},
            {"type":"SHIELD_BREAK","source_uid":"x","target_uid":"b"},
            {"type":"ATTACK","source_uid":null}
        ])");
        const auto attacks = CombatEventReading::attacks(events);
        QCOMPARE(attacks.size(), 3);
        QCOMPARE(attacks[0], (CombatEventReading::Attack{"a", "b", 3, true}));
        QCOMPARE(attacks[1], (CombatEventReading::Attack{"c", "HERO_1", 2, false}));
        QCOMPARE(attacks[2], (CombatEventReading::Attack{"", "", 0, false}));
        QCOMPARE(CombatEventReading::attack_pairs(events), (QSet<QString>{"a->b", "c->HERO_1", "->"}));
    }

    void generic_shot_data() {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("damage") << QByteArray(R"({"type":"DAMAGE","source_uid":"t","target_uid":"u"})")
                                << true;
        QTest::newRow("heal") << QByteArray(R"({"type":"HEAL","source_uid":"t","target_uid":"HERO_0"})")
                              << true;
        QTest::newRow("shield") << QByteArray(R"({"type":"SHIELD_BREAK","source_uid":"t","target_uid":"u"})")
                                << true;
        // The pair a->b is in the attack set, so this damage already belongs to an attack and gets
        // no shot of its own.
        QTest::newRow("attack pair") << QByteArray(R"({"type":"DAMAGE","source_uid":"a","target_uid":"b"})")
                                     << false;
        QTest::newRow("null source") << QByteArray(R"({"type":"DAMAGE","source_uid":null,"target_uid":"u"})")
                                     << false;
        QTest::newRow("no target") << QByteArray(R"({"type":"DAMAGE","source_uid":"t"})") << false;
        QTest::newRow("other type") << QByteArray(R"({"type":"SUMMON","source_uid":"t","target_uid":"u"})")
                                    << false;
    }
    void generic_shot() {
        QFETCH(QByteArray, event);
        QFETCH(bool, drawn);
        const QSet<QString> pairs{"a->b"};
        QCOMPARE(CombatEventReading::is_generic_shot(QJsonDocument::fromJson(event).object(), pairs), drawn);
    }

    void eight_shots_bend_both_ways() {
        QList<int> bends;
        for (int k = 0; k < 8; ++k) {
            // The argument grows by 0.065 per shot, and the expected sides come in runs of one,
            // two, two, two and one, four shots each way. Plain alternation would fail at the
            // third shot.
            bends.append(CombatEventReading::shot_bend(0.065 * k));
        }
        QCOMPARE(bends, (QList<int>{1, -1, -1, 1, 1, -1, -1, 1}));
    }

    void forge_tag_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tag");
        // The tag is the text before the first " em ", trimmed, with the hammer sign in front.
        QTest::newRow("bonus before the card") << "+2/+2 em Curupira"
                                               << "⚒ +2/+2";
        QTest::newRow("empty") << ""
                               << "⚒ FORJADA!";
        QTest::newRow("no separator") << "Forjada"
                                      << "⚒ Forjada";
        // A separator at position 0 leaves nothing before it, so the whole message is used
        // untrimmed, which is why two blanks follow the sign.
        QTest::newRow("separator first") << " em Saci"
                                         << "⚒  em Saci";
        QTest::newRow("trimmed") << "  +1  em x em y"
                                 << "⚒ +1";
    }
    void forge_tag() {
        QFETCH(QString, message);
        QFETCH(QString, tag);
        QCOMPARE(CombatEventReading::forge_tag(message), tag);
    }

    void echo_data() {
        QTest::addColumn<qint64>("later_ms");
        QTest::addColumn<bool>("skipped");
        QTest::newRow("500 ms") << qint64(500) << true;
        QTest::newRow("899 ms") << qint64(899) << true;
        QTest::newRow("900 ms") << qint64(900) << false;
        QTest::newRow("1.2 s") << qint64(1200) << false;
    }
    void echo() {
        QFETCH(qint64, later_ms);
        QFETCH(bool, skipped);
        AttackEcho echo;
        // The attack is stored at 1000 ms. A repeat at 1899 is an echo and one at 1900 is not, so
        // the window excludes 900 ms itself.
        echo.remember("a", "b", 1000);
        // Asking about another target first shows that a miss does not use up the stored attack.
        QVERIFY(!echo.take_echo("a", "c", 1000 + later_ms));
        QCOMPARE(echo.take_echo("a", "b", 1000 + later_ms), skipped);
        QVERIFY(!echo.take_echo("a", "b", 1000 + later_ms)); // a second one in the batch is shown
    }

    void collision_look_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("shield");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("shake");
        QTest::newRow("zero") << 0 << false << "" << 0.0;
        // Without a shield, 4 does not shake and 5 does. The shaking rows fit 4.2 + 0.65 per
        // point: 5 gives 7.45, a shield with -3 gives 2.25, and 20 would give 17.2 but stops at
        // 11.
        QTest::newRow("four") << 4 << false << "-4" << 0.0;
        QTest::newRow("five") << 5 << false << "-5" << 7.45;
        QTest::newRow("capped") << 20 << false << "-20" << 11.0;
        // The word replaces the number when a shield breaks and the number is not above zero; with
        // 2 damage the number is shown.
        QTest::newRow("shield at zero") << 0 << true << "ESCUDO!" << 4.2;
        QTest::newRow("shield at -3") << -3 << true << "ESCUDO!" << 2.25;
        QTest::newRow("shield with damage") << 2 << true << "-2" << 5.5;
    }
    void collision_look() {
        QFETCH(int, number);
        QFETCH(bool, shield);
        QFETCH(QString, text);
        QFETCH(double, shake);
        QCOMPARE(ImpactLook::collision_number(number, shield).text, text);
        // The fixed tolerance also works at 0, where QCOMPARE's relative comparison of doubles
        // leaves no leeway.
        QVERIFY(qAbs(ImpactLook::collision_shake(number, shield) - shake) < 1e-9);
    }

    void collision_sound_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("shield");
        QTest::addColumn<bool>("hero");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("db");
        // For a hero the pitch stays at 1 and the volume moves, from -3 dB at 0 to 3 dB at 9. For
        // a token the volume stays at 0 and the heavier hit sounds lower, 1.02 at 2 and 0.85 at
        // 12.
        QTest::newRow("hero low") << 0 << false << true << "hero_hit" << 1.0 << -3.0;
        QTest::newRow("hero high") << 9 << false << true << "hero_hit" << 1.0 << 3.0;
        QTest::newRow("token hit") << 2 << false << false << "hit" << 1.02 << 0.0;
        QTest::newRow("token heavy") << 12 << false << false << "hit" << 0.85 << 0.0;
        // The shield is chosen before the hero: with both flags true the shield sound plays.
        QTest::newRow("shield") << 3 << true << true << "shield" << 1.0 << 0.0;
    }
    void collision_sound() {
        QFETCH(int, number);
        QFETCH(bool, shield);
        QFETCH(bool, hero);
        QFETCH(QString, name);
        QFETCH(double, pitch);
        QFETCH(double, db);
        const auto sound = ImpactLook::collision_sound(number, shield, hero);
        QCOMPARE(sound.name, name);
        QVERIFY(qAbs(sound.pitch - pitch) < 1e-9);
        QVERIFY(qAbs(sound.volume_db - db) < 1e-9);
    }

    void shot_look_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<double>("shake");
        QTest::newRow("damage 4") << 4 << "DAMAGE"
                                  << "-4"
                                  << "#FF595E" << 0.0;
        // Shots fit the same slope from a lower start: 3.8 + 0.65 * 5 = 7.05, while 12 would give
        // 11.6 but stops at 9.5.
        QTest::newRow("damage 5") << 5 << "DAMAGE"
                                  << "-5"
                                  << "#FF595E" << 7.05;
        QTest::newRow("damage capped") << 12 << "DAMAGE"
                                       << "-12"
                                       << "#FF595E" << 9.5;
        QTest::newRow("shield 0") << 0 << "SHIELD_BREAK"
                                  << "ESCUDO!"
                                  << "#94F4FF" << 3.8;
        QTest::newRow("heal 3") << 3 << "HEAL"
                                << "+3"
                                << "#7BFF9F" << 0.0;
        QTest::newRow("heal 9") << 9 << "HEAL"
                                << "+9"
                                << "#7BFF9F" << 0.0;
        // A heal of 0 has nothing to show, so text and colour are both empty, as for SHOWCASE.
        QTest::newRow("heal 0") << 0 << "HEAL"
                                << ""
                                << "" << 0.0;
        QTest::newRow("showcase") << 0 << "SHOWCASE"
                                  << ""
                                  << "" << 0.0;
    }
    void shot_look() {
        QFETCH(int, value);
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(double, shake);
        const auto number = ImpactLook::shot_number(value, type);
        QCOMPARE(number.text, text);
        QCOMPARE(number.colour, colour);
        QVERIFY(qAbs(ImpactLook::shot_shake(value, type) - shake) < 1e-9);
    }
};
VD_TEST(TestCombatEvents)
#include "test_combat_events.moc"
