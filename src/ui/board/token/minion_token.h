#pragma once
// A simple drawing of one board minion: its card art cut to an oval, the state frame, name, attack
// and health, keyword overlays and badges, and a border for "can attack", "valid target" and
// "chosen attacker". Reports presses and hovering. No screen shows it; the board token is the one
// the match draws.
#include "platform/scene/element.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QPointer>

class Tween;

class MinionToken : public Element {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 118;
    static constexpr qreal HEIGHT = 140;

    // How a redraw shows a record.
    struct Look {
        QString frame_state; // "peconha", "guardiao" or "normal"
        QString hero_class;
        bool border = false;
        QColor border_colour;
        int border_width = 0;
        QString name;
        QString letters; // in place of missing art
        QString status_line;
        bool guard = false;
        bool shield = false;
        bool veil = false;
        bool frost = false;
        bool death_mark = false;
        QString attack;
        QColor attack_colour;
        QString health;
        QColor health_colour;
        QString art_key;
    };
    static Look look_for(const QJsonObject& data, bool valid_target, bool selected_attacker);

    // The art's opacity at (u, v) of the whole picture: an oval with a soft rim.
    static qreal oval_alpha(qreal u, qreal v);
    // The picture with the oval mask applied (kept per picture).
    static QImage oval_masked(const QImage& art);

    explicit MinionToken(Element* parent = nullptr);

    QJsonObject card_data;
    bool is_valid_target = false;
    bool is_selected_attacker = false;

    void setup(const QJsonObject& data, bool valid_target = false, bool selected_atk = false);

    void pointer_event(PointerEvent& event) override;

signals:
    void token_clicked(const QString& uid);
    void token_hovered(const QJsonObject& card_data, bool hovered);

protected:
    void on_enter_screen() override;

private:
    void _build();
    void _redraw();
    void _on_hover(bool entered);

    bool _built = false;
    QPointer<Tween> _hover_tween;
};
