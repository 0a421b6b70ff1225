#pragma once
// The alchemist's line for the match screen's objective panel: the active elixir, the drunk
// elixirs as five gems and the philosopher's stone. The stone is announced once, until a refresh
// sees a viewer of another class; the tracker decides and sends nothing.
#include "ui/board/class_tracker.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class AlchemyElixirController : public ClassTracker {
public:
    using ClassTracker::ClassTracker;

    static constexpr const char* TEMPLATE_NAME = "AlchemyElixirController";
    static inline const QString HERO_CLASS = QStringLiteral("O_ALQUIMISTA");
    static constexpr int ELIXIRS = 5;
    static inline const QStringList ELIXIR_SHORT_LABELS{
        QStringLiteral("Fúria (+3 Atq)"), QStringLiteral("Ferro (+4 Arm/Escudo)"),
        QStringLiteral("Ácido (2 Dano/Corrói)"), QStringLiteral("Vital (Cura 4)"),
        QStringLiteral("Éter (-1 Custo x2)")};

    static void register_template();

    // The elixir's short label, the index held within 0 to 4.
    static QString get_elixir_short_label(int idx);
    // The set bits among bits 0 to 4.
    static int count_drunk_gems(int mask);
    // Five gems for bits 0 to 4 with the count, or the forged stone.
    static QString format_gems_progress(int mask, bool forged);

    bool stone_announced() const { return _stone_announced; }

    void setup_hud(Element* parent) override;
    void sync_from_snapshot(const QJsonObject& snapshot, int player_index) override;
    TrackerReadout get_readout(const QString& kind = QString()) const override;

private:
    bool _hud_ready = false;
    bool _stone_announced = false;
    TrackerReadout _readout;
};
