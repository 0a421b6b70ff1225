#pragma once
// A stand-in for a screen whose area is not built yet (lobby, deck studio, story screen): a title,
// a line of detail and buttons to the screens it leads to, so that every switch lands somewhere.
// The real screens replace these registrations under the same names.
#include "core/screen_names.h"
#include "platform/scene/element.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class BoxContainer;
class Button;
class Label;
class ScreenHost;

class PlaceholderScreen : public Element {
    Q_OBJECT
public:
    static inline const QString& LOBBY = ScreenNames::LOBBY;
    static inline const QString& DECK_STUDIO = ScreenNames::DECK_STUDIO;
    static inline const QString& STORY = ScreenNames::STORY;
    static inline const QString& MATCH = ScreenNames::MATCH;
    static inline const QString& ACCOUNT = ScreenNames::ACCOUNT;

    struct Exit {
        QString caption;
        QString screen;
        // Runs before the switch (signing out on the way to the account screen).
        std::function<void()> before = {};
    };

    PlaceholderScreen(ScreenHost* host, const QString& title, const QList<Exit>& exits,
                      Element* parent = nullptr);

    // Registers the three stand-ins on the host.
    static void register_all(ScreenHost& host);

    Label* title_label() const { return _title; }
    Label* detail_label() const { return _detail; }
    void set_detail(const QString& text);
    // The exit button with this caption ("Column/<caption>"), or null.
    Button* exit_button(const QString& caption) const;

private:
    void _layout();

    QPointer<ScreenHost> _host;
    Element* _backdrop = nullptr;
    BoxContainer* _column = nullptr;
    Label* _title = nullptr;
    Label* _detail = nullptr;
};
