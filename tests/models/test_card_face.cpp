/*
 * Checks how CardFace::for_record turns a loose JSON card record into the values a card face
 * shows: stat and cost colours, type line, glow, preparation badge and art key. A slot ending in
 * _data fills a table of rows, and Qt Test runs the slot of the same name without that ending once
 * per row. The second argument of for_record says whether the card is in the hand, and the glow
 * rows show where it changes the result.
 */
#include "models/card_face.h"
#include "support/test_registry.h"

#include <QJsonObject>
#include <QTest>

namespace {
const QColor WHITE("#FFFFFF");
const QColor CREAM("#FFF4D8");
const QColor GREEN("#7BFF95");
const QColor RED("#FF8585");
} // namespace

// The rules that turn a card record into what its face shows.
class TestCardFace : public QObject {
    Q_OBJECT
private slots:
    void stat_colours_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QColor>("attack");
        QTest::addColumn<QColor>("health");
        QTest::newRow("plain") << QJsonObject{{"attack", 2}, {"health", 3}} << CREAM << CREAM;
        // Damage is checked before the raised maximum: 3 of 5 health is red, although 5 is above
        // the base of 4.
        QTest::newRow("damaged though raised")
            << QJsonObject{{"health", 3}, {"max_health", 5}, {"base_health", 4}} << CREAM << RED;
        QTest::newRow("raised maximum")
            << QJsonObject{{"health", 5}, {"max_health", 5}, {"base_health", 4}} << CREAM << GREEN;
        QTest::newRow("hand bonus on attack")
            << QJsonObject{{"attack", 3}, {"base_attack", 3}, {"hand_bonus_attack", 1}} << GREEN << CREAM;
        QTest::newRow("attack above base")
            << QJsonObject{{"attack", 4}, {"base_attack", 3}} << GREEN << CREAM;
        // On attack just a rise is coloured; 1 against a base of 3 stays cream, unlike health
        // below its maximum, which turns red.
        QTest::newRow("lowered attack is not marked")
            << QJsonObject{{"attack", 1}, {"base_attack", 3}} << CREAM << CREAM;
        // No maximum is given here, and its absence must not read as damage; the bonus of 2
        // decides.
        QTest::newRow("hand bonus on health")
            << QJsonObject{{"health", 2}, {"hand_bonus_health", 2}} << CREAM << GREEN;
        QTest::newRow("token drawn as a minion")
            << QJsonObject{{"card_type", "TOKEN"}, {"health", 1}, {"max_health", 2}} << CREAM << RED;
    }
    void stat_colours() {
        QFETCH(QJsonObject, data);
        QFETCH(QColor, attack);
        QFETCH(QColor, health);
        const CardFace f = CardFace::for_record(data, true);
        QCOMPARE(f.attack_colour, attack);
        QCOMPARE(f.health_colour, health);
        QVERIFY(f.show_attack && f.show_health);
    }

    void cost_colours_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QColor>("colour");
        // The cost colours are close to the stat colours but not equal: #7CFF9B against #7BFF95,
        // and #FF7373 against #FF8585.
        QTest::newRow("cheaper") << QJsonObject{{"cost", 2}, {"base_cost", 3}} << QColor("#7CFF9B");
        QTest::newRow("dearer") << QJsonObject{{"cost", 4}, {"base_cost", 3}} << QColor("#FF7373");
        // Without base_cost there is nothing to compare with, so the cost stays white rather than
        // looking dearer than 0.
        QTest::newRow("no base cost") << QJsonObject{{"cost", 2}} << WHITE;
        // 2.7 is cut to 2 before the comparison; compared as a fraction it would be above 2 and
        // turn red.
        QTest::newRow("fraction cut to its whole part")
            << QJsonObject{{"cost", 2.7}, {"base_cost", 2}} << WHITE;
    }
    void cost_colours() {
        QFETCH(QJsonObject, data);
        QFETCH(QColor, colour);
        QCOMPARE(CardFace::for_record(data, false).cost_colour, colour);
    }

    void card_types_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("type_line");
        QTest::addColumn<bool>("attack");
        QTest::addColumn<bool>("health");
        QTest::addColumn<QString>("health_text");
        // The health text is filled even where show_health is false: a spell without health still
        // yields "1". A hero card without health yields "5" instead.
        QTest::newRow("spell") << QJsonObject{{"card_type", "SPELL"}} << "Magia" << false << false << "1";
        QTest::newRow("weapon is drawn as a spell")
            << QJsonObject{{"card_type", "WEAPON"}} << "Magia" << false << false << "1";
        QTest::newRow("hero card, health missing")
            << QJsonObject{{"card_type", "HERO"}} << "Herói Corrompido" << false << true << "5";
        QTest::newRow("default tribe") << QJsonObject{} << "Varandel" << true << true << "1";
        // Underscores become blanks, and each word gets a capital first letter and small letters
        // after it, whatever case the record uses.
        QTest::newRow("tribe words") << QJsonObject{{"tribe", "BOTO_ROSA_encantado"}} << "Boto Rosa Encantado"
                                     << true << true << "1";
    }
    void card_types() {
        QFETCH(QJsonObject, data);
        QFETCH(QString, type_line);
        QFETCH(bool, attack);
        QFETCH(bool, health);
        QFETCH(QString, health_text);
        const CardFace f = CardFace::for_record(data, false);
        QCOMPARE(f.type_line, type_line);
        QCOMPARE(f.show_attack, attack);
        QCOMPARE(f.show_health, health);
        QCOMPARE(f.health, health_text);
        QCOMPARE(f.tint_health_icon, data.value("card_type") == "HERO");
        if (data.value("card_type") == "HERO") {
            QCOMPARE(f.health_colour, QColor("#E6F7FF"));
        }
    }

    void glows_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("in_hand");
        QTest::addColumn<QString>("border"); // empty: no glow
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shadow");
        QTest::addColumn<bool>("badge");
        // Both flags together pick the widest glow, 4 with shadow 15; the condition alone gives 3
        // and 8, playable alone 3 and 12.
        const QJsonObject both{{"is_playable", true}, {"condition_met", true}};
        QTest::newRow("condition and playable") << both << true << "#FFD94A" << 4 << 15 << true;
        // Outside the hand the same record loses the glow and the badge as well.
        QTest::newRow("same outside the hand") << both << false << "" << 0 << 0 << false;
        QTest::newRow("condition only")
            << QJsonObject{{"condition_met", true}} << true << "#E5B339" << 3 << 8 << true;
        QTest::newRow("playable") << QJsonObject{{"is_playable", true}} << true << "#57FF9C" << 3 << 12
                                  << false;
        QTest::newRow("can prepare") << QJsonObject{{"can_prepare", true}} << true << "#57FF9C" << 3 << 12
                                     << false;
        QTest::newRow("nothing") << QJsonObject{} << true << "" << 0 << 0 << false;
    }
    void glows() {
        QFETCH(QJsonObject, data);
        QFETCH(bool, in_hand);
        QFETCH(QString, border);
        QFETCH(int, width);
        QFETCH(int, shadow);
        QFETCH(bool, badge);
        const CardFace f = CardFace::for_record(data, in_hand);
        QCOMPARE(f.glow, !border.isEmpty());
        QCOMPARE(f.condition, badge);
        // The look is compared only when there is a glow. The check above has already tied f.glow
        // to the border column, so a glow that is wrongly absent fails there and is not skipped
        // here.
        if (f.glow) {
            QCOMPARE(f.glow_border, QColor(border));
            QCOMPARE(f.glow_width, width);
            QCOMPARE(f.glow_shadow_size, shadow);
        }
    }

    void preparation_badge_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("discount") << QJsonObject{{"is_prepared", true}, {"prepared_discount", 2}} << true
                                  << QStringLiteral("PREPARADA · −2");
        QTest::newRow("locked") << QJsonObject{{"is_prepared", true}, {"prepared_locked", true}} << true
                                << QStringLiteral("⏳ PRÓXIMO TURNO");
        // The text is built from the discount even when the badge is hidden, so a caller must look
        // at show_preparation and not at whether the text is empty.
        QTest::newRow("not prepared")
            << QJsonObject{{"prepared_discount", 2}} << false << QStringLiteral("PREPARADA · −2");
    }
    void preparation_badge() {
        QFETCH(QJsonObject, data);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        // Both values of in_hand must agree, because the badge, unlike the glow, does not depend
        // on the hand.
        for (bool in_hand : {false, true}) {
            const CardFace f = CardFace::for_record(data, in_hand);
            QCOMPARE(f.show_preparation, shown);
            QCOMPARE(f.preparation_text, text);
        }
    }

    void art_key_falls_back_only_when_absent_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("key");
        QTest::newRow("own key") << QJsonObject{{"art_key", "a"}, {"card_id", "b"}, {"id", "c"}} << "a";
        QTest::newRow("card id") << QJsonObject{{"card_id", "b"}, {"id", "c"}} << "b";
        QTest::newRow("id") << QJsonObject{{"id", "c"}} << "c";
        // A present but empty art_key stops the search, so the result is empty and not "b".
        // Testing for emptiness instead of presence would break this.
        QTest::newRow("present empty key gives no art")
            << QJsonObject{{"art_key", ""}, {"card_id", "b"}} << "";
        QTest::newRow("nothing") << QJsonObject{} << "";
    }
    void art_key_falls_back_only_when_absent() {
        QFETCH(QJsonObject, data);
        QFETCH(QString, key);
        QCOMPARE(CardFace::for_record(data, false).art_key, key);
    }

    void defaults() {
        const CardFace f = CardFace::for_record(QJsonObject{{"description", "Cause <b>2</b> [dano]"}}, false);
        QCOMPARE(f.title, QString("Carta"));
        QCOMPARE(f.cost, QString("0"));
        QCOMPARE(f.hero_class, QString("NEUTRO"));
        QCOMPARE(f.rarity, QString("COMUM"));
        QCOMPARE(f.rule_text, QString("Cause <b>2</b> [dano]"));
        // Values of the wrong type count as missing: name 5 gives "Carta", cost "x" gives "0", and
        // card_type 3 gives a minion.
        const CardFace odd =
            CardFace::for_record(QJsonObject{{"name", 5}, {"cost", "x"}, {"card_type", 3}}, false);
        QCOMPARE(odd.title, QString("Carta"));
        QCOMPARE(odd.cost, QString("0"));
        QCOMPARE(odd.kind, CardFace::Kind::Minion);
    }
};

VD_TEST(TestCardFace)
#include "test_card_face.moc"
