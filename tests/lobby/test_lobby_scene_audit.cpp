// The lobby at the default window, at full HD and in the phone layout: the scene audit finds
// nothing a player would see go wrong, with saved decks listed and the socket open.
#include "lobby_rig.h"
#include "support/scene_audit.h"
#include "support/test_registry.h"

#include <QTest>

using namespace vd::test;

class TestLobbySceneAudit : public QObject {
    Q_OBJECT
private slots:
    void holds_up_data() {
        SceneAudit::add_window_rows();
        // The page is shown shrunk there to hold the menu column's whole content.
        SceneAudit::add_shrunk_phone_row();
    }
    void holds_up() {
        QFETCH(SceneAudit::Window, window);
        LobbyRig lobby(window.size, window.args);
        // Three saved decks, one with a long name, the first equipped and the socket open.
        QJsonObject long_name = lobby.deck("d2", QStringLiteral("MESTRE_GINGA"));
        long_name["name"] =
            QStringLiteral("Frota Imortal dos Sete Mares do Sertão Encantado e dos Rios Além");
        QVERIFY(lobby.enter_online({lobby.deck("d1"), long_name, lobby.deck("d3")}, QStringLiteral("d1")));
        lobby.run_for(2.0);
        SceneAudit audit;
        const QStringList faults = audit.faults(lobby.host.tree());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

VD_TEST(TestLobbySceneAudit)
#include "test_lobby_scene_audit.moc"
