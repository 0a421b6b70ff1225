/*
 * Turns a figure's list of sounds into players and plays them by file name. The key is the exact
 * file string given to create, extension included and folder left out, so play and player must be
 * given the same string. The players are children of the owner and go with it; the table here
 * holds plain pointers.
 */
#include "ui/rigs/frame/figure_sounds.h"

#include "platform/audio/audio_player.h"
#include "ui/board/sound/battle_sfx.h"

#include <QFileInfo>
#include <QRegularExpression>

QString FigureSounds::player_name(const QString& file) {
    const QString base = QFileInfo(file).completeBaseName();
    QString name;
    for (const QString& word :
         base.split(QRegularExpression(QStringLiteral("[_\\s-]+")), Qt::SkipEmptyParts)) {
        name += word.left(1).toUpper() + word.mid(1);
    }
    return name;
}

void FigureSounds::create(QObject* owner, std::initializer_list<Sound> sounds) {
    if (_created) {
        return;
    }
    _created = true;
    for (const Sound& sound : sounds) {
        const QString file = QString::fromLatin1(sound.file);
        auto* player = new AudioPlayer(owner);
        player->setObjectName(player_name(file));
        player->set_volume_db(sound.volume_db);
        player->set_max_polyphony(sound.voices);
        player->load(QString::fromLatin1(sound.folder) + file); // stays silent when missing
        // Two entries with the same file name in different folders share one key, and the later
        // player replaces the earlier in the table.
        _players.insert(file, player);
    }
}

void FigureSounds::play(const QString& file, double pitch) {
    AudioPlayer* p = _players.value(file);
    if (!p || !p->has_sample() || !BattleSfx::is_enabled()) {
        return;
    }
    p->set_pitch_scale(pitch);
    p->play();
}

AudioPlayer* FigureSounds::player(const QString& file) const {
    return _players.value(file);
}
