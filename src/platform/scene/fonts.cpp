#include "platform/scene/fonts.h"

#include "platform/packaged_files.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Loaded {
    bool done = false;
    QString family = QStringLiteral("DejaVu Sans");
    QStringList fallbacks;
    std::vector<QRawFont> raw; // for glyph coverage
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

QString add_packaged(const QString& packaged_path) {
    const QString file = PackagedFiles::instance().resolve(packaged_path);
    if (file.isEmpty()) {
        return {};
    }
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QString() : families.front();
}

} // namespace

const QString& Fonts::symbols() {
    static const QString list = QStringLiteral("✦★☆◆◇♦•…‹›←→↶↻↪⇄⬇▶▾✓✔✕✎⚒⚗⚔⚡⛓❄☠☰♪√≈≥−–—⏳⏱⏭"
                                               "⏸"
                                               "🔒"
                                               "👑"
                                               "🛡"
                                               "🥚");
    return list;
}

void Fonts::load() {
    Loaded& s = loaded();
    if (s.done) {
        return;
    }
    s.done = true;
    const QString regular = add_packaged(QStringLiteral("assets/fonts/DejaVuSans.ttf"));
    add_packaged(QStringLiteral("assets/fonts/DejaVuSans-Bold.ttf"));
    const QString symbols = add_packaged(QStringLiteral("assets/fonts/Symbola.ttf"));
    if (!regular.isEmpty()) {
        s.family = regular;
    }
    s.fallbacks << (symbols.isEmpty() ? QStringLiteral("Symbola") : symbols);
    for (const QString& f : QStringList{s.family} + s.fallbacks) {
        QFont font(f);
        font.setPixelSize(32);
        QRawFont raw = QRawFont::fromFont(font);
        // A missing family resolves to some other font: only keep one that is really the family.
        if (raw.isValid() && raw.familyName().compare(f, Qt::CaseInsensitive) == 0) {
            s.raw.push_back(raw);
        }
    }
}

QString Fonts::family() {
    load();
    return loaded().family;
}

QStringList Fonts::fallback_families() {
    load();
    return loaded().fallbacks;
}

QFont Fonts::font(qreal pixel_size, bool bold) {
    load();
    // One font for each size and weight, shared by every text that asks for it: its metrics and
    // glyphs are then looked up once, not again for each new copy.
    const int pixels = std::max(1, int(std::lround(pixel_size)));
    const int key = pixels * 2 + (bold ? 1 : 0);
    // Never freed: a font freed after the application has gone would reach into its font cache.
    static QMutex guard;
    static auto* made = new QHash<int, QFont>();
    const QMutexLocker lock(&guard);
    const auto it = made->constFind(key);
    if (it != made->constEnd()) {
        return *it;
    }
    QFont f;
    f.setFamilies(QStringList{loaded().family} + loaded().fallbacks);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting); // scaled elements keep their text proportions
    made->insert(key, f);
    return f;
}

qreal Fonts::text_width(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

bool Fonts::covers(char32_t character) {
    load();
    for (const QRawFont& raw : loaded().raw) {
        if (raw.supportsCharacter(character)) {
            return true;
        }
    }
    return false;
}
