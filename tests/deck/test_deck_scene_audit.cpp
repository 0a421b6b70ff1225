// The deck studio at the default window, at full HD and in the phone layout (also in the default
// window): the scene audit finds nothing a player would see go wrong.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/scroll_box.h"
#include "studio_rig.h"
#include "support/scene_audit.h"
#include "support/test_registry.h"

#include <QTest>

using namespace vd::test;

class TestDeckSceneAudit : public QObject {
    Q_OBJECT
private slots:
    void holds_up_data() {
        SceneAudit::add_window_rows();
        SceneAudit::add_shrunk_phone_row();
    }
    void holds_up() {
        QFETCH(SceneAudit::Window, window);
        StudioRig studio(window.size, window.args, true);
        QVERIFY(studio.enter_with(studio.db().get_starter_deck_cards(QStringLiteral("CHUPACABRA"))));
        studio.run_for(2.0);
        SceneAudit audit;
        // The collection's card faces are miniatures read in the enlarged preview, and keep their
        // own parts (art, icons, rules text) in order.
        audit.miniatures = {QStringLiteral("CardUI")};
        audit.self_contained = {QStringLiteral("CardUI")};
        const QStringList faults = audit.faults(studio.host.tree());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The deck list ends above the share-code row: no row of it is ever drawn under the tools.
        const auto on_window = [](const Element* e) { return e->global_transform().mapRect(e->rect()); };
        const QRectF list = on_window(studio.studio()->_editor->_deck_scroll);
        QVERIFY(list.height() > 0);
        QVERIFY(list.bottom() <= on_window(studio.studio()->_share->_import_btn).top());
    }
};

VD_TEST(TestDeckSceneAudit)
#include "test_deck_scene_audit.moc"
