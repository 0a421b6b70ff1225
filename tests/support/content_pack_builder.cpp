/*
 * Turns a map of paths and bytes into a binary Qt resource pack: the files and a generated qrc
 * list go into a temporary folder, then rcc runs on that list. The folder vanishes on return, and
 * only the pack remains.
 */
#include "support/content_pack_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace vd::test {

bool write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A folder that could not be created shows up here as a failed open; a short write counts as
    // failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool build_content_pack(const QString& pack_path, const PackFiles& files) {
    QTemporaryDir work;
    if (!work.isValid()) {
        return false;
    }
    // With the prefix "/", the key "data/cards.json" becomes the resource path "/data/cards.json".
    QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/\">\n";
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (!write_file(work.filePath(it.key()), it.value())) {
            return false;
        }
        qrc += "<file>" + it.key().toUtf8() + "</file>\n";
    }
    qrc += "</qresource></RCC>\n";
    const QString qrc_path = work.filePath(QStringLiteral("pack.qrc"));
    if (!write_file(qrc_path, qrc)) {
        return false;
    }
    QDir().mkpath(QFileInfo(pack_path).absolutePath());
    QProcess rcc;
    rcc.setWorkingDirectory(work.path());
    rcc.start(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc"),
              {QStringLiteral("--binary"), qrc_path, QStringLiteral("-o"), pack_path});
    // An rcc that cannot start also ends up here, because waitForFinished() then returns false.
    if (!rcc.waitForFinished(30000) || rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0) {
        qWarning("rcc failed: %s", rcc.readAllStandardError().constData());
        return false;
    }
    return QFileInfo(pack_path).isFile();
}

} // namespace vd::test
