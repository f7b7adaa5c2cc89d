#include "shell/modalwatch.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace {
int LoopLevel() {
    return QThread::currentThread()->loopLevel();
}
} // namespace

ModalWatch::ModalWatch(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    // A window's end shows at its hiding, but its opener gets the answer only once the window's own loop has
    // returned, which no event tells: until then the watch looks again a few times a second.
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, &ModalWatch::Check);
}

ModalWatch::~ModalWatch() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void ModalWatch::Prune() {
    // A window that is down is over once the loop it was shown from runs again: a dialog answered inside its own
    // loop is hidden before that loop returns to the code that acts on the answer.
    const int level = LoopLevel();
    for (int i = m_open.size() - 1; i >= 0; --i) {
        const QWidget* window = m_open.at(i).window;
        if ((!window || !window->isVisible()) && level <= m_open.at(i).loopLevel)
            m_open.removeAt(i);
    }
}

bool ModalWatch::Waiting() {
    Prune();
    const bool waiting = !m_open.isEmpty() || QApplication::activeModalWidget() || QApplication::activePopupWidget();
    if (waiting && !m_poll.isActive())
        m_poll.start();
    return waiting;
}

void ModalWatch::Check() {
    if (!m_poll.isActive() || Waiting())
        return;
    m_poll.stop();
    emit Ended();
}

bool ModalWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && (widget->isModal() || widget->windowType() == Qt::Popup)) {
            // The windows that are over go here too: the list holds only those that may still be waited for.
            Prune();
            bool known = false;
            for (const Open& open : m_open)
                known = known || open.window == widget;
            if (!known)
                m_open.append({widget, LoopLevel()});
        }
    } else if (event->type() == QEvent::Hide && m_poll.isActive() && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->isWindow()) {
        QTimer::singleShot(0, this, &ModalWatch::Check);
    }
    return false;
}
