#pragma once
// A sectioned key-value settings file (INI) in the user data folder, written atomically: the new
// text goes to a temporary file that then replaces the old one, so a crash never leaves half a file.
// Sections are written in the order they were first given (or read), keys sorted within each.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class SettingsFile {
public:
    explicit SettingsFile(QString path);

    // Reads the file; false (and no values) when it is missing or unreadable.
    bool load();
    // Writes every value; false when the file could not be written (the old one then stays).
    bool save() const;

    QVariant value(const QString& section, const QString& key, const QVariant& fallback = {}) const;
    QString string_value(const QString& section, const QString& key, const QString& fallback = {}) const;
    void set_value(const QString& section, const QString& key, const QVariant& value);
    bool has_section(const QString& section) const;
    void clear() {
        _values.clear();
        _section_order.clear();
    }
    QString path() const { return _path; }

private:
    QString _path;
    QMap<QString, QMap<QString, QVariant>> _values;
    QStringList _section_order;
};
