/*
 * Feeds server packets to a GameSession through a fake server and compares the notifications it
 * sends, each with the room code and snapshot held at that moment, with an expected log. PacketRig
 * brings a session online in room OLD, and its deliver() pushes the texts followed by a sentinel,
 * then returns the lines logged before the sentinel's. One table runs a single packet per fresh
 * rig, another case sends texts that must be ignored, and the last checks that an ERROR with
 * update_required starts the native update check before the error is told.
 */
#include "core/game_session.h"
#include "core/mobile_patch_updater.h"
#include "platform/native_updater/recording_native_updater.h"
#include "session_rig.h"
#include "support/test_registry.h"

#include <QTest>
#include <memory>

using vd::test::pump_until;
using vd::test::Rig;

namespace {
// Ends every delivery: a known packet that changes no state, so a test knows when all came through.
const QByteArray SENTINEL = R"({"type":"VALID_TARGETS","context_key":"sentinel"})";
// Only the start of the sentinel's log line: the room and state that follow depend on the packets
// delivered before it. The packet has no target_uids, hence the empty list.
const QString SENTINEL_ENTRY = "valid_targets_received(sentinel, [])";

// Objects become compact JSON and string lists become [a|b]. Both are tested first because
// QVariant::toString gives no usable text for an object or for a list of several strings.
QString text_of(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QJsonObject>()) {
        return QString::fromUtf8(Json::compact(value.value<QJsonObject>()));
    }
    if (value.metaType() == QMetaType::fromType<QStringList>()) {
        return "[" + value.toStringList().join(u'|') + "]";
    }
    return value.toString();
}

// Writes down every notification of the session with its arguments, and the room code and snapshot
// the session held when it was sent.
struct Notifications {
    // The session must outlive this object's use, since each log line reads it again.
    GameSession& session;
    QStringList log;

    // Each slot holds a copy of record, which points back to this object, so it must not be copied
    // or moved once built. The PacketRig keeps it on the heap for that.
    explicit Notifications(GameSession& s) : session(s) {
        auto record = [this](const QString& name, const QVariantList& args) {
            QStringList parts;
            for (const QVariant& arg : args) {
                parts << text_of(arg);
            }
            // The arg() call with several arguments replaces all places in one pass, so a % inside
            // the JSON is never taken for a place marker. A finished line reads
            // matchmaking_cancelled() room=OLD state={"match_id":"m0"}.
            log << QStringLiteral("%1(%2) room=%3 state=%4")
                       .arg(name, parts.join(u", "), session.current_room_code(),
                            QString::fromUtf8(Json::compact(session.current_state())));
        };
        QObject::connect(&s, &GameSession::room_created, &s,
                         [=](const QString& code, const QString& message) {
                             record("room_created", {code, message});
                         });
        QObject::connect(&s, &GameSession::match_started, &s,
                         [=](const QJsonObject& state) { record("match_started", {state}); });
        QObject::connect(&s, &GameSession::state_updated, &s,
                         [=](const QJsonObject& state) { record("state_updated", {state}); });
        QObject::connect(&s, &GameSession::valid_targets_received, &s,
                         [=](const QString& key, const QStringList& uids) {
                             record("valid_targets_received", {key, uids});
                         });
        QObject::connect(&s, &GameSession::valid_attack_targets_received, &s,
                         [=](const QString& key, const QStringList& uids) {
                             record("valid_attack_targets_received", {key, uids});
                         });
        QObject::connect(&s, &GameSession::server_error, &s,
                         [=](const QString& message) { record("server_error", {message}); });
        QObject::connect(&s, &GameSession::matchmaking_searching, &s, [=](int size, const QString& message) {
            record("matchmaking_searching", {size, message});
        });
        QObject::connect(&s, &GameSession::matchmaking_cancelled, &s,
                         [=] { record("matchmaking_cancelled", {}); });
        QObject::connect(&s, &GameSession::clock_pong_received, &s,
                         [=](const QJsonObject& pong) { record("clock_pong_received", {pong}); });
        // No row expects this line; listening for it makes an unexpected notification break the
        // comparison.
        QObject::connect(&s, &GameSession::campaign_progress_changed, &s,
                         [=] { record("campaign_progress_changed", {}); });
    }
};

// A session online at the fake server, in a match of room "OLD", with nothing notified yet.
struct PacketRig {
    Rig rig{false};
    // Stays null until start() has succeeded, so deliver() may be called only after that.
    std::unique_ptr<Notifications> notes;

