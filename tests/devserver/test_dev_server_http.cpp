/*
 * Checks the HTTP side of the development server: accounts, decks, campaign progress, the state
 * file and the update manifest. Each test builds its own DevServerHarness, so accounts and files
 * do not leak between tests. Requests go through the harness, and results are read from the
 * replies and, where storage matters, from the state file in the data folder. Anything the server
 * reads while starting, such as a seed record, a broken state file or a pack, has to be in place
 * before start() is called.
 */
#include "dev_server_harness.h"
#include "platform/json.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Thirty copies of one card count as a valid deck in these tests, so a row can vary the length or
// a single entry and leave the rest correct.
QJsonArray deck_cards(int count, const QString& card = QStringLiteral("neutro_papagaio_falador")) {
    QJsonArray cards;
    for (int i = 0; i < count; ++i) {
        cards.append(card);
    }
    return cards;
}

// An empty id asks for a new deck and the reply carries the id it was given. The id of an existing
// deck updates that deck instead.
QJsonObject deck(const QString& id, const QString& name, const QJsonArray& cards = deck_cards(30)) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("hero_class"), QStringLiteral("CHUPACABRA")},
            {QStringLiteral("orixa_id"), QString()},
            {QStringLiteral("has_conde_quest"), false},
            {QStringLiteral("cards"), cards}};
}

