/*
 * Sends the list and deletion requests and turns their replies into signals. The two work
 * independently: a deletion leaves the kept list as it is, so a new fetch is needed to see the
 * change. One flag guards fetch against overlapping requests.
 */
#include "ui/lobby/lobby_deck_list.h"

#include "core/deck_selection.h"
#include "core/game_session.h"
#include "platform/json.h"
#include "platform/screen_http_request.h"

LobbyDeckList::LobbyDeckList(GameSession* session, QObject* parent) : QObject(parent), _session(session) {}

void LobbyDeckList::fetch() {
    if (_fetching || !_session) {
        return;
    }
    // Set before sending, so a reply handled inside send could still clear it.
    _fetching = true;
    _request = ScreenHttpRequest::send(this, "GET", _session->get_http_base_url() + DECKS_PATH,
                                       _session->get_auth_headers(), {}, DECKS_TIMEOUT_SEC,
                                       [this](const ScreenHttpRequest::Reply& reply) {
                                           // Cleared before the signals go out, so a slot
                                           // answering them may call fetch again at once.
                                           _fetching = false;
                                           if (reply.status == 200) {
                                               const auto list = Json::parse_array(reply.body);
                                               if (!list) {
                                                   // A 200 body that is not an array keeps the previous
                                                   // list and loaded state, with no signal; statuses
                                                   // other than 200 and 401 do the same.
                                                   return;
                                               }
                                               _loaded = true;
                                               _decks = *list;
                                               emit list_arrived();
                                           } else if (reply.status == 401) {
                                               emit session_expired();
                                           }
                                       });
    if (!_request) {
        // Without a request no reply will come to clear the flag, and later fetches would all be
        // refused.
        _fetching = false;
    }
}

void LobbyDeckList::delete_deck(const QJsonObject& deck) {
    const QString id = DeckSelection::deck_id(deck);
    // An empty id, a starter deck or a null session ends here with neither signal, so a caller
    // must not wait for an outcome.
    if (id.isEmpty() || id.startsWith(DeckSelection::STARTER_DECK_ID_PREFIX) || !_session) {
        return;
    }
    const QString path = deck_delete_path(id);
    ScreenHttpRequest* request =
        path.isEmpty() ? nullptr
                       : ScreenHttpRequest::send(this, "DELETE", _session->get_http_base_url() + path,
                                                 _session->get_auth_headers(), {}, DELETE_TIMEOUT_SEC,
                                                 [this, id](const ScreenHttpRequest::Reply& reply) {
                                                     if (reply.status != 200) {
                                                         emit delete_failed(TEXT_DELETE_FAILED);
                                                         return;
                                                     }
                                                     emit deleted(id);
                                                 });
    if (!request) {
        // An empty path means the id gave no usable address, hence the general text; a path whose
        // request did not start gets the connection text.
        emit delete_failed(path.isEmpty() ? TEXT_DELETE_FAILED : TEXT_DELETE_NO_CONNECTION);
    }
}
