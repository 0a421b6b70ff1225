/*
 * Puts the process-wide frame clock, platform identity and credential store into a known state
 * when created, and clears them again when destroyed, so nothing carries over to the next test.
 * Because that state is shared, two of these objects must not be alive at once.
 */
#pragma once
// A clean world for one session test: its own user data folder, an in-memory credential store, a
// frame clock at time 0, and a display present or not.
#include "core/game_session.h"
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "platform/platform_identity.h"
#include "platform/settings_file.h"
#include "platform/time/frame_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

struct SessionTestEnv {
    QTemporaryDir dir;

    explicit SessionTestEnv(bool display = true) {
        FrameClock::instance().reset();
        PlatformIdentity& identity = PlatformIdentity::instance();
        // The reset comes first, since it would undo the settings made after it.
        identity.reset();
        identity.set_user_data_dir(dir.path());
        identity.set_display_driver_name(display ? QStringLiteral("xcb")
                                                 : QStringLiteral("headless (offscreen)"));
        identity.set_user_args({});
        CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
    }
    ~SessionTestEnv() {
        FrameClock::instance().reset();
        PlatformIdentity::instance().reset();
        CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
    }

    void set_args(const QStringList& args) { PlatformIdentity::instance().set_user_args(args); }
    void point_at(quint16 port) {
        // Replaces the whole argument list. Extra arguments have to be added to the current list
        // afterwards, as Rig::launch does.
        set_args({QStringLiteral("--server-host=127.0.0.1"), QStringLiteral("--server-port=%1").arg(port)});
    }
    QString cfg_path() const { return QDir(dir.path()).filePath(QStringLiteral("account.cfg")); }
    // A missing file and an empty one both read as empty bytes.
    QByteArray cfg_text() const {
        QFile file(cfg_path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write_cfg(const QByteArray& text) const {
        QFile file(cfg_path());
        // Truncating matters when the new text is shorter than the old.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    std::optional<QString> remembered_token() const {
        return CredentialStore::instance().get(GameSession::TOKEN_CREDENTIAL_KEY);
    }
};
