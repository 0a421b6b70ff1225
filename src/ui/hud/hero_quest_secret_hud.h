#pragma once
// One hero's legendary quest and active secrets beside its hero power: a glowing exclamation mark
// with a progress counter, up to five floating secret badges on a three-column grid, the generic
// secret tip that keeps the opponent's cards private, and the reveal of a triggered secret, which
// holds the match clock until the secret's card has been seen.
#include "ui/match/quest_secret_hud_satellite.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QVector4D>

class Label;
class PanelContainer;
class SecretBadge;
class SpriteElement;
class Tween;

class HeroQuestSecretHUD : public QuestSecretHudSatellite {
    Q_OBJECT
public:
    static inline const QString QUEST_SHEET_PATH =
        QStringLiteral("assets/ui/quest_secret/SpriteSheet_Missao_Exclamacao_4x2.png");
    static inline const QString ENEMY_SECRET_TOOLTIP =
        QStringLiteral("Segredo — Ativa quando uma condição oculta for cumprida");
    static constexpr QSizeF HUD_SIZE{200, 150};
    static constexpr double QUEST_SPRITE_SCALE = 0.34;
    static constexpr double QUEST_IDLE_FPS = 6.0;
    static constexpr double QUEST_BOOST_FPS = 14.0;
    static constexpr double QUEST_FLOAT_SPEED = 2.5;
    static constexpr double QUEST_FLOAT_AMPLITUDE = 2.5;
    static constexpr int QUEST_FRAMES = 8;
    static constexpr int QUEST_HELD_FRAME = 4;
    static constexpr int MAX_SECRETS = 5;
    static constexpr int SECRET_COLUMNS = 3;
    static constexpr double SECRET_COLUMN_STEP = 40.0;
    static constexpr double SECRET_ROW_STEP = 64.0;
    static constexpr double SECRET_FIRST_ROW_Y = 40.0;
    static constexpr double SECRETS_X_WITH_QUEST = 88.0;
    static constexpr double SECRETS_X_ALONE = 24.0;
    static constexpr double REVEAL_SPRITE_SCALE = 0.38;
    static constexpr double REVEAL_CARD_BASE_SCALE = 1.5;
    static constexpr double REVEAL_READ_SECONDS = 1.1;
    static constexpr double REVEAL_SHAKE_INTENSITY = 7.0;
    static constexpr int Z_REVEAL_BADGE = 120;
    static constexpr int Z_REVEAL_CARD = 119;
    static constexpr int Z_TOOLTIP = 130;
    // Where the indicator sits in the HUD: its hit box stays left of every badge hit box.
    static constexpr QPointF QUEST_SPRITE_POS{34, 66};
    static constexpr QRectF QUEST_HITBOX_RECT{2, 16, 62, 102};
    static constexpr QRectF QUEST_LABEL_RECT{0, 116, 68, 24};

    explicit HeroQuestSecretHUD(Element* parent = nullptr);

    // Registers the templates "HeroQuestSecretHUD" and "SecretBadge".
    static void register_template();

    Control* quest_anchor = nullptr;
    SpriteElement* quest_sprite = nullptr;
    Label* quest_label = nullptr;
    Control* quest_hitbox = nullptr;
    Element* secrets_container = nullptr;

    QJsonObject quest_card;
    int quest_current = 0;
    int quest_target = 0;

    void show_quest(const QJsonObject& card, int current, int target) override;
    void update_quest_progress(int current, int target) override;
    void complete_quest(const QJsonObject& card = {}) override;
    bool is_quest_visible() const;
    bool is_completing() const { return _completing; }
    int boost_frames_left() const { return _boost_frames; }
    void sync_quest(const std::optional<QJsonObject>& quest) override;

    void add_secret(const QJsonObject& secret) override;
    // The new badge, or null with five badges already.
    SecretBadge* _add_secret(const QJsonObject& secret = {});
    QList<SecretBadge*> get_secret_badges() const;
    int secret_badge_count() const override { return int(get_secret_badges().size()); }
    void sync_secrets(int count, const QJsonArray& ids) override;

    Task<> trigger_secret_reveal(QString secret_id, QJsonObject card_data) override;
    bool is_revealing() const { return _reveal_count > 0; }

    PanelContainer* tooltip() const { return _tooltip; }
    // The layer the reveals fly on: vfx_layer, else the HUD's own.
    Element* _overlay();

    void _on_quest_hover(bool hovered);
    void _on_secret_hover(SecretBadge* badge, bool hovered);
    void _layout_secrets();

    void process(double dt) override;

signals:
    void quest_reward_flash(const QPointF& global_pos);
    void secret_reveal_finished(const QString& secret_id);

protected:
    void on_leave_screen() override;
    QSizeF own_minimum_size() const override { return HUD_SIZE; }

private:
    void _write_counter();
    void _build_tooltip();
    void _spawn_reward_glow();
    SecretBadge* _take_badge(const QString& secret_id) const;
    SecretBadge* _make_badge() const;
    Element* _spawn_reveal_card(const QJsonObject& card_data, const QPointF& centre);
    void _finish_reveal(const QString& secret_id, int lock_generation);
    // Runs a reveal tween to its end; false once the HUD has left the tree.
    Task<bool> _play(Tween* tween);
    Task<bool> _wait(double seconds);
    Tween* _shake(Element* element, const QPointF& base, double amplitude, double seconds);

    double _float_clock = 0.0;
    double _frame_accumulator = 0.0;
    int _boost_frames = 0;
    bool _completing = false;
    int _reveal_count = 0;
    PanelContainer* _tooltip = nullptr;
    Label* _tooltip_label = nullptr;
    QPointer<Element> _own_overlay;
    QList<QPointer<Tween>> _reveal_tweens;
};
