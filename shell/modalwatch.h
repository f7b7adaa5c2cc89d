#pragma once
// Whether a window of the program waits for the user: a modal window (a dialog, a file dialog, a question box) or a
// popup menu is up, or one was answered and the code that opened it has not had its answer yet. A modal window runs
// an event loop of its own, in which whatever arrives meanwhile (a file another start hands over) is delivered; the
// step that follows the answer acts on what the window was opened for, so such arrivals wait until nothing waits.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

class ModalWatch : public QObject {
    Q_OBJECT

public:
    explicit ModalWatch(QObject* parent = nullptr);
    ~ModalWatch() override;

    // True while a window waits for the user or its opener has not returned from its event loop. A true answer arms
    // Ended (the poll runs until it comes).
    bool Waiting();

signals:
    // Nothing waits any more, after Waiting() said something did; from the event loop the windows ran in.
    void Ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Forgets the windows that are over.
    void Prune();
    void Check();

    struct Open {
        QPointer<QWidget> window;
        int loopLevel; // the event loop the window was shown from: its own loop, if it runs one, is deeper
    };
    QList<Open> m_open;
    QTimer m_poll;
};
