#pragma once
// Copies an element subtree at run time with its pictures, texts, placement and look, but without
// behaviour: the copy takes no pointer input, runs no per-frame work and has no connections, so it
// can stand in as a silhouette or a shadow of the original. Names are kept, so the copy's parts are
// found by the same paths. Each kind of element is copied by a copier registered for its class;
// an element of a class without one is copied by the copier of its nearest registered base class.
#include <QMetaObject>
#include <functional>

class Element;

class SubtreeCopy {
public:
    // Makes an element of the class and copies the class's own settings (not those of Element).
    using Copier = std::function<Element*(const Element& original)>;

    // The copy of `root` and all its descendants, owned by the caller (not in any tree).
    static Element* copy(const Element& root);
    static void register_copier(const QMetaObject& type, Copier copier);
    // Copies what every element has: name, placement, visibility, tint, order, blending, clip and
    // caching.
    static void copy_element_settings(const Element& from, Element& to);
};
