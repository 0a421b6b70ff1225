/*
 * Finds packaged files by trying one source after another, and lets content packs be laid over
 * them and taken away during the run. Reading and the existence test both go through resolve, so
 * its path check covers them too. The mounted packs live in three lists of equal length, where one
 * index gives a pack's file, resource root and bytes, so mounting and unmounting must change all
 * three together.
 */
#include "platform/packaged_files.h"

#include "platform/content_pack_format.h"
#include "platform/platform_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#ifndef VARANDEL_BUILD_PACKAGE_DIR
#define VARANDEL_BUILD_PACKAGE_DIR ""
#endif

PackagedFiles& PackagedFiles::instance() {
    static PackagedFiles files;
    return files;
}

// Judges the text alone and never touches the disk. Whole segments are compared, so "a..b/c"
// passes while "a/../c" is refused; "a//c" and "a/" fail because they split into an empty segment.
bool PackagedFiles::is_safe_path(const QString& path) {
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) ||
        path.contains(QLatin1Char(':')) || path.contains(QChar(0))) {
        return false;
    }
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

bool PackagedFiles::is_safe_key(const QString& key) {
    return !key.contains(QLatin1Char('/')) && is_safe_path(key);
}

QString PackagedFiles::resolve(const QString& packaged_path) const {
    if (!is_safe_path(packaged_path)) {
        return {};
    }
    // Roots are appended on mounting, so counting down meets the latest first: a file in both
    // vd_pack_1 and vd_pack_2 comes from vd_pack_2.
    for (qsizetype i = _pack_roots.size() - 1; i >= 0; --i) {
        const QString candidate = QStringLiteral(":/") + _pack_roots[i] + QLatin1Char('/') + packaged_path;
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    const QString resource = QStringLiteral(":/package/") + packaged_path;
    if (QFileInfo(resource).isFile()) {
        return resource;
    }
    const QString on_disk = QDir(package_dir()).filePath(packaged_path);
    if (QFileInfo(on_disk).isFile()) {
        return on_disk;
    }
    return {};
}

QByteArray PackagedFiles::read(const QString& packaged_path, bool* ok) const {
    const QString path = resolve(packaged_path);
    QFile file(path);
    // An empty file gives ok true and no bytes, so only ok tells it from a missing one.
    const bool opened = !path.isEmpty() && file.open(QIODevice::ReadOnly);
    if (ok) {
        *ok = opened;
    }
    return opened ? file.readAll() : QByteArray();
}

bool PackagedFiles::mount_pack(const QString& pack_file) {
    QFile file(pack_file);
    if (!QFileInfo(pack_file).isFile() || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || !ContentPackFormat::is_valid(bytes)) {
        return false;
    }
    // The number only grows, so the same file mounted twice gets two separate roots.
    const QString root = QStringLiteral("vd_pack_%1").arg(_next_root++);
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(bytes.constData()),
                                     QLatin1Char('/') + root)) {
        return false;
    }
    _packs << pack_file;
    _pack_roots << root;
    // Copies of a QByteArray share one buffer, so this entry keeps alive the very memory Qt was
    // given above. It must stay unchanged for as long as the root is registered.
    _pack_bytes << bytes;
    return true;
}

bool PackagedFiles::unmount_pack(const QString& pack_file) {
    const QString wanted = QFileInfo(pack_file).absoluteFilePath();
    bool found = false;
    // Runs backwards so that removing an entry does not shift those still to be visited.
    for (qsizetype i = _packs.size() - 1; i >= 0; --i) {
        if (QFileInfo(_packs[i]).absoluteFilePath() == wanted) {
            // Takes the same pointer and root as the registration did, and must come before the
            // bytes are dropped below.
            QResource::unregisterResource(reinterpret_cast<const uchar*>(_pack_bytes[i].constData()),
                                          QLatin1Char('/') + _pack_roots[i]);
            _packs.removeAt(i);
            _pack_roots.removeAt(i);
            _pack_bytes.removeAt(i);
            found = true;
        }
    }
    return found;
}

void PackagedFiles::unmount_all() {
    for (qsizetype i = 0; i < _packs.size(); ++i) {
        QResource::unregisterResource(reinterpret_cast<const uchar*>(_pack_bytes[i].constData()),
                                      QLatin1Char('/') + _pack_roots[i]);
    }
    _packs.clear();
    _pack_roots.clear();
    _pack_bytes.clear();
}

// A folder given to set_package_dir comes before all the other choices. Nothing is cached, so each
// call looks again.
QString PackagedFiles::package_dir() const {
    if (!_package_dir.isEmpty()) {
        return _package_dir;
    }
    const QString from_env = qEnvironmentVariable("VARANDEL_PACKAGE_DIR");
    if (!from_env.isEmpty()) {
        return from_env;
    }
    const QString beside =
        QDir(PlatformIdentity::instance().executable_dir()).filePath(QStringLiteral("package"));
    if (QFileInfo(beside).isDir()) {
        return beside;
    }
    return QStringLiteral(VARANDEL_BUILD_PACKAGE_DIR);
}
