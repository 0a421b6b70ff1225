#pragma once
// What the infiltrate and prepare controls need of the match screen: its size and snapshot, the
// two board rows, the pending mode and the arrow's origin, the last played card, the prompt with
// its cancel button, the end of the interaction and a play that skips the controls.
#include <QJsonObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

class BoxContainer;

class PlacementHost {
public:
    virtual ~PlacementHost() = default;

    virtual QSizeF placement_screen_size() const = 0;
    // The snapshot last applied.
    virtual const QJsonObject& placement_state() const = 0;
    virtual BoxContainer* placement_row(bool own_field) const = 0;
    virtual QString placement_pending_mode() const = 0;
    virtual void set_placement_pending_mode(const QString& mode) = 0;
    virtual QPointF placement_arrow_origin() const = 0;
    virtual void set_placement_arrow_origin(const QPointF& origin) = 0;
    virtual void set_last_played(const QString& card_uid, const QPointF& origin) = 0;
    // The prompt banner with its cancel button showing this text.
    virtual void show_placement_prompt(const QString& message, const QString& cancel_text) = 0;
    // Ends every interaction, the controls' own included.
    virtual void _cancel_pending_interaction() = 0;
    // Plays the card now without offering it to the controls again.
    virtual void play_card_from_controls(const QJsonObject& card, int insert_index,
                                         const QPointF& origin) = 0;
    // The phone layout (larger bar and buttons).
    virtual bool placement_phone_layout() const = 0;
};
