/*
 * Turns the showcase events of a snapshot into display items in one pass, then numbers the ones
 * that were kept. Each item carries its card definition from the lookup, so the record and markup
 * methods later work from the item alone. Text from the event stays raw in the item and is escaped
 * only when the markup line is built.
 */
#include "models/showcase_item.h"

#include "models/match_event_type.h"
#include "models/match_records.h"

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

} // namespace

// A single pass over the characters turns "[b]" into "[lb]b[rb]". Two replacements in a row would
// escape the brackets that the first one had just written.
QString ShowcaseItem::escape_markup(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'[') {
            out += QLatin1String("[lb]");
        } else if (c == u']') {
            out += QLatin1String("[rb]");
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

QString strip_emphasis(QString text) {
    for (const char* tag : {"<b>", "</b>", "<i>", "</i>"}) {
        text.remove(QLatin1String(tag));
    }
    return text.trimmed();
}

QString owner_line(const QJsonObject& snapshot, int actor, bool ally) {
    const QString side = ally ? QStringLiteral("Você") : QStringLiteral("Oponente");
    const QString name = R::get_string(R::player(snapshot, actor), K::Player, u"name");
    // Both values go in through one call, so a player name containing "%2" is not filled in again.
    return name.isEmpty() ? side : QStringLiteral("%1 (%2)").arg(name, side);
}

} // namespace

QList<ShowcaseItem> ShowcaseItem::from_snapshot(const QJsonObject& snapshot, const Lookup& lookup,
                                                const QStringList& skip_badges) {
    QList<ShowcaseItem> items;
    // Calling an empty std::function would throw, so no lookup means no items.
    if (!lookup) {
        return items;
    }
    const int viewer = R::viewer_index(snapshot);
    for (const QJsonObject& event : R::recent_events(snapshot)) {
        if (R::get_string(event, K::Event, u"type") != MatchEventType::CARD_SHOWCASE) {
            continue;
        }
        ShowcaseItem item;
        item.card_id = R::uid(event, u"source_uid");
        if (item.card_id.isEmpty()) {
            continue;
        }
        item.card_def = lookup(item.card_id);
        if (item.card_def.isEmpty()) {
            continue;
        }
        item.target_uid = R::uid(event, u"target_uid");
        const int actor = R::get_int(event, K::Event, u"value");
        // The event's "value" holds the index of the acting player, compared here with the
        // viewer's.
        item.is_ally = actor == viewer;
        item.actor_name = owner_line(snapshot, actor, item.is_ally);
        const QString message = R::get_string(event, K::Event, u"message");
        // Only the first "||" splits: "A||B||C" gives badge "A" and detail "B||C".
        const qsizetype split = message.indexOf(BADGE_SEPARATOR);
        if (split >= 0) {
            item.badge = message.left(split).trimmed();
            item.detail = message.mid(split + BADGE_SEPARATOR.size()).trimmed();
        } else {
            item.badge = DEFAULT_BADGE;
            item.detail = message;
        }
        // The comparison uses the trimmed badge, so listing the default badge also drops events
        // without a separator.
        if (skip_badges.contains(item.badge)) {
            continue;
        }
        items.append(item);
    }
    // Numbering waits until filtering is done: three events with one skipped read 1 of 2 and 2 of
    // 2.
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i].batch_index = int(i) + 1;
        items[i].batch_total = int(items.size());
    }
    return items;
}

double ShowcaseItem::hold_seconds(int waiting) {
    // Thresholds run from high to low because each is a lower bound: 5 waiting gives 0.94, and
    // testing for 2 first would catch it.
    if (waiting >= 7) {
        return 0.78;
    }
    if (waiting >= 4) {
        return 0.94;
    }
    if (waiting >= 2) {
        return 1.12;
    }
    return 1.42;
}

QJsonObject ShowcaseItem::display_record() const {
    // Works on a copy, so card_def keeps the printed values. A stat that is missing or not a
    // number becomes 0.
    QJsonObject card = card_def;
    card.insert(QStringLiteral("base_cost"), card_def.value(u"cost").toInt());
    card.insert(QStringLiteral("base_attack"), card_def.value(u"attack").toInt());
    const int health = card_def.value(u"health").toInt();
    card.insert(QStringLiteral("base_health"), health);
    card.insert(QStringLiteral("max_health"), health);
    const QString art = card_def.value(u"art_key").toString();
    // The item's own card_id steps in only when the definition's id is not a string.
    card.insert(QStringLiteral("art_key"), art.isEmpty() ? card_def.value(u"id").toString(card_id) : art);
    return card;
}

QString ShowcaseItem::detail_markup() const {
    QString line = detail.trimmed();
    // The description loses its emphasis tags before the comparison, while the detail is only
    // trimmed.
    if (line.isEmpty() || line == strip_emphasis(card_def.value(u"description").toString())) {
        return {};
    }
    if (line.startsWith(TARGET_PREFIX)) {
        const qsizetype cut = line.indexOf(QStringLiteral(" · "), 1);
        if (cut > 0) {
            line = line.left(cut);
        }
        return QStringLiteral("[b][color=#7CE8FF]%1[/color][/b]").arg(escape_markup(line));
    }
    return QStringLiteral("[color=#FFE082]%1[/color]").arg(escape_markup(line));
}
