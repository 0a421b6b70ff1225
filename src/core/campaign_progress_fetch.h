#pragma once
// The fetch of the player's campaign progress record from the game server: one request at a time,
// with the session's header lines, at most 15 s of frame time, no redirect followed (the bearer
// token stays with the game server) and a bounded body. Its answer names the user it was asked for.
#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class CampaignProgressFetch : public QObject {
    Q_OBJECT
public:
    static inline const QString PATH = QStringLiteral("/api/campaign/progress");
    static constexpr double TIMEOUT_SEC = 15.0;

    explicit CampaignProgressFetch(QObject* parent = nullptr);
    ~CampaignProgressFetch() override;

    // False (and nothing sent) when a fetch is under way or the address cannot be used.
    bool start(const QString& base_url, const QStringList& header_lines, const QString& user_id);
    bool is_pending() const { return _reply != nullptr; }
    // Drops a fetch under way; its answer is never reported.
    void abandon();

signals:
    // A 200 answer whose body is one JSON object.
    void record_arrived(const QJsonObject& record, const QString& user_id);

private:
    QPointer<QNetworkReply> _reply;
};
