#pragma once
// The lobby's hero showcase of the equipped deck: the hero stage over the left 64 % of the screen
// with the selected hero's picture (faded and slid in when it changes), and the texts over the
// carousel: the kicker, the deck's name, the hero line and the summary of what the match will hold.
// It reads the session's deck selection afresh at every refresh and keeps no copy of it.
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

class BoxContainer;
class CardDatabase;
class Control;
class Element;
class GameSession;
class Label;
class PictureRect;

class LobbyShowcase : public QObject {
    Q_OBJECT
public:
    // A patron's name up to its first comma, trimmed.
    static QString cut_before_comma(const QString& name);
    // The summary line of a deck selection: its pieces and what the match will hold.
    static QString summary_text(const CardDatabase* catalogue, const QString& hero_id,
                                const QStringList& cards, const QString& orixa_id, bool has_conde);
    // The hero line: the hero, "Patrono: %s" and "com O Conde", joined by "  ·  ".
    static QString hero_line(const CardDatabase* catalogue, const QString& hero_id, const QString& orixa_id,
                             bool has_conde);

    LobbyShowcase(GameSession* session, CardDatabase* catalogue, bool mobile, QObject* parent);

    // The hero stage, a child of the screen (drawn under the page).
    void build_stage(Element* screen);
    // The texts, into the left column.
    void build_texts(BoxContainer* left);
    // The stage covers the left 64 % of the screen's width and its whole height.
    void layout(const QSizeF& screen);

    // _refresh_showcase and the summary line; has_saved_selection: a saved deck is equipped.
    void refresh(bool has_saved_selection);

    Control* hero_stage() const { return _hero_stage; }
    PictureRect* hero_art() const { return _hero_art; }
    Label* deck_kicker() const { return _deck_kicker; }
    Label* deck_name_label() const { return _deck_name_lbl; }
    Label* deck_sub_label() const { return _deck_sub_lbl; }
    Label* patron_summary_label() const { return _patron_summary_lbl; }

private:
    void _refresh_picture();
    int _fs(int size) const;

    GameSession* _session;
    CardDatabase* _catalogue;
    bool _mobile;
    QString _shown_art_key;
    bool _has_shown_art = false;
    Control* _hero_stage = nullptr;
    PictureRect* _hero_art = nullptr;
    Label* _deck_kicker = nullptr;
    Label* _deck_name_lbl = nullptr;
    Label* _deck_sub_lbl = nullptr;
    Label* _patron_summary_lbl = nullptr;
};
