/*
 * Holds the colour tables for classes and rarities, turns rule text into markup and mounts content
 * patches. The tables are built during static initialisation, and both lookups return a copy of
 * the matching entry or of a fixed default entry, so a caller gets a usable colour for an unknown
 * key. The formatter works on its argument alone. Constructing the object is the one step with an
 * outside effect: it runs the patch routine, which asks the platform identity where it is running
 * before it touches the packaged files.
 */
#include "core/card_visual_theme.h"

#include "core/mobile_patch_updater.h"
#include "platform/json.h"
#include "platform/packaged_files.h"
#include "platform/platform_identity.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Builds one table row from literals. The label is decoded as UTF-8 because several names carry
// accents, while the colours are plain ASCII "#RRGGBB" strings. A mistyped colour raises no error
// here: QColor::fromString returns an invalid colour, so check new rows by eye.
ClassTheme theme(const char* label, const char* frame_bg, const char* border, const char* inner_panel,
                 const char* text_color, const char* accent, const char* header_bg, bool dark_text_box) {
    return {QString::fromUtf8(label),
            QColor::fromString(QLatin1String(frame_bg)),
            QColor::fromString(QLatin1String(border)),
            QColor::fromString(QLatin1String(inner_panel)),
            QColor::fromString(QLatin1String(text_color)),
            QColor::fromString(QLatin1String(accent)),
            QColor::fromString(QLatin1String(header_bg)),
            dark_text_box};
}
} // namespace

// NEUTRO must stay in this table: the lookup falls back to it, and without it would return a
// default ClassTheme with an empty label and invalid colours. The last argument has to agree with
// the inner panel and text colours. CHUPACABRA puts light #F5E7EA on dark #1A1014 and passes true;
// NEUTRO puts dark #23170F on light #F0E1C2 and passes false.
const QMap<QString, ClassTheme> CardVisualTheme::CLASS_THEMES = {
    {QStringLiteral("NEUTRO"),
     theme("Varandel Brasileiro", "#4A2F1B", "#D49B3B", "#F0E1C2", "#23170F", "#2BC47D", "#6A4324", false)},
    {QStringLiteral("CHUPACABRA"),
     theme("Seu Chupacabra", "#241419", "#D9264B", "#1A1014", "#F5E7EA", "#FF3B63", "#3D1B24", true)},
    {QStringLiteral("MESTRE_TATICO"),
     theme("Mestre Tático", "#212C3B", "#31B4F5", "#161E29", "#E4F2FC", "#C9A246", "#2C3B4F", true)},
    {QStringLiteral("GUERREIRO_IMORTAL"),
     theme("Guerreiro Imortal", "#1C2029", "#38E3E3", "#151A22", "#E8F4F6", "#A98CF2", "#29303D", true)},
    {QStringLiteral("CAPITAO_CANGACO"),
     theme("Capitão do Cangaço", "#5B3419", "#E8A730", "#F4E3C1", "#29160A", "#F27824", "#75421F", false)},
    {QStringLiteral("PAJE_ARAQUEM"),
     theme("Pajé Araquém", "#3A311E", "#33D184", "#1E2C22", "#E9FAEE", "#F2B830", "#2E4A35", true)},
    {QStringLiteral("MESTRE_GINGA"),
     theme("Mestre da Ginga", "#462B1A", "#F2C230", "#EFE3C8", "#24170D", "#29D4C1", "#633C22", false)},
    {QStringLiteral("ARITMANTE"),
     theme("Mestre dos Cálculos", "#18253E", "#4C8DFF", "#121A2B", "#E6F0FF", "#FFD166", "#233659", true)},
    {QStringLiteral("INVASOR_MARCIANO"),
     theme("Invasor Marciano", "#2B131D", "#F24467", "#1A0D13", "#FCE8ED", "#FF4D80", "#451B2B", true)},
    {QStringLiteral("O_BISPO"),
     theme("O Bispo", "#463922", "#F5D76E", "#F7F0DF", "#241C0F", "#5EE0FF", "#634F2C", false)},
    {QStringLiteral("SOBERANO_DOS_ESPOROS"),
     theme("O Soberano dos Esporos", "#2C3818", "#D9A83B", "#1B2412", "#EDF7DA", "#A6E22E", "#3E5022", true)},
    {QStringLiteral("O_ALQUIMISTA"),
     theme("O Alquimista", "#1A3026", "#28E88C", "#10211A", "#EAFDF3", "#F0B83A", "#254538", true)},
    {QStringLiteral("ANHANGA"),
     theme("Anhangá", "#133822", "#70F5A8", "#0D2416", "#E9FFF1", "#34D399", "#1B4D30", true)},
    {QStringLiteral("CIPRIANO"),
     theme("Cipriano", "#2D1939", "#B985E2", "#1A1124", "#F8EFFF", "#E589B0", "#482652", true)},
    {QStringLiteral("CALISTO"),
     theme("Calisto", "#172947", "#76BAFF", "#101D31", "#EDF7FF", "#F5CC72", "#24405E", true)},
    {QStringLiteral("TIBIRICA"),
     theme("Tibiriçá", "#292C1C", "#B9CD73", "#181C12", "#F3F8DF", "#F3C46C", "#454D2D", true)},
    {QStringLiteral("NECROMANTE"),
     theme("Necromante", "#112D29", "#70D3AC", "#0B1817", "#E9F8EF", "#A7CABB", "#1C4038", true)},
};

