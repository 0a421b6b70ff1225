#pragma once
// The seam through which the client opens an address in the system browser. By default the
// desktop's URL handler opens it; tests install a recording opener in its place.
#include <QUrl>

class BrowserOpener {
public:
    virtual ~BrowserOpener() = default;
    // Hands the address to the browser; false when nothing could take it.
    virtual bool open_url(const QUrl& url) = 0;

    // The opener in force: the installed one, else the system browser.
    static BrowserOpener& current();
    // Installs an opener (not owned); null returns to the system browser.
    static void install(BrowserOpener* opener);
};
