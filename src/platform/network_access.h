#pragma once
// The one network access manager of the run, shared by every HTTP request the client makes, so
// connections and TLS sessions to a host are reused. Each request sets its own time limit and
// redirect rule; nothing is set on the manager. It lives as long as the application object.
class QNetworkAccessManager;

class NetworkAccess {
public:
    static QNetworkAccessManager* manager();
};
