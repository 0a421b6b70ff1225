#pragma once
// The class figures a hero power button hosts in place of its mold: each made from its packaged
// template the first time its kind applies and kept hidden while it does not, fed the state of the
// player record it shows, and centred and scaled in the button's working area.
#include "models/hero_power_rig_selection.h"
#include "ui/board/hero_power/hero_power_rig.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <array>

class Element;

class HeroPowerFigureHost : public QObject {
    Q_OBJECT
public:
    using Kind = HeroPowerRigSelection::Kind;
    static constexpr int FIGURE_Z = 3;

    // The figures go under host, the hero power button.
    explicit HeroPowerFigureHost(Element* host);

    HeroPowerRig* figure(Kind kind) const { return _figures[index_of(kind)]; }
    // The kind's mode flag: its figure exists and is the one shown.
    bool is_shown(Kind kind) const { return _shown[index_of(kind)]; }
    // Shown, on screen and not on its way out.
    bool has_figure(Kind kind) const;
    // The first shown kind in the deciding order, None when the mold shows.
    Kind shown() const;

    // Shows or hides one kind's figure, making it on the first showing (without a template, no
    // figure and the kind stays off); local_bottom is the side it faces.
    void set_mode(Kind kind, bool enabled, bool local_bottom);
    // Hands the shown figure what it shows of the player record; interactive on the viewer's button.
    void feed(Kind kind, const QJsonObject& player, const HeroPowerRigSelection::Facts& facts,
              bool interactive, int active_elixir, int drunk_mask);
    // Centres the shown figure in the working area at 92 % of its smaller side.
    void place_shown(const QSizeF& working);

signals:
    // A figure was made and added to the host.
    void figure_made(Kind kind, HeroPowerRig* figure);

private:
    static constexpr int KINDS = HeroPowerRigSelection::KIND_COUNT + 1; // indexed by kind
    static int index_of(Kind kind) { return static_cast<int>(kind); }

    Element* _host;
    std::array<QPointer<HeroPowerRig>, KINDS> _figures{};
    std::array<bool, KINDS> _shown{};
    // Whether a kind's figure has had its first state since it was shown (it then animates).
    std::array<bool, KINDS> _synced{};
};
