#pragma once
// What the generator reads from the catalogue: one entry per card and hero picture to paint, and
// the story portrait sheets the campaign names. Missing or unreadable files simply give nothing.
#include <QList>
#include <QMap>
#include <QString>

struct ArtSubject {
    QString key;        // picture name, used verbatim in the file name
    QString name;       // display name, for the initials
    QString hero_class; // class key
    QString tribe;      // creature family (cards)
    QString card_type;  // MINION, SPELL, HERO, TOKEN, WEAPON
    QString rarity;     // COMUM, RARA, EPICA, LENDARIA
};

struct PortraitSheet {
    QString path;                // packaged path of the 5 x 2 sheet
    QMap<int, ArtSubject> cells; // frame 0-9 -> the enemy shown there
};

class AssetCatalogue {
public:
    // Reads cards.json, heroes.json and campaign_stages.json from the folder when they exist.
    static AssetCatalogue load(const QString& data_dir);
    // Builds from the texts themselves (empty text: that file is absent).
    static AssetCatalogue from_json(const QByteArray& cards, const QByteArray& heroes,
                                    const QByteArray& stages);

    const QList<ArtSubject>& cards() const { return _cards; }
    const QList<ArtSubject>& heroes() const { return _heroes; }
    const QList<PortraitSheet>& portrait_sheets() const { return _sheets; }
    bool has_cards() const { return _has_cards; }

    // Adds a card picture unless one with that key exists; false for a key that is not a safe name.
    bool add_card(const ArtSubject& subject);

private:
    void add_hero(const ArtSubject& subject);

    QList<ArtSubject> _cards;
    QList<ArtSubject> _heroes;
    QList<PortraitSheet> _sheets;
    QMap<QString, int> _card_index;
    QMap<QString, int> _hero_index;
    bool _has_cards = false;
};