    // Gives false when launch, opening or the first clock answer fails; the callers check it
    // before they deliver anything.
    bool start() {
        // The answer to the opening clock probe is taken first; later probes go unanswered.
        if (!rig.launch() || !rig.online() ||
            !rig.drive->run_until([this] { return rig.session->has_clock_sync(); }, 2.0, 0.01)) {
            return false;
        }
        // With answers switched off, the session's own later probes cannot put CLOCK_PONG lines
        // into the log.
        rig.server.set_clock_reply_enabled(false);
        // Handed straight to the packet handler and before the Notifications exist, so room OLD
        // and match m0 are in place without a log line.
        rig.session->_handle_packet(
            R"({"type":"MATCH_STARTED","room_code":"OLD","state":{"match_id":"m0"}})");
        notes = std::make_unique<Notifications>(*rig.session);
        return true;
    }
    // The server sends the texts, then the sentinel; gives the notifications before the sentinel.
    QStringList deliver(const QList<QByteArray>& texts) {
        // Texts are handled in the order sent, so once the sentinel's line is last in the log, the
        // texts before it are done too, even those that notify nobody.
        for (const QByteArray& text : texts) {
            rig.server.push(rig.server.last_connection(), text);
        }
        rig.server.push(rig.server.last_connection(), SENTINEL);
        const bool arrived = rig.drive->run_until(
            [&] { return !notes->log.isEmpty() && notes->log.last().startsWith(SENTINEL_ENTRY); }, 2.0, 0.01);
        if (!arrived) {
            // A timeout gets a text of its own, because an empty list is a valid result, for
            // instance for MATCH_LEFT.
            return {"(nothing arrived)"};
        }
        QStringList log = notes->log;
        // The sentinel's line is taken off and the log emptied, so a further delivery would start
        // with a blank log.
        log.removeLast();
        notes->log.clear();
        return log;
    }
};
} // namespace

