// The singleton-deck check over ids, card models and records.
#include "models/highlander_deck_validator.h"
#include "support/test_registry.h"

#include <QJsonObject>
#include <QTest>

using Items = QList<HighlanderDeckValidator::Item>;
Q_DECLARE_METATYPE(Items)

namespace {
// The id is the only field set here, so a repeat can only come from card_id.
CardInstance instance(const QString& id) {
    CardInstance card;
    card.card_id = id;
    return card;
}
// A model keeps its id in id, where a card in hand uses card_id.
CardData data(const QString& id) {
    CardData card;
    card.id = id;
    return card;
}
} // namespace

class TestHighlanderDeckValidator : public QObject {
    Q_OBJECT
private slots:
    void finds_repeated_ids_data() {
        QTest::addColumn<Items>("items");
        QTest::addColumn<bool>("singleton");
        QTest::newRow("repeat") << Items{QJsonValue("a"), QJsonValue("b"), QJsonValue("a")} << false;
        QTest::newRow("distinct") << Items{QJsonValue("a"), QJsonValue("b"), QJsonValue("c")} << true;
        QTest::newRow("empty") << Items{} << true;
        // Ids are compared across forms: the text "a" and a card whose card_id is "a" are a
        // repeat.
        QTest::newRow("text and a card in hand") << Items{QJsonValue("a"), instance("a")} << false;
        QTest::newRow("model and record") << Items{data("x"), QJsonValue(QJsonObject{{"id", "x"}})} << false;
        // The record counts as "a", so the "b" beside it is no repeat. Reading id first would make
        // this row false.
        QTest::newRow("card_id wins over id")
            << Items{QJsonValue(QJsonObject{{"card_id", "a"}, {"id", "b"}}), QJsonValue("b")} << true;
        // Every item stands here twice and still nothing repeats, because items without a usable
        // id are left out. The last pair shows that an empty card_id does not fall back to id, or
        // "z" would be found twice.
        QTest::newRow("items without an id") << Items{QJsonValue(""),
                                                      QJsonValue(""),
                                                      QJsonValue(QJsonObject{{"name", "n"}}),
                                                      QJsonValue(QJsonObject{{"name", "n"}}),
                                                      QJsonValue(3),
                                                      QJsonValue(3),
                                                      QJsonValue(QJsonObject{{"card_id", ""}, {"id", "z"}}),
                                                      QJsonValue(QJsonObject{{"card_id", ""}, {"id", "z"}})}
                                             << true;
    }
    void finds_repeated_ids() {
        QFETCH(Items, items);
        // QTEST compares with the current row's "singleton" column directly, so that column needs
        // no QFETCH.
        QTEST(HighlanderDeckValidator::is_singleton_deck(items), "singleton");
    }
};

VD_TEST(TestHighlanderDeckValidator)
#include "test_highlander_deck_validator.moc"
