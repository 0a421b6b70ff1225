// Rule text comes from the catalogue and content patches: its markup must turn into safe rich text
// (only our own tags, everything else escaped) and lay out without trouble whatever the bytes.
#include "platform/rule_text_markup.h"
#include "platform/scene/text_drawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

// Font configuration keeps its caches for the whole run on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_rule_markup";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const QString markup = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString html = RuleTextMarkup::to_html(markup);
    // Angle brackets only ever come from our own tags.
    for (qsizetype i = html.indexOf(u'<'); i >= 0; i = html.indexOf(u'<', i + 1)) {
        const QStringView rest = QStringView(html).mid(i);
        if (!(rest.startsWith(u"<span style=\"color:#") || rest.startsWith(u"<div align=\"center\">") ||
              rest.startsWith(u"</div>") || rest.startsWith(u"</span>") || rest.startsWith(u"<b>") ||
              rest.startsWith(u"</b>") || rest.startsWith(u"<i>") || rest.startsWith(u"</i>") ||
              rest.startsWith(u"<u>") || rest.startsWith(u"</u>") || rest.startsWith(u"<br>"))) {
            std::abort();
        }
    }
    if (size < 512) {
        QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        TextStyle style;
        style.wrap = true;
        TextDrawing::draw_markup(painter, QRectF(0, 0, 64, 32), markup, style, DrawState());
    }
    return 0;
}