class TestGameSessionPackets : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. The plugin is a local of its
    // test and the features are shared by the whole process, so neither may reach the next row.
    void cleanup() {
        Services::remove(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON);
        PlatformIdentity::instance().set_features({});
    }

    // The log column holds what is told while the packet is handled; room and state hold what the
    // session keeps afterwards.
    void each_packet_data() {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QByteArray>("state");
        const QByteArray old_state = R"({"match_id":"m0"})";

        // A missing queue size counts as 1, and a missing message gets the default text.
        QTest::newRow("MATCHMAKING_SEARCHING without fields")
            << QByteArray(R"({"type":"MATCHMAKING_SEARCHING"})")
            << QStringList{"matchmaking_searching(1, Buscando oponente...) room=OLD state=" + old_state}
            << "OLD" << old_state;
        // The fraction is cut off, not rounded: 3.7 gives 3.
        QTest::newRow("MATCHMAKING_SEARCHING with fields")
            << QByteArray(R"({"type":"MATCHMAKING_SEARCHING","queue_size":3.7,"message":"Na fila"})")
            << QStringList{"matchmaking_searching(3, Na fila) room=OLD state=" + old_state} << "OLD"
            << old_state;
        QTest::newRow("MATCHMAKING_CANCELLED")
            << QByteArray(R"({"type":"MATCHMAKING_CANCELLED","extra":1})")
            << QStringList{"matchmaking_cancelled() room=OLD state=" + old_state} << "OLD" << old_state;
        // The log stays empty, so only the room and state columns show that both were cleared.
        QTest::newRow("MATCH_LEFT clears and tells nobody")
            << QByteArray(R"({"type":"MATCH_LEFT"})") << QStringList{} << "" << QByteArray("{}");
        // The new code is in place before the notification goes out, while the snapshot of the old
        // match stays.
        QTest::newRow("ROOM_CREATED")
            << QByteArray(R"({"type":"ROOM_CREATED","room_code":"AB12CD","message":"Sala"})")
            << QStringList{"room_created(AB12CD, Sala) room=AB12CD state=" + old_state} << "AB12CD"
            << old_state;
        // A missing code overwrites OLD with an empty one; the previous room is not kept.
        QTest::newRow("ROOM_CREATED without fields")
            << QByteArray(R"({"type":"ROOM_CREATED"})")
            << QStringList{"room_created(, ) room= state=" + old_state} << "" << old_state;
        // Listeners to match_started already find the new room and the new snapshot in the
        // session.
        QTest::newRow("MATCH_STARTED")
            << QByteArray(
                   R"({"type":"MATCH_STARTED","room_code":"XY","state":{"match_id":"m1","players":[]}})")
            << QStringList{R"(match_started({"match_id":"m1","players":[]}) room=XY state={"match_id":"m1","players":[]})"}
            << "XY" << QByteArray(R"({"match_id":"m1","players":[]})");
        QTest::newRow("MATCH_STARTED without a room code empties it")
            << QByteArray(R"({"type":"MATCH_STARTED","state":{"match_id":"m1"}})")
            << QStringList{R"(match_started({"match_id":"m1"}) room= state={"match_id":"m1"})"} << ""
            << QByteArray(R"({"match_id":"m1"})");
        // The number 7 is not turned into text, so the room becomes empty, and the list [1] is
        // read as an empty object.
        QTest::newRow("MATCH_STARTED with a state that is no object")
            << QByteArray(R"({"type":"MATCH_STARTED","room_code":7,"state":[1]})")
            << QStringList{"match_started({}) room= state={}"} << "" << QByteArray("{}");
        // The packet's room code NO is ignored; just the snapshot is replaced.
        QTest::newRow("STATE_UPDATE keeps the room")
            << QByteArray(R"({"type":"STATE_UPDATE","room_code":"NO","state":{"match_id":"m0","turn":2}})")
            << QStringList{R"(state_updated({"match_id":"m0","turn":2}) room=OLD state={"match_id":"m0","turn":2})"}
            << "OLD" << QByteArray(R"({"match_id":"m0","turn":2})");
        // A missing state does not leave the old snapshot alone but replaces it with an empty
        // object.
        QTest::newRow("STATE_UPDATE without a state")
            << QByteArray(R"({"type":"STATE_UPDATE"})") << QStringList{"state_updated({}) room=OLD state={}"}
            << "OLD" << QByteArray("{}");
        // The 5 among the target uids is no string and is left out.
        QTest::newRow("VALID_TARGETS")
            << QByteArray(R"({"type":"VALID_TARGETS","context_key":"c1","target_uids":["m1","HERO_1",5]})")
            << QStringList{"valid_targets_received(c1, [m1|HERO_1]) room=OLD state=" + old_state} << "OLD"
            << old_state;
        QTest::newRow("VALID_TARGETS without fields")
            << QByteArray(R"({"type":"VALID_TARGETS"})")
            << QStringList{"valid_targets_received(, []) room=OLD state=" + old_state} << "OLD" << old_state;
        QTest::newRow("VALID_ATTACK_TARGETS")
            << QByteArray(R"({"type":"VALID_ATTACK_TARGETS","context_key":"a","target_uids":["HERO_0"]})")
            << QStringList{"valid_attack_targets_received(a, [HERO_0]) room=OLD state=" + old_state} << "OLD"
            << old_state;
        // A plain string in place of the list gives no targets at all; "m1" is not taken as a list
        // of one.
        QTest::newRow("VALID_ATTACK_TARGETS with a list that is no list")
            << QByteArray(R"({"type":"VALID_ATTACK_TARGETS","target_uids":"m1"})")
            << QStringList{"valid_attack_targets_received(, []) room=OLD state=" + old_state} << "OLD"
            << old_state;
        // QJsonObject keeps its keys sorted, so type, sent first, comes last in the expected text.
        // The null value is passed on and not dropped.
        QTest::newRow("CLOCK_PONG hands on the whole packet")
            << QByteArray(
                   R"({"type":"CLOCK_PONG","client_send_ms":5,"p0_clock_seconds":null,"server_utc_ms":7})")
            << QStringList{R"(clock_pong_received({"client_send_ms":5,"p0_clock_seconds":null,"server_utc_ms":7,"type":"CLOCK_PONG"}) room=OLD state=)" +
                           old_state}
            << "OLD" << old_state;
        QTest::newRow("ERROR") << QByteArray(R"({"type":"ERROR","message":"Sala cheia"})")
                               << QStringList{"server_error(Sala cheia) room=OLD state=" + old_state} << "OLD"
                               << old_state;
        QTest::newRow("ERROR without a message")
            << QByteArray(R"({"type":"ERROR"})")
            << QStringList{"server_error(Erro desconhecido do servidor) room=OLD state=" + old_state} << "OLD"
            << old_state;
        // A message of one blank counts as empty and gets the same fallback text as a missing one.
        QTest::newRow("ERROR with an empty message")
            << QByteArray(R"({"type":"ERROR","message":" "})")
            << QStringList{"server_error(Erro desconhecido do servidor) room=OLD state=" + old_state} << "OLD"
            << old_state;
        // No update plugin is registered in this case, so the error line is all there is to see.
        QTest::newRow("ERROR asking for an update on the desktop")
            << QByteArray(R"({"type":"ERROR","message":"Atualize","update_required":true})")
            << QStringList{"server_error(Atualize) room=OLD state=" + old_state} << "OLD" << old_state;
    }

    void each_packet() {
        QFETCH(QByteArray, packet);
        QFETCH(QStringList, log);
        QFETCH(QString, room);
        QFETCH(QByteArray, state);
        // A new rig for each row, so the room or snapshot left by one packet cannot colour the
        // next.
        PacketRig rig;
        QVERIFY(rig.start());
        QCOMPARE(rig.deliver({packet}), log);
        QCOMPARE(rig.rig.session->current_room_code(), room);
        QCOMPARE(Json::compact(rig.rig.session->current_state()), state);
    }

    void malformed_and_unknown_change_nothing() {
        PacketRig rig;
        QVERIFY(rig.start());
        // Covers broken JSON, valid JSON that is no object, an unknown type, a type in the wrong
        // case, and types that are missing or no string. The last text holds two packets in one
        // frame, which is not one JSON document, so neither ERROR is told.
        const QList<QByteArray> texts{
            "not json",
            "[1,2]",
            "42",
            R"("STATE_UPDATE")",
            "",
            R"({"type":"NOPE","state":{}})",
            R"({"type":"state_update","state":{}})",
            R"({"no_type":1})",
            R"({"type":7})",
            R"({"type":null})",
            R"({"type":"STATE_UPDATE","state":{})", // cut short
            "{\"type\":\"ERROR\"}\n{\"type\":\"ERROR\"}",
        };
        // The empty list also proves that the sentinel came through after all these texts, since a
        // timeout would give the marker line instead.
        QCOMPARE(rig.deliver(texts), QStringList{});
        QCOMPARE(rig.rig.session->current_room_code(), QString("OLD"));
        QCOMPARE(Json::compact(rig.rig.session->current_state()), QByteArray(R"({"match_id":"m0"})"));
        QVERIFY(rig.rig.session->is_ws_connected());
    }

    void forced_update_check_data() {
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<bool>("update_required");
        QTest::addColumn<QStringList>("calls");
        const QString manifests = MobilePatchUpdater::manifest_urls().join('\n');
        // One newline means exactly two manifest addresses; the plugin receives them joined in
        // this form.
        QVERIFY(manifests.count('\n') == 1);
        QTest::newRow("the plugin checks the manifests, forced")
            << QStringList{} << true << QStringList{"checkOnOpen " + manifests + " forced"};
        // The host switch must come before the check, and the check then uses the two local test
        // addresses in place of the usual manifests.
        QTest::newRow("a test build points the plugin at the test host first")
            << QStringList{"android", "updater_test"} << true
            << QStringList{"enableEmulatorTestHost", "checkOnOpen http://127.0.0.1:8765/version.json\n"
                                                     "http://10.0.2.2:8765/version.json forced"};
        QTest::newRow("an error that asks for nothing") << QStringList{} << false << QStringList{};
    }

    void forced_update_check() {
        QFETCH(QStringList, features);
        QFETCH(bool, update_required);
        QFETCH(QStringList, calls);
        PacketRig rig;
        QVERIFY(rig.start());
        // Features and plugin are set after start(), so the launch itself runs without them.
        PlatformIdentity::instance().set_features(features);
        RecordingNativeUpdater plugin;
        Services::add(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON, &plugin);
        QStringList seen;
        // Turns the recorded calls into texts that compare with the calls column: checkOnOpen with
        // its addresses and forced or unforced, other calls by name alone.
        auto note_calls = [&] {
            for (const auto& call : plugin.calls()) {
                seen << (call.name == "checkOnOpen"
                             ? call.name + " " + call.addresses + (call.forced ? " forced" : " unforced")
                             : call.name);
            }
            plugin.clear();
        };
        // The check is started before the error is told.
        int calls_when_told = -1;
        connect(rig.rig.session.get(), &GameSession::server_error, this,
                [&] { calls_when_told = int(plugin.calls().size()); });
        const QByteArray packet =
            update_required ? R"({"type":"ERROR","message":"Versão antiga","update_required":true})"
                            : R"({"type":"ERROR","message":"Versão antiga","update_required":false})";
        QCOMPARE(rig.deliver({packet}),
                 QStringList{"server_error(Versão antiga) room=OLD state={\"match_id\":\"m0\"}"});
        // Equal counts show that all the expected calls, 1, 2 or 0 by row, had been made when the
        // error reached its listener.
        QCOMPARE(calls_when_told, int(calls.size()));
        note_calls();
        QCOMPARE(seen, calls);
    }
};

VD_TEST(TestGameSessionPackets)
#include "test_game_session_packets.moc"
