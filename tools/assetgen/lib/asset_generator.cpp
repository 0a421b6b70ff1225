/*
 * Fills a package folder from a list of entries and draws a labelled preview of the result. The
 * writing threads share one index counter, so entries are handed out as threads become free, and
 * each ends up counted as written, counted as unchanged or listed as failed. The preview reads
 * pictures back from disk instead of painting them again, so it shows current ones only after a
 * run over the same folder.
 */
#include "asset_generator.h"

#include "paint_kit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// A file that cannot be opened, such as one not made yet, counts as different. Checking the size
// first avoids reading contents that cannot match.
bool same_bytes(const QString& file_path, const QByteArray& bytes) {
    QFile file(file_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size()) {
        return false;
    }
    return file.readAll() == bytes;
}

} // namespace

AssetGenerator::Result AssetGenerator::run(const QList<AssetEntry>& entries, const QString& package_dir,
                                           int threads) {
    const QDir root(package_dir);
    QSet<QString> folders;
    // Folders are made before the threads start. One that could not be made is not reported here;
    // its entries land in failed when opening them fails.
    for (const AssetEntry& entry : entries) {
        folders.insert(QFileInfo(root.filePath(entry.path)).absolutePath());
    }
    for (const QString& folder : folders) {
        QDir().mkpath(folder);
    }
    if (threads <= 0) {
        // hardware_concurrency may return 0, and without a worker no entry would be handled.
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    }
    std::atomic<int> next{0};
    std::atomic<int> written{0};
    std::atomic<int> unchanged{0};
    QMutex failed_lock;
    QStringList failed;
    const auto work = [&] {
        // The atomic increment gives each index to one thread only, and a worker stops at its
        // first index past the end. Several make calls run at the same time, so painters and
        // synths must not share unguarded state.
        for (int i = next++; i < entries.size(); i = next++) {
            const AssetEntry& entry = entries[i];
            const QByteArray bytes = entry.make();
            const QString target = root.filePath(entry.path);
            // Empty bytes mean the entry could not be made, so it must reach the failure branch
            // even when an empty file already sits at the target.
            if (!bytes.isEmpty() && same_bytes(target, bytes)) {
                ++unchanged;
                continue;
            }
            QSaveFile file(target);
            // QSaveFile replaces the target only on commit, so a failure before that keeps the old
            // file.
            if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
                !file.commit()) {
                QMutexLocker lock(&failed_lock);
                failed << entry.path;
                continue;
            }
            ++written;
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Threads finish in varying order; sorting keeps the list the same from run to run.
    failed.sort();
    return Result{written.load(), unchanged.load(), failed};
}

QImage AssetGenerator::contact_sheet(const QList<AssetEntry>& entries, const QString& package_dir) {
    QList<const AssetEntry*> cards;
    QList<const AssetEntry*> sample;
    int story_sheets = 0;
    for (const AssetEntry& entry : entries) {
        if (entry.kind != AssetEntry::Kind::Picture) {
            continue;
        }
        if (entry.path.startsWith(QLatin1String("assets/art/cards/"))) {
            cards << &entry;
        } else if (entry.path.startsWith(QLatin1String("assets/art/story/"))) {
            // Story sheets are caught ahead of the grid test below, which would otherwise take in
            // every one with several cells.
            if (story_sheets++ < 3) {
                sample << &entry;
            }
        } else if (entry.path.startsWith(QLatin1String("assets/art/heroes/")) ||
                   entry.columns * entry.rows > 1 || entry.path.contains(QLatin1String("_NEUTRO")) ||
                   entry.path.contains(QLatin1String("_O_BISPO")) ||
                   entry.path.contains(QLatin1String("token_state_")) ||
                   entry.path.endsWith(QLatin1String("board_bg.png")) ||
                   entry.path.contains(QLatin1String("/vfx_"))) {
            sample << &entry;
        }
    }
    // An even spread over the catalogue's cards.
    const qsizetype wanted = qMin<qsizetype>(40, cards.size());
    QList<const AssetEntry*> shown;
    // With 100 cards, i = 1 gives index 2 and i = 39 gives 97. With 40 or fewer each card appears
    // once, and with none the division is never reached.
    for (qsizetype i = 0; i < wanted; ++i) {
        shown << cards[i * cards.size() / wanted];
    }
    shown << sample;
    const int cell = 240;
    const int label = 28;
    const int columns = 10;
    // Rounds up: 55 pictures give 64 / 10 = 6 rows.
    const int rows = int((shown.size() + columns - 1) / columns);
    QImage sheet(columns * cell, qMax(1, rows) * (cell + label), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x30, 0x30, 0x34));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(PaintKit::font(11, false));
    for (int i = 0; i < shown.size(); ++i) {
        const QRectF box((i % columns) * cell, (i / columns) * (cell + label), cell, cell);
        // A checker shows where the pictures are transparent.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                painter.fillRect(QRectF(box.x() + x * 30, box.y() + y * 30, 30, 30),
                                 (x + y) % 2 ? QColor(0x50, 0x50, 0x58) : QColor(0x44, 0x44, 0x4a));
            }
        }
        const QImage image(QDir(package_dir).filePath(shown[i]->path));
        if (!image.isNull()) {
            const QSizeF fitted = QSizeF(image.size()).scaled(box.size() - QSizeF(8, 8), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted),
                              image);
        }
        painter.setPen(Qt::white);
        painter.drawText(QRectF(box.x() + 2, box.bottom(), cell - 4, label),
                         Qt::AlignCenter | Qt::TextWrapAnywhere,
                         shown[i]->path.section(QLatin1Char('/'), -1));
    }
    return sheet;
}
