#pragma once
// The Count's medallion: a portal ringed by nine relic sockets, out of which the Count rises stage by
// stage as his devotees are summoned. It mirrors the quest record it is handed, flies relics into
// their sockets (with the milestones at 3, 6 and 9 lit), and plays the whisper, the Pact of
// Eternity, the blood banquet and the royal guard. It holds the match clock's animation lock for
// each whisper, banquet, guard and milestone; the flights and the pact hold none.
#include "models/conde_relic_table.h"
#include "platform/audio/audio_player.h"
#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/rigs/count/count_effects.h"
#include "ui/rigs/count/relic_state_view.h"

#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <array>
#include <deque>

class CountHeroPower : public HeroPowerRig {
    Q_OBJECT
public:
    static constexpr const char* TEMPLATE_NAME = "CountHeroPower";
    static constexpr double MEDALLION_DIAMETER = 330.0;
    static constexpr double SOCKET_RADIUS = 117.0;
    static constexpr double RELIC_SIZE = 46.0;
    static constexpr double HOVER_RADIUS = MEDALLION_DIAMETER / 2;
    static constexpr double FLIGHT_SECONDS = 0.55;
    static constexpr double WHISPER_SECONDS = 0.95;
    static constexpr double GUARD_SECONDS = 1.1;
    static constexpr double PACT_SECONDS = 0.95;
    static constexpr double ARM_REST_SPREAD = 0.26;
    static inline const QStringList& DEVOTEE_IDS = CondeRelicTable::devotee_ids();
    static inline const QStringList& RELIC_TEX = CondeRelicTable::relic_textures();

    static int relic_index_for(const QString& card_id) { return CondeRelicTable::relic_index_for(card_id); }
    static int stage_for_count(int count) { return CondeRelicTable::stage_for_count(count); }
    // Socket i's place on the ring, in the medallion's own units: index 0 at the top, clockwise.
    static QPointF socket_position(int index);
    // How long a banquet on that many targets lasts.
    static double banquet_seconds(int targets) { return 0.45 + 0.16 * targets; }
    // The milestone's length for 3, 6 or 9 lit sockets.
    static double milestone_seconds(int milestone) { return milestone >= 9 ? 1.05 : 0.75; }

    // Template setting: the hover text over the medallion.
    bool show_hover_label = true;

    explicit CountHeroPower(Element* parent = nullptr);

    // What the hero power button and the match screen call.
    double medallion_diameter() const override { return MEDALLION_DIAMETER; }
    void set_power_state(bool usable, bool used) override;
    void set_chess_clock(QObject* holder) override { _chess_clock = holder; }
    QObject* chess_clock() const { return _chess_clock; }
    void sync_progress(const QJsonObject& progress, bool allow_increase = true) override;
    int shown_count() const override { return _shown_count; }
    bool is_busy() const override { return _busy || _queue_running; }
    int first_unlit_summoned(const QJsonObject& progress) const override;
    int devotee_relic_index(const QString& card_id) const override { return relic_index_for(card_id); }
    void activate_relic(int index, QPointF start) override { activate_relic(index, start, OnceCallback()); }
    void cast_sussurro_das_sombras() override { cast_sussurro_das_sombras(OnceCallback()); }
    void trigger_pacto_de_eternidade(QPointF from, QPointF to) override {
        trigger_pacto_de_eternidade(from, to, OnceCallback(), -1);
    }
    void cast_banquete_de_sangue(QList<QPointF> targets) override;
    Task<> cast_guarda_real(QPointF spawn, OnceCallback on_colossus_summoned) override;

    // The actions with all their arguments. A point with infinite coordinates is no point.
    void activate_relic(int index, QPointF start, OnceCallback on_landed);
    Task<> cast_sussurro_das_sombras(OnceCallback on_discovery_open);
    Task<> trigger_pacto_de_eternidade(QPointF from, QPointF to, OnceCallback on_preserved, int relic_index);
    void apply_pacto_de_eternidade(QPointF at);
    Task<> cast_banquete_de_sangue(QList<HitTarget> targets);

