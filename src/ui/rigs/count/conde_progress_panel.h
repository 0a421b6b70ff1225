#pragma once
// The Count's relic panel: one player's quest in detail, with the nine relics in their three
// groups (each relic in its look, with its seal and a tooltip), the count of summoned devotees,
// the next reward, the state of the Count card and the last lines of the quest's log. Built in
// code; the hero power button opens, refills and hides it. It has no input but its close button.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/sprite_element.h"
#include "ui/board/hero_power/hero_power_rig_panel.h"
#include "ui/rigs/count/relic_state_view.h"

#include <QPointer>
#include <array>

class CondeProgressPanel : public HeroPowerRigPanel {
    Q_OBJECT
public:
    static constexpr qreal SLOT_SIZE = 58.0;
    static constexpr qreal SEAL_SIZE = 24.0;
    static constexpr qreal TEXT_MIN_WIDTH = 560.0;
    static inline const QString TITLE = QStringLiteral("Ascensão das Sombras");
    static inline const QString LEGEND = QStringLiteral(
        "Cinza: não descoberta · contorno vermelho: na mão · dourada: invocada · selo: Pacto de Eternidade");

    explicit CondeProgressPanel(Element* parent = nullptr);

    // Registers the panel under its template name.
    static void register_template();

    void show_progress(const QJsonObject& progress, bool is_owner, const QString& title = {}) override;
    QSizeF minimum_size() const override;

    // Parts, for the button's placement and for tests.
    Label* title_label() const { return _title; }
    Button* close_button() const { return _close; }
    Label* counter_label() const { return _counter; }
    Label* group_title(int group) const; // 1-3
    Control* relic_slot(int index) const;
    RelicStateView* relic_view(int index) const;
    SpriteElement* relic_seal(int index) const;
    Label* next_reward_label() const { return _next_reward; }
    Label* state_label() const { return _state; }
    Label* legend_label() const { return _legend; }
    Label* history_label() const { return _history; }

    void process(double dt) override;

private:
    struct Slot {
        QPointer<Control> box;
        QPointer<RelicStateView> view;
        QPointer<SpriteElement> seal;
    };

    void _build();
    void _fit();

    QPointer<PanelContainer> _frame;
    QPointer<Label> _title;
    QPointer<Button> _close;
    QPointer<Label> _counter;
    std::array<QPointer<Label>, 3> _group_titles{};
    std::array<Slot, 9> _slots{};
    QPointer<Label> _next_reward;
    QPointer<Label> _state;
    QPointer<Label> _legend;
    QPointer<Label> _history;
    double _clock = 0.0;
};
