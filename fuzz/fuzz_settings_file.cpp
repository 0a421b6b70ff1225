// Feeds arbitrary bytes to the settings-file reader as the contents of "account.cfg".
#include "platform/settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static int run = 0;
    // A fresh name each run, so no cached copy of an earlier file is read.
    const QString path = dir.filePath(QStringLiteral("account_%1.cfg").arg(run++));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    SettingsFile settings(path);
    if (settings.load()) {
        (void)settings.string_value(QStringLiteral("server"), QStringLiteral("host"));
        (void)settings.value(QStringLiteral("server"), QStringLiteral("port")).toInt();
        (void)settings.value(QStringLiteral("auth"), QStringLiteral("user")).toString();
    }
    QFile::remove(path);
    return 0;
}
