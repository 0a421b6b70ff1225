/*
 * Answers questions about the running system from Qt and from build settings, unless an override
 * has been set. Each getter looks at its own optional first, so even an empty override counts as
 * an answer. Nothing found is stored, so a later call can give a different result, for example
 * once the application object exists.
 */
#include "platform/platform_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#ifndef VARANDEL_EXTRA_FEATURES
#define VARANDEL_EXTRA_FEATURES ""
#endif

PlatformIdentity& PlatformIdentity::instance() {
    static PlatformIdentity identity;
    return identity;
}

QString PlatformIdentity::platform_name() const {
    if (_platform_name) {
        return *_platform_name;
    }
#if defined(Q_OS_ANDROID)
    return QStringLiteral("Android");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#else
    return QStringLiteral("Linux");
#endif
}

QStringList PlatformIdentity::features() const {
    if (_features) {
        return *_features;
    }
    QStringList tags;
#if defined(Q_OS_ANDROID)
    tags << QStringLiteral("android");
#endif
    const QString extra = QStringLiteral(VARANDEL_EXTRA_FEATURES);
    // Blanks around a tag are trimmed, so "editor, updater_test" gives two clean tags that
    // has_feature can match exactly.
    for (const QString& tag : extra.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        tags << tag.trimmed();
    }
    return tags;
}

QStringList PlatformIdentity::user_args() const {
    if (_user_args) {
        return *_user_args;
    }
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) {
        args.removeFirst();
    }
    // Only the first "--" separates: "client --a -- --b" gives "--b", while "client --a" gives
    // "--a".
    const qsizetype separator = args.indexOf(QStringLiteral("--"));
    return separator >= 0 ? args.mid(separator + 1) : args;
}

QString PlatformIdentity::display_driver_name() const {
    if (_display_driver) {
        return *_display_driver;
    }
    const QString name = QGuiApplication::platformName();
    // Qt reports no platform name before the GUI application exists, which becomes "headless
    // (none)". The word "headless" in the result is what is_headless searches for.
    if (name.isEmpty() || name == QLatin1String("offscreen") || name == QLatin1String("minimal")) {
        return QStringLiteral("headless (%1)").arg(name.isEmpty() ? QStringLiteral("none") : name);
    }
    return name;
}

QString PlatformIdentity::user_data_dir() const {
    const QString dir =
        _user_data_dir ? *_user_data_dir : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

QString PlatformIdentity::executable_dir() const {
    return _executable_dir ? *_executable_dir : QCoreApplication::applicationDirPath();
}

// Assigning a fresh object also clears override fields added later, with no list to maintain here.
void PlatformIdentity::reset() {
    *this = PlatformIdentity();
}
