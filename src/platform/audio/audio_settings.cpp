/*
 * Converts between loosely typed settings values and a sound switch with a linear volume, and
 * gives that volume in decibels. The two readers accept values stored as text and return the
 * fallback for unusable ones.
 */
#include "platform/audio/audio_settings.h"

#include <algorithm>
#include <cmath>

namespace {

// The logarithm of 0 is minus infinity, so smaller volumes are raised to this factor.
constexpr double MIN_VOLUME = 0.0001;

bool read_bool(const QVariant& value, bool fallback) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Numbers count as switches too: "0" is off, "1" or "2.5" is on, and "maybe" gives the
    // fallback.
    return ok && !std::isnan(number) ? number != 0.0 : fallback;
}

double read_volume(const QVariant& value, double fallback) {
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    // NaN must be caught here, as std::clamp would return it; 1.7 is merely limited to 1 and -0.2
    // to 0.
    if (!ok || std::isnan(number)) {
        return fallback;
    }
    return std::clamp(number, 0.0, 1.0);
}

} // namespace

AudioSettings AudioSettings::read(const SettingsFile& file) {
    const QString section = QString::fromLatin1(SECTION);
    AudioSettings settings;
    settings.enabled = read_bool(file.value(section, QStringLiteral("enabled")), true);
    settings.volume = read_volume(file.value(section, QStringLiteral("volume")), DEFAULT_VOLUME);
    return settings;
}

void AudioSettings::write(SettingsFile& file) const {
    const QString section = QString::fromLatin1(SECTION);
    file.set_value(section, QStringLiteral("enabled"), enabled);
    file.set_value(section, QStringLiteral("volume"), volume);
}

double AudioSettings::master_volume_db() const {
    // Written so that a NaN volume also lands on the floor.
    return 20.0 * std::log10(volume > MIN_VOLUME ? volume : MIN_VOLUME);
}
