#pragma once
// The alchemist's five elixirs: their index (as the player record counts them), flask picture and
// colour.
#include <QColor>
#include <array>

enum class PotionType { RUBY = 0, IRON = 1, ACID = 2, VITAL = 3, ETHER = 4 };

struct PotionInfo {
    PotionType type;
    const char* flask; // packaged picture
    double r, g, b;
    QColor colour() const { return QColor::fromRgbF(float(r), float(g), float(b)); }
};

inline constexpr int POTION_COUNT = 5;

inline constexpr std::array<PotionInfo, POTION_COUNT> POTION_DATA{{
    {PotionType::RUBY, "assets/hero_power/alchemist/potion_ruby.png", 1.0, 0.25, 0.22},
    {PotionType::IRON, "assets/hero_power/alchemist/potion_iron.png", 0.78, 0.88, 1.0},
    {PotionType::ACID, "assets/hero_power/alchemist/potion_acid.png", 0.32, 1.0, 0.35},
    {PotionType::VITAL, "assets/hero_power/alchemist/potion_vital.png", 1.0, 0.84, 0.25},
    {PotionType::ETHER, "assets/hero_power/alchemist/potion_ether.png", 0.35, 0.62, 1.0},
}};
