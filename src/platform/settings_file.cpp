/*
 * Keeps settings in memory as a map of sections and turns them into INI text and back through
 * QSettings. load() feeds what it reads through set_value(), which fills _values and
 * _section_order together; value() and string_value() then answer from memory alone. save() lets
 * QSettings write a temporary file, rearranges that file's section blocks by _section_order, and
 * renames it over the real path. Changes reach the disk only when save() is called.
 */
#include "platform/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <filesystem>
#include <system_error>

SettingsFile::SettingsFile(QString path) : _path(std::move(path)) {}

namespace {
// The INI text with its sections in the given order; sections not named keep their place after.
QByteArray with_sections_ordered(const QByteArray& text, const QStringList& order) {
    QList<QPair<QString, QByteArray>> blocks;
    for (const QByteArray& line : text.split('\n')) {
        // A header line opens a new block and is then appended to it below, so each block carries
        // its own header when it moves.
        if (line.startsWith('[') && line.trimmed().endsWith(']')) {
            blocks.append({QString::fromUtf8(line.trimmed().mid(1).chopped(1)), QByteArray()});
        } else if (blocks.isEmpty()) {
            // Lines before the first header need a block too, since last() on an empty list is not
            // allowed.
            blocks.append({QString(), QByteArray()});
        }
        // Blank lines are dropped here; the join at the end puts a single one between blocks.
        if (!line.isEmpty()) {
            blocks.last().second += line + '\n';
        }
    }
    std::stable_sort(blocks.begin(), blocks.end(), [&order](const auto& a, const auto& b) {
        const auto rank = [&order](const QString& name) {
            const qsizetype at = order.indexOf(name);
            // A section missing from the order ranks past the last index, and the stable sort
            // keeps such sections in their relative order. With the order B, A, the blocks A, X, B
            // rank 1, 2, 0 and come out as B, A, X.
            return at < 0 ? order.size() : at;
        };
        return rank(a.first) < rank(b.first);
    });
    QByteArrayList parts;
    for (const auto& block : blocks) {
        parts << block.second;
    }
    return parts.join('\n');
}
} // namespace

bool SettingsFile::load() {
    clear();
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
            set_value(QStringLiteral("General"), key, settings.value(key));
        }
    }
    for (const QString& group : settings.childGroups()) {
        settings.beginGroup(group);
        for (const QString& key : settings.childKeys()) {
            if (!key.isEmpty()) {
                set_value(group, key, settings.value(key));
            }
        }
        settings.endGroup();
    }
    return true;
}

bool SettingsFile::save() const {
    QDir().mkpath(QFileInfo(_path).absolutePath());
    const QString temp = _path + QStringLiteral(".tmp");
    // QSettings reads a file that already exists and merges into it, so a leftover temporary file
    // would bring its old keys back.
    QFile::remove(temp);
    {
        // The scope ends this object before the same file is opened and rewritten below.
        QSettings settings(temp, QSettings::IniFormat);
        for (auto section = _values.begin(); section != _values.end(); ++section) {
            settings.beginGroup(section.key());
            for (auto entry = section->begin(); entry != section->end(); ++entry) {
                settings.setValue(entry.key(), entry.value());
            }
            settings.endGroup();
        }
        // Writing is otherwise put off, so status() can report a write error only after this.
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            QFile::remove(temp);
            return false;
        }
    }
    // Qt writes the sections sorted by name; readers expect them in the order they were given.
    QFile file(temp);
    if (!file.open(QIODevice::ReadWrite)) {
        QFile::remove(temp);
        return false;
    }
    const QByteArray ordered = with_sections_ordered(file.readAll(), _section_order);
    // A short write or a failed flush counts as failure, which keeps a truncated text from
    // replacing the old file.
    if (!file.resize(0) || file.write(ordered) != ordered.size() || !file.flush()) {
        file.close();
        QFile::remove(temp);
        return false;
    }
    file.close();
    std::error_code error;
    // The temporary file lies beside the target, so the rename stays within one folder. Failure
    // comes back in the error code instead of as an exception.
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
    // Asking without a fallback makes an absent entry an invalid QVariant. A stored empty string
    // is valid and is returned as it is.
    const QVariant v = value(section, key);
    return v.isValid() ? v.toString() : fallback;
}

void SettingsFile::set_value(const QString& section, const QString& key, const QVariant& value) {
    // This check must come before the assignment, whose operator[] creates the section; each
    // section thus enters the order once, at its first key.
    if (!_values.contains(section)) {
        _section_order << section;
    }
    _values[section][key] = value;
}

bool SettingsFile::has_section(const QString& section) const {
    return _values.contains(section);
}