    // State, for the host and for tests.
    int stage() const { return _stage; }
    int socket_look(int index) const;
    bool socket_pact(int index) const;
    bool socket_in_flight(int index) const;
    bool is_usable() const { return _usable; }
    bool is_used() const { return _used; }
    double used_weight() const { return _used_weight; }
    double body_opacity() const { return _body_opacity; }
    double hands_opacity() const { return _hands_opacity; }
    double flash() const { return _flash; }
    bool is_hovered_flag() const { return _hovered; }
    const QJsonObject& last_record() const { return _record; }
    // The hover text for the last record.
    QString hover_text() const;
    // The portal's centre on the screen.
    QPointF portal_centre() const;

    void process(double dt) override;

signals:
    // A whisper, banquet or guard has ended, or the medallion left the screen: the next waiting
    // request may start.
    void gate_opened();

protected:
    void on_enter_screen() override;
    void on_leave_screen() override;

private:
    struct Socket {
        QPointer<Element> root;
        QPointer<SpriteElement> glow;
        QPointer<RelicStateView> relic;
        QPointer<SpriteElement> seal;
        int look = 0;
        bool pact = false;
        int flights = 0; // queued or flying
        double pop = 1.0;
    };
    struct Flight {
        int index;
        QPointF start;
        OnceCallback on_landed;
    };

    void _find_parts();
    void _build_sockets();
    void _make_sounds();
    void _play(AudioPlayer* player, double pitch);
    int _count_lit() const;
    void _change_stage(int stage, bool animated);
    QPointF _socket_centre(int index) const;
    QPointF _count_anchor() const;

    // The animation lock: taken from the holder set now, and given back to the same holder in the
    // generation it was taken in.
    struct ClockLock {
        QPointer<QObject> holder;
        int generation = 0;
    };
    ClockLock _push_lock();
    static void _pop_lock(const ClockLock& lock);
    // Waits until no other whisper, banquet or guard runs and every earlier request has started;
    // false when the medallion is out of the scene (the caller then calls its callbacks at once).
    Task<bool> _enter_gate();
    void _leave_gate(const ClockLock& lock);

    Task<> _run_queue();
    Task<> _fly(Flight flight);
    Task<> _milestone(int milestone);

    void _update_count(double dt);
    void _update_portal_and_auras(double dt);
    void _update_sockets(double dt);
    void _update_hover();

    CountEffects _effects{this};
    QPointer<QObject> _chess_clock;
    QJsonObject _record;
    std::array<Socket, CondeRelicTable::RELIC_COUNT> _sockets{};
    bool _sockets_built = false;
    std::deque<Flight> _queue;
    bool _queue_running = false;
    bool _busy = false;
    std::deque<quint64> _gate;
    quint64 _next_ticket = 1;

    int _shown_count = 0;
    int _stage = 0;
    bool _usable = false;
    bool _used = false;
    double _used_weight = 0.0;
    double _flash = 0.0;
    double _arm_raise = 0.0;
    double _arm_goal = 0.0;
    double _shake = 0.0;
    double _body_opacity = 0.0;
    double _hands_opacity = 0.62;
    double _hands_sink = 20.0;
    std::array<double, 3> _aura_opacity{};
    std::array<double, 3> _aura_boost{1.0, 1.0, 1.0};
    bool _hovered = false;
    double _t = 0.0;
    QRandomGenerator _rng;

    QPointer<AudioPlayer> _cast_sound;
    QPointer<AudioPlayer> _relic_sound;
    QPointer<AudioPlayer> _milestone_sound;
    QPointer<AudioPlayer> _blast_sound;

    std::array<QPointer<SpriteElement>, 3> _auras{};
    QPointer<Element> _portal_layer;
    QPointer<SpriteElement> _portal;
    QPointer<ParticleEmitter> _particles;
    QPointer<Element> _sockets_layer;
    QPointer<Element> _count_pivot;
    QPointer<Element> _body;
    QPointer<Element> _cape;
    QPointer<Element> _torso;
    QPointer<Element> _head;
    QPointer<Element> _hands;
    QPointer<Element> _left_arm;
    QPointer<Element> _right_arm;
    QPointer<Element> _whisper_pivot;
    QPointer<TextElement> _hover_label;
};
