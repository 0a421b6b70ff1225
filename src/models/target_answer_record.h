#pragma once
// Which target answer still counts. The server answers target queries in the order they left but
// says nothing the client can match an answer with; so for each kind of answer this keeps, in
// order, the interaction each unanswered query was sent for. An answer counts only when it
// answers the newest query of its kind, and then names that query's interaction; an answer
// without a query, or to a query a newer one has replaced, counts for nothing.
#include <QList>
#include <array>
#include <optional>

class TargetAnswerRecord {
public:
    enum class Kind { Targets, AttackTargets };

    // A query of this kind went out for this interaction.
    void sent(Kind kind, int interaction);
    // An answer of this kind came in: the interaction it is for when it answers the newest query.
    std::optional<int> answered(Kind kind);
    // Forgets every query (the connection dropped, or a new match began).
    void restart();
    int waiting(Kind kind) const { return int(_waiting[index(kind)].size()); }

private:
    static int index(Kind kind) { return kind == Kind::Targets ? 0 : 1; }
    std::array<QList<int>, 2> _waiting;
};
