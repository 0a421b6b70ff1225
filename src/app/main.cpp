// The client's entry point: creates the process-wide services, then the first screen.
#include "platform/time/frame_clock.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varandel"));
    QApplication::setOrganizationName(QStringLiteral("varandel"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("VARANDEL & TORVIM"));
    window.resize(1280, 720);
    window.show();

    FrameClock::instance().start_realtime();
    return QApplication::exec();
}
