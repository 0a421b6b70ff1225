// Reads arbitrary bytes as "audio_settings.cfg": the switch and volume must always come out usable.
#include "platform/audio/audio_settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps fuzzers running in parallel from overwriting each other's file.
    static const QString path = QDir::temp().filePath(
        QStringLiteral("fuzz_audio_settings_%1.cfg").arg(QCoreApplication::applicationPid()));
    {
        // The inner scope closes the file, flushing its bytes to disk, before the settings are
        // loaded from the same path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    SettingsFile settings(path);
    if (settings.load()) {
        const AudioSettings read = AudioSettings::read(settings);
        const double db = read.master_volume_db();
        // The ranges are tested in the positive and then negated so that NaN, which fails every
        // comparison, aborts too.
        if (!(read.volume >= 0.0 && read.volume <= 1.0) || !(db >= -80.0 && db <= 0.0)) {
            std::abort();
        }
    }
    return 0;
}
