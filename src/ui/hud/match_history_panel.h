#pragma once
// The match history drawer: what happened in the match, from the server's history in every
// snapshot, grouped by the player action behind each effect (newest first) and filtered to every
// action, the viewer's or the opponent's. Portraits of cards open the card. A reader who has
// scrolled down is not moved: new entries then wait behind a refresh button.
#include "models/match_history_groups.h"
#include "ui/match/history_drawer_satellite.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <vector>

class BoxContainer;
class Button;
class Label;
class PanelContainer;
class ScrollBox;

class MatchHistoryPanel : public HistoryDrawerSatellite {
    Q_OBJECT
public:
    static constexpr int Z_ORDER = 112;
    // A list scrolled at least this far from the top is not re-rendered by a new snapshot.
    static constexpr qreal SCROLL_HOLD_PX = 15.0;
    static inline const QString TITLE = QStringLiteral("HISTÓRICO DA PARTIDA");
    static inline const QString REFRESH_TEXT = QStringLiteral("Novas jogadas · ir para as mais recentes");
    static inline const QString HINT_TEXT =
        QStringLiteral("Toque no retrato de uma carta para ver os detalhes.");
    static inline const QString EMPTY_TEXT =
        QStringLiteral("As jogadas aparecerão aqui.\nVocê verá a origem de cada efeito e o alvo afetado.");
    static inline const QString NO_ART_GLYPH = QStringLiteral("◇");
    static inline const QString PORTRAIT_TIP_DEFAULT = QStringLiteral("Efeito");

    explicit MatchHistoryPanel(Element* parent = nullptr);

    // Registers the template "MatchHistoryPanel".
    static void register_template();

    void update_snapshot(const QJsonObject& snapshot) override;
    void toggle() override { toggle_history(); }
    // Shows and renders the drawer, or hides it and says so.
    void toggle_history();
    // Sets the filter (-1 every action, 0 the viewer's, 1 the opponent's) and renders.
    void set_filter(int filter);

    int filter() const { return _filter; }
    int viewer() const { return _viewer; }
    const QJsonArray& entries() const { return _entries; }
    ScrollBox* list_scroll() const { return _scroll; }
    BoxContainer* list() const { return _list; }
    Button* refresh_button() const { return _refresh_btn; }
    Button* close_button() const { return _close_btn; }
    Button* filter_button(int filter) const { return _filter_btns.value(filter + 1); }

    void _render();

protected:
    void on_enter_screen() override;

private:
    void _build();
    void _place(qreal screen_height);
    void _close();
    Control* _event_row(const QJsonObject& entry);
    // Frees the shown blocks from index `from` on.
    void _drop_blocks(size_t from);
    Button* _portrait(const QJsonObject& entity);

    QJsonArray _entries;
    int _viewer = 0;
    int _filter = -1;
    int _last_sequence = -1;
    QString _match_id;
    bool _phone = false;
    bool _placed = false;

    PanelContainer* _panel = nullptr;
    Button* _close_btn = nullptr;
    QList<Button*> _filter_btns;
    ScrollBox* _scroll = nullptr;
    BoxContainer* _list = nullptr;
    Button* _refresh_btn = nullptr;

    // The groups shown, in list order, each with its block of rows; what they were rendered for.
    struct Shown {
        MatchHistoryGroups::Group group;
        BoxContainer* block = nullptr;
    };
    std::vector<Shown> _shown;
    Label* _empty_label = nullptr;
    int _rendered_viewer = -1;
    bool _rendered_phone = false;
};
