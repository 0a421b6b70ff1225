/*
 * Draws plain or markup text by rasterising it into an untinted picture that is kept and reused.
 * Both entry points go through draw_cached, which builds a key, looks in text_cache and on a miss
 * lets render_plain or render_markup paint the picture. The tint is applied to the finished
 * picture, so a new tint does not lay out the text again. Plain drawing and wrapped_height share
 * layout_lines, so both break lines alike.
 */
#include "platform/scene/text_drawing.h"

#include "platform/rule_text_markup.h"
#include "platform/scene/picture_cache.h"
#include "platform/scene/scaled_copies.h"
#include "platform/scene/tint_cache.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

PictureCache<QByteArray>& text_cache() {
    static PictureCache<QByteArray> pictures(16 * 1024 * 1024);
    return pictures;
}

// Rounds up to quarter steps from 0.25 to 8, so a smoothly changing scale needs few pictures, and
// inside that range none is coarser than asked: 1.1 gives 4.4, then 5, then 1.25.
qreal quantised_scale(qreal scale) {
    return std::ceil(std::clamp(scale, 0.25, 8.0) * 4.0) / 4.0;
}

// Whatever changes the pixels must be in the key, or two looks would share one picture. The kind
// keeps plain text apart from the same string as markup. Sizes are rounded to 1/64, so widths
// 100.005 and 100 both count as 6400.
QByteArray style_key(char kind, const QString& text, const TextStyle& s, const QSizeF& box, qreal scale) {
    QByteArray key;
    key.reserve(text.size() * 2 + 96);
    key += kind;
    key += text.toUtf8();
    key += '\0';
    key += s.font.key().toUtf8();
    key += '\0';
    const qint64 numbers[] = {qint64(s.colour.rgba64()),
                              s.outline_size,
                              qint64(s.outline_colour.rgba64()),
                              qint64(s.alignment.toInt()),
                              (s.wrap ? 1 : 0) | (s.ellipsis ? 2 : 0) | (s.clip ? 4 : 0),
                              qint64(std::lround(box.width() * 64)),
                              qint64(std::lround(box.height() * 64)),
                              qint64(std::lround(scale * 64))};
    key.append(reinterpret_cast<const char*>(numbers), sizeof(numbers));
    return key;
}

QStringList layout_lines(const QString& text, const TextStyle& style, qreal width, qreal height) {
    const QFontMetricsF fm(style.font);
    QStringList lines;
    // Without wrapping, line breaks in the text still split it, each line is elided by itself and
    // the height plays no part.
    if (!style.wrap) {
        lines = text.split(u'\n');
        if (style.ellipsis) {
            for (QString& line : lines) {
                line = fm.elidedText(line, Qt::ElideRight, width);
            }
        }
        return lines;
    }
    const qreal line_height = fm.height();
    // The tiny addition keeps a rounding error from losing a line when the height is an exact
    // multiple. Height 50 with lines of 20 gives 2; less than one line still gives 1.
    const int fitting = std::max(1, int(std::floor(height / line_height + 1e-6)));
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, style.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides where the line ends, so it is set before start and length are
            // read. Trimming drops the space at the break, which would shift centred and
            // right-aligned lines.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // An empty paragraph is one empty line, however the layout reports it.
        if (lines.size() == before) {
            lines << QString();
        }
    }
    // The last fitting line takes all the text left over: with 5 lines and 2 fitting, the first
    // stays and the other four are joined and elided. Without ellipsis the surplus lines are
    // returned too.
    if (style.ellipsis && lines.size() > fitting) {
        QString last = lines.mid(fitting - 1).join(u' ');
        lines = lines.mid(0, fitting - 1);
        lines << fm.elidedText(last, Qt::ElideRight, width);
    }
    return lines;
}

void render_plain(QPainter& p, const QRectF& box, const QString& text, const TextStyle& style) {
    const QFontMetricsF fm(style.font);
    const QStringList lines = layout_lines(text, style, box.width(), box.height());
    const qreal line_height = fm.height();
    const qreal total = line_height * lines.size();
    qreal y = box.top();
    if (style.alignment & Qt::AlignVCenter) {
        y = box.center().y() - total / 2;
    } else if (style.alignment & Qt::AlignBottom) {
        y = box.bottom() - total;
    }
    p.setFont(style.font);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const QString& line : lines) {
        const qreal w = fm.horizontalAdvance(line);
        qreal x = box.left();
        if (style.alignment & Qt::AlignHCenter) {
            x = box.center().x() - w / 2;
        } else if (style.alignment & Qt::AlignRight) {
            x = box.right() - w;
        }
        const QPointF baseline(x, y + fm.ascent());
        if (style.outline_size > 0 && style.outline_colour.alpha() > 0) {
            QPainterPath path;
            path.addText(baseline, style.font, line);
            QPainterPathStroker stroker;
            // The stroke is centred on the glyph edge, so an outline of 3 needs a width of 6. The
            // text drawn afterwards covers the inner half.
            stroker.setWidth(style.outline_size * 2.0);
            stroker.setJoinStyle(Qt::RoundJoin);
            stroker.setCapStyle(Qt::RoundCap);
            p.fillPath(stroker.createStroke(path), style.outline_colour);
        }
        p.setPen(style.colour);
        p.drawText(baseline, line);
        y += line_height;
    }
}

