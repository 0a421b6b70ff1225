#pragma once
// A browser opener that only records the addresses it is handed; it is the opener in force for its
// lifetime, so tests see what the client would have opened without starting a browser.
#include "platform/browser/browser_opener.h"

#include <QList>

class RecordingBrowserOpener : public BrowserOpener {
public:
    RecordingBrowserOpener() { BrowserOpener::install(this); }
    ~RecordingBrowserOpener() override { BrowserOpener::install(nullptr); }
    RecordingBrowserOpener(const RecordingBrowserOpener&) = delete;
    RecordingBrowserOpener& operator=(const RecordingBrowserOpener&) = delete;

    bool open_url(const QUrl& url) override {
        _opened << url;
        return true;
    }
    const QList<QUrl>& opened() const { return _opened; }

private:
    QList<QUrl> _opened;
};
