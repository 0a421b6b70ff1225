#pragma once
// Screenshots of a test's scene, saved as "<name>.png" in the "screenshots" folder beside the test
// executable.
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace vd::test {

// Renders the whole tree at its window's size and returns the file's path, or an empty path when
// the file could not be written.
inline QString save_screenshot(SceneTree& tree, const QString& name) {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    QFile::remove(path); // a file left by an earlier run proves nothing
    return SceneRenderer::render(tree, tree.window_size().toSize()).save(path) ? path : QString();
}

} // namespace vd::test
