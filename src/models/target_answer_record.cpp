/*
 * Each kind has its own queue: with queries for interactions 7 and 8 out, the first answer yields
 * nothing and the second yields 8.
 */
#include "models/target_answer_record.h"

void TargetAnswerRecord::sent(Kind kind, int interaction) {
    _waiting[index(kind)].append(interaction);
}

std::optional<int> TargetAnswerRecord::answered(Kind kind) {
    QList<int>& waiting = _waiting[index(kind)];
    if (waiting.isEmpty()) {
        return std::nullopt;
    }
    // Taken off even when outdated, so the next answer meets its own query.
    const int interaction = waiting.takeFirst();
    if (!waiting.isEmpty()) {
        return std::nullopt; // a newer query of this kind is still out
    }
    return interaction;
}

void TargetAnswerRecord::restart() {
    for (QList<int>& waiting : _waiting) {
        waiting.clear();
    }
}
