// The patron table: exact lookups, its 13 entries and one entry's texts and colours.
#include "models/orixa_meta.h"
#include "support/test_registry.h"

#include <QTest>

class TestOrixaMeta : public QObject {
    Q_OBJECT
private slots:
    void looks_up_by_exact_id_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        // The id must match character for character: neither case nor surrounding blanks are
        // forgiven, so callers have to pass it as stored.
        QTest::newRow("known") << "orixa_iroko" << true;
        QTest::newRow("upper case") << "ORIXA_IROKO" << false;
        QTest::newRow("blank around") << " orixa_iroko" << false;
        QTest::newRow("no patron") << "" << false;
        QTest::newRow("unknown") << "orixa_novo" << false;
    }
    void looks_up_by_exact_id() {
        QFETCH(QString, id);
        // find() answers a miss with a null pointer, which callers must test before reading the
        // entry.
        QTEST(OrixaMeta::find(id) != nullptr, "found");
    }

    void holds_the_thirteen_patrons() {
        QCOMPARE(ORIXA_META.size(), 13);
        const OrixaMeta* oxumare = OrixaMeta::find(QStringLiteral("orixa_oxumare"));
        // A failed QVERIFY leaves the slot at once, so the lines below never follow a null
        // pointer.
        QVERIFY(oxumare);
        QCOMPARE(oxumare->short_obj, QString::fromUtf8("Lance 8 Magias ou fichas mágicas"));
        QCOMPARE(oxumare->bg, QColor(0x12, 0x1F, 0x24));
        QCOMPARE(oxumare->border, QColor(0x3C, 0xE8, 0xB5));
        QCOMPARE(oxumare->fill, QColor(0x64, 0xFF, 0xE0));
        // Every entry, not just the one above, needs its three texts and a fully opaque
        // background.
        for (const OrixaMeta& entry : ORIXA_META) {
            QVERIFY(!entry.short_obj.isEmpty() && !entry.ritual.isEmpty() && !entry.blessing.isEmpty());
            QCOMPARE(entry.bg.alpha(), 255);
        }
    }
};

VD_TEST(TestOrixaMeta)
#include "test_orixa_meta.moc"
