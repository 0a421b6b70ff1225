#pragma once
// The action bar laid over the match screen for hand cards with "INFILTRAR" (choose a field, then
// touch the row position) or "PREPARAR" (play now, or prepare for the next turn after a
// confirmation). It covers the whole screen above everything else, lets the pointer through except
// on its bar, and sees raw input before the screen does.
#include "platform/scene/controls/control.h"
#include "platform/style_box_flat.h"

#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>

class BoxContainer;
class Button;
class GameSession;
class Label;
class PanelContainer;
class PlacementHost;
struct KeyEvent;
struct PointerEvent;

class ZirodireBattleControls : public Control {
    Q_OBJECT
public:
    static constexpr int Z_ORDER = 210;
    static inline const QString PLACE_MODE = QStringLiteral("INFILTRATE_PLACE");
    static inline const QString KEYWORD_INFILTRATE = QStringLiteral("INFILTRAR");
    static inline const QString KEYWORD_PREPARE = QStringLiteral("PREPARAR");
    static inline const QString PLACE_PROMPT =
        QStringLiteral("Infiltrar: toque na posição do campo escolhido");

    // The bar's width on each layout and what stays free beside it on a narrow screen.
    static constexpr qreal BAR_WIDTH_PC = 800.0;
    static constexpr qreal BAR_WIDTH_PHONE = 940.0;
    static constexpr qreal BAR_SIDE_FREE = 48.0;
    static constexpr qreal BAR_TOP = 0.48;

    explicit ZirodireBattleControls(Element* parent = nullptr);

    // Binds the controls to the screen (their parent) and starts seeing its raw input.
    void configure(PlacementHost* board);
    // Takes a card with "INFILTRAR", or with "PREPARAR" that is not prepared yet: opens its bar.
    bool open_actions(const QJsonObject& card, int insert_index, const QPointF& origin);
    // Ends the controls' own state: no bar, no placement, the hint hidden.
    void cancel();
    // Ends the screen's interaction when the card concerned can no longer be played or prepared,
    // or the turn passed; closes the controls when the snapshot has no viewer.
    void on_snapshot(const QJsonObject& snapshot);

    // The row position a release at screen x gives: live tokens left of it, left to right.
    static int row_index_at(const BoxContainer* row, qreal x);
    QRectF _placement_rect() const;
    bool is_placing() const { return placing; }
    PanelContainer* bar() const { return action_panel; }
    Control* hint() const { return placement_hint; }

    void process(double dt) override;

    PlacementHost* board = nullptr;
    PanelContainer* action_panel = nullptr;
    Control* placement_hint = nullptr;
    QJsonObject placement_card;
    int placement_owner = -1;
    QString action_uid;
    bool placing = false;

private:
    struct Choice {
        QString text;
        bool primary = false;
        bool enabled = true;
    };

    void _open_infiltrate_bar(const QJsonObject& card);
    void _open_prepare_bar(const QJsonObject& card);
    void _open_confirmation_bar(const QJsonObject& card);
    // Replaces any bar or placement with a bar of these texts; returns its buttons in order.
    QList<Button*> _bar(const QJsonObject& card, const QString& title, const QString& explanation,
                        const QList<Choice>& choices);
    Button* _button(const Choice& choice, BoxContainer* row);
    void _style_button(Button* button, bool primary);
    void _fit_bar();
    void _start_placement(const QJsonObject& card, int owner, const QPointF& origin);
    BoxContainer* _row() const;
    void _place(qreal release_x);
    void _end_interaction();
    bool _filter_pointer(PointerEvent& event);
    bool _filter_key(KeyEvent& event);
    bool _bar_contains(const QPointF& point) const;
    int _viewer_index() const;
    GameSession* _session() const;

    // The insert index and origin of the play attempt that opened the bar; kept by "Voltar".
    int _offer_insert_index = 0;
    QPointF _offer_origin;
    // The pointers (a finger's id, or -1 for the mouse) pressed since the placement started:
    // only their releases place the card.
    QSet<int> _pressed_while_placing;
    Label* _bar_explanation = nullptr;
    int _input_filter = 0;
};
