#pragma once
// The story screen's season and stage browser: the season buttons and heading, the class list with
// each class's cleared count, the campaign heading, the act tabs of the second season and the stage
// cards of the active class with their unlock chain. It keeps which season, class and act are shown;
// a stage's start button is reported, not acted on.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class GameSession;
class GridContainer;
class Label;
class ScrollBox;
class StoryStageCard;

class StoryStageBrowser : public QObject {
    Q_OBJECT
public:
    static inline const QString DEFAULT_CLASS = QStringLiteral("CHUPACABRA");
    static constexpr int STAGE_COLUMNS_PC = 2;

    StoryStageBrowser(GameSession* session, CardDatabase* catalogue, bool mobile, QObject* parent);

    // The hero's name of a class, the class key when the hero has none.
    static QString hero_name(const CardDatabase* catalogue, const QString& hero_class);
    static int season_of(const QJsonObject& stage);
    // A class button's text: "★ " when every stage is cleared, the hero's name and "(%d/%d)".
    static QString class_button_text(bool all_cleared, const QString& hero_name, int cleared, int total);

    // Where the screen opens: the season and class of the remembered stage, else the second season
    // and the selected hero's class when it takes part, else CHUPACABRA.
    void open_on(const QString& stage_id, const QString& hero_id);

    // Building, into the screen's page and panels.
    void build_season_row(BoxContainer* page);
    // The heading and the scrolling class list; returns the scrolled column under the list.
    BoxContainer* build_class_list(BoxContainer* column);
    void build_campaign_header(BoxContainer* column);
    void build_stage_grid(BoxContainer* column);

    void _select_season(int season);
    void _select_class(const QString& hero_class);
    void _select_act(int act);
    void _rebuild_hero_selector();
    // The season buttons and heading, the act tabs' visibility and the class buttons' texts and looks.
    void refresh_list();
    // _refresh_stages_grid: the stage cards as the campaign stands (those whose stage, number,
    // status, portrait and patron are unchanged kept as they are), the scroll position kept.
    void refresh_grid();

    // The campaign shown: the active class's stages of the season, in order.
    QList<QJsonObject> _campaign() const;
    // A class's stages of a season, in order. Read from the catalogue once per class and season:
    // the class list asks for every class on each refresh, and the catalogue holds still while
    // the screen is shown.
    QList<QJsonObject> _campaign_of(const QString& hero_class, int season) const;
    bool _takes_part(const QString& hero_class, int season) const;

    int _season = 2;
    QString _active_hero_class = DEFAULT_CLASS;
    int _active_act = 0;

    Button* _season1_btn = nullptr;
    Button* _season2_btn = nullptr;
    Label* _season_heading = nullptr;
    ScrollBox* _class_scroll = nullptr;
    BoxContainer* _class_list = nullptr;
    QList<Button*> _class_buttons;
    QList<QString> _class_button_classes;
    Label* _campaign_header = nullptr;
    BoxContainer* _act_tabs = nullptr;
    QList<Button*> _act_buttons;
    ScrollBox* _stage_scroll = nullptr;
    GridContainer* _stage_grid = nullptr;
    QList<StoryStageCard*> _stage_cards;
    // What each stage card was built from, beside it: a refresh keeps the cards that would be built
    // the same and builds only the others.
    struct CardInputs {
        QJsonObject stage;
        int number = 0;
        bool cleared = false;
        bool unlocked = false;
        qint64 portrait = 0;
        QString orixa_name;
        bool operator==(const CardInputs&) const = default;
    };
    QList<CardInputs> _stage_card_inputs;
    mutable QHash<QPair<QString, int>, QList<QJsonObject>> _campaigns;

signals:
    // The season or the class changed: what depends on them is to be refreshed.
    void campaign_changed();
    void stage_start_requested(const QJsonObject& stage);

private:
    Button* _push_button(const QString& text, int font_size, const QColor& background, const QColor& border,
                         BoxContainer* parent);
    int _px(int pc, int phone) const { return _mobile ? phone : pc; }

    GameSession* _session;
    CardDatabase* _catalogue;
    bool _mobile;
};
