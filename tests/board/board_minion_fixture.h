#pragma once
// A board token on a scene tree of its own, with a package folder of test pictures, for the token's
// tests. The frame clock is stepped by hand.
#include "platform/packaged_files.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "ui/board/token/board_minion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

namespace board_test {

inline QJsonObject record_of(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// Writes a picture of the given size into a package folder, a ring when round.
inline bool write_picture(const QString& root, const QString& packaged_path, int w, int h,
                          const QColor& colour = QColor(0xE0, 0x60, 0x40)) {
    const QString path = QDir(root).filePath(packaged_path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, std::max(2, w / 12)));
    painter.setBrush(colour.darker(160));
    painter.drawEllipse(QRectF(w * 0.1, h * 0.1, w * 0.8, h * 0.8));
    painter.end();
    return image.save(path);
}

inline QString screenshot_path(const QString& name) {
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/") + name + QStringLiteral(".png"));
}

struct TokenScene {
    SceneTree tree;
    QPointer<BoardMinion> token;

    explicit TokenScene(bool enter = true, QPointF at = QPointF(100, 100)) {
        tree.set_size(QSizeF(400, 400));
        token = BoardMinion::instantiate();
        token->set_position(at);
        if (enter) {
            tree.root()->add_child(token);
        }
    }
    ~TokenScene() {
        if (token && !token->parent_element()) {
            delete token.data();
        }
    }
    // A point of the token's design box on screen.
    QPointF at(qreal x, qreal y) const { return token->to_global(QPointF(x, y)); }
    void step(double seconds, double frame = 1.0 / 60.0) { FrameClock::instance().advance(seconds, frame); }
    QImage render(const QSize& size = QSize(400, 400)) {
        return SceneRenderer::render(tree, size, 1.0, QColor(0x20, 0x24, 0x2A));
    }
};

} // namespace board_test
