#pragma once
// The windows of the program that wait for the user, and whether the program waits: a nested event loop runs (a
// dialog's, a question's, a menu's, a drag's, an unpacking's) or a modal window or a popup menu is up. Whatever
// arrives meanwhile (a file another start hands over) is delivered inside that loop, where the step that follows it
// (the dialog's answer, the drop) would act on what arrived instead of on what it was begun for: such arrivals wait
// for the program's main event loop, with nothing up.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

class ModalWatch : public QObject {
    Q_OBJECT

public:
    // The level of the program's main event loop: QApplication::exec() runs the first loop.
    static constexpr int ProgramMainLoopLevel = 1;

    explicit ModalWatch(QObject* parent = nullptr);
    ~ModalWatch() override;

    // Where events are served from outside any event loop (a test's functions pump them): 0.
    void SetMainLoopLevel(int level) { m_mainLoopLevel = level; }

    // True while the program waits: the thread runs an event loop deeper than the main one, or a modal window or a
    // popup menu is up. A true answer arms Ended (a poll runs until it comes).
    bool Waiting();
    // The windows up that wait for the user's answer, modal or not (dialogs, questions, boxes), in the order they
    // were shown: the last one shown is the last.
    QList<QWidget*> WaitingWindows();

signals:
    // Nothing waits any more, after Waiting() said something did; from the main event loop.
    void Ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check();

    int m_mainLoopLevel = ProgramMainLoopLevel;
    QList<QPointer<QWidget>> m_shown; // the waiting windows, in the order they were shown
    QTimer m_poll;
};
