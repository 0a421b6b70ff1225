// Feeds arbitrary bytes to the content-pack check; whatever it accepts is mounted and every file
// in it is listed and read, which must stay inside the bytes (the sanitizers watch).
#include "platform/content_pack_format.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!ContentPackFormat::is_valid(bytes)) {
        return 0;
    }
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    const QString root = QStringLiteral("/fuzz_pack");
    if (!QResource::registerResource(raw, root)) {
        return 0;
    }
    QDirIterator it(QStringLiteral(":/fuzz_pack"), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    int seen = 0;
    while (it.hasNext() && seen++ < 10000) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            (void)file.readAll();
        }
    }
    QResource::unregisterResource(raw, root);
    return 0;
}
