// The studio against the fake game server: the saved-deck list and its drop-down, saving and its
// answers, deleting, and the hand-over on leaving.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/text_field.h"
#include "platform/screen_http_request.h"
#include "studio_rig.h"
#include "support/test_registry.h"
#include "ui/deck/deck_code_codec.h"

#include <QJsonDocument>
#include <QTest>

using namespace vd::test;

namespace {
const QString DECKS = QStringLiteral("/api/decks");

// One deck in the form the server lists it. By default it has the full 30 fixture cards and no
// patron, so a test names only what matters to it.
QJsonObject saved(const QString& id, const QString& hero_class = QStringLiteral("CHUPACABRA"),
                  const QStringList& cards = full_fixture_deck(), const QString& orixa = {}) {
    return {{"id", id},
            {"name", QStringLiteral("Deck ") + id},
            {"hero_class", hero_class},
            {"orixa_id", orixa},
            {"has_conde_quest", false},
            {"cards", QJsonArray::fromStringList(cards)}};
}

// A StudioRig with an account and a deck list on the fake server. A test sets the answers, enters,
// acts on the studio and calls settled() before looking at the result. requests() then shows what
// really went out.
struct ServerStudio : StudioRig {
    // Signing in and setting the list's answer happen before any screen is entered, since entering
    // the studio sends the first list request at once.
    explicit ServerStudio(const QJsonArray& decks = {}, bool signed_in = true) {
        if (signed_in) {
            session().set_authenticated_session(QStringLiteral("tok"), {{"id", "u1"}, {"username", "ana"}},
                                                false);
        }
        serve(decks);
    }
    // Calling it again replaces the answer for later requests, which is how a test changes the
    // account's decks halfway through.
    void serve(const QJsonArray& decks, int status = 200) {
        server().on_http("GET", DECKS, {status, Json::compact(decks)});
    }
    QList<FakeGameServer::HttpRequest> requests(const QByteArray& method) const {
        QList<FakeGameServer::HttpRequest> out;
        for (const auto& r : rig.server.http_requests()) {
            // The path is matched by its start, so a DELETE on "/api/decks/d1" is counted as well
            // as a GET or POST on the list itself.
            if (r.method == method && r.path.startsWith(DECKS)) {
                out << r;
            }
        }
        return out;
    }
    // Waits until the server has had this many requests of a method and the studio holds no
    // request of its own.
    bool settled(const QByteArray& method, int count) {
        // Stepping is part of the wait, because the studio takes in its answers as frames run. The
        // count is a lower bound, so a test that cares about surplus requests has to compare the
        // exact number too.
        return pump_until([&] {
            step();
            return requests(method).size() >= count && !studio()->_saved->_save_pending &&
                   !studio()->_saved->_is_list_pending();
        });
    }
    // Returns null when the studio could not be entered or its first list did not settle in time,
    // so callers check the pointer before using it. Once it returns, the next GET is number 2.
    DeckBuilder* enter_listed(const QStringList& cards, const QString& deck_id = {}) {
        DeckBuilder* s = enter_with(cards, deck_id);
        return s && settled("GET", 1) ? s : nullptr;
    }
};
} // namespace

