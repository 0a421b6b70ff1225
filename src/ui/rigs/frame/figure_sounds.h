#pragma once
// The sound players of one class figure, made as its children when it enters the screen: one per
// file, with its volume, its number of voices and its packaged file (a player whose file is missing
// stays silent). A player is named after its file ("shot_hit_2.wav" plays as "ShotHit2"). Nothing
// sounds while the battle sound switch is off.
#include <QHash>
#include <QString>

class AudioPlayer;
class QObject;

class FigureSounds {
public:
    struct Sound {
        const char* file;
        double volume_db;
        int voices = 1;
        const char* folder = "assets/sfx/batalha/";
    };

    static QString player_name(const QString& file);

    // Makes the players once; later calls do nothing.
    void create(QObject* owner, std::initializer_list<Sound> sounds);
    bool is_created() const { return _created; }
    // Plays a file's player at a pitch; nothing without its sound or with the switch off.
    void play(const QString& file, double pitch);
    AudioPlayer* player(const QString& file) const;

private:
    QHash<QString, AudioPlayer*> _players; // by file name
    bool _created = false;
};
