#pragma once
// Plays the frames of a sprite sheet on a sprite: a range of grid frames at a rate, once or looped,
// on the frame clock. It belongs to the sprite, stands still while the sprite is off screen and
// sends `finished` when a run that does not loop shows its last frame.
#include <QObject>
#include <QPointer>

class SpriteElement;

class SpriteFrameAnimation : public QObject {
    Q_OBJECT
public:
    explicit SpriteFrameAnimation(SpriteElement* sprite);
    ~SpriteFrameAnimation() override;

    // Frames first..last (inclusive; last < first plays backwards) at fps frames per second.
    void play(int first, int last, double fps, bool loop = false);
    void stop();
    bool is_playing() const { return _playing; }
    int current_frame() const;

signals:
    void finished();

private:
    void step(double dt);

    QPointer<SpriteElement> _sprite;
    int _callback = 0;
    int _first = 0;
    int _last = 0;
    double _fps = 0.0;
    double _elapsed = 0.0;
    bool _loop = false;
    bool _playing = false;
};
