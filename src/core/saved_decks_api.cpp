/*
 * Builds a deck's deletion path: the id "a/b" gives "/api/decks/a%2Fb", still one segment.
 */
#include "core/saved_decks_api.h"

#include <QUrl>

QString SavedDecksApi::deck_delete_path(const QString& deck_id) {
    // Percent-encoding leaves dots alone, so these ids would act as path steps.
    if (deck_id.isEmpty() || deck_id == QLatin1String(".") || deck_id == QLatin1String("..")) {
        return {};
    }
    return DECKS_PATH + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(deck_id));
}
