// Decodes arbitrary bytes as a sound file, as a content pack's replacement sound would be.
#include "platform/audio/audio_sample.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto sample = AudioSample::decode(bytes, QStringLiteral("fuzz"));
    if (sample && (sample->frame_count() <= 0 || sample->duration_seconds() > AudioSample::MAX_SECONDS)) {
        std::abort();
    }
    return 0;
}