// COMUM is the fallback of get_rarity_color, so removing it would make unknown rarities yield an
// invalid colour.
const QMap<QString, QColor> CardVisualTheme::RARITY_COLORS = {
    {QStringLiteral("COMUM"), QColor(0x9C, 0xA3, 0xAF)},
    {QStringLiteral("RARA"), QColor(0x38, 0xA7, 0xFF)},
    {QStringLiteral("EPICA"), QColor(0xB4, 0x55, 0xF2)},
    {QStringLiteral("LENDARIA"), QColor(0xFF, 0x9D, 0x26)},
};

CardVisualTheme::CardVisualTheme(QObject* parent) : QObject(parent) {
    _apply_external_hot_patch();
}

ClassTheme CardVisualTheme::get_theme_for_class(const QString& hero_class) {
    // Keys are compared with case, so "chupacabra" misses the CHUPACABRA row and gets the NEUTRO
    // theme.
    const auto found = CLASS_THEMES.constFind(hero_class);
    return found != CLASS_THEMES.constEnd() ? *found : CLASS_THEMES.value(QStringLiteral("NEUTRO"));
}

QColor CardVisualTheme::get_rarity_color(const QString& rarity) {
    const auto found = RARITY_COLORS.constFind(rarity);
    return found != RARITY_COLORS.constEnd() ? *found : RARITY_COLORS.value(QStringLiteral("COMUM"));
}

StyleBoxFlat CardVisualTheme::build_pill_stylebox(const QColor& bg_color, const QColor& border_color,
                                                  int corner_radius) {
    StyleBoxFlat box;
    box.bg_color = bg_color;
    box.border_color = border_color;
    box.set_border_width_all(PILL_BORDER_WIDTH);
    box.set_corner_radius_all(corner_radius);
    return box;
}

QString CardVisualTheme::format_description_bbcode(const QString& description, const QString& hero_class) {
    Q_UNUSED(hero_class);
    // Brackets first, so that only the tags made below are tags.
    QString text;
    // Room for a few tags beyond the text itself; longer results still grow as needed.
    text.reserve(description.size() + 64);
    for (const QChar c : description) {
        // Each input character is looked at once and the result goes to a separate string, so the
        // brackets of an inserted "[lb]" are not escaped in turn. "[x]" becomes "[lb]x[rb]".
        if (c == QLatin1Char('[')) {
            text += QLatin1String("[lb]");
        } else if (c == QLatin1Char(']')) {
            text += QLatin1String("[rb]");
        } else {
            text += c;
        }
    }
    // The colour tag opens inside the bold tag and therefore closes first: "<b>Dano</b>" becomes
    // "[b][color=#FFAE3D]Dano[/color][/b]". Each tag is replaced on its own without pairing, so an
    // unclosed <b> in the card text leaves its markup open.
    text.replace(QLatin1String("<b>"), QStringLiteral("[b][color=%1]").arg(BOLD_COLOR));
    text.replace(QLatin1String("</b>"), QLatin1String("[/color][/b]"));
    text.replace(QLatin1String("<i>"), QStringLiteral("[i][color=%1]").arg(ITALIC_COLOR));
    text.replace(QLatin1String("</i>"), QLatin1String("[/color][/i]"));
    return QLatin1String("[center]") + text + QLatin1String("[/center]");
}

bool CardVisualTheme::_can_apply_user_patch() {
    if (!PlatformIdentity::instance().is_android()) {
        return true;
    }
    // A record older than this build belongs to an older application package.
    const auto meta = MobilePatchUpdater::read_installed_meta();
    // An absent record gives false before the version is read. With a built-in code of 12, a
    // record of 11 is refused and one of 12 is accepted.
    return meta && Json::get_int(*meta, u"version_code") >= MobilePatchUpdater::BUILTIN_VERSION_CODE;
}

void CardVisualTheme::_apply_external_hot_patch() {
    const PlatformIdentity& identity = PlatformIdentity::instance();
    // Returning here leaves the editor working on the project's own files, whatever patches are
    // installed on the machine.
    if (identity.has_feature(QStringLiteral("editor"))) {
        return;
    }
    PackagedFiles& files = PackagedFiles::instance();
    const QString beside_executable = QDir(identity.executable_dir()).filePath(QStringLiteral("patch.pck"));
    if (QFileInfo(beside_executable).isFile()) {
        files.mount_pack(beside_executable);
    }
    const QString installed = MobilePatchUpdater::patch_file();
    // The file test comes first, so the installed record is read only when there is a patch to
    // judge. The pack beside the executable has no such version condition.
    if (QFileInfo(installed).isFile() && _can_apply_user_patch()) {
        files.mount_pack(installed);
    }
}
