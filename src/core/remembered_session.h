#pragma once
// The session remembered for the next start: "account.cfg" in the user data folder holds the
// endpoint and the user record, the protected credential storage holds the token (never a file).
#include "core/session_endpoint.h"

#include <QJsonObject>
#include <QString>
#include <optional>

class RememberedSession {
public:
    static inline const QString FILE_NAME = QStringLiteral("account.cfg");
    static inline const QString TOKEN_KEY = QStringLiteral("session_token");

    struct FileContents {
        SessionEndpoint endpoint; // a retired host already moved to the default
        QString file_token;       // a token an older file still holds
        std::optional<QJsonObject> user;
    };

    static QString file_path();
    // Nothing when the file is missing or cannot be parsed.
    static std::optional<FileContents> read_file();
    // The token to use: the stored one, else the one an older file held (the next save moves it).
    static QString choose_token(const std::optional<QString>& stored, const QString& file_token);
    // Replaces the file ([server] host, port, use_tls, then [auth] token, always empty, and user)
    // and the stored token: kept with persist, removed (and an empty user written) without.
    static void save(const SessionEndpoint& endpoint, const QString& token, const QJsonObject& user,
                     bool persist);
};
