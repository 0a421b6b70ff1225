// The catalogue's large files (which content patches can replace) are parsed in parts side by side:
// for any bytes, the parts must hold exactly what one whole parse holds, and refuse what it refuses.
// The first byte picks the number of parts.
#include "platform/split_json_array.h"

#include <QJsonDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const int parts = 1 + data[0] % 8;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QJsonParseError error{};
    const QJsonDocument whole = QJsonDocument::fromJson(text, &error);
    const bool whole_ok = error.error == QJsonParseError::NoError && whole.isArray();
    const auto split = SplitJsonArray::parse(text, parts, 1);
    if (whole_ok != split.has_value()) {
        std::abort();
    }
    if (split) {
        QJsonArray joined;
        for (const QJsonArray& part : *split) {
            for (const QJsonValue& value : part) {
                joined.append(value);
            }
        }
        if (joined != whole.array()) {
            std::abort();
        }
    }
    return 0;
}
