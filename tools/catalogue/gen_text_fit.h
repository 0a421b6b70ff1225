#pragma once
// Whether a card's texts show whole on the card face: the name on its title (124 px at 11 px bold),
// the type line (72 px at 9 px) and the rule text in its box (138 x 69 px at 10 px, centred), whose
// lines must clear the attack and health icons at the box's lower corners.
#include <QString>
#include <QStringList>

class GenTextFit {
public:
    static constexpr qreal TITLE_WIDTH = 124.0;
    static constexpr qreal TITLE_PX = 11.0;
    static constexpr qreal TYPE_LINE_WIDTH = 72.0;
    static constexpr qreal TYPE_LINE_PX = 9.0;
    static constexpr qreal RULE_WIDTH = 138.0;
    static constexpr qreal RULE_HEIGHT = 69.0;
    static constexpr qreal RULE_TOP = 160.0;
    static constexpr qreal RULE_PX = 10.0;
    static constexpr qreal RULE_LINE_HEIGHT = 11.6;
    static constexpr qreal RULE_DESCENT = 2.0;
    static constexpr qreal RULE_CENTRE_X = 90.0;
    // The round attack and health icons at the box's lower corners, in card pixels: a line's ends
    // stay clear of them.
    static constexpr qreal ATTACK_ICON_X = 19.0;
    static constexpr qreal ATTACK_ICON_Y = 228.0;
    static constexpr qreal ATTACK_ICON_RADIUS = 23.7;
    static constexpr qreal HEALTH_ICON_X = 161.0;
    static constexpr qreal HEALTH_ICON_Y = 231.0;
    static constexpr qreal HEALTH_ICON_RADIUS = 17.3;

    static bool name_fits(const QString& name);
    static bool type_line_fits(const QString& type_line);
    static bool rule_text_fits(const QString& markup);
    // The longest front part of a name, cut after a whole word, that fits; a cut never ends on a
    // joining word ("de", "da", "e", ...) or a comma. The first word alone when nothing longer fits.
    static QString shortened_name(const QString& name);
    // The widths of the rule text's lines as the face wraps it at its box's width (bold runs in the
    // bold face); the tags <b> and <i> are not text.
    static QList<qreal> rule_lines(const QString& markup);
    // Whether lines of these widths, centred in the rule-text box one below the other, stay inside
    // it and clear of the stat icons.
    static bool lines_fit(const QList<qreal>& widths, qreal line_height);

private:
    // How far an icon reaches sideways from its centre at a line's bottom, or a negative number when
    // the line passes above it.
    static qreal icon_reach(qreal icon_y, qreal radius, qreal line_bottom);
    // Measured widths run a little over the table's sum (kerning, rounding): the checks keep a margin.
    static constexpr qreal MARGIN = 1.02;
};
