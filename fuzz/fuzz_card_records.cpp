// Feeds arbitrary bytes as a card or minion record to the rules of the card face and the oval
// token: any record, of any shape, must give a face without crashing or hanging.
#include "models/card_face.h"
#include "platform/json.h"
#include "ui/board/token/minion_token.h"

#include <QByteArray>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto record = Json::parse_object(bytes);
    if (!record) {
        return 0;
    }
    for (bool in_hand : {false, true}) {
        const CardFace face = CardFace::for_record(*record, in_hand);
        if (face.glow != (face.playable || face.condition) || (face.condition && !in_hand)) {
            __builtin_trap();
        }
    }
    const MinionToken::Look look = MinionToken::look_for(*record, true, false);
    if (!look.border || look.border_width != 4) {
        __builtin_trap(); // a valid target always shows its border
    }
    return 0;
}
