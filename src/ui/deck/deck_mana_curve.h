#pragma once
// The bar chart of the deck's mana costs in seven columns (0 to 5 and 6+), with the column of the
// studio's mana filter in gold; a tap on a column asks the studio to filter by that cost.
#include "platform/scene/controls/control.h"

#include <QStringList>
#include <array>

class DeckManaCurve : public Control {
    Q_OBJECT
public:
    static constexpr int COLUMNS = 7;
    static constexpr qreal MIN_HEIGHT = 86.0;
    static inline const QString TIP = QStringLiteral("Toque em uma coluna para filtrar por custo de mana.");

    explicit DeckManaCurve(Element* parent = nullptr);

    std::array<int, COLUMNS> counts{};
    int selected = -1;

    // Recounts the buckets from the card ids (through the catalogue; an unknown card costs 0),
    // highlights the bucket `active` (-1: none) and redraws.
    void update_cards(const QStringList& cards, int active);
    // The column under an x in the element's own coordinates, 0 to 6.
    int column_at(qreal x) const;
    // The bar height of a column as drawn.
    qreal bar_height(int column) const;

    void draw(QPainter& painter, const DrawState& state) override;
    void pointer_event(PointerEvent& event) override;

signals:
    void mana_selected(int value);

protected:
    void on_enter_screen() override;

private:
    bool _pressed = false;
};
