#pragma once
// The interface fonts packaged with the client: the regular and bold faces of the interface family
// and a symbol font as fallback, so that every symbol the screens write (✦ ★ 🔒 👑 ⏳ ...) shows.
#include <QFont>
#include <QString>
#include <QStringList>

class Fonts {
public:
    // Every symbol outside plain Latin text that the screens use.
    static const QString& symbols();

    // Loads the packaged fonts once (later calls do nothing); falls back to installed ones.
    static void load();
    static QString family();
    static QStringList fallback_families();
    // The interface font at a pixel size, bold or not, with the symbol fallback.
    static QFont font(qreal pixel_size, bool bold = false);
    static qreal text_width(const QString& text, const QFont& font);
    // Whether the interface font or one of its fallbacks has a glyph for the character.
    static bool covers(char32_t character);
};
