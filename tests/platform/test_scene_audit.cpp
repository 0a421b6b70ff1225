// The scene audit reads what a player sees: text scrolled out of a clipping list is not seen, so
// nothing drawn below the list covers it; the same text without the clip is covered.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/scene_audit.h"
#include "support/test_registry.h"

#include <QTest>

using namespace vd::test;

class TestSceneAudit : public QObject {
    Q_OBJECT
private slots:
    void init() { FrameClock::instance().reset(); }

    void text_cut_by_a_clip_is_not_covered_data() {
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("clipped");
        QTest::newRow("button caption, clipped") << true << true;
        QTest::newRow("button caption, not clipped") << true << false;
        QTest::newRow("label, clipped") << false << true;
        QTest::newRow("label, not clipped") << false << false;
    }
    // A list 100 pixels high whose last row lies half below its foot, where a button follows.
    void text_cut_by_a_clip_is_not_covered() {
        QFETCH(bool, button);
        QFETCH(bool, clipped);
        SceneTree tree;
        tree.set_size(QSizeF(400, 300));
        auto* list = new Control(tree.root());
        list->set_rect(QRectF(20, 20, 300, 100));
        if (clipped) {
            list->set_clip(ClipShape::Rect);
        }
        Control* row = nullptr;
        if (button) {
            row = new Button(QStringLiteral("Garimpeira do Rio"), list);
        } else {
            row = new Label(QStringLiteral("Garimpeira do Rio"), 16, list);
            static_cast<Label*>(row)->set_alignment(Qt::AlignCenter);
        }
        row->set_rect(QRectF(0, 80, 300, 40)); // its caption's middle at the list's foot
        auto* below = new Button(QStringLiteral("Copiar"), tree.root());
        below->set_rect(QRectF(20, 124, 300, 40));
        FrameClock::instance().step(1.0 / 60.0);

        const QStringList faults = SceneAudit().faults(tree);
        if (clipped) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        } else {
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults[0].startsWith(QStringLiteral("covered text:")) &&
                         faults[0].contains(QStringLiteral("\"Copiar\"")),
                     qPrintable(faults[0]));
        }
    }
};

VD_TEST(TestSceneAudit)
#include "test_scene_audit.moc"
