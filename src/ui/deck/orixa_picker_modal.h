#pragma once
// The full-screen window in which the player picks the deck's patron Orixá, or none: one tile per
// patron card of the catalogue with its ritual and blessing, and a no-patron tile. It knows no deck
// rules; it reports the pick and the studio decides.
#include "platform/scene/controls/modal_layer.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class Button;
class GridContainer;
class PanelContainer;

class OrixaPickerModal : public ModalLayer {
    Q_OBJECT
public:
    static inline const QString TITLE = QStringLiteral("✦ ESCOLHER PATRONO ORIXÁ (13 ORIXÁS DISPONÍVEIS)");
    static inline const QString NO_PATRON_TITLE = QStringLiteral("Sem Patrono Orixá");
    static inline const QString NO_PATRON_TEXT =
        QStringLiteral("Jogar apenas com as 30 cartas regulares do baralho.");
    static inline const QString DEFAULT_SHORT_OBJ = QStringLiteral("Concluir Ritual do Orixá");
    static inline const QColor DEFAULT_BG{0x1E, 0x1A, 0x16};
    static inline const QColor DEFAULT_BORDER{0x94, 0x7B, 0x52};
    static inline const QColor SELECTED_BORDER{0x63, 0xFF, 0xA8};
    static constexpr int COLUMNS = 5;

    explicit OrixaPickerModal(Element* parent = nullptr);

    // The patron cards in tile order: Irokô, Oxumaré, then the rest by cost (stable).
    static QList<QJsonObject> ordered_patrons(const QList<QJsonObject>& patrons);
    // The tile texts and colours of a patron id (the defaults for an id outside the table).
    static QString ritual_line(const QString& orixa_id);
    static QString blessing_text(const QString& orixa_id, const QJsonObject& card);
    static QColor tile_background(const QString& orixa_id, bool selected);
    static QColor tile_border(const QString& orixa_id, bool selected);

    // Highlights the tile of the id (the no-patron tile for "") and shows the picker.
    void open_with_selected(const QString& current_orixa_id);
    QString selected_id() const { return _selected_id; }
    // The ids of the tiles in grid order ("" for the no-patron tile).
    QStringList tile_ids() const { return _tile_order; }
    PanelContainer* tile(const QString& orixa_id) const { return _tiles.value(orixa_id); }
    PanelContainer* panel_box() const { return _panel_box; }
    Button* close_button() const { return _close_btn; }

    // What a press on a tile does: hides, then reports the id.
    void choose(const QString& orixa_id);

signals:
    void orixa_chosen(const QString& orixa_id);

protected:
    void on_enter_screen() override;

private:
    void _build();
    void _add_patron_tile(const QJsonObject& card);
    void _add_no_patron_tile();
    PanelContainer* _make_tile(const QString& id);
    void _refresh_highlights();

    bool _built = false;
    QString _selected_id;
    QHash<QString, PanelContainer*> _tiles;
    QStringList _tile_order;
    PanelContainer* _panel_box = nullptr;
    GridContainer* _grid = nullptr;
    Button* _close_btn = nullptr;
};
