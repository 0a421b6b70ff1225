#pragma once
// The one resolver for every packaged path ("data/cards.json", "assets/art/..."). It looks first in
// the mounted content packs (the latest mount wins), then in the packaged resources compiled into
// the binary, then in the packaged folder on disk. Paths and art keys from outside are refused when
// they would leave the packaged folders.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class PackagedFiles {
public:
    static PackagedFiles& instance();

    // A relative path of plain segments: no "..", ".", empty segment, backslash, colon or leading "/".
    static bool is_safe_path(const QString& path);
    // A single name usable inside a packaged path: no separator at all, and safe as a path.
    static bool is_safe_key(const QString& key);

    // A path QFile can open for the packaged path, or empty when no source has it or it is unsafe.
    QString resolve(const QString& packaged_path) const;
    bool exists(const QString& packaged_path) const { return !resolve(packaged_path).isEmpty(); }
    // The file's bytes; ok (when given) says whether it was found and read.
    QByteArray read(const QString& packaged_path, bool* ok = nullptr) const;

    // Lays a content pack (a Qt binary resource file) over the packaged files. The pack is read
    // whole and checked before it is mounted, so a damaged pack changes nothing (and gives false),
    // and replacing the file later in the run cannot disturb what was mounted.
    bool mount_pack(const QString& pack_file);
    QStringList mounted_packs() const { return _packs; }
    // Takes every mount of the pack file away (before the file is replaced); false when it was not
    // mounted.
    bool unmount_pack(const QString& pack_file);
    void unmount_all();

    // The packaged folder on disk: VARANDEL_PACKAGE_DIR from the environment, else "package" beside
    // the executable when it exists, else the build's folder.
    QString package_dir() const;
    void set_package_dir(const QString& dir) { _package_dir = dir; }

private:
    QStringList _packs;            // pack files, in mount order
    QStringList _pack_roots;       // resource roots, in mount order
    QList<QByteArray> _pack_bytes; // the mounted bytes, which Qt reads in place
    QString _package_dir;
    int _next_root = 1;
};
