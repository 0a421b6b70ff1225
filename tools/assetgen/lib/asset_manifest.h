#pragma once
// The list of every packaged picture and sound the generator writes: its packaged path, what a
// reader expects of it (size and grid, or a short mono sound) and how to make its bytes.
#include "asset_catalogue.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

struct AssetEntry {
    enum class Kind { Picture, Sound };
    QString path; // packaged path, "assets/..."
    Kind kind = Kind::Picture;
    QSize size; // pictures: the whole picture
    int columns = 1;
    int rows = 1;
    std::function<QByteArray()> make; // the file's bytes; empty when encoding failed

    QSize cell() const { return {size.width() / columns, size.height() / rows}; }
};

class AssetManifest {
public:
    static constexpr double MAX_SOUND_SECONDS = 2.0;
    static constexpr int SOUND_CHANNELS = 1;

    static QList<AssetEntry> build(const AssetCatalogue& catalogue);

    // Card picture keys the client asks for by itself, whatever the catalogue holds.
    static QList<ArtSubject> client_art_subjects();
    // The battle sound bank's files, WAV for effects and Ogg for the four jingles.
    static QStringList battle_sound_files();
};
