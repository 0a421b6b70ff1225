#pragma once
// What the deck studio's collection lists: the pool for the chosen collection, the cards the active
// class may take that meet the collection, type, mana and search conditions, in display order,
// and the page of them shown.
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

class CardDatabase;
struct CardListing;

struct DeckCollectionQuery {
    static constexpr int PAGE_SIZE = 30;
    static inline const QString ALL = QStringLiteral("ALL");
    // (label, key) of the collection and type entries, in their drop-down order.
    static const QList<QPair<QString, QString>>& collections();
    static const QList<QPair<QString, QString>>& types();

    QString hero_class = QStringLiteral("CHUPACABRA");
    QString class_filter = ALL;
    QString type_filter = ALL;
    int mana_filter = -1;
    // Already trimmed and lower-cased.
    QString search_query;

    // Whether a card of the pool is listed.
    bool matches(const CardListing& listing) const;
    bool matches_collection(const QJsonObject& card) const;
    // The pool, filtered and sorted.
    QList<QJsonObject> list(const CardDatabase& catalogue) const;

    struct Page {
        int index = 0;
        int start = 0;
        int end = 0; // one past the last card shown
        QString summary;
        bool has_previous = false;
        bool has_next = false;
    };
    // The page for n listed cards, its index clamped.
    static Page page(int listed, int page_index);

private:
    // `matches` for a class already normalised.
    bool _matches(const CardListing& listing, const QString& wanted_class) const;
    // Into display order: Iroko (and Oxumare among the patrons) first where they lead, then by
    // cost and name, otherwise as they came.
    void _sort(std::vector<const CardListing*>& listings) const;
};
