#include "platform/network_access.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

QNetworkAccessManager* NetworkAccess::manager() {
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) {
        // A child of the application, so it goes before Qt's network internals do.
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return shared;
}
