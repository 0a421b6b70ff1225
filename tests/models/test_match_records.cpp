/*
 * Checks the tolerant readers that turn a match snapshot into players, cards, events, choices and
 * counters. Most rules sit in one table: reading_rules_data loads the leniency fixture, takes the
 * viewer's and the opponent's records from it and pairs each reading with its expected value,
 * which reading_rules then compares. The later slots cover snapshots without two usable players,
 * counters that stand in for a record's own fields, and the names of unlocked cards.
 */
#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "support/match_fixtures.h"
#include "support/test_registry.h"

#include <QTest>

class TestMatchRecords : public QObject {
    Q_OBJECT

    using R = MatchRecords;
    using K = MatchRecords::Kind;

    // Loads a named fixture or ends the whole test program with the loader's message. There is no
    // snapshot to return on failure, and the data functions have no row yet that could fail.
    static QJsonObject fixture(const QString& name) {
        QString error;
        const auto snapshot = MatchFixtures(MatchFixtures::source_folder()).load(name, {}, &error);
        if (!snapshot) {
            qFatal("%s", qPrintable(error));
        }
        return *snapshot;
    }

private slots:
    // Every reading rule on the leniency fixture, whose values are odd but possible.
    void reading_rules_data() {
        // The readings are all made here while the table is built, not when a row runs. An at() on
        // a list that is too short would therefore stop the whole table and not just its own row,
        // so the fixture's lists must keep their entries.
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");
        const QJsonObject s = fixture(QStringLiteral("leniency"));
        const QJsonObject own = R::viewer_player(s);
        const QJsonObject other = R::opponent_player(s);
        const QJsonObject empty;
        // QVariant on both sides lets numbers, truth values and texts share one table.
        const auto row = [](const char* name, const QVariant& actual, const QVariant& expected) {
            QTest::newRow(name) << actual << expected;
        };
        row("viewer index cut toward zero", R::viewer_index(s), 1);
        row("opponent index", R::opponent_index(s), 0);
        row("turn number cut", R::get_int(s, K::Snapshot, u"global_turn_number"), 4);
        row("number as truth value", R::get_bool(s, K::Snapshot, u"is_game_over"), false);
        row("winner of another type", R::get_int(s, K::Snapshot, u"winner_player_index"), -1);
        row("viewer's turn", R::is_viewer_turn(s), true);
        // The record names no player whose turn it is, so the viewer's index 1 is the answer.
        row("turn player or the viewer", R::turn_player_or_viewer(QJsonObject{{"viewer_player_index", 1}}),
            1);
        row("two players", R::has_two_players(s), true);
        row("own record", Json::get_string(own, u"name"), QStringLiteral("Davi"));
        row("empty choice is absent", R::pending_choice(s).has_value(), false);
        row("empty stage is absent", R::story_stage(s).has_value(), false);
        row("null reward is absent", R::story_reward(s).has_value(), false);
        // Empty objects do not all read alike: an empty choice, stage or quest is absent, while an
        // empty mulligan and empty Count progress are present. Each reader keeps its own rule.
        row("empty mulligan is present", R::mulligan(s).has_value(), true);
        row("empty quest is absent", R::legendary_quest(own).has_value(), false);
        row("empty Count progress is present", R::conde_progress(own).has_value(), true);
        row("events not objects skipped", int(R::recent_events(s).size()), 2);
        // A null uid gives an empty text, so callers need only one test for "no card".
        row("null uid reads empty", R::uid(R::recent_events(s).at(0), u"source_uid"), QString());
        row("event value cut", R::get_int(R::recent_events(s).at(0), K::Event, u"value"), 3);
        row("hand entries not objects skipped", int(R::hand(own).size()), 2);
        row("board entries not objects skipped", int(R::board(other).size()), 1);
        row("hero_armor read", R::get_int(own, K::Player, u"hero_armor"), 4);
        row("armor ignored", R::get_int(other, K::Player, u"hero_armor"), 0);
        row("health cut", R::get_int(other, K::Player, u"health"), 12);
        // A player without a usable health reads 30, while an empty card record reads 1 further
        // down.
        row("health default", R::get_int(own, K::Player, u"health"), 30);
        row("is_bot from a number", R::get_bool(own, K::Player, u"is_bot"), true);
        row("hero power type on the display", R::get_string(own, K::Player, u"hero_power_type"), "ACTIVE");
        row("hero power targeting", R::get_string(own, K::Player, u"hero_power_targeting"), "NONE");
        row("ritual target", R::get_int(own, K::Player, u"orixa_ritual_target"), 1);
        row("hero name on the display", R::get_string(own, K::Player, u"hero_name"), QStringLiteral("Herói"));
        row("card id falls back to id", R::card_id(R::hand(own).at(0)), "neutro_papagaio_falador");
        // The fallbacks chain: this card has no card_id, so its id stands in for it, and the art
        // key then takes that same value.
        row("art key falls back to the card id", R::art_key(R::hand(own).at(0)), "neutro_papagaio_falador");
        row("max health follows health", R::max_health(R::hand(own).at(0)), 2);
        // Another chain: health 2 supplies the missing max health, which in turn supplies the base
        // health.
        row("base health follows max health", R::base_health(R::hand(own).at(0)), 2);
        row("hero face health", R::health(R::hand(own).at(1)), 5);
        row("card face health", R::health(empty), 1);
        row("base cost follows cost", R::base_cost(R::hand(own).at(1)), 4);
        row("base attack follows attack", R::base_attack(R::board(other).at(0)), 2);
        // The empty record makes each reading return its default, and the Kind picks which one:
        // "name" gives "Carta" for a hand card, "Lacaio" for a minion and "Opção" for an option.
        row("hand card name", R::get_string(empty, K::HandCard, u"name"), "Carta");
        row("hand card targeting", R::get_string(empty, K::HandCard, u"targeting_mode"), "NONE");
        row("optional if none", R::get_bool(empty, K::HandCard, u"optional_if_none"), true);
        row("hand card tribe", R::get_string(empty, K::HandCard, u"tribe"), "VARANDEL");
        row("token name", R::get_string(empty, K::Minion, u"name"), "Lacaio");
        row("token tribe", R::get_string(empty, K::Minion, u"tribe"), "");
        row("token card type", R::get_string(empty, K::Minion, u"card_type"), "MINION");
        // Without a count of its own, a card has all of its triggers left, here 3 of 3.
        row("remaining triggers follow max",
            R::remaining_turn_triggers(QJsonObject{{"max_turn_triggers", 3}}), 3);
        row("option name", R::get_string(empty, K::Option, u"name"), QStringLiteral("Opção"));
        row("option card type", R::get_string(empty, K::Option, u"card_type"), "SPELL");
        row("choice title", R::get_string(empty, K::Choice, u"title"), QStringLiteral("ESCOLHA UMA OPÇÃO"));
        row("selection falls back to the key", R::selection_id(QJsonObject{{"choice_key", "k"}}), "k");
        // With both keys present selection_id wins, giving "s" and not "k".
        row("selection id", R::selection_id(QJsonObject{{"choice_key", "k"}, {"selection_id", "s"}}), "s");
        // The second argument is the viewer's index, returned when the choice names no player.
        row("deciding player defaults to the viewer", R::choice_player_index(empty, 1), 1);
        row("stage title", R::get_string(empty, K::StoryStage, u"title"), "Fase");
        row("stage enemy", R::get_string(empty, K::StoryStage, u"enemy_name"), "Inimigo");
        row("reward level", R::get_int(empty, K::StoryReward, u"new_level"), 1);
        row("hero uid index", R::hero_index(QStringLiteral("HERO_1")), 1);
        // A suffix that is not a number gives -1, which is no valid player index.
        row("not a hero uid", R::hero_index(QStringLiteral("HERO_x")), -1);
        row("counter cut", MatchCounters::get(other, MatchCounters::TIROS), 2);
        row("counter given", MatchCounters::get(other, MatchCounters::FATOR_CONSTANTE), 3);
        // The viewer's counters are not a map, so this reading and those of the same record below
        // fall back to each counter's default.
        row("counters not a map", MatchCounters::get(own, MatchCounters::FATOR_CONSTANTE), 2);
        row("shadow level default", MatchCounters::get(own, MatchCounters::CONDE_SHADOW_LEVEL), 1);
        row("cannon damage default", MatchCounters::get(own, MatchCounters::DECK_CANNON_DAMAGE), 1);
        row("cannon shots default", MatchCounters::get(own, MatchCounters::DECK_CANNON_SHOTS), 1);
        row("crew goal default", MatchCounters::get(own, MatchCounters::NAVIO_TRIPULACAO_GOAL), 10);
        row("other counters default to 0", MatchCounters::get(own, MatchCounters::PARASITADOS_CAMPO), 0);
        // A default passed by the caller replaces the counter's usual 0, so the reader can tell a
        // missing counter from one that stands at 0.
        row("a reader's own counter default",
            MatchCounters::get(own, MatchCounters::PARASITADOS_CAMPO,
                               MatchCounters::PARASITADOS_CAMPO_MISSING),
            -1);
    }
    void reading_rules() {
        QFETCH(QVariant, actual);
        QFETCH(QVariant, expected);
        // Both sides are compared as text, since a row may hold different types. A truth value
        // becomes "true" or "false", so it does not match a 1 or 0.
        QCOMPARE(actual.toString(), expected.toString());
    }

