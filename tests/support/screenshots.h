#pragma once
// Screenshots of a test's scene, saved as "<name>.png" in the "screenshots" folder beside the test
// executable.
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace vd::test {

// Renders the whole tree at its window's size and returns the file's path.
inline QString save_screenshot(SceneTree& tree, const QString& name) {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    SceneRenderer::render(tree, tree.window_size().toSize()).save(path);
    return path;
}

} // namespace vd::test
