/*
 * Checks how the recent events of a game snapshot turn into sound cues with a key, delay, pitch
 * and volume. Each row builds a state, EventSoundTable::cues() maps it for the viewer at index 0,
 * and describe() writes the cues as compact text for comparison. The board matters as well as the
 * events, because a played card found there sounds different from one that is not.
 */
#include "models/event_sound_table.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using Cue = EventSoundTable::Cue;

class TestEventSoundTable : public QObject {
    Q_OBJECT

    // A snapshot with a minion "m1" (rarity given) on the board and the events.
    static QJsonObject snapshot(const char* events, const char* rarity = "COMUM") {
        const QJsonObject minion{{"uid", "m1"}, {"rarity", rarity}};
        // The minion sits on player 0's board; the second player is an empty object, so lookups
        // must cope with a missing board.
        return QJsonObject{{"players", QJsonArray{QJsonObject{{"board", QJsonArray{minion}}}, QJsonObject{}}},
                           {"recent_events", QJsonDocument::fromJson(events).array()}};
    }
    static QString describe(const QList<Cue>& cues) {
        QStringList parts;
        for (const Cue& cue : cues) {
            parts << QStringLiteral("%1@%2").arg(cue.key).arg(cue.delay) +
                         (cue.pitch != 1.0 ? QStringLiteral("^%1").arg(cue.pitch) : QString()) +
                         (cue.db != 0.0 ? QStringLiteral("%1dB").arg(cue.db) : QString());
        }
        return parts.join(u' ');
    }

private slots:
    void cues_data() {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<QString>("cues");
        // Playing m1 already brings its summon cue at 0.12, so the SUMMON event for the same uid
        // must not add a second one.
        QTest::newRow("minion played then summoned")
            << snapshot(R"([{"type":"PLAY_CARD","source_uid":"m1"},{"type":"SUMMON","target_uid":"m1"}])")
            << "place@0 summon@0.12";
        QTest::newRow("legendary minion")
            << snapshot(R"([{"type":"PLAY_CARD","source_uid":"m1"}])", "LENDARIA")
            << "place@0 summon@0.12 legendary@0.18";
        // The uid s9 is not on the board, so the card is treated as a spell, with a quieter place
        // sound.
        QTest::newRow("spell") << snapshot(R"([{"type":"PLAY_CARD","source_uid":"s9"}])")
                               << "place@0-3dB spell@0.08";
        QTest::newRow("summon of another")
            << snapshot(R"([{"type":"SUMMON","target_uid":"x"}])") << "summon@0.1^1.06-2dB";
        // Cues start at 0.05 and are spaced 0.09 apart, and seven draws are cut to five. The
        // second draw has value 1, not the viewer's index 0, so it plays 5 dB lower.
        QTest::newRow("seven draws, mixed sides")
            << snapshot(R"([{"type":"DRAW_CARD","value":0},{"type":"DRAW_CARD","value":1},
                            {"type":"DRAW_CARD","value":0},{"type":"DRAW_CARD","value":0},
                            {"type":"DRAW_CARD","value":0},{"type":"DRAW_CARD","value":0},
                            {"type":"DRAW_CARD","value":0}])")
            << "draw@0.05 draw@0.14-5dB draw@0.23 draw@0.32 draw@0.41";
        // A missing value must not be read as 0, or the draw would pass for the viewer's own and
        // play at full volume.
        QTest::newRow("a draw without a drawer is nobody's")
            << snapshot(R"([{"type":"DRAW_CARD"}])") << "draw@0.05-5dB";
        QTest::newRow("status") << snapshot(
                                       R"([{"type":"STATUS","message":"Paralisado!"},{"type":"STATUS"}])")
                                << "freeze@0.1 debuff@0.1";
        QTest::newRow("fixed rows")
            << snapshot(
                   R"([{"type":"DEATH"},{"type":"HERO_POWER"},{"type":"CARD_BURNED"},{"type":"RELIC_FOUND"}])")
            << "death@0.3 hero_power@0 burn@0 secret_reveal@0.05";
        // Damage with a source makes no cue here, and a null source counts as none. The two
        // SHIELD_BREAK events yield one shield cue between them.
        QTest::newRow("hits only without a source")
            << snapshot(R"([{"type":"DAMAGE","source_uid":"m1","target_uid":"HERO_1"},
                            {"type":"DAMAGE","source_uid":null,"target_uid":"HERO_1"},
                            {"type":"HEAL","target_uid":"HERO_0"},{"type":"SHIELD_BREAK","source_uid":""},
                            {"type":"SHIELD_BREAK","target_uid":"m1"}])")
            << "shot_hit@0 heal@0 shield@0";
        QTest::newRow("junk entries and unknown types")
            << snapshot(R"([3,"x",null,{"type":"NOPE"},{"type":7}])") << "";
        QTest::newRow("no events") << QJsonObject{} << "";
    }
    void cues() {
        QFETCH(QJsonObject, state);
        QFETCH(QString, cues);
        QCOMPARE(describe(EventSoundTable::cues(state, 0)), cues);
    }
};

VD_TEST(TestEventSoundTable)
#include "test_event_sound_table.moc"