// These tests follow the studio's talk with the server from both ends: the requests it sends, and
// what the toast, the drop-down, the editor and the session hold after the answer. Since a save, a
// delete and a list each take time, nearly each step is followed by a wait before checking.
class TestSavedDeckBar : public QObject {
    Q_OBJECT
private slots:
    void requests_carry_the_session_headers_data() {
        QTest::addColumn<bool>("signed_in");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void requests_carry_the_session_headers() {
        QFETCH(bool, signed_in);
        // The id holds a blank and a slash, two characters that cannot stand as they are within
        // one path segment. The delete at the end depends on it.
        ServerStudio rig({saved("a b/c")}, signed_in);
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck(), QStringLiteral("a b/c"));
        QVERIFY(studio);
        const auto list = rig.requests("GET").first();
        // Signed out, the request is still sent, but without an Authorization header.
        QCOMPARE(list.header("Authorization"), signed_in ? QByteArray("Bearer tok") : QByteArray());

        rig.server().on_http("POST", DECKS, {200, "{\"id\":\"a b/c\",\"name\":\"X\"}"});
        studio->_editor->_deck_name_edit->set_text(QStringLiteral("  nome "));
        studio->_saved->_save_btn->pressed();
        QVERIFY(rig.settled("POST", 1));
        const auto post = rig.requests("POST").first();
        QCOMPARE(post.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(post.header("Authorization"), signed_in ? QByteArray("Bearer tok") : QByteArray());
        if (signed_in) {
            // The headers are walked in the order they were sent. Starting at -1 tells a missing
            // header from one in first place, and the check below wants Content-Type ahead of
            // Authorization.
            qsizetype type_at = -1, auth_at = -1;
            for (qsizetype i = 0; i < post.headers.size(); ++i) {
                type_at =
                    post.headers[i].first.compare("Content-Type", Qt::CaseInsensitive) == 0 ? i : type_at;
                auth_at =
                    post.headers[i].first.compare("Authorization", Qt::CaseInsensitive) == 0 ? i : auth_at;
            }
            QVERIFY(type_at >= 0 && type_at < auth_at);
        }
        const QJsonObject body = QJsonDocument::fromJson(post.body).object();
        // QJsonObject gives its keys sorted, so this fixes which fields are sent, not their order
        // on the wire.
        QCOMPARE(body.keys(),
                 (QStringList{"cards", "has_conde_quest", "hero_class", "id", "name", "orixa_id"}));
        QCOMPARE(body.value("id").toString(), QStringLiteral("a b/c"));
        // The name goes to the server with its blanks, unlike in a share code, where they are
        // trimmed.
        QCOMPARE(body.value("name").toString(), QStringLiteral("  nome ")); // exactly as typed
        QCOMPARE(body.value("cards").toArray().size(), 30);

        // The answer is registered under the decoded path, while raw_path keeps what was sent. The
        // slash must arrive as %2F; left bare it would split the id into two segments.
        rig.server().on_http("DELETE", QStringLiteral("/api/decks/a b/c"), {200, "{}"});
        studio->_saved->_on_delete_deck_pressed();
        QVERIFY(pump_until([&] { return !rig.requests("DELETE").isEmpty(); }));
        QCOMPARE(rig.requests("DELETE").first().raw_path, QStringLiteral("/api/decks/a%20b%2Fc"));
    }

    void save_answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saved");
        QTest::newRow("200 with an id") << 200 << QByteArray("{\"id\":\"n1\",\"name\":\"Salvo\"}") << false
                                        << "Novo baralho salvo e equipado!" << true;
        // A status of 200 alone does not make a save: the body must be an object with an id.
        // Otherwise it is reported as an error, with the status and the body as received.
        QTest::newRow("200 with a list")
            << 200 << QByteArray("[]") << false << "Erro ao salvar baralho (200): []" << false;
        QTest::newRow("200 without an id")
            << 200 << QByteArray("{}") << false << "Erro ao salvar baralho (200): {}" << false;
        QTest::newRow("500") << 500 << QByteArray("x") << false << "Erro ao salvar baralho (500): x" << false;
        // The 200 in this row is not delivered, as the server stays silent. The studio gives up by
        // itself and reports status 0 with an empty body.
        QTest::newRow("no answer in 15 s")
            << 200 << QByteArray() << true << "Erro ao salvar baralho (0): " << false;
    }
    void save_answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(bool, saved);
        ServerStudio rig;
        // Entering on a starter deck leads to a new deck when saved. The starter's id is not kept
        // for editing, so after a failed save the editing id is empty.
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck(), QStringLiteral("starter_chupacabra"));
        QVERIFY(studio);
        // Set by hand so that a successful save has something to clear, and a failed one something
        // to keep.
        studio->_editor->_deck_dirty = true;
        const QString selected_before = rig.session().selected_deck_id;
        rig.server().on_http("POST", DECKS, {status, body, "application/json", silent});
        studio->_saved->_save_btn->pressed();
        studio->_saved->_save_btn->pressed(); // a second press while the first is pending sends nothing
        // The request has to reach the server first; then 15.1 seconds go by, just past the limit.
        // Moving the clock earlier could end the wait before anything was sent.
        if (silent) {
            QVERIFY(pump_until([&] { return rig.requests("POST").size() == 1; }));
            rig.run_for(15.1);
        }
        QVERIFY(pump_until([&] {
            rig.step();
            return !studio->_saved->_save_pending;
        }));
        // Two presses, one POST: a save under way blocks the next.
        QCOMPARE(rig.requests("POST").size(), 1);
        QTEST(studio->_toast_lbl->text(), "message");
        QCOMPARE(studio->_editor->_editing_deck_id, saved ? QStringLiteral("n1") : QString());
        QCOMPARE(studio->_editor->_deck_dirty, !saved);
        // A failed save leaves the session's selection as it was before the press.
        QCOMPARE(rig.session().selected_deck_id, saved ? QStringLiteral("n1") : selected_before);
        if (saved) {
            // The session takes the name from the server's answer, not from the field in the
            // studio.
            QCOMPARE(rig.session().selected_deck_name, QStringLiteral("Salvo"));
            QCOMPARE(rig.session().selected_deck_cards, full_fixture_deck());
            // From here on the deck has an id of its own, so the same button now updates it and
            // the delete button appears.
            QCOMPARE(studio->_saved->_save_btn->text(), QStringLiteral("ATUALIZAR BARALHO"));
            QVERIFY(studio->_saved->_delete_btn->is_visible());
        }
        // The list is asked again after a saved deck and after an unusable 200.
        QVERIFY(rig.settled("GET", status == 200 && !silent ? 2 : 1));
        // settled() would also accept more requests than asked for. This pins the number: the
        // first list, and a second only when a 200 arrived.
        QCOMPARE(rig.requests("GET").size(), status == 200 && !silent ? 2 : 1);
    }

    void save_rules_refuse_in_order_data() {
        QTest::addColumn<QStringList>("deck");
        QTest::addColumn<QString>("message");
        // 28 cards plus the two that conflict make 30, and the next deck is 29 plus one locked.
        // Both have a valid size, so the card count cannot be the reason they are refused.
        QStringList both = full_fixture_deck().mid(0, 28) << "cangaco_rosa_de_ouro"
                                                          << "capitao_o_navio_pirata";
        QStringList locked = full_fixture_deck().mid(0, 29) << "s2_reward";
        QTest::newRow("rose and ship") << both << DeckCodeCodec::ROSA_NAVIO_ERROR;
        QTest::newRow("locked reward")
            << locked << "Este baralho contém uma recompensa da Season 2 ainda bloqueada.";
        QTest::newRow("29 cards") << full_fixture_deck().mid(0, 29)
                                  << "O baralho precisa ter exatamente 30 cartas para salvar.";
    }
    void save_rules_refuse_in_order() {
        QFETCH(QStringList, deck);
        ServerStudio rig;
        DeckBuilder* studio = rig.enter_listed(deck);
        // The copy button goes through the same rules as the ordinary save.
        studio->_saved->_save_copy_btn->pressed();
        QTEST(studio->_toast_lbl->text(), "message");
        // A refusal happens before sending, so no save may be left pending.
        QVERIFY(!studio->_saved->_save_pending);
    }

    void ten_custom_decks_refuse_new_ones_but_not_an_update() {
        QJsonArray decks;
        for (int i = 0; i < 10; ++i) {
            // Even numbers go to one class and odd ones to the other, five each. The limit can be
            // reached only if decks are counted over the whole account, not per class.
            decks.append(saved(QStringLiteral("d%1").arg(i), i % 2 ? "CHUPACABRA" : "CAPITAO_CANGACO"));
        }
        // Two kinds of starter that must not count: one marked by is_starter with an ordinary id,
        // the other known by its "starter_" id. 12 decks are listed and 10 count.
        QJsonObject starter = saved("x1");
        starter["is_starter"] = true;
        decks.append(starter);
        decks.append(saved("starter_capitao_cangaco", "CAPITAO_CANGACO"));
        ServerStudio rig(decks);
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck(), QStringLiteral("d1"));
        QVERIFY(studio);
        QCOMPARE(studio->_saved->_custom_deck_count(), 10);
        QCOMPARE(studio->_saved->_saved_deck_option->items().item_text(0),
                 QString::fromUtf8("Novo Baralho · 10/10 na conta"));
        const QString limit =
            QStringLiteral("Limite de 10 decks na conta. Exclua um baralho para salvar outro.");
        // Saving d1 as a copy would make an eleventh deck, so it is refused although d1 itself may
        // be updated.
        studio->_saved->_save_copy_btn->pressed();
        QCOMPARE(studio->_toast_lbl->text(), limit);
        // The first entry drops the editing id, which turns the ordinary save into a new deck too.
        studio->_saved->_on_saved_deck_picked(0); // a new deck
        studio->_saved->_save_btn->pressed();
        QCOMPARE(studio->_toast_lbl->text(), limit);
        QVERIFY(rig.requests("POST").isEmpty());
        // d1 is the first deck of the shown class, so it follows the entry for a new deck.
        studio->_saved->_saved_deck_option->pick(1); // d1
        // The answer has an id but no name, and still counts as a successful save.
        rig.server().on_http("POST", DECKS, {200, "{\"id\":\"d1\"}"});
        studio->_saved->_save_btn->pressed();
        QVERIFY(rig.settled("POST", 1));
        QCOMPARE(studio->_toast_lbl->text(), QStringLiteral("Baralho atualizado e equipado!"));
    }

    void dropdown_lists_the_class_decks_and_loads_one() {
        QJsonObject with_ship = saved("d2", "CHUPACABRA", {"f01", "capitao_o_navio_pirata"}, "orixa_exu");
        // Five entries for a list that must sort them: c1 is of another class but counts towards
        // the account, the string is not a deck and is skipped, and the starter is neither listed
        // nor counted. This leaves "3/10" and three items: the new deck, d1 and d2.
        ServerStudio rig({saved("d1"), saved("c1", "CAPITAO_CANGACO"), "not a deck", with_ship,
                          saved("starter_chupacabra")});
        DeckBuilder* studio = rig.enter_listed({"f01"}, QStringLiteral("d2"));
        QVERIFY(studio);
        DropDown* drop = studio->_saved->_saved_deck_option;
        QCOMPARE(drop->item_count(), 3);
        QCOMPARE(drop->items().item_text(0), QString::fromUtf8("Novo Baralho · 3/10 na conta"));
        QCOMPARE(drop->items().item_text(1), QString::fromUtf8("✎ Deck d1 (30)"));
        QCOMPARE(drop->selected(), 2); // the editing id
        // Gives the undo stack a step, so that loading a deck can be seen to empty it.
        studio->_editor->_add_card_to_deck(rig.db().get_card("c_cheap"));
        QCOMPARE(studio->_editor->_undo_stack.size(), 1);

        // d2 is already the selected entry. Picking it again must still reload it and drop the
        // card just added.
        drop->pick(2);
        QVERIFY(studio->_editor->_undo_stack.isEmpty());
        QCOMPARE(studio->_editor->_deck_cards, (QStringList{"f01", "capitao_o_navio_pirata"}));
        QVERIFY(studio->_editor->_active_orixa_id.isEmpty());
        QVERIFY(studio->_editor->_deck_dirty); // the patron was dropped
        QCOMPARE(studio->_toast_lbl->text(),
                 QStringLiteral("Carregado para edição: Deck d2 · ") + DeckEditor::SEM_ORIXA_MSG);
        // d1 loads exactly as saved, so it is not dirty, unlike d2, which had to lose its patron.
        drop->pick(1);
        QVERIFY(!studio->_editor->_deck_dirty);
        QCOMPARE(studio->_toast_lbl->text(), QStringLiteral("Carregado para edição: Deck d1"));
        // Starting a new deck only forgets the id; the 30 cards stay as a starting point.
        drop->pick(0);
        QVERIFY(studio->_editor->_editing_deck_id.isEmpty());
        QCOMPARE(studio->_editor->_deck_cards.size(), 30);
        // The class is looked up by its data, so the test does not depend on the order of the
        // drop-down. It gives -1 if the class is not listed.
        const int capitao = [&] {
            for (int i = 0; i < studio->_editor->_hero_option->item_count(); ++i) {
                if (studio->_editor->_hero_option->item_data(i).toString() == QLatin1String("hero_capitao")) {
                    return i;
                }
            }
            return -1;
        }();
        studio->_editor->_hero_option->pick(capitao); // the list follows the class
        // The new deck's entry and c1; the two decks of the former class are gone from the list.
        QCOMPARE(drop->item_count(), 2);
        QCOMPARE(drop->items().item_text(1), QString::fromUtf8("✎ Deck c1 (30)"));
        QCOMPARE(drop->selected(), 0);
        // Loads c1 and goes back to a new deck, so the button and the toast are checked after a
        // real deck was open.
        drop->pick(1);
        drop->pick(0);
        QCOMPARE(studio->_editor->_deck_cards.size(), 30);
        QCOMPARE(studio->_saved->_save_btn->text(), QStringLiteral("SALVAR BARALHO"));
        QCOMPARE(studio->_toast_lbl->text(),
                 QString::fromUtf8("Modo Novo Baralho ativado (você pode ajustar as cartas e salvar)."));
    }

    void unauthenticated_list_keeps_the_first_entry() {
        ServerStudio rig({}, false);
        // Replaces the 200 from the constructor with a 401 before the studio is entered, so the
        // first list request is already refused.
        rig.serve({}, 401);
        DeckBuilder* studio = rig.enter_listed({"f01"});
        QVERIFY(studio);
        QCOMPARE(studio->_toast_lbl->text(), SavedDeckBar::TEXT_UNAUTHENTICATED);
        // A refused list still leaves a usable drop-down: a new deck can be started, counted as 0
        // of 10.
        QCOMPARE(studio->_saved->_saved_deck_option->item_count(), 1);
        QCOMPARE(studio->_saved->_saved_deck_option->items().item_text(0),
                 QString::fromUtf8("Novo Baralho · 0/10 na conta"));
    }

    void deleting_the_equipped_deck_then_leaving_with_thirty() {
        ServerStudio rig({saved("d1")});
        // The deck is equipped as well as open, so deleting it has to clear the id in the session
        // too, not just in the editor.
        rig.session().selected_deck_id = QStringLiteral("d1");
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck(), QStringLiteral("d1"));
        QVERIFY(studio && studio->_saved->_delete_btn->is_visible());
        rig.server().on_http("DELETE", QStringLiteral("/api/decks/d1"), {200, "{}"});
        // The list is changed before the delete, because the studio asks for it again as soon as
        // the deletion succeeds.
        rig.serve({});
        studio->_saved->_delete_btn->pressed();
        QVERIFY(rig.settled("GET", 2));
        QCOMPARE(studio->_toast_lbl->text(), QString::fromUtf8("Baralho excluído."));
        QVERIFY(studio->_editor->_editing_deck_id.isEmpty());
        QVERIFY(!studio->_saved->_delete_btn->is_visible());
        QVERIFY(rig.session().selected_deck_id.isEmpty());
        // The cards stayed in the editor after the delete. Leaving with a full 30 equips them as a
        // dirty selection without an id, not under the deleted one.
        studio->_select_btn->pressed();
        rig.step();
        QCOMPARE(rig.switched.last(), QStringLiteral("MainMenu"));
        QCOMPARE(rig.session().selected_deck_cards, full_fixture_deck());
        QVERIFY(rig.session().selected_deck_id.isEmpty());
        QVERIFY(rig.session().selected_deck_dirty);
    }

    void delete_refusals_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("server refuses")
            << "d1" << 500 << QString::fromUtf8("Não foi possível excluir (500).");
        // As a path segment ".." means the level above, not a deck. The failure is reported with
        // status 0, as when no answer has come.
        QTest::newRow("an id naming no deck")
            << ".." << 0 << QString::fromUtf8("Não foi possível excluir (0).");
    }
    void delete_refusals() {
        QFETCH(QString, id);
        QFETCH(int, status);
        ServerStudio rig({saved(id)}); // the account's own deck
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck(), id);
        rig.server().on_http("DELETE", QStringLiteral("/api/decks/") + id, {status, "no"});
        studio->_saved->_delete_btn->pressed();
        QVERIFY(pump_until([&] {
            rig.step();
            return !studio->_toast_lbl->text().isEmpty();
        }));
        QTEST(studio->_toast_lbl->text(), "message");
        // After a failed delete the deck stays open under its id, so the player can try again.
        QCOMPARE(studio->_editor->_editing_deck_id, id);
    }

    // The remembered selection outlives a sign-out, but a deck id of one account is never sent with
    // another's token: entering after the change, or with the change coming while it is shown.
    void another_account_never_gets_the_deck_data() {
        QTest::addColumn<bool>("while_shown");
        QTest::newRow("entered again") << false;
        QTest::newRow("while shown") << true;
    }
    void another_account_never_gets_the_deck() {
        QFETCH(bool, while_shown);
        ServerStudio rig({saved("d1")});
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck(), QStringLiteral("d1"));
        QVERIFY(studio);
        QCOMPARE(studio->_saved->_save_btn->text(), QStringLiteral("ATUALIZAR BARALHO"));
        // In the "entered again" case the studio is left before the account changes. The session
        // keeps d1, which is the stale id the next entry must not use.
        if (!while_shown) {
            studio->_on_back_pressed();
            rig.step();
            QCOMPARE(rig.session().selected_deck_id, QStringLiteral("d1"));
        }
        // Signing out and in again as another user happens in both cases; only whether a studio is
        // on screen at that moment differs.
        rig.session().logout();
        rig.serve({});
        rig.session().set_authenticated_session(QStringLiteral("tok2"), {{"id", "u2"}, {"username", "bia"}},
                                                false);
        // Entering builds a new studio, so the old pointer must be replaced. In the other case the
        // same studio has to react to the change by itself.
        if (!while_shown) {
            studio = rig.enter();
        }
        QVERIFY(rig.settled("GET", 2));
        // With d1 still set, the save button would offer an update of a deck the new account does
        // not own.
        QVERIFY(studio->_editor->_editing_deck_id.isEmpty());
        QVERIFY(studio->_editor->_deck_dirty);
        QCOMPARE(studio->_saved->_save_btn->text(), QStringLiteral("SALVAR BARALHO"));
        QVERIFY(!studio->_saved->_delete_btn->is_visible());
        QCOMPARE(studio->_saved->_saved_deck_option->item_count(), 1);
        QCOMPARE(studio->_saved->_saved_deck_option->text(),
                 QString::fromUtf8("Novo Baralho · 0/10 na conta"));
        QCOMPARE(studio->_editor->_deck_cards, full_fixture_deck()); // the cards stay, to be saved anew

        rig.server().on_http("POST", DECKS, {200, "{\"id\":\"n2\",\"name\":\"B\"}"});
        studio->_saved->_save_btn->pressed();
        QVERIFY(rig.settled("POST", 1));
        // The save carries the new token and an empty id, so the server sees a new deck of the
        // second account.
        const auto post = rig.requests("POST").last();
        QCOMPARE(post.header("Authorization"), QByteArray("Bearer tok2"));
        QCOMPARE(QJsonDocument::fromJson(post.body).object().value("id").toString(), QString());
        QCOMPARE(studio->_toast_lbl->text(), QStringLiteral("Novo baralho salvo e equipado!"));
        QCOMPARE(rig.session().selected_deck_id, QStringLiteral("n2"));
    }

    // A list asked for after a save replaces one still under way, so the new deck is counted.
    void a_save_refreshes_the_list_past_an_older_request() {
        ServerStudio rig;
        // The fourth value keeps the server silent, so the first list stays pending for the whole
        // test.
        rig.server().on_http("GET", DECKS, {200, "[]", "application/json", true}); // never answered
        // enter_listed() would not do here: it waits for the first list to finish, and this one
        // does not.
        DeckBuilder* studio = rig.enter_with(full_fixture_deck());
        QVERIFY(pump_until([&] { return rig.requests("GET").size() == 1; }));
        QVERIFY(studio->_saved->_is_list_pending());
        rig.server().on_http("POST", DECKS, {200, "{\"id\":\"n1\",\"name\":\"Deck n1\"}"});
        // Replaced before the save, so the second list request gets an answer. Only that one can
        // bring "1/10" into the drop-down.
        rig.serve({saved("n1")});
        studio->_saved->_save_btn->pressed();
        QVERIFY(rig.settled("GET", 2));
        QCOMPARE(studio->_saved->_saved_deck_option->items().item_text(0),
                 QString::fromUtf8("Novo Baralho · 1/10 na conta"));
        QCOMPARE(studio->_saved->_saved_deck_option->text(), QString::fromUtf8("✎ Deck n1 (30)"));
    }

    // A deck's name is never a format string: the drop-down and the load message show it as typed.
    void deck_names_are_shown_as_typed_data() { add_outside_name_rows(); }
    void deck_names_are_shown_as_typed() {
        QFETCH(QString, name);
        QJsonObject deck = saved(QStringLiteral("d1"));
        deck["name"] = name;
        ServerStudio rig({deck});
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck());
        QVERIFY(studio);
        // The expected text is joined with +, so a "%1" in the name is not replaced by the test
        // itself.
        QCOMPARE(studio->_saved->_saved_deck_option->items().item_text(1),
                 QString::fromUtf8("✎ ") + name + " (30)");
        QVERIFY(studio->_saved->_saved_deck_option->pick(1));
        QCOMPARE(studio->_toast_lbl->text(), QString::fromUtf8("Carregado para edição: ") + name);
    }

    void a_story_deck_is_saved_as_a_new_one() {
        ServerStudio rig;
        DeckBuilder* studio =
            rig.enter_listed(full_fixture_deck(), QStringLiteral("session_story_chupacabra"));
        // The id stays in the editor, so the story deck is still known as the open one, but it is
        // not used as a target for saving: _save_target_id() is empty and the button offers a new
        // deck.
        QCOMPARE(studio->_editor->_editing_deck_id, QStringLiteral("session_story_chupacabra"));
        QCOMPARE(studio->_saved->_save_btn->text(), QStringLiteral("SALVAR BARALHO"));
        QVERIFY(!studio->_saved->_delete_btn->is_visible());
        QVERIFY(studio->_saved->_save_target_id(false).isEmpty());
    }

    void leaving_with_29_keeps_the_selection() {
        ServerStudio rig;
        rig.session().selected_deck_name = QStringLiteral("Antes");
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck().mid(0, 29), QStringLiteral("d9"));
        // Renaming in the studio must not reach the session when the deck is one card short.
        studio->_editor->_deck_name_edit->set_text(QStringLiteral("Depois"));
        studio->_back_btn->pressed();
        rig.step();
        QCOMPARE(rig.switched.last(), QStringLiteral("MainMenu"));
        QCOMPARE(rig.session().selected_deck_name, QStringLiteral("Antes"));
        // The 29 cards are those the session already held on entry. Leaving is allowed, but
        // nothing new is handed over.
        QCOMPARE(rig.session().selected_deck_cards.size(), 29);
    }

    void a_screen_left_with_a_save_in_flight_hears_nothing() {
        ServerStudio rig;
        DeckBuilder* studio = rig.enter_listed(full_fixture_deck());
        rig.server().on_http("POST", DECKS, {200, "{\"id\":\"late\"}"});
        studio->_saved->_save_btn->pressed();
        // Makes sure the screen is left while the request is still open; otherwise the test would
        // prove nothing.
        QVERIFY(studio->_saved->_save_pending);
        rig.host.change_screen(QStringLiteral("MainMenu"));
        rig.step();
        // The studio is gone at this point, so an answer that still reached it would work on a
        // destroyed object.
        QVERIFY(!rig.studio());
        // Two ways for the save to come back are waited out: first real time for the server's
        // answer, then 16 seconds for the 15 second limit. Neither may write "late" into the
        // session.
        pump_for(200);
        rig.run_for(16.0);
        QVERIFY(rig.session().selected_deck_id != QStringLiteral("late"));
        QVERIFY(rig.session().selected_deck_id.isEmpty());
    }
};

VD_TEST(TestSavedDeckBar)
#include "test_saved_deck_bar.moc"
