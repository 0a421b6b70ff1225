/*
 * Compares the splitting parser with QJsonDocument: the parts joined in order must equal one parse
 * of the whole text, and text that is not one valid array must be refused. Table rows go through
 * both parse(), which collects the parts, and parse_each(), which hands them to a callback, and
 * the two must agree. A larger generated array checks that the parts come out balanced.
 */
#include "platform/split_json_array.h"
#include "support/test_registry.h"

#include <QJsonDocument>
#include <QTest>
#include <vector>

class TestSplitJsonArray : public QObject {
    Q_OBJECT

    static QJsonArray joined(const std::vector<QJsonArray>& parts) {
        QJsonArray all;
        for (const QJsonArray& part : parts) {
            for (const QJsonValue& value : part) {
                all.append(value);
            }
        }
        return all;
    }

private slots:
    void the_parts_hold_what_one_parse_holds_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("parts");
        QTest::addColumn<bool>("valid");
        QTest::addRow("objects") << QByteArray(
                                        "[{\"id\":\"a\"},{\"id\":\"b\"},{\"id\":\"c\"},{\"id\":\"d\"}]")
                                 << 3 << true;
        // Five elements whose strings hold commas, brackets and an escaped quote. In the third,
        // the escaped quote does not end the string, so the ,[ after it is still text and no place
        // to cut.
        QTest::addRow("commas and brackets in strings")
            << QByteArray(" [ \"a,]\", {\"t\":\"},{\"}, \"q\\\",[\" , [1,[2,3]], 4 ] ") << 4 << true;
        QTest::addRow("one element") << QByteArray("[7]") << 4 << true;
        QTest::addRow("empty") << QByteArray("[]") << 4 << true;
        QTest::addRow("empty element") << QByteArray("[1,2,,3,4]") << 4 << false;
        QTest::addRow("trailing comma") << QByteArray("[1,2,3,]") << 4 << false;
        QTest::addRow("text after the array") << QByteArray("[1,2,3] 4") << 2 << false;
        QTest::addRow("unclosed") << QByteArray("[1,2,{\"a\":3}") << 2 << false;
        QTest::addRow("mismatched brackets") << QByteArray("[{],2}]") << 2 << false;
        QTest::addRow("an object") << QByteArray("{\"a\":[1,2]}") << 2 << false;
        // Brackets and commas are in order here, so the error shows only when the element itself
        // is parsed.
        QTest::addRow("a broken element") << QByteArray("[1,{\"a\":},3,4]") << 4 << false;
    }
    void the_parts_hold_what_one_parse_holds() {
        QFETCH(QByteArray, text);
        QFETCH(int, parts);
        QFETCH(bool, valid);
        // The last argument, 1, lowers the smallest part size, so that even these short texts can
        // be split.
        const auto split = SplitJsonArray::parse(text, parts, 1);
        QCOMPARE(split.has_value(), valid);
        // Handed over one by one, each worker's part arrives once, in its place, and the parts are
        // those the collected parse gives.
        std::vector<QJsonArray> handed(static_cast<size_t>(parts));
        // Sized by the parts asked for, so an index handed over must stay below that. If 3 parts
        // are made of 4, the counts must read 1, 1, 1, 0.
        std::vector<int> calls(static_cast<size_t>(parts), 0);
        const bool whole = SplitJsonArray::parse_each(text, parts, 1, [&](size_t index, QJsonArray&& part) {
            handed[index] = std::move(part);
            ++calls[index];
        });
        QCOMPARE(whole, valid);
        // On invalid text split holds nothing to compare, and what the callback may have received
        // is not checked.
        if (valid) {
            QVERIFY(int(split->size()) <= parts);
            QCOMPARE(joined(*split), QJsonDocument::fromJson(text).array());
            for (size_t i = 0; i < calls.size(); ++i) {
                QCOMPARE(calls[i], i < split->size() ? 1 : 0);
                if (i < split->size()) {
                    QCOMPARE(handed[i], (*split)[i]);
                }
            }
        }
    }

    void a_large_array_is_cut_into_nearly_equal_parts() {
        QByteArray text = "[";
        for (int i = 0; i < 4000; ++i) {
            text +=
                (i ? "," : "") + QByteArray("{\"id\":\"card_") + QByteArray::number(i) + "\",\"t\":\"a, b\"}";
        }
        text += "]";
        const auto split = SplitJsonArray::parse(text, 4, 1);
        QVERIFY(split);
        QCOMPARE(int(split->size()), 4);
        for (const QJsonArray& part : *split) {
            // 4000 elements over 4 parts make 1000 each; 901 to 1099 pass, as a cut need not fall
            // on an exact quarter.
            QVERIFY2(part.size() > 900 && part.size() < 1100, qPrintable(QString::number(part.size())));
        }
        QCOMPARE(joined(*split), QJsonDocument::fromJson(text).array());
        // Under the smallest part worth a worker, the text is parsed whole.
        QCOMPARE(int(SplitJsonArray::parse(text, 4)->size()), 1);
    }
};

VD_TEST(TestSplitJsonArray)
#include "test_split_json_array.moc"