void render_markup(QPainter& p, const QRectF& box, const QString& markup, const TextStyle& style) {
    // The colour fills %1 before the markup is appended, so a percent sign in the text is left
    // alone. Of the style, only font, colour and alignment are read here; lines wrap whatever the
    // wrap flag says.
    const QString html =
        QStringLiteral("<div style=\"color:%1\">")
            .arg(style.colour.name(style.colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb)) +
        RuleTextMarkup::to_html(markup) + QStringLiteral("</div>");
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(style.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment((style.alignment & Qt::AlignHCenter) ? Qt::AlignHCenter
                        : (style.alignment & Qt::AlignRight) ? Qt::AlignRight
                                                             : Qt::AlignLeft);
    doc.setDefaultTextOption(option);
    doc.setHtml(html);
    doc.setTextWidth(box.width());
    qreal y = box.top();
    const qreal h = doc.size().height();
    if (style.alignment & Qt::AlignVCenter) {
        y = box.center().y() - h / 2;
    } else if (style.alignment & Qt::AlignBottom) {
        y = box.bottom() - h;
    }
    p.save();
    p.translate(box.left(), y);
    // The rectangle is the box in document coordinates, and it clips: a document 140 high, centred
    // in a box 100 high at top 0, starts at -20, so the visible part begins at 20.
    doc.drawContents(&p, QRectF(0, box.top() - y, box.width(), box.height()));
    p.restore();
}

template <class Render>
void draw_cached(QPainter& painter, const QRectF& box, char kind, const QString& text, const TextStyle& style,
                 const DrawState& state, Render render) {
    if (box.isEmpty() || text.isEmpty()) {
        return;
    }
    const qreal scale = quantised_scale(state.pixel_scale);
    // Unclipped text gets a margin for outlines and glyphs that reach past the box: an outline of
    // 3 gives 5, none gives 4.
    const qreal spill = style.clip ? 0.0 : std::max(4.0, style.outline_size + 2.0);
    const QRectF area = box.adjusted(-spill, -spill, spill, spill);
    const QSize pixels(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)));
    // Multiplied in 64 bits so the product cannot overflow int. 2048 × 2048 pixels of four bytes
    // are 16 MiB, as much as text_cache is given in all, so anything larger is painted directly.
    if (qint64(pixels.width()) * pixels.height() > 2048 * 2048) {
        painter.save();
        if (style.clip) {
            painter.setClipRect(box, Qt::IntersectClip);
        }
        render(painter, box, text, style);
        painter.restore();
        return;
    }
    // Only the size of the box goes in, not its position, so the same text elsewhere reuses the
    // picture.
    const QByteArray key = style_key(kind, text, style, box.size(), scale) + char(spill > 0 ? 1 : 0);
    const QImage* picture = text_cache().find(key);
    QImage local;
    if (!picture) {
        local = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        local.fill(Qt::transparent);
        QPainter p(&local);
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        if (style.clip) {
            p.setClipRect(box);
        }
        render(p, box, text, style);
        p.end();
        text_cache().insert(key, local);
        picture = &local;
    }
    // Tinted only when no scaled copy is kept.
    const QImage& kept = *picture;
    const auto prepared = [&] {
        const QImage image = state.has_colour_tint() ? TintCache::tinted(kept, state.tint) : kept;
        return ScaledCopies::Source{image, QRectF(image.rect())};
    };
    // Sized from the whole pixels rather than from area, so the picture is not squeezed: a width
    // of 10.1 at scale 1 gives 11 pixels and a target 11 wide.
    const QRectF target(area.topLeft(), QSizeF(pixels.width() / scale, pixels.height() / scale));
    const QRectF whole(kept.rect());
    const ScaledCopies::Look look{kept.cacheKey(), whole, whole,
                                  state.has_colour_tint() ? TintCache::key_of(state.tint) : 0};
    if (!ScaledCopies::draw(painter, target, look, prepared, true)) {
        painter.drawImage(target, prepared().picture);
    }
}

} // namespace

void TextDrawing::draw(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style,
                       const DrawState& state) {
    draw_cached(painter, box, 'T', text, style, state, render_plain);
}

void TextDrawing::draw_markup(QPainter& painter, const QRectF& box, const QString& markup,
                              const TextStyle& style, const DrawState& state) {
    draw_cached(painter, box, 'M', markup, style, state, render_markup);
}

QString TextDrawing::fitted(const QString& text, const TextStyle& style, qreal width) {
    return style.ellipsis ? QFontMetricsF(style.font).elidedText(text, Qt::ElideRight, width) : text;
}

// Ellipsis is switched off so that every line counts: 3 lines of height 18 give 54. A width below
// 1 is raised to 1.
qreal TextDrawing::wrapped_height(const QString& text, const TextStyle& style, qreal width) {
    TextStyle wrapping = style;
    wrapping.wrap = true;
    wrapping.ellipsis = false;
    // Measured by the same line breaking that draws it, so a wrapped text never runs past its box.
    const QStringList lines = layout_lines(text, wrapping, std::max<qreal>(1.0, width), 1e6);
    return QFontMetricsF(style.font).height() * qreal(std::max<qsizetype>(1, lines.size()));
}

void TextDrawing::clear_cache() {
    text_cache().clear();
}
