#pragma once
// Whether the match on the screen still lives on the server once the socket is back. A server that
// knows the match sends it again; a refusal of a move before that, or no snapshot of the match
// within the limit, means the match is gone. Counted on the frame clock; it draws and sends nothing.
class MatchResumeWatch {
public:
    explicit MatchResumeWatch(double limit_seconds) : _limit(limit_seconds) {}

    // The socket closed while a match was running.
    void connection_lost();
    // The socket opened again: the wait for the match begins (only after a loss).
    void connection_back();
    // A snapshot of the running match arrived: it lives.
    void match_seen();
    // The server refused a move; true when that tells the match is gone.
    bool move_refused();
    // Counts one frame; true in the frame the wait runs out.
    bool step(double dt);
    // Forgets every loss (a match ended or another began).
    void reset();

    bool is_connection_down() const { return _phase == Phase::Down; }
    bool is_waiting() const { return _phase == Phase::Waiting; }
    bool is_gone() const { return _phase == Phase::Gone; }
    double waited() const { return _waited; }

private:
    enum class Phase { Idle, Down, Waiting, Gone };
    double _limit;
    Phase _phase = Phase::Idle;
    double _waited = 0.0;
};
