/*
 * Checks how a minion record becomes an ordered list of effects, and how flags, tooltips and icon
 * kinds are derived. for_record() is the main path: it reads stats, boolean fields, keywords and
 * statuses, and the tests compare the tags, titles, texts and colours of what it returns.
 * for_flag() is exercised directly for single flags, including ones that get a generated title,
 * and tooltip_text() takes a record together with its effect list. icon_kind_from_definition()
 * works on a card definition's triggers instead of a minion's state.
 */
#include "models/active_effect.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// Text that does not parse gives an empty object instead of an error, so a typo in a row's JSON
// shows up as missing effects.
QJsonObject record_of(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}
QStringList titles(const QList<ActiveEffect>& effects) {
    QStringList out;
    for (const auto& e : effects) {
        out << e.title;
    }
    return out;
}
QStringList tags(const QList<ActiveEffect>& effects) {
    QStringList out;
    for (const auto& e : effects) {
        out << e.tag;
    }
    return out;
}
} // namespace

class TestEffectVocabulary : public QObject {
    Q_OBJECT
private slots:
    void imprisonment_replaces_the_list_data() {
        QTest::addColumn<bool>("at_end");
        QTest::addColumn<QString>("moment");
        QTest::newRow("end of turn") << true << "fim";
        QTest::newRow("start of turn") << false << "início";
    }
    // Imprisonment hides everything else: the record also has raised attack, a keyword and
    // can_attack, yet exactly one effect may come back.
    void imprisonment_replaces_the_list() {
        QFETCH(bool, at_end);
        QFETCH(QString, moment);
        QJsonObject record = record_of(R"({"is_imprisoned":true,"prison_release_turn":7,
            "prison_release_player_index":1,"attack":5,"base_attack":2,"keywords":["GUARDIAO"],"can_attack":true})");
        record["prison_release_at_end"] = at_end;
        const auto effects = ActiveEffects::for_record(record);
        // QCOMPARE returns from the test on a mismatch, so the indexed reads below are not reached
        // with an empty list.
        QCOMPARE(effects.size(), 1);
        QCOMPARE(effects[0].tag, QString());
        QCOMPARE(effects[0].title, QString("Aprisionamento"));
        // The stored player index is zero-based and the text is one-based, so index 1 reads
        // "jogador 2". The full description is printed on failure because a bare contains() check
        // would not show it.
        QVERIFY2(effects[0].desc.contains(QString("Libertação no %1 do turno 7 do jogador 2.").arg(moment)),
                 qPrintable(effects[0].desc));
        QCOMPARE(effects[0].color, QColor(0x9D, 0xD8, 0xF7));
    }

    void list_order_and_contents_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("expected_tags");
        QTest::newRow("empty record") << QByteArray("{}") << QStringList();
        // Attack 4 over base 2 is a buff and health 3 of 5 is a wound. With no base_health in the
        // record, no health buff is reported.
        QTest::newRow("buff, wound, then flags in order")
            << QByteArray(R"({"attack":4,"base_attack":2,"health":3,"max_health":5,
                              "keywords":["PECONHA","GUARDIAO","CORPO_FECHADO"]})")
            << QStringList{"ATK_BUFF", "WOUNDED", "PECONHA", "GUARDIAO", "CORPO_FECHADO"};
        // Health equals its maximum, so there is no wound; the buff comes from max_health 6
        // against base_health 4.
        QTest::newRow("debuff and raised max health")
            << QByteArray(R"({"attack":1,"base_attack":3,"health":6,"max_health":6,"base_health":4})")
            << QStringList{"ATK_DEBUFF", "HP_BUFF"};
        // PARALISADO and CONGELADO describe one state and merge. The entry comes first even though
        // GUARDIAO precedes it in the keywords.
        QTest::newRow("both freeze flags give one entry before the flags")
            << QByteArray(R"({"keywords":["GUARDIAO","PARALISADO"],"statuses":["CONGELADO"]})")
            << QStringList{"PARALISADO", "GUARDIAO"};
        QTest::newRow("frozen field alone")
            << QByteArray(R"({"is_frozen":true})") << QStringList{"PARALISADO"};
        // Both flags have the same title, so only the first one listed survives, with its own tag.
        QTest::newRow("poison then venom keeps venom's tag")
            << QByteArray(R"({"keywords":["VENENO","PECONHA"]})") << QStringList{"VENENO"};
        // Attack and health without their base values add no buff or debuff entry, and keywords
        // are listed before statuses.
        QTest::newRow("glacial incubation on a parasitized minion")
            << QByteArray(
                   R"({"attack":2,"health":2,"keywords":["INCUBACAO_GLACIAL"],"statuses":["PARASITADO"]})")
            << QStringList{"INCUBACAO_GLACIAL", "PARASITADO"};
        // Case and the singular or plural spelling are normalised to one tag, so the two lists do
        // not yield a duplicate.
        QTest::newRow("spell immunity spelled both ways")
            << QByteArray(R"({"keywords":["IMUNE_MAGIA"],"statuses":["imune_magias"]})")
            << QStringList{"IMUNE_MAGIAS"};
        // Countdown and turn charges are alternatives: once countdown_turns is set, the charges
        // are not listed as well.
        QTest::newRow("countdown wins over charges")
            << QByteArray(R"({"countdown_turns":2,"max_turn_triggers":3})") << QStringList{"COUNTDOWN"};
        QTest::newRow("charges left") << QByteArray(R"({"max_turn_triggers":3,"remaining_turn_triggers":1})")
                                      << QStringList{"TURN_TRIGGERS"};
        // Zero must be given explicitly to count as spent; a missing remaining count means all
        // charges are left, as computed_titles_and_texts() checks.
        QTest::newRow("charges spent") << QByteArray(R"({"max_turn_triggers":3,"remaining_turn_triggers":0})")
                                       << QStringList{"TURN_TRIGGERS_EMPTY"};
        // Silence removes the countdown as well as the charges, and a status entry is enough to
        // trigger it without is_silenced.
        QTest::newRow("silenced by status hides charges")
            << QByteArray(R"({"countdown_turns":2,"max_turn_triggers":3,"statuses":["SILENCIADO"]})")
            << QStringList{"SILENCIADO"};
        // Dormancy suppresses READY even if can_attack is true; the next row holds the same rule
        // for freezing.
        QTest::newRow("dormant cocoon that reports it can attack")
            << QByteArray(R"({"is_dormant_cocoon":true,"can_attack":true})") << QStringList{"DORMENCIA"};
        QTest::newRow("frozen minion that can attack")
            << QByteArray(R"({"is_frozen":true,"can_attack":true})") << QStringList{"PARALISADO"};
        // can_attack outranks summoned_this_turn, so a minion able to act on its first turn is not
        // shown as summon sick.
        QTest::newRow("ready") << QByteArray(R"({"can_attack":true,"summoned_this_turn":true})")
                               << QStringList{"READY"};
        QTest::newRow("summoned this turn")
            << QByteArray(R"({"summoned_this_turn":true})") << QStringList{"SUMMON_SICK"};
        // The EMBOSCADA keyword alone cancels summon sickness, even though can_attack is absent
        // here.
        QTest::newRow("ambush is not summon sick")
            << QByteArray(R"({"summoned_this_turn":true,"keywords":["EMBOSCADA"]})")
            << QStringList{"EMBOSCADA"};
        // Field and keyword for the death mark collapse into one entry. The first three tags
        // follow the fixed order, not the keyword order; then come the remaining flags, where "
        // drenar " is trimmed and upper-cased and the blank one is dropped.
        QTest::newRow("predicates in fixed order, then the other flags")
            << QByteArray(R"({"has_death_mark":true,"is_silenced":true,"keywords":["DORMENCIA","SOMBRA",
                              "MARCA_DA_MORTE"," drenar ",""]})")
            << QStringList{"DORMENCIA", "MARCA_DA_MORTE", "SILENCIADO", "SOMBRA", "DRENAR"};
        // A number is converted to text and kept, while null is dropped.
        QTest::newRow("flags that are not text")
            << QByteArray(R"({"keywords":[7,null]})") << QStringList{"7"};
    }
    void list_order_and_contents() {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, expected_tags);
        QCOMPARE(tags(ActiveEffects::for_record(record_of(record))), expected_tags);
    }

    // Unlike the tag rows, this record has all three stat effects at once: attack 4 - 2 = +2,
    // maximum health 5 - 4 = +1, and damage 5 - 3 = 2. The indices below rely on the order the
    // title comparison has just confirmed.
    void computed_titles_and_texts() {
        const auto effects = ActiveEffects::for_record(
            record_of(R"({"attack":4,"base_attack":2,"health":3,"max_health":5,"base_health":4,
                          "keywords":["PECONHA","GUARDIAO","CORPO_FECHADO"]})"));
        QCOMPARE(titles(effects), (QStringList{"+2 de Ataque Aplicado", "+1 de Vida Máxima", "Ferido (3/5)",
                                               "Peçonha", "Guardião", "Corpo Fechado"}));
        QCOMPARE(effects[0].desc, QString("Ataque elevado de 2 para 4."));
        QCOMPARE(effects[0].color, QColor(0x6B, 0xFF, 0x9C));
        QCOMPARE(effects[2].desc, QString("Sofreu 2 de dano até o momento."));
        QCOMPARE(effects[3].color, QColor(0x79, 0xF2, 0x89));

        // With no remaining count in the record, the charges default to the maximum, giving 3 / 3.
        const auto charges = ActiveEffects::for_record(record_of(R"({"max_turn_triggers":3})"));
        QCOMPARE(titles(charges), QStringList{"Ampulheta Ativa (⏳ 3 / 3 turnos)"});
        const auto spent =
            ActiveEffects::for_record(record_of(R"({"max_turn_triggers":3,"remaining_turn_triggers":0})"));
        QCOMPARE(titles(spent), QStringList{"Ampulheta Esgotada (0 / 3)"});
        const auto countdown = ActiveEffects::for_record(record_of(R"({"countdown_turns":2})"));
        QCOMPARE(titles(countdown), QStringList{"Contagem Regressiva (⏳ 2 turno(s))"});
    }

    // Both flags show the title "Peçonha" but have different descriptions, so the order decides
    // which text the player reads. The second half splits them between keywords and statuses to
    // show that merging spans both lists.
    void shared_titles_keep_the_first_flag() {
        const auto venom_first = ActiveEffects::for_record(record_of(R"({"keywords":["VENENO","PECONHA"]})"));
        QCOMPARE(venom_first.size(), 1);
        QCOMPARE(venom_first[0].title, QString("Peçonha"));
        QCOMPARE(venom_first[0].desc, QString("Destrói qualquer lacaio atingido."));
        const auto poison_first =
            ActiveEffects::for_record(record_of(R"({"keywords":["PECONHA"],"statuses":["VENENO"]})"));
        QCOMPARE(poison_first.size(), 1);
        QCOMPARE(poison_first[0].tag, QString("PECONHA"));
        QCOMPARE(poison_first[0].desc, QString("Destrói qualquer lacaio que sofrer dano desta carta."));
    }

    void incubation_stage_texts() {
        QCOMPARE(ActiveEffects::for_flag("INCUBACAO_3").desc,
                 QString("No fim do turno, ao lado de um Parasitado, evolui para Baiacu 6/8 (Guardião, Corpo "
                         "Fechado, Eco: 3 dano geral)."));
        QCOMPARE(ActiveEffects::for_flag("INCUBACAO_1").title, QString("Incubação (Estágio 1)"));
    }

    // Rows for the title built from the flag itself: underscores become spaces, words are
    // capitalised and the rest is lower-cased.
    void flags_outside_the_table_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("title");
        QTest::newRow("two words") << "PRESA_MARCADA"
                                   << "Presa Marcada";
        // A space is inserted between a letter and a following digit, but the letter after the
        // digit stays in the same word and in lower case.
        QTest::newRow("digit after a letter") << "FURIA2X"
                                              << "Furia 2x";
        QTest::newRow("digits after an underscore") << "BONUS_3_TURNOS"
                                                    << "Bonus 3 Turnos";
        // A run of underscores yields one space, so the empty part between them must be skipped.
        QTest::newRow("doubled underscores") << "A__B"
                                             << "A B";
        // Needs case conversion that knows Unicode: an ASCII-only version would leave Ç, Ã and É
        // unchanged.
        QTest::newRow("accented letters") << "AÇÃO_ÉPICA"
                                          << "Ação Épica";
    }
    void flags_outside_the_table() {
        QFETCH(QString, flag);
        QFETCH(QString, title);
        const ActiveEffect e = ActiveEffects::for_flag(flag);
        // The tag keeps the raw flag; only the title is prettified. Description and colour are the
        // shared defaults for such flags.
        QCOMPARE(e.tag, flag);
        QCOMPARE(e.title, title);
        QCOMPARE(e.desc, QString("Efeito ativo aplicado ao lacaio."));
        QCOMPARE(e.color, QColor(0xE2, 0xD4, 0xB7));
    }

    void tooltip_text() {
        // An empty record falls back to the name Lacaio, attack 0 and health 1, and an empty
        // effect list still gets a bullet line.
        QCOMPARE(ActiveEffects::tooltip_text({}, {}),
                 QString("Lacaio (0/1)\n• Sem efeitos especiais ativos"));
        // The name contains "%2" on purpose. Filling a template with chained QString::arg() calls
        // would replace that marker with a later argument, so the name must come through
        // untouched.
        const QJsonObject record =
            record_of(R"({"name":"Saci %2","attack":3,"health":2,"keywords":["SOMBRA"]})");
        QCOMPARE(ActiveEffects::tooltip_text(record, ActiveEffects::for_record(record)),
                 QString("Saci %2 (3/2)\n• Sombra: Não pode ser alvo de ataques ou magias até causar dano."));
    }

    void icon_kind_from_definitions_data() {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QString>("kind");
        QTest::newRow("no effects") << QByteArray("{}") << "";
        // These triggers do not earn an icon, and the lower-case spelling is recognised too.
        QTest::newRow("only skipped triggers")
            << QByteArray(R"({"effects":[{"trigger":"ON_PLAY"},{"trigger":"on_hatch"}]})") << "";
        QTest::newRow("another trigger")
            << QByteArray(R"({"effects":[{"trigger":"ON_TURN_END"}]})") << "trigger";
        // The whole list has to be scanned: stopping at the first match would return "trigger" and
        // miss the on_death entry behind it.
        QTest::newRow("after-death wins after another trigger")
            << QByteArray(R"({"effects":[{"trigger":"ON_TURN_START"},{"trigger":"on_death"}]})") << "eco";
        // Numbers, plain strings and blank triggers are passed over. The bare string "ON_DEATH"
        // must not count as a death trigger, so the result comes from ON_ATTACK alone.
        QTest::newRow("entries that are not records")
            << QByteArray(R"({"effects":[3,"ON_DEATH",{"trigger":""},{"trigger":"ON_ATTACK"}]})")
            << "trigger";
    }
    void icon_kind_from_definitions() {
        QFETCH(QByteArray, card);
        QFETCH(QString, kind);
        QCOMPARE(ActiveEffects::icon_kind_from_definition(record_of(card)), kind);
    }
};

VD_TEST(TestEffectVocabulary)
#include "test_effect_vocabulary.moc"
