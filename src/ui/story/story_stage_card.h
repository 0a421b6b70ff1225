#pragma once
// One stage of a story campaign as a card: the enemy's portrait in a capsule frame, the title with
// its state mark, the enemy, rule and reward lines, and the start button ("↻ Rejogar Fase",
// "▶ Enfrentar Fase N" or, disabled, "🔒 Conclua Fase N-1"). Its colours follow the stage's state,
// a boss stage's gold winning over the others.
#include "models/stage_unlock_chain.h"
#include "platform/scene/controls/panel_container.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QString>

class Button;
class Label;
class PictureRect;

class StoryStageCard : public PanelContainer {
    Q_OBJECT
public:
    static constexpr qreal PORTRAIT_WIDTH = 84.0;
    static constexpr qreal PORTRAIT_HEIGHT = 112.0;

    struct Look {
        QColor border;
        QColor background;
        QColor title;
        QColor enemy;
        QColor button;
    };
    static Look look_for(bool boss, const StageUnlockChain::Status& status);
    static QString title_text(const QJsonObject& stage, const StageUnlockChain::Status& status);
    // orixa_name: the enemy patron's name, empty when the stage names none the catalogue has.
    static QString enemy_text(const QJsonObject& stage, const QString& orixa_name);
    static QString rule_text(const QJsonObject& stage);
    static QString reward_text(const QJsonObject& stage);
    static QString button_text(int stage_number, const StageUnlockChain::Status& status);

    StoryStageCard(const QJsonObject& stage, int stage_number, const StageUnlockChain::Status& status,
                   const QImage& portrait, const QString& orixa_name, bool mobile, Element* parent = nullptr);

    QString stage_id() const;
    const QJsonObject& stage() const { return _stage; }
    Button* start_button() const { return _start; }
    Label* title_label() const { return _title; }
    Label* enemy_label() const { return _enemy; }
    PictureRect* portrait() const { return _portrait; }

signals:
    void start_pressed();

private:
    QJsonObject _stage;
    Button* _start = nullptr;
    Label* _title = nullptr;
    Label* _enemy = nullptr;
    PictureRect* _portrait = nullptr;
};
