#pragma once
// A text field that notes the X key codes pressed in it (its key events' native scan codes) and counts the
// releases: what reaches a window of the display when keys are sent there.

#include <QKeyEvent>
#include <QLineEdit>
#include <QList>

class KeyProbe : public QLineEdit {
public:
    QList<unsigned> pressed;
    int released = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        pressed << e->nativeScanCode();
        QLineEdit::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        ++released;
        QLineEdit::keyReleaseEvent(e);
    }
};
