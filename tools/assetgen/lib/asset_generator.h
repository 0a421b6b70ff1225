#pragma once
// Writes the manifest's files into a packaged folder on all cores. A file whose bytes did not
// change is left alone, so its time stamp stays and nothing downstream rebuilds.
#include "asset_manifest.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class AssetGenerator {
public:
    struct Result {
        int written = 0;
        int unchanged = 0;
        QStringList failed; // packaged paths that could not be made or written
    };

    // threads 0: one per core.
    static Result run(const QList<AssetEntry>& entries, const QString& package_dir, int threads = 0);
    // A grid of a sample of the written pictures (cards, heroes, frames, every sheet) with their
    // names, for a person to look over.
    static QImage contact_sheet(const QList<AssetEntry>& entries, const QString& package_dir);
};
