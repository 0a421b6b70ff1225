#pragma once
// One active secret beside a hero: a floating question mark on the secret sheet with a fixed
// 40 × 56 hit box centred on its origin. An own badge carries its card id; an opponent's never does.
#include "platform/scene/element.h"

#include <QImage>
#include <QString>

class Control;
class SpriteElement;

class SecretBadge : public Element {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("SecretBadge");
    static inline const QString SHEET_PATH =
        QStringLiteral("assets/ui/quest_secret/SpriteSheet_Segredo_Interrogacao_4x2.png");
    static constexpr QSizeF FRAME_SIZE{256, 288};
    static constexpr QSizeF HITBOX_SIZE{40, 56};
    static constexpr int SHEET_COLUMNS = 4;
    static constexpr int SHEET_ROWS = 2;
    static constexpr double HUD_SPRITE_SCALE = 0.27;
    static constexpr double FLOAT_AMPLITUDE = 2.5;
    static constexpr double FLOAT_SPEED = 2.5;

    explicit SecretBadge(Element* parent = nullptr);

    // Registers the template "SecretBadge".
    static void register_template();
    // The secret sheet when it is packaged, else a null picture; loaded once.
    static const QImage& load_sheet();

    SpriteElement* secret_sprite = nullptr;
    Control* secret_hitbox = nullptr;

    QString secret_id;
    bool is_local_owner = false;
    double float_phase = 0.0;
    bool floating = true;

    // Clamped to 0..7.
    void set_frame(int index);
    // 0 when the sprite is gone.
    int get_frame() const;
    // Pops in from scale 0.
    void play_entrance();

    void process(double dt) override;

signals:
    void hover_changed(SecretBadge* badge, bool hovered);

private:
    double _float_clock = 0.0;
};
