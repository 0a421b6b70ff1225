#pragma once
// The estimate of the game server's clock: an offset from the local monotonic milliseconds to the
// server's Unix milliseconds, measured by CLOCK_PING probes and filtered by round-trip time, with
// the probe schedule that follows each opening of the socket. It only computes; the session sends.
#include <QJsonObject>
#include <QtGlobal>

class ServerClockEstimate {
public:
    static constexpr double CLOCK_SYNC_MATCH_INTERVAL_SEC = 2.0;
    static constexpr double CLOCK_SYNC_IDLE_INTERVAL_SEC = 12.0;
    static constexpr double FAST_SYNC_INTERVAL_SEC = 0.35;
    static constexpr int FAST_SYNC_PROBES = 3;
    static constexpr double RTT_TOLERANCE_MS = 10.0;
    static constexpr double TRUSTED_SAMPLE_WEIGHT = 0.6;
    static constexpr double OTHER_SAMPLE_WEIGHT = 0.15;
    static constexpr double BEST_RTT_CREEP_MS = 1.0;
    static constexpr double UNKNOWN_BEST_RTT_MS = 999999.0;

    // The socket has opened: samples start over (the offset itself is kept) and the fast probes are
    // due. The caller sends the opening probe itself.
    void restart();
    // Counts one frame while the socket is open; true when a scheduled probe is due now.
    bool step(double dt, bool in_room);

    // One CLOCK_PONG, received at the given monotonic milliseconds.
    void take_sample(const QJsonObject& pong, qint64 receive_ms);
    // Seeds the offset from a server time seen elsewhere (a snapshot) while no sample is taken.
    void bootstrap(double server_utc_ms, qint64 now_ms);
    // The server's Unix milliseconds now; the local Unix time while nothing is known.
    double estimated_server_utc_ms(qint64 now_ms, double local_unix_ms) const;

    double server_clock_offset_ms() const { return _server_clock_offset_ms; }
    bool has_clock_sync() const { return _has_clock_sync; }
    double best_rtt_ms() const { return _best_rtt_ms; }
    int fast_sync_probes_left() const { return _fast_sync_probes_left; }

private:
    double _server_clock_offset_ms = 0.0;
    bool _has_clock_sync = false;
    double _best_rtt_ms = UNKNOWN_BEST_RTT_MS;
    double _clock_sync_timer = 0.0;
    int _fast_sync_probes_left = 0;
};
