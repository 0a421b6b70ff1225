#pragma once
// Builds content packs at test time: writes the given files into a folder and packs them with Qt's
// resource compiler in binary form, as a real "patch.pck" is made.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace vd::test {

// Packaged path ("data/cards.json") to its bytes.
using PackFiles = QMap<QString, QByteArray>;

// Writes the pack to pack_path (folders created); false, with the reason in a warning, on failure.
bool build_content_pack(const QString& pack_path, const PackFiles& files);

// Writes bytes to a file, creating its folders.
bool write_file(const QString& path, const QByteArray& bytes);

} // namespace vd::test
