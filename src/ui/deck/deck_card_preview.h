#pragma once
// The deck studio's card preview and its touch rules: the larger card shown beside a held
// collection card or a held (on the PC, pointed at) deck row, and the phone layout's rule that a
// drag over a list scrolls it and never edits or previews.
#include "platform/time/frame_clock.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Button;
class CardDatabase;
class CardUI;
class Element;
class Label;
class PanelContainer;
class ScrollBox;

class DeckCardPreview : public QObject {
    Q_OBJECT
public:
    static constexpr qreal ENLARGED_SCALE = 1.42;
    static constexpr qreal TOUCH_DEAD_ZONE = 18.0;
    static inline const QString HINT_FACE_HOLD = QStringLiteral("Toque p/ adicionar · Solte p/ fechar");
    static inline const QString HINT_ROW_HOLD = QStringLiteral("Solte para fechar · use + e − para editar");

    DeckCardPreview(CardDatabase* catalogue, bool mobile, QObject* parent = nullptr);

    // The hidden preview, a child of the screen; side_panel is the panel the normal preview stands
    // left of.
    void _build_deck_hover_popup(Element* screen, Element* side_panel);

    // A copy of a card record with its printed values as the face's base values.
    static QJsonObject _to_card_ui_data(const QJsonObject& card);
    static QString _format_rarity_pt(const QString& rarity);
    static QString _format_tribe(const QString& tribe);

    void _show_deck_card_tooltip(const QString& card_id, Element* anchor, int quantity = 1,
                                 const QString& hint = {}, bool enlarged = false);
    void _hide_deck_card_tooltip(const QString& card_id = {});
    void _position_deck_hover_popup(Element* anchor);

    // A collection face: its long press opens and closes the enlarged preview.
    void watch_face(CardUI* face, const QString& card_id);
    // A deck row: held for the long-press time it opens the enlarged preview, released it closes
    // it; on the PC pointing at it shows the normal preview.
    void watch_row(Button* row, const QString& card_id, int quantity);
    // Stops every row's hold, so that no long press fires.
    void stop_row_holds();
    // Stops the holds and forgets the rows (before the list is rebuilt).
    void forget_rows();
    // Phone layout only: the dead zone, dragging with the mouse as with a finger, and a scroll that begins
    // hides the preview, then runs stop_presses so that nothing under the finger acts on release.
    void _configure_android_scroll(ScrollBox* scroll, QObject* context, std::function<void()> stop_presses);

    QString _hovered_deck_cid;
    bool _deck_tooltip_enlarged = false;
    PanelContainer* _deck_hover_popup = nullptr;
    CardUI* _preview_face = nullptr;
    Label* _preview_text = nullptr;
    Label* _preview_meta = nullptr;

private:
    struct RowHold {
        QPointer<Button> row;
        QString id;
        int quantity = 0;
        FrameClock::TimerId timer = 0;
        bool long_press_fired = false;
    };
    RowHold* _hold_of(Button* row);
    void _on_row_down(Button* row);
    void _on_row_up(Button* row);

    CardDatabase* _catalogue = nullptr;
    bool _mobile = false;
    Element* _screen = nullptr;
    Element* _side_panel = nullptr;
    QList<RowHold> _holds;
};
