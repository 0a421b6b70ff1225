#pragma once
// The shared look of cards and classes: a colour theme per hero class, a colour per rarity, the
// pill-shaped panel style and the formatter of card rule text. Created once at start-up, before the
// catalogue reads anything, because creating it mounts the installed content patches. Its tables
// are constants and its operations are pure, so they can also be called without the service.
#include "platform/style_box_flat.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>

// The colour theme of one class.
struct ClassTheme {
    QString label;        // display name of the theme
    QColor frame_bg;      // background of a framed panel of the class
    QColor border;        // border of such a panel: the class's signature colour
    QColor inner_panel;   // background of an inner text panel
    QColor text_color;    // text on the inner panel
    QColor accent;        // highlights and effects (the summon burst of a board token)
    QColor header_bg;     // background of a header strip
    bool dark_text_box{}; // the inner panel is dark, with light text
};

class CardVisualTheme : public QObject {
    Q_OBJECT
public:
    // NEUTRO and the sixteen hero classes.
    static const QMap<QString, ClassTheme> CLASS_THEMES;
    static const QMap<QString, QColor> RARITY_COLORS;
    static inline const QString BOLD_COLOR = QStringLiteral("#FFAE3D");
    static inline const QString ITALIC_COLOR = QStringLiteral("#D9E8FF");
    static constexpr int PILL_RADIUS = 999;
    static constexpr int PILL_BORDER_WIDTH = 2;

    // Mounts the content patches present at start (see _apply_external_hot_patch).
    explicit CardVisualTheme(QObject* parent = nullptr);

    // The theme of exactly this class key; NEUTRO's for any other text (no trimming or aliases).
    static ClassTheme get_theme_for_class(const QString& hero_class);
    // The colour of exactly this rarity; COMUM's for any other text.
    static QColor get_rarity_color(const QString& rarity);
    // A flat panel with the background, a 2-pixel border on every side and this radius on every
    // corner; the default radius rounds any panel into a pill.
    static StyleBoxFlat build_pill_stylebox(const QColor& bg_color, const QColor& border_color,
                                            int corner_radius = PILL_RADIUS);
    // Card rule text as centred rule-text markup: <b>, </b>, <i> and </i>, written exactly so, become
    // orange bold and pale blue italic; every other character is text, square brackets escaped so
    // that nothing in the rule text can open a tag. The class does not change the result.
    static QString format_description_bbcode(const QString& description, const QString& hero_class = {});

    // Lays the content patches over the packaged files, once, at start: outside the development
    // editor, first "patch.pck" beside the executable, then the installed "updates/patch.pck" of
    // the user data folder when _can_apply_user_patch allows it. A pack that cannot be mounted is
    // skipped without a word.
    static void _apply_external_hot_patch();
    // Whether the installed patch may be mounted: always off Android; on Android only when the
    // installed-patch record is a JSON object whose version code is at least the built-in one.
    static bool _can_apply_user_patch();
};
