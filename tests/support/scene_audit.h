#pragma once
// What a player would see go wrong on a screen, found by walking what the tree draws, in drawing
// order and in window pixels: a panel or frame drawn at zero size while it holds content, text
// that something drawn later covers, text too small to read, and anything drawn outside the
// window. Any screen's tests can run it on their tree.
#include <QList>
#include <QMetaType>
#include <QSizeF>
#include <QString>
#include <QStringList>

class Element;
class SceneTree;

namespace vd::test {

struct SceneAudit {
    // A window a screen is audited at: its size and the program arguments that choose its layout.
    struct Window {
        QSizeF size;
        QStringList args;
    };
    // In a test's _data(): the column "window" and a row for each window a screen is audited at,
    // the default window ("1280x720"), full HD ("1920x1080") and full HD in the phone layout
    // ("phone").
    static void add_window_rows();
    // After add_window_rows: the phone layout in the default window ("phone 1280x720"), for a
    // screen that shows its page shrunk to fit there.
    static void add_shrunk_phone_row();
    // The same rows for each of `cases`: a first column `column` holding the case, then "window",
    // each row named "<case> <window>".
    static void add_window_rows(const char* column, const QStringList& cases);

    // The smallest text a player can read, in window pixels.
    qreal least_text_px = 11.0;
    // Subtrees drawn over the screen on purpose (a veil, a backdrop, the phone's hand over the
    // HUD): what they cover is not a fault. Their own text is still audited.
    QList<const Element*> overlays;
    // Classes whose parts overlap each other by design (a card face's art over its frame): text
    // and what covers it within one element of such a class are left to that class's own tests.
    QStringList self_contained;
    // Containers whose children overlap one another by design (a fanned hand of cards).
    QList<const Element*> fans;
    // Classes of miniatures whose text is read in an enlarged preview (card faces): their text
    // may be smaller than least_text_px.
    QStringList miniatures;
    // Elements whose own drawing may lie outside the window (a hand fanned up from the bottom).
    QList<const Element*> may_leave_window;

    // One line per fault, empty when the screen holds up.
    QStringList faults(SceneTree& tree) const;
};

} // namespace vd::test

Q_DECLARE_METATYPE(vd::test::SceneAudit::Window)
