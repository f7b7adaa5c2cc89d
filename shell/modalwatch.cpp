#include "shell/modalwatch.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace {
// A window that waits for the user's answer: a dialog, a question or a box, modal or not. Not the main window, a
// tool window, a tooltip or a popup menu (which closes by itself when the user goes elsewhere).
bool WaitsForAnswer(const QWidget* widget) {
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Dialog || type == Qt::Sheet || (widget->isModal() && type != Qt::Popup);
}
} // namespace

ModalWatch::ModalWatch(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    // The end of a nested loop shows in no event (a dialog is hidden before its loop returns to the code that acts on
    // the answer; a drag or an unpacking has no window): while something waits, the watch looks again a few times a
    // second.
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, &ModalWatch::Check);
}

ModalWatch::~ModalWatch() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ModalWatch::Waiting() {
    const bool waiting = QThread::currentThread()->loopLevel() > m_mainLoopLevel || QApplication::activeModalWidget() ||
                         QApplication::activePopupWidget();
    if (waiting && !m_poll.isActive())
        m_poll.start();
    return waiting;
}

QList<QWidget*> ModalWatch::WaitingWindows() {
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : qAsConst(m_shown)) {
        if (window && window->isVisible())
            windows << window;
    }
    return windows;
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
        if (WaitsForAnswer(widget)) {
            // Shown again (raised over the others by hiding and showing it), it is the last one shown. The windows that
            // are down go here, so the list holds only those up.
            for (int i = m_shown.size() - 1; i >= 0; --i) {
                const QWidget* window = m_shown.at(i);
                if (!window || !window->isVisible() || window == widget)
                    m_shown.removeAt(i);
            }
            m_shown.append(widget);
        }
    } else if (event->type() == QEvent::Hide && m_poll.isActive() && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->isWindow()) {
        QTimer::singleShot(0, this, &ModalWatch::Check);
    }
    return false;
}
