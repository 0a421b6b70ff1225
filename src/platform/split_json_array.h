#pragma once
// A large JSON array parsed in parts side by side: the text is cut between top-level elements into
// nearly equal parts, each parsed on a worker of its own. The parts hold exactly the elements a
// whole parse gives, in order; text that is not one well-formed array gives nothing, as the whole
// parse does.
#include <QByteArray>
#include <QJsonArray>

#include <functional>
#include <optional>
#include <vector>

class SplitJsonArray {
public:
    // Parts smaller than this are not worth a worker.
    static constexpr qsizetype MIN_PART_BYTES = 128 * 1024;

    // Work on one part done by the worker that parsed it, as soon as it has: the part's place
    // (from 0, in order) and its elements, handed over. Each part's call runs on its own thread.
    using PartDone = std::function<void(size_t index, QJsonArray&& part)>;

    // The elements of the array in `text`, in at most `parts` consecutive arrays (fewer for a text
    // under `parts` times `min_part_bytes`); nothing when the text is not a JSON array.
    static std::optional<std::vector<QJsonArray>> parse(const QByteArray& text, int parts,
                                                        qsizetype min_part_bytes = MIN_PART_BYTES);

    // The same parts, each handed to `done` and kept by nothing here, so that a caller reading
    // them as they come never holds the whole array twice. Says whether the text is one JSON
    // array; `done` is called for every part that parses, even when another part then fails.
    static bool parse_each(const QByteArray& text, int parts, qsizetype min_part_bytes, const PartDone& done);

    // Where the text can be cut: the offsets of top-level commas closest to each share of the text
    // (at most parts - 1, ascending); empty when the text is not an array whose brackets and quotes
    // balance, which the whole parse then judges.
    static std::vector<qsizetype> cuts(const QByteArray& text, int parts);
};
