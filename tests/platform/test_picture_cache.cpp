/*
 * Fills a picture cache with pictures of equal size and checks which are dropped when its byte
 * limit is reached. In the eviction tests the key doubles as the red value of the picture, so a
 * pixel tells which one came back.
 */
#include "platform/scene/picture_cache.h"
#include "support/test_registry.h"

#include <QTest>

class TestPictureCache : public QObject {
    Q_OBJECT

    // A 64 × 64 picture: 16 kilobytes of pixels.
    static QImage picture(QRgb colour) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return image;
    }

private slots:
    void the_least_recently_used_go_first_and_the_bound_holds() {
        PictureCache<int> cache(64 * 1024); // room for four
        for (int i = 0; i < 4; ++i) {
            QVERIFY(cache.insert(i, picture(qRgb(i, 0, 0))));
        }
        QVERIFY(cache.find(0)); // now the most recently used: 1 is the oldest
        QVERIFY(cache.insert(4, picture(qRgb(4, 0, 0))));
        QVERIFY(!cache.find(1));
        QCOMPARE(cache.find(0)->pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(cache.find(4)->pixel(0, 0), qRgb(4, 0, 0));
        QCOMPARE(cache.count(), 4);
        for (int i = 5; i < 100; ++i) {
            cache.insert(i, picture(qRgb(i, 0, 0)));
            QVERIFY(cache.kept_bytes() <= cache.capacity_bytes());
        }
        QCOMPARE(cache.count(), 4);
        // Pictures 96 to 99 are the last four inserted and fill the 64 kilobytes exactly.
        QVERIFY(cache.find(99) && cache.find(96) && !cache.find(95));
    }

    void a_picture_larger_than_the_bound_is_not_kept() {
        PictureCache<int> cache(8 * 1024);
        QVERIFY(!cache.insert(1, picture(qRgb(1, 1, 1))));
        QVERIFY(!cache.find(1));
        QCOMPARE(cache.kept_bytes(), 0);
    }

    void a_recorded_miss_is_kept_and_cheap() {
        PictureCache<int> cache(64 * 1024);
        QVERIFY(cache.insert(1, QImage()));
        const QImage* miss = cache.find(1);
        // A null pointer means the key is unknown; a pointer to a null image means a miss was
        // recorded.
        QVERIFY(miss && miss->isNull());
        // A miss has no pixels but is charged 1024 bytes, so misses use up the limit too: 64 of
        // them would fill this cache.
        QCOMPARE(cache.kept_bytes(), 1024);
    }

    void a_smaller_bound_drops_the_oldest_at_once() {
        PictureCache<int> cache(64 * 1024);
        for (int i = 0; i < 4; ++i) {
            cache.insert(i, picture(qRgb(i, 0, 0)));
        }
        cache.set_capacity_bytes(32 * 1024);
        // 32 kilobytes hold two pictures of 16, so 0 and 1 go without waiting for another insert.
        QCOMPARE(cache.count(), 2);
        QVERIFY(cache.find(2) && cache.find(3));
    }
};

VD_TEST(TestPictureCache)
#include "test_picture_cache.moc"
