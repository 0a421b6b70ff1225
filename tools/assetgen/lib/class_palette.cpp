/*
 * Turns a class key into its two art colours and lists the keys pictures are made for. Both colour
 * lookups read one table, built on the first call and constant afterwards; a key it lacks gets
 * hues worked out from a hash of the key, so any string yields a usable colour pair.
 */
#include "class_palette.h"

#include "paint_kit.h"

#include <QHash>

namespace {

struct Colours {
    QColor base;
    QColor accent;
};

const QHash<QString, Colours>& table() {
    static const QHash<QString, Colours> colours{
        {"NEUTRO", {QColor(0x8a, 0x7f, 0x6a), QColor(0xe8, 0xdc, 0xb8)}},
        {"CHUPACABRA", {QColor(0x5f, 0x7f, 0x24), QColor(0xe0, 0x4a, 0x3a)}},
        {"MESTRE_TATICO", {QColor(0x4a, 0x5d, 0x3a), QColor(0xe0, 0xb8, 0x3a)}},
        {"GUERREIRO_IMORTAL", {QColor(0x8b, 0x1e, 0x1e), QColor(0xf0, 0xc0, 0x60)}},
        {"CAPITAO_CANGACO", {QColor(0xa0, 0x64, 0x2a), QColor(0xf8, 0xe0, 0x90)}},
        {"PAJE_ARAQUEM", {QColor(0x2e, 0x7d, 0x4f), QColor(0xf2, 0xc1, 0x4e)}},
        {"MESTRE_GINGA", {QColor(0xc8, 0x92, 0x10), QColor(0xff, 0xf4, 0xd0)}},
        {"ARITMANTE", {QColor(0x3b, 0x4c, 0xc0), QColor(0xa8, 0xe8, 0xff)}},
        {"INVASOR_MARCIANO", {QColor(0xb0, 0x3a, 0x2e), QColor(0x8c, 0xff, 0x7a)}},
        {"O_BISPO", {QColor(0xc8, 0xbc, 0x98), QColor(0xff, 0xe0, 0x70)}},
        {"SOBERANO_DOS_ESPOROS", {QColor(0x6a, 0x4c, 0x93), QColor(0xb8, 0xe9, 0x86)}},
        {"O_ALQUIMISTA", {QColor(0xa8, 0x7a, 0x10), QColor(0x50, 0xe8, 0xd8)}},
        {"ANHANGA", {QColor(0x1f, 0x4e, 0x5f), QColor(0xff, 0x7f, 0x4c)}},
        {"CIPRIANO", {QColor(0x4b, 0x10, 0x82), QColor(0xc8, 0xc8, 0xff)}},
        {"CALISTO", {QColor(0x4f, 0x8e, 0x98), QColor(0xff, 0xe8, 0xb8)}},
        {"TIBIRICA", {QColor(0x8b, 0x5a, 0x2b), QColor(0xa8, 0xff, 0xa8)}},
        {"NECROMANTE", {QColor(0x34, 0x34, 0x48), QColor(0x80, 0xff, 0xd8)}},
        // Not classes: the Count's and Ossain's own molds.
        {"CONDE", {QColor(0x8a, 0x0f, 0x1e), QColor(0xe8, 0xc0, 0x60)}},
        {"OSSAIN", {QColor(0x2a, 0x8a, 0x3a), QColor(0xd8, 0xff, 0x90)}},
    };
    return colours;
}

} // namespace

QStringList ClassPalette::frame_classes() {
    return {"NEUTRO",           "CHUPACABRA",   "MESTRE_TATICO",        "GUERREIRO_IMORTAL",
            "CAPITAO_CANGACO",  "PAJE_ARAQUEM", "MESTRE_GINGA",         "ARITMANTE",
            "INVASOR_MARCIANO", "O_BISPO",      "SOBERANO_DOS_ESPOROS", "O_ALQUIMISTA",
            "ANHANGA"};
}

QStringList ClassPalette::hero_classes() {
    // Dropping the first entry removes NEUTRO, so NEUTRO must stay first in frame_classes(); a
    // class inserted ahead of it would be lost here. Twelve remain, and the four below make
    // sixteen.
    QStringList classes = frame_classes().mid(1);
    classes << "CIPRIANO"
            << "CALISTO"
            << "TIBIRICA"
            << "NECROMANTE";
    return classes;
}

QColor ClassPalette::base(const QString& class_key) {
    const auto found = table().constFind(class_key);
    if (found != table().constEnd()) {
        return found->base;
    }
    // The remainder keeps the hue under 360, as fromHsv requires. Saturation and value are fixed,
    // so unknown keys differ in hue alone.
    return QColor::fromHsv(int(PaintKit::stable_hash(class_key) % 360), 120, 150);
}

QColor ClassPalette::accent(const QString& class_key) {
    const auto found = table().constFind(class_key);
    if (found != table().constEnd()) {
        return found->accent;
    }
    // Half a turn from the hue base() picks: a hash remainder of 300 gives 300 there and 120 here,
    // paler and brighter.
    return QColor::fromHsv(int((PaintKit::stable_hash(class_key) + 180) % 360), 90, 250);
}
