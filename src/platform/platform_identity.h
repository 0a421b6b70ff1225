#pragma once
// What the client knows of the system it runs on: platform name, feature tags, the user part of the
// command line, the display driver and the folders it reads and writes. Every answer can be
// overridden, so tests exercise the Android and headless paths on any machine.
#include <QString>
#include <QStringList>
#include <optional>

class PlatformIdentity {
public:
    static PlatformIdentity& instance();

    // "Linux", "Windows", "macOS" or "Android".
    QString platform_name() const;
    bool is_android() const { return platform_name() == QLatin1String("Android"); }
    // Feature tags: "android" on Android, plus the build's extra tags ("editor", "updater_test").
    QStringList features() const;
    bool has_feature(const QString& tag) const { return features().contains(tag); }
    // The arguments meant for the client: those after "--" when present, else all but the program.
    QStringList user_args() const;
    // The display driver's name; on Qt's "offscreen" and "minimal" platforms it contains "headless".
    QString display_driver_name() const;
    bool is_headless() const { return display_driver_name().toLower().contains(QLatin1String("headless")); }
    // The user data folder (created on first use) and the folder of the running executable.
    QString user_data_dir() const;
    QString executable_dir() const;

    void set_platform_name(const QString& name) { _platform_name = name; }
    void set_features(const QStringList& features) { _features = features; }
    void set_user_args(const QStringList& args) { _user_args = args; }
    void set_display_driver_name(const QString& name) { _display_driver = name; }
    void set_user_data_dir(const QString& dir) { _user_data_dir = dir; }
    void set_executable_dir(const QString& dir) { _executable_dir = dir; }
    // Drops every override.
    void reset();

private:
    std::optional<QString> _platform_name;
    std::optional<QStringList> _features;
    std::optional<QStringList> _user_args;
    std::optional<QString> _display_driver;
    std::optional<QString> _user_data_dir;
    std::optional<QString> _executable_dir;
};
