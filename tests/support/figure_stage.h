#pragma once
// A stage for the class figures' tests: a screen with the viewer's and the opponent's hero power
// buttons, each hosting the figure its player record selects; the frame clock stepped at 1/60 s;
// the audio output recorded; the shared random source seeded; callbacks that log when they ran;
// figures taken off the screen while alive; screenshots into the build folder. The sound switch
// is read from a user data folder of the stage's own, so tests that run at the same time cannot
// turn it off under it.
// Header-only: it uses the board's and the figures' libraries, which only the tests that include
// it link.
#include "platform/audio/audio_server.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/platform_identity.h"
#include "platform/random_source.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "platform/time/once_callback.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/sound/battle_sfx.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace vd::test {

class FigureStage {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    explicit FigureStage(quint32 seed = 7, const QSizeF& size = QSizeF(960, 720)) {
        FrameClock::instance().reset();
        _previous_user_data = PlatformIdentity::instance().user_data_dir();
        PlatformIdentity::instance().set_user_data_dir(_user_data.path());
        RandomSource::global().seed(seed);
        auto backend = std::make_unique<RecordingAudioBackend>();
        audio = backend.get();
        AudioServer::instance().set_backend(std::move(backend));
        BattleSfx::reset_shared_state();
        tree.set_size(size);
        bottom = make_button(QPointF(size.width() / 2 - 103, size.height() - 230));
        top = make_button(QPointF(size.width() / 2 - 103, 30));
        _start = FrameClock::instance().time();
    }
    ~FigureStage() {
        for (const QPointer<Element>& element : _detached) {
            delete element.data();
        }
        AudioServer::instance().set_backend(nullptr);
        PlatformIdentity::instance().set_user_data_dir(_previous_user_data);
    }
    FigureStage(const FigureStage&) = delete;
    FigureStage& operator=(const FigureStage&) = delete;

    // Feeds a button a player record; returns the figure it hosts then (or null).
    HeroPowerRig* feed(HeroPowerButton* button, const QJsonObject& player) {
        button->update_from_player(player, button == bottom);
        const auto kind = button->shown_rig();
        return kind == HeroPowerButton::RigKind::None ? nullptr : button->rig(kind);
    }
    template <class Figure> Figure* feed_as(HeroPowerButton* button, const QJsonObject& player) {
        return qobject_cast<Figure*>(feed(button, player));
    }

    // Stepped time.
    void step(double seconds) { FrameClock::instance().advance(seconds, FRAME); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            FrameClock::instance().step(FRAME);
        }
    }
    // Seconds since the stage was made.
    double now() const { return FrameClock::instance().time() - _start; }

    // A callback that logs "what@seconds" (two decimals) when it runs.
    OnceCallback mark(const QString& what) {
        return OnceCallback([this, what] { log << QStringLiteral("%1@%2").arg(what).arg(now(), 0, 'f', 2); });
    }
    // The log's entries without their times.
    QStringList events() const {
        QStringList names;
        for (const QString& entry : log) {
            names << entry.section(QLatin1Char('@'), 0, 0);
        }
        return names;
    }
    double time_of(const QString& what) const {
        for (const QString& entry : log) {
            if (entry.section(QLatin1Char('@'), 0, 0) == what) {
                return entry.section(QLatin1Char('@'), 1).toDouble();
            }
        }
        return -1.0;
    }

    // Takes an element off the screen while keeping it alive (the stage deletes it at the end).
    void detach(Element* element) {
        if (Element* parent = element->parent_element()) {
            parent->remove_child(element);
        }
        _detached.emplace_back(element);
    }

    // Plays of a sound file (by its file name) since the stage began or was last cleared.
    int plays(const QString& file) const {
        int n = 0;
        for (const auto& play : audio->plays()) {
            n += play.file.endsWith(file) ? 1 : 0;
        }
        return n;
    }

    // Renders the screen into build/screenshots/<name>.png.
    QImage shoot(const QString& name) {
        const QImage image = SceneRenderer::render(tree, tree.size().toSize(), 1.0, QColor(24, 30, 28));
        const QString dir =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
        return image;
    }

    SceneTree tree;
    HeroPowerButton* bottom = nullptr;
    HeroPowerButton* top = nullptr;
    RecordingAudioBackend* audio = nullptr;
    QStringList log;

private:
    HeroPowerButton* make_button(const QPointF& at) {
        HeroPowerButton* button = HeroPowerButton::instantiate();
        button->set_size(206, 200);
        button->set_position(at);
        tree.root()->add_child(button);
        return button;
    }

    QTemporaryDir _user_data;
    QString _previous_user_data;
    std::vector<QPointer<Element>> _detached;
    double _start = 0.0;
};

} // namespace vd::test