    void fewer_than_two_players_data() {
        QTest::addColumn<QByteArray>("snapshot");
        QTest::newRow("one player") << QByteArray(R"({"players": [{}]})");
        // Three players exist, yet the viewer's index has to be 0 or 1.
        QTest::newRow("viewer index 2")
            << QByteArray(R"({"viewer_player_index": 2, "players": [{}, {}, {}]})");
        QTest::newRow("viewer index -1") << QByteArray(R"({"viewer_player_index": -1, "players": [{}, {}]})");
        // A second entry is not enough; both players must be objects.
        QTest::newRow("opponent not an object") << QByteArray(R"({"players": [{}, 3]})");
        QTest::newRow("viewer not an object")
            << QByteArray(R"({"viewer_player_index": 1, "players": [{}, null]})");
    }
    void fewer_than_two_players() {
        QFETCH(QByteArray, snapshot);
        QVERIFY(!MatchRecords::has_two_players(Json::parse_object(snapshot).value()));
    }

    void counters_and_their_stand_ins() {
        QCOMPARE(MatchCounters::NAMES.size(), 34);
        // The table above shows five defaults other than 0: 2 for FATOR_CONSTANTE, 10 for the crew
        // goal and three of 1. This total fails when another counter gains one.
        int non_zero = 0;
        for (const QString& name : MatchCounters::NAMES) {
            non_zero += MatchCounters::default_of(name) != 0;
        }
        QCOMPARE(non_zero, 5);
        const QJsonObject with_counters =
            Json::parse_object(
                R"({"counters": {"ACTIVE_ELIXIR": 3, "DRUNK_ELIXIRS_MASK": 5, "STONE_FORGED": 1,
                "GOLD_SPECIALIZATION": 9}, "orixa_ritual_progress": 4})")
                .value();
        // The record has no field of its own for the elixir, so the counter's 3 stands in.
        QCOMPARE(MatchRecords::active_elixir_index(with_counters), 3);
        QCOMPARE(MatchRecords::drunk_elixirs_mask(with_counters), 5);
        QVERIFY(MatchRecords::stone_forged(with_counters));
        // The stored 9 comes back as 3.
        QCOMPARE(MatchCounters::gold_specialization(with_counters), 3);
        // SPELLS_CAST_MATCH is not among the counters, so the progress comes from
        // orixa_ritual_progress.
        QCOMPARE(MatchCounters::ritual_progress(with_counters, MatchCounters::SPELLS_CAST_MATCH), 4);
        // Inserting into the copy leaves with_counters as it was.
        QJsonObject own_fields = with_counters;
        own_fields.insert("active_elixir_index", 1);
        own_fields.insert("stone_forged", false);
        QCOMPARE(MatchRecords::active_elixir_index(own_fields), 1);
        // The field's presence decides, not its truth: an explicit false wins over the counter's
        // 1.
        QVERIFY(!MatchRecords::stone_forged(own_fields));
    }

    // The list of names is used when there is one. A single name is wrapped into a list of one,
    // and a reward with neither gives an empty list.
    void unlocked_names_prefer_the_list() {
        const QJsonObject reward = *MatchRecords::story_reward(fixture(QStringLiteral("story_win")));
        QCOMPARE(MatchRecords::unlocked_card_names(reward),
                 (QStringList{QStringLiteral("Curupira Ancestral"), QStringLiteral("Boitatá Flamejante")}));
        QCOMPARE(MatchRecords::unlocked_card_names(QJsonObject{{"unlocked_card_name", "Saci"}}),
                 QStringList{"Saci"});
        QVERIFY(MatchRecords::unlocked_card_names(QJsonObject{}).isEmpty());
    }
};

VD_TEST(TestMatchRecords)
#include "test_match_records.moc"
