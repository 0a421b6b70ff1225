/*
 * Scans JSON text for top-level commas, parses the stretches between them concurrently and hands
 * the resulting arrays over by index. parse_each() does the work: it settles the number of parts,
 * asks cuts() for offsets and falls back to one parse of the whole text when there are none.
 * parse() builds on it, collecting the parts into places reserved beforehand. cuts() only tracks
 * strings and nesting depth; the validity of the elements is left to Qt's parser.
 */
#include "platform/split_json_array.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cstring>
#include <future>

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::optional<QJsonArray> parse_whole(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        return std::nullopt;
    }
    return doc.array();
}

// The elements between two cuts, parsed as an array of their own; a part holding no element is
// refused (the whole text then has an empty element, which the whole parse refuses as well).
std::optional<QJsonArray> parse_part(const QByteArray& text, qsizetype from, qsizetype to) {
    // The two extra bytes are for the brackets that make the stretch an array again: "3,4" becomes
    // "[3,4]".
    QByteArray part;
    part.reserve(to - from + 2);
    part += '[';
    part.append(text.constData() + from, to - from);
    part += ']';
    std::optional<QJsonArray> elements = parse_whole(part);
    if (elements && elements->isEmpty()) {
        return std::nullopt;
    }
    return elements;
}

} // namespace

std::vector<qsizetype> SplitJsonArray::cuts(const QByteArray& text, int parts) {
    const qsizetype size = text.size();
    const char* bytes = text.constData();
    qsizetype open = 0;
    while (open < size && is_space(bytes[open])) {
        ++open;
    }
    if (parts < 2 || open >= size || bytes[open] != '[') {
        return {};
    }
    std::vector<qsizetype> found;
    // In "[1,2,3,4]" with 2 parts the share is 9 / 2 = 4, so the comma at offset 2 is passed over
    // and the one at offset 4 is the cut.
    const qsizetype share = size / parts;
    qsizetype next_target = share;
    int depth = 0;
    bool in_string = false;
    qsizetype close = -1;
    for (qsizetype i = open; i < size; ++i) {
        const char c = bytes[i];
        if (in_string) {
            // Most of the text is inside strings: on to the next quote, which ends the string unless
            // an odd run of backslashes escapes it (the opening quote stops the count).
            const void* quote = std::memchr(bytes + i, '"', size_t(size - i));
            if (!quote) {
                return {};
            }
            i = static_cast<const char*>(quote) - bytes;
            // One backslash before the quote escapes it and the string goes on; two are an escaped
            // backslash, so the quote ends the string.
            qsizetype slashes = 0;
            while (bytes[i - 1 - slashes] == '\\') {
                ++slashes;
            }
            in_string = slashes % 2 == 1;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Both bracket kinds share one counter, so a mismatched pair inside an element passes
            // here and fails when its part is parsed.
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) {
                close = i;
                break;
            }
            if (depth < 0) {
                return {};
            }
        } else if (c == ',' && depth == 1 && i >= next_target && int(found.size()) < parts - 1) {
            found.push_back(i);
            // Counted from the cut itself, not from a fixed grid, so a long element that
            // overshoots its target isn't followed by a tiny part.
            next_target = i + share;
        }
    }
    if (close < 0 || bytes[close] != ']') {
        return {};
    }
    // Only whitespace may follow the closing bracket; parse_each() relies on this to find that
    // bracket again from the end.
    for (qsizetype i = close + 1; i < size; ++i) {
        if (!is_space(bytes[i])) {
            return {};
        }
    }
    return found;
}

std::optional<std::vector<QJsonArray>> SplitJsonArray::parse(const QByteArray& text, int parts,
                                                             qsizetype min_part_bytes) {
    // Each worker fills its own place.
    std::vector<std::optional<QJsonArray>> handed(size_t(std::max(1, parts)));
    if (!parse_each(text, parts, min_part_bytes,
                    [&handed](size_t index, QJsonArray&& part) { handed[index] = std::move(part); })) {
        return std::nullopt;
    }
    std::vector<QJsonArray> out;
    for (std::optional<QJsonArray>& part : handed) {
        // Places stay empty when the text gave fewer parts than were asked for.
        if (part) {
            out.push_back(std::move(*part));
        }
    }
    return out;
}

bool SplitJsonArray::parse_each(const QByteArray& text, int parts, qsizetype min_part_bytes,
                                const PartDone& done) {
    // With a minimum of 128 KiB, a text of 300 KiB gives 2 parts even if 8 are asked for, and one
    // under 128 KiB gives 1, which makes cuts() return nothing.
    parts = int(
        std::clamp<qsizetype>(text.size() / std::max<qsizetype>(1, min_part_bytes), 1, std::max(1, parts)));
    const std::vector<qsizetype> cut = cuts(text, parts);
    // No cuts can mean a small text, one without a suitable comma, or a malformed one; the whole
    // parse tells them apart. An empty array is accepted here and handed over as part 0.
    if (cut.empty()) {
        std::optional<QJsonArray> whole = parse_whole(text);
        if (!whole) {
            return false;
        }
        done(0, std::move(*whole));
        return true;
    }
    // The bounds of each part: after the opening bracket, between the cut commas, before the closing one.
    std::vector<std::pair<qsizetype, qsizetype>> bounds;
    // The first '[' and the last ']' are the outermost pair, since cuts() found nothing but
    // whitespace around them.
    qsizetype from = text.indexOf('[') + 1;
    for (const qsizetype at : cut) {
        bounds.emplace_back(from, at);
        from = at + 1;
    }
    bounds.emplace_back(from, text.lastIndexOf(']'));
    const auto parse_and_hand = [&text, &done, &bounds](size_t i) {
        std::optional<QJsonArray> part = parse_part(text, bounds[i].first, bounds[i].second);
        if (!part) {
            return false;
        }
        done(i, std::move(*part));
        return true;
    };
    std::vector<std::future<bool>> workers;
    for (size_t i = 1; i < bounds.size(); ++i) {
        // Workers hold references to text, done and bounds, so bounds must not change from here
        // on. Calls to done can overlap and come in any order; part 0 runs on the calling thread.
        workers.push_back(std::async(std::launch::async, parse_and_hand, i));
    }
    bool complete = parse_and_hand(0);
    for (auto& worker : workers) {
        // get() stands before && so that each worker's result is collected even after another part
        // has failed.
        complete = worker.get() && complete;
    }
    return complete;
}
