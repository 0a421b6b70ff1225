/*
 * Moves a ScreenHost between placeholder screens and checks where it ends up. The tests build a
 * rig, register the screens, change to one by name, then fire an exit button's signal or hand the
 * session a packet, and compare the host's current name with the expected target. Registration
 * comes before the first change, and frames are stepped before the name is read. MATCH and ACCOUNT
 * are plain elements here, registered by the tests that end there.
 */
#include "account_test_rig.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "support/test_registry.h"
#include "ui/account/placeholder_screen.h"

#include <QTest>

namespace {
// Advances the shared frame clock by hand, so no real time has to pass; the default two frames
// amount to about 33 ms.
void step_frames(int frames = 2) {
    for (int i = 0; i < frames; ++i) {
        FrameClock::instance().step(1.0 / 60);
    }
}

// The cast gives null when the host's current screen is of another type.
PlaceholderScreen* show(ScreenHost& host, const QString& name) {
    host.change_screen(name);
    step_frames();
    return qobject_cast<PlaceholderScreen*>(host.current_screen());
}
} // namespace

class TestPlaceholderScreen : public QObject {
    Q_OBJECT
private slots:
    void every_stand_in_leads_back_to_the_lobby_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("deck studio") << PlaceholderScreen::DECK_STUDIO;
        QTest::newRow("story") << PlaceholderScreen::STORY;
    }
    void every_stand_in_leads_back_to_the_lobby() {
        QFETCH(QString, name);
        AccountTestRig rig(false);
        ScreenHost host;
        host.tree().set_size(QSizeF(1280, 720));
        PlaceholderScreen::register_all(host);
        PlaceholderScreen* screen = show(host, name);
        QVERIFY(screen);
        QVERIFY(!screen->title_label()->text().isEmpty());
        Button* back = screen->exit_button(QStringLiteral("Voltar ao menu"));
        QVERIFY(back);
        emit back->pressed();
        step_frames();
        QCOMPARE(host.current_name(), PlaceholderScreen::LOBBY);
    }

    // The lobby and the story screen follow a match that starts, asked for or not.
    void the_lobby_and_story_stand_ins_follow_a_match_start() {
        AccountTestRig rig(false);
        ScreenHost host;
        PlaceholderScreen::register_all(host);
        host.register_screen(PlaceholderScreen::MATCH, [] { return new Element(); });
        // Both passes share one host and session, so the second starts from the match screen the
        // first ended on.
        for (const QString& from : {PlaceholderScreen::LOBBY, PlaceholderScreen::STORY}) {
            show(host, from);
            rig.session->_handle_packet(
                R"({"type":"MATCH_STARTED","room_code":"","state":{"match_id":"<m-42>"}})");
            step_frames();
            QCOMPARE(host.current_name(), PlaceholderScreen::MATCH);
        }
    }

    void the_lobby_stand_in_signs_out_on_the_way_to_the_account_screen() {
        AccountTestRig rig(false);
        rig.session->set_authenticated_session(QStringLiteral("t1"),
                                               QJsonObject{{"id", 1}, {"display_name", "Iara <b>"}});
        ScreenHost host;
        PlaceholderScreen::register_all(host);
        host.register_screen(PlaceholderScreen::ACCOUNT, [] { return new Element(); });
        PlaceholderScreen* screen = show(host, PlaceholderScreen::LOBBY);
        // The markup-like part of the name has to come back as typed.
        QCOMPARE(screen->detail_label()->text(), QStringLiteral("Iara <b>"));
        for (const QString& caption :
             {QStringLiteral("Modo História"), QStringLiteral("Coleção & Baralhos")}) {
            QVERIFY(screen->exit_button(caption));
        }
        emit screen->exit_button(QStringLiteral("Sair da conta"))->pressed();
        // Checked before any frame is stepped: signing out must be done when the signal returns,
        // while the screen change gets two frames.
        QVERIFY(!rig.session->is_logged_in());
        step_frames();
        QCOMPARE(host.current_name(), PlaceholderScreen::ACCOUNT);
    }
};

VD_TEST(TestPlaceholderScreen)
#include "test_placeholder_screen.moc"
