// The story campaign's record rules: the deck map's in-place replacement and the deck item text's
// defaults.
#include "models/story_deck_entry.h"
#include "models/story_deck_map.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QTest>

class TestStoryRules : public QObject {
    Q_OBJECT
private slots:
    // The second put of "a" changes the entry but not its position. Removing and appending it
    // would give b, a, c.
    void a_known_id_is_replaced_in_its_place() {
        StoryDeckMap map;
        map.put("a", {{"name", "A"}});
        map.put("b", {{"name", "B"}});
        map.put("a", {{"name", "A2"}});
        map.put("c", {{"name", "C"}});
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(map.ids(), (QList<QString>{"a", "b", "c"}));
        QCOMPARE(map.entries()[0]["name"].toString(), QStringLiteral("A2"));
    }

    void item_text_data() {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("text");
        QTest::newRow("named") << QJsonObject{{"_source", "Pronto"}, {"name", "X"}}
                               << "[Pronto] X · 30 cartas";
        // Both defaults show here: "Salvo" for the source and "Baralho" for the name. The 30 is
        // printed even though the entry holds no cards.
        QTest::newRow("no source, no name") << QJsonObject{} << "[Salvo] Baralho · 30 cartas";
        QTest::newRow("name of another type") << QJsonObject{{"name", 5}} << "[Salvo] Baralho · 30 cartas";
        // A typed name is never a format string.
        QTest::newRow("placeholder in the name")
            << QJsonObject{{"_source", "Salvo"}, {"name", "Teste %1"}} << "[Salvo] Teste %1 · 30 cartas";
        // If the text were filled in by chained arg() calls, a "%2" brought in by the name would
        // be taken as the place for a later value.
        QTest::newRow("placeholders in the name")
            << QJsonObject{{"name", "%2%3"}} << "[Salvo] %2%3 · 30 cartas";
        QTest::newRow("percent sign") << QJsonObject{{"name", "100%"}} << "[Salvo] 100% · 30 cartas";
    }
    void item_text() {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, text);
        QCOMPARE(StoryDeckEntry::item_text(entry), text);
    }

    void only_thirty_card_ids_make_a_full_deck() {
        QJsonArray cards;
        for (int i = 0; i < 30; ++i) {
            cards << QStringLiteral("c%1").arg(i);
        }
        QVERIFY(StoryDeckEntry::is_full({{"cards", cards}}));
        // The array still has 30 entries, so a check of the size alone would pass; each entry must
        // also be text.
        cards[3] = 7; // not an id
        QVERIFY(!StoryDeckEntry::is_full({{"cards", cards}}));
    }
};

VD_TEST(TestStoryRules)
#include "test_story_rules.moc"
