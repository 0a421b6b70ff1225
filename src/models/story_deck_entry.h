#pragma once
// One deck of the story screen's deck list: a deck record ({id, name, hero_class, orixa_id,
// has_conde_quest, cards}) with where it comes from ("_source") and, on the deck in use, whether it
// holds unsaved changes ("_dirty"). The entry stays a JSON object so it can be remembered per class
// and handed back whole.
#include <QJsonObject>
#include <QString>
#include <QStringList>

class StoryDeckEntry {
public:
    static constexpr int DECK_SIZE = 30;
    static inline const QString SOURCE_STARTER = QStringLiteral("Inicial");
    static inline const QString SOURCE_READY = QStringLiteral("Pronto");
    static inline const QString SOURCE_STRATEGY = QStringLiteral("Estratégia pronta");
    static inline const QString SOURCE_SAVED = QStringLiteral("Salvo");
    static inline const QString SOURCE_IN_USE = QStringLiteral("Em uso");
    static inline const QString STARTER_ID_PREFIX = QStringLiteral("starter_");
    static inline const QString IROKO_ID_PREFIX = QStringLiteral("preset_iroko_");
    static inline const QString STRATEGY_ID_PREFIX = QStringLiteral("preset_story_");
    // The id of an unsaved deck in use; the deck studio reads such an id as "not saved".
    static inline const QString IN_USE_ID_PREFIX = QStringLiteral("session_story_");
    static inline const QString IROKO_NAME = QStringLiteral("Senhores do Tempo · Irokô");
    static inline const QString IN_USE_NAME = QStringLiteral("Meu baralho em uso");

    // A copy of the record with the source set (and the id and class, when given).
    static QJsonObject make(const QJsonObject& record, const QString& source, const QString& id = {},
                            const QString& hero_class = {});
    static QString id(const QJsonObject& entry);
    static QStringList cards(const QJsonObject& entry);
    // Exactly 30 card ids.
    static bool is_full(const QJsonObject& entry);
    static bool is_dirty(const QJsonObject& entry);
    // "[%s] %s · 30 cartas": the source ("Salvo" when missing) and the name ("Baralho" when missing).
    static QString item_text(const QJsonObject& entry);
};
