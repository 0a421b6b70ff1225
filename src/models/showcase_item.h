#pragma once
// One card the server showcases to both players, read from a CARD_SHOWCASE event of a snapshot:
// which card, whose it is, its badge and detail lines and its place within the snapshot that
// brought it. Also the rules of its presentation that draw nothing: how long it holds with a
// backlog waiting and the line shown above its effect text.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ShowcaseItem {
public:
    static inline const QString DEFAULT_BADGE = QStringLiteral("✦ CARTA ATIVADA");
    static inline const QString BADGE_SEPARATOR = QStringLiteral("||");
    static inline const QString TARGET_PREFIX = QStringLiteral("Alvo:");

    QString card_id;
    QJsonObject card_def;
    QString target_uid;
    bool is_ally = false;
    QString actor_name;
    QString badge;
    QString detail;
    int batch_index = 1;
    int batch_total = 1;

    // The catalogue's definition of a card id, empty when unknown.
    using Lookup = std::function<QJsonObject(const QString&)>;

    // The items of a snapshot's CARD_SHOWCASE events in event order, numbered 1 to n of n. Events
    // without a card id, with a card the lookup does not know or with a badge in skip_badges are
    // left out.
    static QList<ShowcaseItem> from_snapshot(const QJsonObject& snapshot, const Lookup& lookup,
                                             const QStringList& skip_badges);

    // Seconds a card stays with that many items waiting after it: the bigger the backlog, the
    // shorter.
    static double hold_seconds(int waiting);

    // The definition as the card display shows it: base cost, attack and health from the printed
    // ones, the art key or else the id.
    QJsonObject display_record() const;

    // The detail as a line of rule-text markup above the effect text, escaped so that nothing in
    // it opens a tag; empty when the detail is blank or only repeats the description. A target
    // line ("Alvo: ...") is cut before its first " · " and shown bold in cyan; any other detail
    // whole in amber.
    QString detail_markup() const;

    // Text as rule-text markup that shows it as it stands: square brackets escaped.
    static QString escape_markup(const QString& text);
};
