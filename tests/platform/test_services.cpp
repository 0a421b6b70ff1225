/*
 * Checks two helpers that hold process-wide state: a registry that finds objects by name, and a
 * shared random source that repeats its draws after seeding.
 */
#include "platform/random_source.h"
#include "platform/services.h"
#include "support/test_registry.h"

#include <QTest>
#include <QTimer>

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void a_service_is_found_by_name_until_it_is_gone() {
        QVERIFY(!Services::get("CardDatabase"));
        auto* timer = new QTimer;
        Services::add("CardDatabase", timer);
        QCOMPARE(Services::get("CardDatabase"), timer);
        QCOMPARE(Services::get_as<QTimer>("CardDatabase"), timer);
        // Asking for the wrong type gives null, even though the name is registered.
        QVERIFY(!Services::get_as<QThread>("CardDatabase"));
        delete timer;
        // The entry empties once its object is destroyed, before remove() is called.
        QVERIFY(!Services::get("CardDatabase"));
        Services::remove("CardDatabase");
    }

    void the_random_source_repeats_under_a_seed() {
        RandomSource& random = RandomSource::global();
        random.seed(42);
        const double first = random.randf();
        const int second = random.randi_range(1, 6);
        random.seed(42);
        QCOMPARE(random.randf(), first);
        QCOMPARE(random.randi_range(1, 6), second);

        bool seen_low = false;
        bool seen_high = false;
        // The seed is still 42 with two draws taken, so these draws are the same on each run and
        // the check for both ends does not depend on luck.
        for (int i = 0; i < 2000; ++i) {
            const int n = random.randi_range(3, 1); // reversed bounds read as [1, 3]
            QVERIFY(n >= 1 && n <= 3);
            seen_low |= n == 1;
            seen_high |= n == 3;
            const double f = random.randf_range(-2.0, 2.0);
            QVERIFY(f >= -2.0 && f < 2.0);
        }
        QVERIFY(seen_low && seen_high);
    }
};

VD_TEST(TestServices)
#include "test_services.moc"
