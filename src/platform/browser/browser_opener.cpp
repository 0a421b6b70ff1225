/*
 * Keeps one process-wide pointer to the installed opener and falls back to a system opener, built
 * on first use, while that pointer is null.
 */
#include "platform/browser/browser_opener.h"

#include <QDesktopServices>

namespace {
class SystemBrowserOpener : public BrowserOpener {
public:
    bool open_url(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

BrowserOpener* installed = nullptr;
} // namespace

BrowserOpener& BrowserOpener::current() {
    static SystemBrowserOpener system;
    return installed ? *installed : system;
}

void BrowserOpener::install(BrowserOpener* opener) {
    installed = opener;
}
