#pragma once
// One player's legendary quest in words: the quest's name, its objective, the progress toward the
// target and, once completed, whether the reward reached the hand. On the match screen it runs in
// its compact variant, the name over a pill bar and a value; a press asks for the full text.
// Hidden while the player has no quest.
#include "ui/match/legendary_panel_satellite.h"

#include "platform/style_box_flat.h"

class Button;
class Label;
class ObjectivePanel;
class PanelContainer;
class ProgressBar;

class LegendaryQuestPanel : public LegendaryPanelSatellite {
    Q_OBJECT
public:
    static constexpr qreal MIN_WIDTH = 328;
    static inline const QString DEFAULT_NAME = QStringLiteral("Missão lendária");
    static inline const QColor PROGRESS_GREEN = QColor(0x80, 0xD5, 0xA4);

    explicit LegendaryQuestPanel(Element* parent = nullptr);

    // Registers the template "LegendaryQuestPanel".
    static void register_template();

    void update_snapshot(const QJsonObject& player) override;
    void apply_compact(int font_size, int pad) override;
    QString _detail_text() const;

    bool is_compact() const { return _compact != nullptr; }
    // The shown progress (held within 0 and the maximum) and the maximum, at least 1.
    int shown_progress() const { return _progress; }
    int maximum() const { return _maximum; }

    Label* title_label = nullptr;
    Label* name_label = nullptr;
    Label* objective_label = nullptr;
    ProgressBar* progress_bar = nullptr;
    Label* status_label = nullptr;
    Button* reward_button = nullptr;
    // The compact body, made by apply_compact.
    ObjectivePanel* compact_body() const { return _compact; }
    QString compact_value() const { return _value; }
    qreal compact_ratio() const { return _ratio; }

protected:
    void on_enter_screen() override;

private:
    void _fit_children();

    QJsonObject _quest;
    int _progress = 0;
    int _maximum = 1;
    QString _value;
    qreal _ratio = 0.0;
    PanelContainer* _full = nullptr;
    ObjectivePanel* _compact = nullptr;
    bool _titled = false;
};
