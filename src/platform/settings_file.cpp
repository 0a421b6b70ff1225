#include "platform/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <filesystem>
#include <system_error>

SettingsFile::SettingsFile(QString path) : _path(std::move(path)) {}

bool SettingsFile::load() {
    _values.clear();
    if (!QFileInfo(_path).isFile()) {
        return false;
    }
    QSettings settings(_path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return false;
    }
    // Keys outside any section are what the INI format files under [General].
    for (const QString& key : settings.childKeys()) {
        if (!key.isEmpty()) {
            _values[QStringLiteral("General")][key] = settings.value(key);
        }
    }
    for (const QString& group : settings.childGroups()) {
        settings.beginGroup(group);
        for (const QString& key : settings.childKeys()) {
            if (!key.isEmpty()) {
                _values[group][key] = settings.value(key);
            }
        }
        settings.endGroup();
    }
    return true;
}

bool SettingsFile::save() const {
    QDir().mkpath(QFileInfo(_path).absolutePath());
    const QString temp = _path + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        QSettings settings(temp, QSettings::IniFormat);
        for (auto section = _values.begin(); section != _values.end(); ++section) {
            settings.beginGroup(section.key());
            for (auto entry = section->begin(); entry != section->end(); ++entry) {
                settings.setValue(entry.key(), entry.value());
            }
            settings.endGroup();
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            QFile::remove(temp);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(_path).toStdString(),
                            error);
    if (error) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

QVariant SettingsFile::value(const QString& section, const QString& key, const QVariant& fallback) const {
    const auto found = _values.constFind(section);
    if (found == _values.constEnd()) {
        return fallback;
    }
    return found->value(key, fallback);
}

QString SettingsFile::string_value(const QString& section, const QString& key,
                                   const QString& fallback) const {
    const QVariant v = value(section, key);
    return v.isValid() ? v.toString() : fallback;
}

void SettingsFile::set_value(const QString& section, const QString& key, const QVariant& value) {
    _values[section][key] = value;
}

bool SettingsFile::has_section(const QString& section) const {
    return _values.contains(section);
}
