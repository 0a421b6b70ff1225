// Runs every registered test class of the executable. With a first argument naming a class, runs
// only that one and hands the remaining arguments to QtTest (functions, -v2, ...).
#include "support/test_registry.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>
#include <cstring>

int main(int argc, char** argv) {
    // QApplication picks its platform plugin while being constructed, so this default has to be in
    // place earlier; a value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toUtf8() + "/vd-test-runtime";
        QDir().mkpath(QString::fromUtf8(dir));
        // Qt warns about a runtime folder that others can access, hence owner-only rights.
        QFile::setPermissions(QString::fromUtf8(dir),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varandel-tests"));

    // A leading dash marks a QtTest option: "-v2" alone runs each class with it, while a class
    // name is consumed here and forwarding starts at index 2.
    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    int failed = 0;
    int ran = 0;
    for (const auto& entry : vd::test::registry()) {
        if (only && std::strcmp(only, entry.name) != 0) {
            continue;
        }
        auto object = entry.make();
        QStringList args{QString::fromUtf8(argv[0])};
        for (int i = only ? 2 : 1; i < argc; ++i) {
            args << QString::fromUtf8(argv[i]);
        }
        failed += QTest::qExec(object.get(), args) != 0 ? 1 : 0;
        ++ran;
    }
    // A misspelt class name leaves failed at zero and would otherwise exit as success.
    if (ran == 0) {
        qWarning("no test class matched");
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
