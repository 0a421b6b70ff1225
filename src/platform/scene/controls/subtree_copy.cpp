/*
 * Rebuilds an element tree from its root down. For each element a table keyed by meta object
 * supplies the function that makes the new element, then the settings common to all elements are
 * applied, and then the children are copied the same way. The table is shared by the whole
 * program, so a registered copier affects every later copy. Input and per-frame work are switched
 * off as the last part of the common settings.
 */
#include "platform/scene/controls/subtree_copy.h"

#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/svg_icon_element.h"
#include "platform/scene/text_element.h"

#include <QHash>

namespace {

// The cast is unchecked. It holds because copy_one picks a copier by the element's own class or
// one of its base classes, so a copier must cast only to the class it is registered for.
template <class T> const T& as(const Element& e) {
    return static_cast<const T&>(e);
}

// The table is built on the first call, so a copier can be registered at any time, even during
// static initialization, and still finds the built-in entries already in place.
QHash<const QMetaObject*, SubtreeCopy::Copier>& copiers() {
    static QHash<const QMetaObject*, SubtreeCopy::Copier> table = [] {
        QHash<const QMetaObject*, SubtreeCopy::Copier> t;
        t.insert(&Element::staticMetaObject, [](const Element&) { return new Element; });
        t.insert(&SpriteElement::staticMetaObject, [](const Element& e) {
            const auto& from = as<SpriteElement>(e);
            auto* to = new SpriteElement;
            to->set_picture(from.picture());
            to->set_stretch(from.stretch());
            to->set_region(from.source_rect()); // the frame shown now
            return to;
        });
        t.insert(&TextElement::staticMetaObject, [](const Element& e) {
            const auto& from = as<TextElement>(e);
            auto* to = new TextElement;
            to->set_style(from.style());
            to->set_markup(from.is_markup());
            to->set_text(from.text());
            return to;
        });
        t.insert(&ShapeElement::staticMetaObject, [](const Element& e) {
            const auto& from = as<ShapeElement>(e);
            auto* to = new ShapeElement(from.kind());
            to->set_colour(from.colour());
            to->set_points(from.points());
            // The arc values are passed on for every kind of shape, so no case per kind is needed.
            to->set_arc(from.arc_start(), from.arc_span(), from.arc_width());
            return to;
        });
        t.insert(&PolylineElement::staticMetaObject, [](const Element& e) {
            const auto& from = as<PolylineElement>(e);
            auto* to = new PolylineElement;
            to->set_points(from.points());
            to->set_width(from.width());
            to->set_colours(from.colours());
            to->set_round_caps(from.round_caps());
            to->set_antialiased(from.is_antialiased());
            return to;
        });
        t.insert(&StyleBoxElement::staticMetaObject,
                 [](const Element& e) { return new StyleBoxElement(as<StyleBoxElement>(e).style_box()); });
        t.insert(&SvgIconElement::staticMetaObject, [](const Element& e) {
            auto* to = new SvgIconElement;
            to->set_svg(as<SvgIconElement>(e).svg());
            return to;
        });
        t.insert(&ParticleEmitter::staticMetaObject, [](const Element& e) {
            const auto& from = as<ParticleEmitter>(e);
            auto* to = new ParticleEmitter;
            // Only the setup is handed over, nothing of an emission already running.
            to->set_settings(from.settings());
            to->set_picture(from.picture());
            return to;
        });
        t.insert(&Label::staticMetaObject, [](const Element& e) {
            const auto& from = as<Label>(e);
            // The 16 is not taken from the original; its font is set on the next line.
            auto* to = new Label(from.text(), 16);
            to->set_font(from.style().font);
            to->set_colour(from.colour());
            to->set_outline(from.style().outline_size, from.style().outline_colour);
            to->set_alignment(from.style().alignment);
            to->set_autowrap(from.style().wrap);
            to->set_ellipsis(from.style().ellipsis);
            to->set_markup(from.is_markup());
            return to;
        });
        t.insert(&Panel::staticMetaObject,
                 [](const Element& e) { return new Panel(as<Panel>(e).style_box()); });
        t.insert(&PictureRect::staticMetaObject, [](const Element& e) {
            auto* to = new PictureRect;
            to->set_picture(as<PictureRect>(e).picture());
            return to;
        });
        return t;
    }();
    return table;
}

// Walks from the element's own class up through its base classes and takes the first entry found.
// An element of an unregistered class derived from Label therefore becomes a plain Label, and
// whatever the derived class adds is not copied.
Element* copy_one(const Element& original) {
    for (const QMetaObject* type = original.metaObject(); type; type = type->superClass()) {
        const auto it = copiers().constFind(type);
        if (it != copiers().constEnd()) {
            return (*it)(original);
        }
    }
    return new Element;
}

Element* copy_tree(const Element& original) {
    Element* copy = copy_one(original);
    // Runs after the copier, so the common settings win over anything the copier or the
    // constructor set.
    SubtreeCopy::copy_element_settings(original, *copy);
    for (const Element* child : original.children()) {
        // A child waiting for deletion is left out with its whole subtree. The others are added in
        // their original order. Since the children are added here, a copier must not copy them
        // itself, or they would appear twice.
        if (!child->is_queued_for_deletion()) {
            copy->add_child(copy_tree(*child));
        }
    }
    return copy;
}

} // namespace

Element* SubtreeCopy::copy(const Element& root) {
    return copy_tree(root);
}

// The key is the address of the meta object, so it must stay valid as long as the table.
// Registering a class again replaces its copier, built-in ones included.
void SubtreeCopy::register_copier(const QMetaObject& type, Copier copier) {
    copiers().insert(&type, std::move(copier));
}

void SubtreeCopy::copy_element_settings(const Element& from, Element& to) {
    to.set_name(from.name());
    to.set_size(from.size());
    to.set_offset(from.offset());
    to.set_position(from.position());
    to.set_pivot(from.pivot());
    to.set_scale(from.scale());
    to.set_rotation(from.rotation());
    to.set_skew(from.skew());
    to.set_top_level(from.is_top_level());
    to.set_visible(from.is_visible());
    to.set_modulate(from.modulate());
    to.set_self_modulate(from.self_modulate());
    to.set_z_index(from.z_index());
    to.set_z_relative(from.is_z_relative());
    to.set_additive(from.is_additive());
    to.set_layer(from.layer());
    to.set_clip(from.clip_shape(), from.clip_radius());
    to.set_cached(from.is_cached(), from.cache_margin());
    // No behaviour: no input, no per-frame work.
    to.set_pointer_mode(PointerMode::Ignore);
    to.set_process(false);
}
