#pragma once
// The crew quest of the deck cannon's hero: a pill on the lower rim of the button with the crew's
// progress, a hint that a press on the pill shows for a while, and a golden burst on completion.
// Its elements are children of the button, made the first time the pill is needed.
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include "platform/scene/text_element.h"

class Element;

class HeroPowerCrewQuest : public QObject {
    Q_OBJECT
public:
    static constexpr const char* TRIPULACAO_HINT =
        "Jogue 10 Piratas para conceder permanentemente +1 de Ataque aos seus Piratas.";
    static constexpr const char* TRIPULACAO_DONE_HINT =
        "Missão concluída: seus Piratas têm +1 de Ataque permanentemente.";
    static constexpr double DEFAULT_HINT_SECONDS = 3.5;

    explicit HeroPowerCrewQuest(Element* button);

    // Whether a record's counters hold a crew goal (the pill is wanted only then, under the cannon).
    static bool has_goal(const QJsonObject& counters);
    // The pill's state from the counters while it is active; hidden (state kept) otherwise.
    void sync(bool active, const QJsonObject& counters);
    // Places the pill on the rim of the working size and the hint above the button; both hidden
    // without the deck cannon.
    void layout(bool cannon_shown, const QSizeF& working);
    // The crew line of the hover tip.
    QString tripulacao_text() const;
    void show_hint(double seconds = DEFAULT_HINT_SECONDS);
    // Marks the quest done; on screen also the golden ring, the cannon's glow and the pill's pop.
    void play_complete(Element* deck_cannon, const QSizeF& working);

    TextElement* pill() const { return _pill; }
    TextElement* hint() const { return _hint; }
    // The pill's own hover tip (the hint, or the completion line once the record says done).
    QString pill_hover_tip() const { return _pill_tip; }
    int progress() const { return _progress; }
    int goal() const { return _goal; }
    bool is_done() const { return _done; }

private:
    void ensure_elements();
    void fit(TextElement* label, qreal min_width, bool wrap);
    void set_border(TextElement* label, const QColor& colour);

    Element* _button;
    QPointer<TextElement> _pill;
    QPointer<TextElement> _hint;
    QString _pill_tip;
    int _progress = -1;
    int _goal = 10;
    bool _done = false;
    quint64 _hint_serial = 0;
    QSizeF _working{148, 144};
    bool _cannon_shown = false;
};