// A file that cannot be opened reads as empty bytes, so a search for something that must be absent
// needs a check for content first.
QByteArray state_file(const DevServerHarness& harness) {
    QFile file(QDir(harness.data_dir()).filePath(DevServer::STATE_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests, except init() and the slot ending in _data, which
// supplies rows to the test of the same name.
class TestDevServerHttp : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The clock is one shared instance, so
    // time advanced by an earlier test would otherwise carry over.
    void init() { FrameClock::instance().reset(); }

    void accounts_register_sign_in_and_check_the_token() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        QCOMPARE(harness.http("GET", "/health").status, 200);

        // The name is sent with spaces around it and must come back trimmed: "  ana_maria "
        // becomes "ana_maria".
        const auto registered = harness.post("/api/auth/register", {{"username", "  ana_maria "},
                                                                    {"email", "ana@example.com"},
                                                                    {"password", "segredo1"},
                                                                    {"display_name", ""}});
        QCOMPARE(registered.status, 200);
        const QString token = Json::get_string(registered.object(), u"token");
        // Only a lower limit is checked, so the exact length and form of the token stay free.
        QVERIFY(token.size() >= 32);
        const QJsonObject user = Json::get_object(registered.object(), u"user");
        QCOMPARE(Json::get_string(user, u"username"), QString("ana_maria"));
        QCOMPARE(Json::get_string(user, u"display_name"),
                 QString("ana_maria")); // empty name takes the user's
        QVERIFY(!Json::get_string(user, u"id").isEmpty());

        const auto me = harness.http("GET", "/api/auth/me", {}, token);
        QCOMPARE(me.status, 200);
        // The whole object is compared, so both endpoints have to describe the user with the same
        // fields and values.
        QCOMPARE(Json::get_object(me.object(), u"user"), user);

        // Signing in by name (any case) or by e-mail gives a new token; both stay valid.
        const auto by_name =
            harness.post("/api/auth/login", {{"identifier", "ANA_MARIA"}, {"password", "segredo1"}});
        const auto by_mail =
            harness.post("/api/auth/login", {{"identifier", "ana@example.com"}, {"password", "segredo1"}});
        QCOMPARE(by_name.status, 200);
        QCOMPARE(by_mail.status, 200);
        const QString second = Json::get_string(by_name.object(), u"token");
        QVERIFY(!second.isEmpty() && second != token);
        QCOMPARE(harness.http("GET", "/api/auth/me", {}, second).status, 200);
        QCOMPARE(harness.http("GET", "/api/auth/me", {}, token).status, 200);

        const auto wrong =
            harness.post("/api/auth/login", {{"identifier", "ana_maria"}, {"password", "segredo2"}});
        QCOMPARE(wrong.status, 401);
        QCOMPARE(wrong.error(), QString("Usuário ou senha incorretos."));
        const auto nobody =
            harness.post("/api/auth/login", {{"identifier", "ninguem"}, {"password", "segredo1"}});
        QCOMPARE(nobody.status, 401);
        QCOMPARE(nobody.error(), wrong.error()); // no hint whether the name exists

        // The e-mail is new and the name differs only in case, so the 409 can come only from a
        // comparison of names that ignores case.
        const auto taken = harness.post(
            "/api/auth/register",
            {{"username", "Ana_Maria"}, {"email", "outra@example.com"}, {"password", "segredo1"}});
        QCOMPARE(taken.status, 409);
        QCOMPARE(taken.error(), QString("Este nome de usuário já está em uso."));

        // A made-up token and a missing one are both refused with 401, and the deck and progress
        // endpoints also demand a token.
        QCOMPARE(harness.http("GET", "/api/auth/me", {}, "not-a-token").status, 401);
        QCOMPARE(harness.http("GET", "/api/auth/me").status, 401);
        QCOMPARE(harness.http("GET", "/api/decks").status, 401);
        QCOMPARE(harness.http("GET", "/api/campaign/progress").status, 401);

        // Neither the password nor a token is stored as it is.
        const QByteArray stored = state_file(harness);
        // Guards the three checks below, which would pass on an empty read.
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains("segredo1"));
        QVERIFY(!stored.contains(token.toUtf8()));
        QVERIFY(!stored.contains(second.toUtf8()));
    }

    // Each row spoils one thing in an otherwise acceptable request, so a 400 points at that one
    // check. The last column says whether the request carries the token of the account the test
    // registers.
    void bad_requests_are_refused_and_change_nothing_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signed_in");

        const QByteArray good_deck = Json::compact(deck("", "Novo"));
        QTest::newRow("register: not JSON")
            << QByteArray("POST") << "/api/auth/register" << QByteArray("username=bia") << false;
        QTest::newRow("register: an array")
            << QByteArray("POST") << "/api/auth/register" << QByteArray("[\"bia\"]") << false;
        QTest::newRow("register: a number for the name")
            << QByteArray("POST") << "/api/auth/register"
            << QByteArray("{\"username\":123,\"email\":\"b@x.com\",\"password\":\"segredo1\"}") << false;
        QTest::newRow("register: short password")
            << QByteArray("POST") << "/api/auth/register"
            << QByteArray("{\"username\":\"bia\",\"email\":\"b@x.com\",\"password\":\"12345\"}") << false;
        QTest::newRow("register: bad e-mail")
            << QByteArray("POST") << "/api/auth/register"
            << QByteArray("{\"username\":\"bia\",\"email\":\"bia\",\"password\":\"segredo1\"}") << false;
        // The required fields are valid and only the padding, 200 * 1024 = 204800 bytes, makes the
        // request unacceptable.
        QTest::newRow("register: huge body")
            << QByteArray("POST") << "/api/auth/register"
            << QByteArray("{\"username\":\"bia\",\"email\":\"b@x.com\",\"password\":\"segredo1\",\"pad\":\"" +
                          QByteArray(200 * 1024, 'x') + "\"}")
            << false;
        // The test registers "ana" before sending this, so the account exists and the refusal must
        // come from the type of the password: 400, not the 401 of a wrong one.
        QTest::newRow("login: password not text")
            << QByteArray("POST") << "/api/auth/login"
            << QByteArray("{\"identifier\":\"ana\",\"password\":true}") << false;
        QTest::newRow("deck: not JSON")
            << QByteArray("POST") << "/api/decks" << QByteArray("{\"id\":") << true;
        // One card below the 30 of the decks that are accepted.
        QTest::newRow("deck: 29 cards")
            << QByteArray("POST") << "/api/decks" << Json::compact(deck("", "Curto", deck_cards(29))) << true;
        // 29 known cards and one unknown make 30, so the length is right and only the name can be
        // the cause.
        QTest::newRow("deck: unknown card")
            << QByteArray("POST") << "/api/decks"
            << Json::compact(
                   deck("", "Estranho", deck_cards(29) + QJsonArray{QStringLiteral("carta_que_nao_existe")}))
            << true;
        // The length is again 30, and the last entry is a JSON number where a card name belongs.
        QTest::newRow("deck: a card that is a number")
            << QByteArray("POST") << "/api/decks"
            << Json::compact(deck("", "Número", deck_cards(29) + QJsonArray{7})) << true;
        QJsonObject flag_as_text = deck("", "Bandeira");
        flag_as_text.insert("has_conde_quest", "sim");
        QTest::newRow("deck: flag as text")
            << QByteArray("POST") << "/api/decks" << Json::compact(flag_as_text) << true;
        // Cutting off the closing brace lets the pad field be appended and the object closed
        // again. The body stays valid JSON with a complete deck, so only its size can be refused.
        QTest::newRow("deck: huge body")
            << QByteArray("POST") << "/api/decks"
            << good_deck.left(good_deck.size() - 1) + ",\"pad\":\"" + QByteArray(100 * 1024, 'y') + "\"}"
            << true;
    }

    void bad_requests_are_refused_and_change_nothing() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, signed_in);
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("ana");
        // Gives the account a saved deck, so there is something a wrongly accepted request could
        // change.
        QCOMPARE(harness.post("/api/decks", deck("", "Primeiro"), token).status, 200);
        const QByteArray before = state_file(harness);

        // An empty token makes the harness leave out the Authorization header.
        const auto reply = harness.http(method, path, body, signed_in ? token : QString());
        QCOMPARE(reply.status, 400);
        QVERIFY(!reply.error().isEmpty());
        // Comparing the bytes catches any change to the stored state, not just a change in the
        // number of decks.
        QCOMPARE(state_file(harness), before);
        // Asks the running server as well, since the file alone would not show a deck kept only in
        // memory.
        QCOMPARE(harness.http("GET", "/api/decks", {}, token).array().size(),
                 2); // the first deck and this one
    }

    void new_accounts_start_with_the_seeded_progress() {
        DevServerHarness harness;
        // Set before start(), which copies it into the server's options; a later change would wait
        // for the next start.
        harness.seed_progress = QStringLiteral(VD_DEVSERVER_FIXTURES_DIR "/nearly_complete_progress.json");
        QVERIFY(harness.start());
        const QString ana = harness.register_user("ana");
        const QJsonObject progress = harness.http("GET", "/api/campaign/progress", {}, ana).object();
        const QStringList completed = Json::get_string_list(progress, u"completed_stages");
        // filter() matches by substring, so the 299 include the 19 counted below. The numbers
        // describe the fixture file and have to change along with it.
        QCOMPARE(completed.filter(QStringLiteral("story_s2_")).size(), 299);
        QVERIFY(!completed.contains(QStringLiteral("story_s2_chupacabra_20")));
        QCOMPARE(completed.filter(QStringLiteral("story_s2_chupacabra_")).size(), 19);
        QVERIFY(Json::get_string_list(progress, u"unlocked_cards")
                    .contains(QStringLiteral("s2_guardiao_das_eras")));
        QCOMPARE(Json::get_string_list(progress, u"unlocked_titles").size(), 2);

        // A file that holds no record stops the start.
        QTemporaryFile broken;
        QVERIFY(broken.open());
        // Valid JSON but an array, so the refusal is about the shape of the record and not its
        // syntax.
        broken.write("[1]");
        // Closing writes the bytes out, while the file itself stays on disk until broken is
        // destroyed, so the server can still open it by name.
        broken.close();
        DevServerHarness other;
        other.seed_progress = broken.fileName();
        QVERIFY(!other.start());
    }

    void decks_are_limited_and_private_to_their_owner() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString ana = harness.register_user("ana");
        const QString bia = harness.register_user("bia");

        // A new account starts with one complete deck: the starter of the first hero, by its name.
        const QJsonArray first = harness.http("GET", "/api/decks", {}, ana).array();
        QCOMPARE(first.size(), 1);
        const QJsonObject starter = Json::to_object(first.at(0));
        QCOMPARE(Json::get_string(starter, u"hero_class"), QString("CHUPACABRA"));
        QCOMPARE(Json::get_array(starter, u"cards").size(), 30);
        QVERIFY(!Json::get_string(starter, u"name").isEmpty());
        QVERIFY(!Json::get_string(starter, u"id").startsWith("starter_"));

        // The starter takes index 0, so ids[i] belongs to "Baralho i" for i from 1 to 9. With the
        // nine saved below the account reaches the limit of ten.
        QStringList ids{Json::get_string(starter, u"id")};
        for (int i = 1; i < 10; ++i) {
            const auto saved = harness.post("/api/decks", deck("", QStringLiteral("Baralho %1").arg(i)), ana);
            QCOMPARE(saved.status, 200);
            ids << Json::get_string(saved.object(), u"id");
            QCOMPARE(Json::get_string(saved.object(), u"name"), QStringLiteral("Baralho %1").arg(i));
        }
        // removeDuplicates() returns how many entries it removed, so 0 means that the ten ids
        // differ.
        QCOMPARE(ids.removeDuplicates(), 0);
        // The id is empty, so this asks for an eleventh deck. The update further down goes through
        // on the same full account because it adds none.
        const auto eleventh = harness.post("/api/decks", deck("", "Demais"), ana);
        QCOMPARE(eleventh.status, 409);
        QCOMPARE(eleventh.error(),
                 QString("Limite de 10 decks na conta. Exclua um baralho para salvar outro."));

        // Updating in place keeps the id and the count; extra fields of the request are not kept.
        QJsonObject update = deck(ids[3], "Renomeado",
                                  deck_cards(30, QStringLiteral("neutro_marujo_da_baia_de_todos_os_santos")));
        update.insert("is_starter", true);
        const auto updated = harness.post("/api/decks", update, ana);
        QCOMPARE(updated.status, 200);
        QCOMPARE(Json::get_string(updated.object(), u"id"), ids[3]);
        QVERIFY(!updated.object().contains("is_starter"));
        const QJsonArray list = harness.http("GET", "/api/decks", {}, ana).array();
        QCOMPARE(list.size(), 10);
        // Index 3 is where the deck stood before, so the update must also keep its place in the
        // list.
        QCOMPARE(Json::get_string(Json::to_object(list.at(3)), u"name"), QString("Renomeado"));

        // Another account neither sees, changes nor deletes them.
        const QJsonArray of_bia = harness.http("GET", "/api/decks", {}, bia).array();
        QCOMPARE(of_bia.size(), 1);
        QVERIFY(!ids.contains(Json::get_string(Json::to_object(of_bia.at(0)), u"id")));
        // Someone else's deck gets the same 404 as an id that does not exist, while a request
        // without a token gets 401.
        QCOMPARE(harness.post("/api/decks", deck(ids[0], "Roubado"), bia).status, 404);
        QCOMPARE(harness.http("DELETE", "/api/decks/" + ids[0], {}, bia).status, 404);
        QCOMPARE(harness.http("DELETE", "/api/decks/" + ids[0]).status, 401);
        // Reads the owner's first deck again to show that the refused update and deletes left it
        // alone.
        QCOMPARE(Json::get_string(Json::to_object(harness.http("GET", "/api/decks", {}, ana).array().at(0)),
                                  u"name"),
                 Json::get_string(starter, u"name"));

        // The owner deletes one, which frees a place; an id that is no deck is not found.
        QCOMPARE(harness.http("DELETE", "/api/decks/" + ids[0], {}, ana).status, 200);
        QCOMPARE(harness.http("DELETE", "/api/decks/" + ids[0], {}, ana).status, 404);
        // The id holds an encoded slash and space and decodes to "session_story_x/y z". It must
        // end in an ordinary 404 like any other unknown id.
        QCOMPARE(harness.http("DELETE", "/api/decks/session_story_x%2Fy%20z", {}, ana).status, 404);
        // The delete left nine decks, so this save is allowed and brings the count back to ten.
        QCOMPARE(harness.post("/api/decks", deck("", "Outro"), ana).status, 200);
        QCOMPARE(harness.http("GET", "/api/decks", {}, ana).array().size(), 10);
    }

    void state_is_kept_over_a_restart() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("ana");
        const QString deck_id =
            Json::get_string(harness.post("/api/decks", deck("", "Guardado"), token).object(), u"id");
        const QJsonObject user =
            Json::get_object(harness.http("GET", "/api/auth/me", {}, token).object(), u"user");

        QVERIFY(harness.start()); // a new server over the same folder
        // The token was issued before the restart, so the sign-in itself has to survive in the
        // data folder and not just the account.
        QCOMPARE(Json::get_object(harness.http("GET", "/api/auth/me", {}, token).object(), u"user"), user);
        const QJsonArray decks = harness.http("GET", "/api/decks", {}, token).array();
        QCOMPARE(decks.size(), 2); // the account's first deck, then this one
        QCOMPARE(Json::get_string(Json::to_object(decks.at(1)), u"id"), deck_id);
        // Signing in afresh shows that what is stored is still enough to check the password.
        QCOMPARE(harness.post("/api/auth/login", {{"identifier", "ana"}, {"password", "segredo1"}}).status,
                 200);
        // New ids do not repeat old ones.
        const QString bia = harness.register_user("bia");
        // Numbering that began again at each start would give bia the id ana already has. The deck
        // saved below checks the same for deck ids.
        QVERIFY(
            Json::get_string(Json::get_object(harness.http("GET", "/api/auth/me", {}, bia).object(), u"user"),
                             u"id") != Json::get_string(user, u"id"));
        QVERIFY(Json::get_string(harness.post("/api/decks", deck("", "Novo"), token).object(), u"id") !=
                deck_id);
    }

    void an_unreadable_state_file_is_set_aside() {
        DevServerHarness harness;
        // The folder exists as soon as the harness is constructed, so the file can be planted
        // before the first start() reads it.
        QFile broken(QDir(harness.data_dir()).filePath(DevServer::STATE_FILE));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{not json");
        broken.close();
        QVERIFY(harness.start());
        QCOMPARE(harness.server().warnings().size(), 1);
        // The part of the name after the dash is not fixed here, hence the wildcard.
        const QStringList aside =
            QDir(harness.data_dir()).entryList({DevServer::STATE_FILE + QStringLiteral(".unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(QDir(harness.data_dir()).filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The unreadable content must survive unchanged under its new name, so it can still be
        // examined or recovered.
        QCOMPARE(kept.readAll(), QByteArray("{not json"));
        // The server must remain usable after setting the file aside, starting from an empty state
        // that accepts new accounts.
        QVERIFY(!harness.register_user("ana").isEmpty());
    }

    void manifest_offers_a_pack_only_when_given_one() {
        DevServerHarness plain;
        QVERIFY(plain.start());
        // The query must not affect the route. With no pack to offer, the answer is still 200 with
        // an empty object, not an error.
        const auto nothing = plain.http("GET", "/version.json?t=1767225600");
        QCOMPARE(nothing.status, 200);
        QCOMPARE(nothing.object(), QJsonObject());

        DevServerHarness offering;
        const QString pack_path = QDir(offering.data_dir()).filePath("offered.pck");
        QFile pack(pack_path);
        QVERIFY(pack.open(QIODevice::WriteOnly));
        const QByteArray bytes("qres-pack-bytes");
        pack.write(bytes);
        // Closed before start() so that the bytes are on disk when the server opens the pack.
        pack.close();
        QVERIFY(offering.start(pack_path));
        const QJsonObject manifest = offering.http("GET", "/version.json").object();
        // The version code that DevServerHarness::start() puts in the options; the two have to
        // change together.
        QCOMPARE(Json::get_int(manifest, u"version_code"), 72);
        const QJsonObject patch = Json::get_object(manifest, u"android_patch_pck");
        QVERIFY(Json::get_bool(patch, u"enabled"));
        // The digest is computed here from the bytes written above, independently of the server.
        QCOMPARE(Json::get_string(patch, u"sha256"),
                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        const QString url = Json::get_string(patch, u"direct_url");
        QVERIFY(url.startsWith(offering.base()));
        QCOMPARE(offering.http("GET", url.mid(offering.base().size())).body, bytes);
    }
};

VD_TEST(TestDevServerHttp)
#include "test_dev_server_http.moc"
