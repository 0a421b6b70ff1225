/*
 * Checks that the JSON readers fall back to a usable value when a type is wrong or a key is
 * missing, and that the parsers take complete documents of the expected kind.
 */
#include "platform/json.h"
#include "support/test_registry.h"

#include <QTest>

class TestJson : public QObject {
    Q_OBJECT
private slots:
    void readers_fall_back_on_missing_or_mistyped_values() {
        const auto object = Json::parse_object(R"({"n": 3.9, "neg": -2.5, "s": "x", "b": 1, "t": true,
                                                   "a": ["p", 1, "q"], "o": {"k": 1}})");
        QVERIFY(object);
        // Fractions are cut toward zero, so 3.9 gives 3 and -2.5 gives -2, where flooring would
        // give -3.
        QCOMPARE(Json::get_int(*object, u"n"), 3);
        QCOMPARE(Json::get_int(*object, u"neg"), -2);
        QCOMPARE(Json::get_int(*object, u"s", 7), 7);
        QCOMPARE(Json::get_int(*object, u"missing", 5), 5);
        // A non-zero number counts as true.
        QCOMPARE(Json::get_bool(*object, u"b"), true);
        QCOMPARE(Json::get_bool(*object, u"t"), true);
        QCOMPARE(Json::get_bool(*object, u"s", true), true);
        QCOMPARE(Json::get_string(*object, u"n", QStringLiteral("d")), QStringLiteral("d"));
        // The number between the strings is skipped rather than turned into text.
        QCOMPARE(Json::get_string_list(*object, u"a"), (QStringList{"p", "q"}));
        QVERIFY(Json::get_object(*object, u"a").isEmpty());
        QCOMPARE(Json::get_object(*object, u"o").value("k").toInt(), 1);
    }

    void huge_numbers_are_clamped() {
        const auto object = Json::parse_object(R"({"big": 1e300, "small": -1e300})");
        // Casting a double outside the int range is undefined in C++, so the limit must be applied
        // before the cast.
        QCOMPARE(Json::get_int(*object, u"big"), std::numeric_limits<int>::max());
        QCOMPARE(Json::get_int(*object, u"small"), std::numeric_limits<int>::min());
    }

    void parse_accepts_only_the_right_whole_document() {
        QVERIFY(!Json::parse_object("[1,2]"));
        QVERIFY(!Json::parse_object("{\"a\":1} trailing"));
        QVERIFY(!Json::parse_object(""));
        QVERIFY(Json::parse_array("[1,2]"));
    }
};

VD_TEST(TestJson)
#include "test_json.moc"
