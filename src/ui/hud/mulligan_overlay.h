#pragma once
// The opening-hand window: a full-screen veil over the board that shows the viewer's opening hand,
// lets them mark the cards to send back (each change reported to the server at once) and confirm,
// with the server's countdown. Snapshots alone open and close it; it never closes itself.
#include "ui/match/mulligan_satellite.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class BoxContainer;
class Button;
class CardUI;
class Label;

class MulliganOverlay : public MulliganSatellite {
    Q_OBJECT
public:
    static constexpr int Z_ORDER = 130;
    static constexpr int MAX_SECONDS = 30;
    static inline const QColor BACKDROP = QColor::fromRgbF(0.025f, 0.035f, 0.04f, 0.97f);
    static inline const QColor CHOSEN_TEXT{0xFF, 0x8C, 0x81};
    static inline const QColor KEPT_TEXT{0xF2, 0xD8, 0x96};
    static inline const QString TITLE_CHOOSING = QStringLiteral("Escolha sua mão inicial");
    static inline const QString TITLE_CONFIRMED = QStringLiteral("Mão confirmada — aguardando o oponente");
    static inline const QString INSTRUCTION =
        QStringLiteral("Toque nas cartas que deseja devolver ao baralho. Você receberá outras no lugar.");
    static inline const QString STATUS_RETURN = QStringLiteral("Devolver ao baralho");
    static inline const QString STATUS_KEEP = QStringLiteral("Manter");
    static inline const QString STATUS_QUEST = QStringLiteral("Missão — manter");
    static inline const QString STATUS_COIN = QStringLiteral("Moeda — manter");
    static inline const QString CONFIRM_WAITING = QStringLiteral("Aguardando oponente…");
    static inline const QString CONFIRM_SENDING = QStringLiteral("Confirmando…");
    static inline const QString CONFIRM_KEEP_ALL = QStringLiteral("Manter todas");
    static inline const QString CONFIRM_SWAP = QStringLiteral("Trocar %1 carta(s)");
    static inline const QString COUNTDOWN = QStringLiteral("%1 segundos");
    static inline const QString COUNTDOWN_ONE = QStringLiteral("1 segundo");
    static inline const QString COUNTDOWN_DONE = QStringLiteral("Concluindo a escolha…");

    // One card of the row.
    struct CardButton {
        QString uid;
        Button* button = nullptr;
        CardUI* card = nullptr;
        Label* status = nullptr;
        bool eligible = false;
        QString retained_label;
    };

    explicit MulliganOverlay(Element* parent = nullptr);

    // Registers the template "MulliganOverlay".
    static void register_template();
    // The seconds a deadline leaves at a server time, rounded up and held in 0..30.
    static int seconds_left(double deadline_utc_ms, double server_now_ms);

    void sync_from_snapshot(const QJsonObject& snapshot) override;
    void release_confirmation() override { release_pending_confirmation(); }
    // A server error: the confirmation waiting for an answer is given up, the choice goes on.
    void release_pending_confirmation();

    const QStringList& selection() const { return _selection; }
    bool is_sending() const { return _sending; }
    bool is_confirmed() const { return _confirmed; }
    const QList<CardButton>& card_buttons() const { return _cards; }
    Label* title_label() const { return _title; }
    Label* countdown_label() const { return _countdown; }
    Button* confirm_button() const { return _confirm; }

    void _toggle_card(const QString& uid);
    void _confirm_pressed();

    void process(double dt) override;

protected:
    void on_enter_screen() override;

private:
    void _build();
    void _fit_to_parent();
    void _rebuild_cards(const QJsonObject& viewer, const QStringList& eligible);
    void _refresh();
    void _update_countdown();
    int _time_left() const;
    void _send(const QString& action) const;

    QString _match_id;
    QStringList _selection;
    QString _hand_key;
    double _deadline_ms = 0.0;
    bool _confirmed = false;
    bool _sending = false;
    int _shown_seconds = -1;
    bool _phone = false;

    Control* _backdrop = nullptr;
    Control* _centre = nullptr;
    Label* _title = nullptr;
    Label* _countdown = nullptr;
    BoxContainer* _row = nullptr;
    Button* _confirm = nullptr;
    QList<CardButton> _cards;
};
