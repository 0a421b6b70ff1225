#pragma once
// Toggle buttons of which at most one is on: turning one on turns the others off, and the one that
// is on stays on when pressed again.
#include <QObject>
#include <QPointer>
#include <vector>

class Button;

class ButtonGroup : public QObject {
    Q_OBJECT
public:
    explicit ButtonGroup(QObject* parent = nullptr);

    void add(Button* button);
    void remove(Button* button);
    std::vector<Button*> buttons() const;
    Button* pressed_button() const;

    void _button_turned_on(Button* button);

signals:
    // A button of the group was pressed by the user.
    void pressed(Button* button);

private:
    std::vector<QPointer<Button>> _buttons;
};
