/*
 * Judges a screen by the rectangles its tree would draw, not by pixels, and fills test tables with
 * the windows to audit at. faults() builds the draw list in window pixels, works out where the
 * items can be seen, then goes through them in drawing order and compares text with the items
 * after it. The helpers turn an element into a text, a frame or a drawn box and answer questions
 * about its ancestors. Since rectangles decide, the transparent parts of a picture count as
 * covering.
 */
#include "support/scene_audit.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/draw_list.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/svg_icon_element.h"
#include "platform/scene/text_drawing.h"
#include "platform/scene/text_element.h"

#include <QFontMetricsF>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vd::test {

namespace {

// Overlaps and overhangs of less than this many pixels are rounding, not faults.
constexpr qreal SLACK = 1.5;

// One form for the text of a label, a text element or a button; the box is the element's rectangle
// in its own coordinates.
struct Text {
    QString text;
    TextStyle style;
    QRectF box;
    bool markup = false;
};

std::optional<Text> text_of(const Element* e) {
    if (const auto* label = qobject_cast<const Label*>(e)) {
        return Text{label->text(), label->style(), label->rect(), label->is_markup()};
    }
    if (const auto* text = qobject_cast<const TextElement*>(e)) {
        return Text{text->text(), text->style(), text->rect(), text->is_markup()};
    }
    if (const auto* button = qobject_cast<const Button*>(e)) {
        TextStyle style = button->text_style();
        style.alignment = Qt::AlignCenter;
        return Text{button->text(), style, button->rect(), false};
    }
    return std::nullopt;
}

// Where the glyphs of a text lie in its element's coordinates.
QRectF ink_box(const Text& t) {
    // Measuring would count the tags as letters, so the whole box is taken instead.
    if (t.markup) {
        return t.box;
    }
    const QFontMetricsF metrics(t.style.font);
    qreal width = 0.0;
    const QStringList lines = t.text.split(u'\n');
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    qreal height = metrics.height() * qreal(lines.size());
    if (t.style.wrap) {
        height = TextDrawing::wrapped_height(t.text, t.style, t.box.width());
        width = std::min(width, t.box.width());
    } else if (t.style.ellipsis) {
        width = std::min(width, t.box.width());
    }
    const Qt::Alignment a = t.style.alignment;
    const qreal x = a & Qt::AlignHCenter ? t.box.center().x() - width / 2
                    : a & Qt::AlignRight ? t.box.right() - width
                                         : t.box.left();
    const qreal y = a & Qt::AlignVCenter  ? t.box.center().y() - height / 2
                    : a & Qt::AlignBottom ? t.box.bottom() - height
                                          : t.box.top();
    QRectF ink(x, y, width, height);
    // Text shortened by an ellipsis fails the width test and keeps its line box. The tight
    // rectangle is measured from the baseline, so it moves down by the ascent: with y 100 and
    // ascent 15, glyphs reaching 11 above the baseline start at 104.
    if (lines.size() == 1 && !t.style.wrap && width >= metrics.horizontalAdvance(t.text)) {
        // One whole line: its glyphs, without the line's leading above and below them.
        ink = metrics.tightBoundingRect(t.text).translated(x, y + metrics.ascent());
    }
    return t.style.clip ? ink.intersected(t.box) : ink;
}

// Any alpha above zero counts, so a faint fill makes a frame like a solid one. A border needs a
// visible colour and at least one side wider than zero.
bool style_draws(const StyleBoxFlat& box) {
    const bool fill = box.draw_center && box.bg_color.alpha() > 0;
    const bool border =
        box.border_color.alpha() > 0 && (box.border_width_left > 0 || box.border_width_top > 0 ||
                                         box.border_width_right > 0 || box.border_width_bottom > 0);
    return fill || border;
}

bool is_frame(const Element* e) {
    if (const auto* panel = qobject_cast<const PanelContainer*>(e)) {
        return style_draws(panel->style_box());
    }
    if (const auto* panel = qobject_cast<const Panel*>(e)) {
        return style_draws(panel->style_box());
    }
    if (const auto* box = qobject_cast<const StyleBoxElement*>(e)) {
        return style_draws(box->style_box());
    }
    return false;
}

// What an element draws of its own, in its coordinates; empty when nothing can be said of it.
QRectF drawn_box(const Element* e) {
    if (const std::optional<Text> text = text_of(e)) {
        // Comes before the test for empty text, so a button without a caption still has its box.
        if (qobject_cast<const Button*>(e)) {
            return e->rect(); // its style box
        }
        return text->text.isEmpty() ? QRectF() : ink_box(*text);
    }
    if (is_frame(e)) {
        return e->rect();
    }
    const auto* picture = qobject_cast<const PictureRect*>(e);
    const auto* sprite = qobject_cast<const SpriteElement*>(e);
    if ((picture && !picture->picture().isNull()) || (sprite && !sprite->picture().isNull())) {
        return e->rect();
    }
    if (const auto* shape = qobject_cast<const ShapeElement*>(e)) {
        return shape->colour().alpha() > 0 ? e->rect() : QRectF();
    }
    if (qobject_cast<const SvgIconElement*>(e)) {
        return e->rect();
    }
    // Elements of other classes get an empty box and so are not reported as outside the window or
    // as covering text.
    return {};
}

// Square root of the area scale: a uniform 1.5 gives 1.5, a stretch of 2 by 0.5 gives 1, and
// turning or mirroring changes nothing.
qreal pixel_scale_of(const QTransform& t) {
    return std::sqrt(std::abs(t.determinant()));
}

// Intersects the bounding rectangles of a clip and its parents, so a rounded or turned clip lets
// through more here than on screen. A negative index gives an empty rectangle that means no clip,
// not nothing visible; callers check the index first.
QRectF clip_bounds(const DrawList& list, int clip) {
    QRectF through;
    bool first = true;
    for (; clip >= 0; clip = list.clips[size_t(clip)].parent) {
        const DrawClip& c = list.clips[size_t(clip)];
        const QRectF r = c.transform.mapRect(c.path.boundingRect());
        through = first ? r : through.intersected(r);
        first = false;
    }
    return through;
}

// The element itself counts as inside, so a listed root is exempt along with its subtree.
bool inside_any(const Element* e, const QList<const Element*>& roots) {
    for (const Element* at = e; at; at = at->parent_element()) {
        if (roots.contains(at)) {
            return true;
        }
    }
    return false;
}

// Subclasses match too. The walk goes on to the top, so a listed element nested in another yields
// the outer one and both count as one whole. Null when no class matches.
const Element* self_contained_root(const Element* e, const QStringList& classes) {
    const Element* found = nullptr;
    for (const Element* at = e; at; at = at->parent_element()) {
        for (const QString& name : classes) {
            if (at->inherits(name.toLatin1().constData())) {
                found = at; // the outermost one
            }
        }
    }
    return found;
}

bool shares_fan(const Element* a, const Element* b, const QList<const Element*>& fans) {
    for (const Element* fan : fans) {
        if (inside_any(a, {fan}) && inside_any(b, {fan})) {
            return true;
        }
    }
    return false;
}

bool is_ancestor(const Element* ancestor, const Element* e) {
    for (const Element* at = e ? e->parent_element() : nullptr; at; at = at->parent_element()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

QString describe(const Element* e, const Element* root) {
    QString text;
    if (const std::optional<Text> t = text_of(e)) {
        text = QStringLiteral(" \"%1\"").arg(t->text.left(40));
    }
    return QStringLiteral("%1 %2%3").arg(QString::fromLatin1(e->metaObject()->className()),
                                         e->path_from(root), text);
}

QString rect_text(const QRectF& r) {
    return QStringLiteral("(%1, %2, %3 × %4)")
        .arg(r.x(), 0, 'f', 0)
        .arg(r.y(), 0, 'f', 0)
        .arg(r.width(), 0, 'f', 0)
        .arg(r.height(), 0, 'f', 0);
}

} // namespace

QStringList SceneAudit::faults(SceneTree& tree) const {
    Element::_deliver_entering();
    const qreal scale = tree.content_scale();
    DrawList list;
    // The content scale goes in at the root, so item transforms lead straight to window pixels,
    // the unit of window_size() and least_text_px.
    list.build(tree.root(), QTransform::fromScale(scale, scale), DrawList::Mode::HitTest);
    const QRectF window(QPointF(0, 0), tree.window_size());
    QStringList found;

    // Where each drawn item can show on the window (its clips), and what it draws there; empty
    // when it draws nothing seen.
    std::vector<QRectF> shown(list.items.size());
    std::vector<QRectF> seen(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        // A nearly invisible item leaves both rectangles empty, so it cannot cover text either.
        if (item.tint.w() < 0.05f) {
            continue;
        }
        shown[i] = item.clip >= 0 ? clip_bounds(list, item.clip) : QRectF();
        const QRectF box = item.transform.mapRect(drawn_box(item.element));
        seen[i] = item.clip >= 0 ? box.intersected(shown[i]) : box;
    }

    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        const Element* e = item.element;
        if (item.tint.w() < 0.05f) {
            continue;
        }
        // Asked before the box is used, because a frame of no size has an empty box and would pass
        // the checks below.
        if (is_frame(e) && (e->size().width() < 1 || e->size().height() < 1)) {
            const bool holds = std::any_of(e->children().begin(), e->children().end(),
                                           [](const Element* child) { return child->is_visible(); });
            if (holds) {
                found << QStringLiteral("zero-size frame: %1").arg(describe(e, tree.root()));
            }
        }
        const QRectF box = seen[i];
        // The box is already cut by the clips, so content scrolled out of a list is no fault. In a
        // window 1280 wide a right edge at 1281 passes and one at 1282 is reported.
        if (!box.isEmpty() && !inside_any(e, may_leave_window) &&
            !window.adjusted(-SLACK, -SLACK, SLACK, SLACK).contains(box)) {
            found << QStringLiteral("outside the window: %1 at %2")
                         .arg(describe(e, tree.root()), rect_text(box));
        }
        const std::optional<Text> text = text_of(e);
        if (!text || text->text.trimmed().isEmpty() || box.isEmpty()) {
            continue;
        }
        // A 16 pixel font under a scale of 0.6 comes to 9.6 px, below the default 11. Fonts need a
        // pixel size: QFont gives -1 for one set in points, which is reported as too small.
        const qreal px = qreal(text->style.font.pixelSize()) * pixel_scale_of(item.transform);
        if (px < least_text_px && !self_contained_root(e, miniatures)) {
            found << QStringLiteral("text of %1 px: %2").arg(px, 0, 'f', 1).arg(describe(e, tree.root()));
        }
        // A button's box is its style box; its caption's glyphs are what is read, cut by the
        // same clips (a row scrolled half out of its list shows half its caption).
        QRectF ink = box;
        if (qobject_cast<const Button*>(e)) {
            ink = item.transform.mapRect(ink_box(*text));
            ink = item.clip >= 0 ? ink.intersected(shown[i]) : ink;
        }
        const Element* own_root = self_contained_root(e, self_contained);
        for (size_t j = i + 1; j < list.items.size(); ++j) {
            const Element* over = list.items[j].element;
            const QRectF cover = seen[j].intersected(ink);
            // An overlap thinner than SLACK either way is let go, such as 1 by 20 pixels. The test
            // of own_root for null keeps two elements outside any self-contained class from
            // matching as one whole.
            if (cover.width() < SLACK || cover.height() < SLACK || is_ancestor(e, over) ||
                is_ancestor(over, e) || inside_any(over, overlays) || shares_fan(e, over, fans) ||
                (own_root && self_contained_root(over, self_contained) == own_root)) {
                continue;
            }
            found << QStringLiteral("covered text: %1 under %2 at %3")
                         .arg(describe(e, tree.root()), describe(over, tree.root()), rect_text(cover));
            // The first cover found is enough, so a text is reported as covered once at most.
            break;
        }
    }
    return found;
}

namespace {

// Both add_window_rows() overloads read this list, which keeps their windows the same. The phone
// row has the full HD size and differs by its argument alone.
const QList<std::pair<const char*, SceneAudit::Window>>& audited_windows() {
    static const QList<std::pair<const char*, SceneAudit::Window>> windows{
        {"1280x720", {QSizeF(1280, 720), {}}},
        {"1920x1080", {QSizeF(1920, 1080), {}}},
        {"phone", {QSizeF(1920, 1080), {QStringLiteral("--android-layout-test")}}},
    };
    return windows;
}

} // namespace

void SceneAudit::add_window_rows() {
    QTest::addColumn<Window>("window");
    for (const auto& [name, window] : audited_windows()) {
        QTest::newRow(name) << window;
    }
}

void SceneAudit::add_shrunk_phone_row() {
    // Gives a value for one column, so it fits the table of add_window_rows() without arguments,
    // not one with a case column in front.
    QTest::newRow("phone 1280x720") << Window{QSizeF(1280, 720), {QStringLiteral("--android-layout-test")}};
}

void SceneAudit::add_window_rows(const char* column, const QStringList& cases) {
    QTest::addColumn<QString>(column);
    QTest::addColumn<Window>("window");
    // Values are streamed in the order the columns were added, the case first. Two cases give six
    // rows, with names such as "shop phone" for a case "shop".
    for (const QString& name : cases) {
        for (const auto& [window_name, window] : audited_windows()) {
            QTest::newRow(qPrintable(name + u' ' + QLatin1String(window_name))) << name << window;
        }
    }
}

} // namespace vd::test
