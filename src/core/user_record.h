#pragma once
// Readers of the user object of the server's sign-in, registration and "/api/auth/me" replies, kept
// whole as received: its id as text and the name the player goes by.
#include <QJsonObject>
#include <QString>

class UserRecord {
public:
    // The id as text (the server may send a number); empty when there is none.
    static QString id(const QJsonObject& user);
    // The display name, or the user name when that is empty; empty when both are.
    static QString player_name(const QJsonObject& user);
};
