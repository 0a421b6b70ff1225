/*
 * Builds the button's hover text from plain values, without touching any element. status_tag
 * chooses the tag, text joins it to the name and description, and the soul and rune lines begin
 * with a newline so that they can be appended to the result.
 */
#include "ui/board/hero_power/hero_power_hover_tip.h"

// The first match wins, so the order is the priority: a sealed power shows the seal even if used,
// and a passive one does not read as ready. With no match the tag is empty.
QString HeroPowerHoverTip::status_tag(const Status& s) {
    if (s.sealed) {
        return QStringLiteral("[Selo Trancado · %1/9 Devotos]").arg(s.conde_pecas);
    }
    if (s.deck_cannon_shown) {
        QString tag = QStringLiteral("[Passiva · %1 de dano%2]")
                          .arg(s.cannon_damage)
                          .arg(s.cannon_shots > 1 ? QStringLiteral(" · tiro duplo") : QString());
        if (s.has_crew_goal) {
            tag += QStringLiteral(" [%1]").arg(s.crew_text);
        }
        return tag;
    }
    if (s.dragon_shown) {
        return QStringLiteral("[Passiva · sopra no fim do seu turno]");
    }
    if (s.passive) {
        return QStringLiteral("[Passiva]");
    }
    if (s.used) {
        return QStringLiteral("[Já utilizado neste turno]");
    }
    if (s.usable) {
        return QStringLiteral("[Pronto para usar (%1 Mana)]").arg(s.cost);
    }
    if (s.interactive) {
        return QStringLiteral("[Indisponível — aguarde turno ou mana]");
    }
    return {};
}

QString HeroPowerHoverTip::text(const QString& name, const QString& tag, const QString& description) {
    return name + QLatin1Char(' ') + tag + QLatin1Char('\n') + description;
}

QString HeroPowerHoverTip::soul_line(int souls) {
    return QStringLiteral("\nAlmas: %1/5").arg(souls);
}

QString HeroPowerHoverTip::rune_line(const QStringList& rune_ring, const QString& next_rune) {
    return QStringLiteral("\nRunas: %1/3 · Próxima: %2").arg(rune_ring.size()).arg(next_rune);
}
