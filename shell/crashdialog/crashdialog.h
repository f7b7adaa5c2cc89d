#pragma once
// The crash window: the record of a crash, and the choice of how the crashed program ends. It runs in a
// program of its own, "vellichor-crash", which the crashed process starts (a crashed process cannot draw
// safely); the choice is that program's exit code.
// The record's frames fold: a line that starts with "+" heads a group (a stack frame), and the lines under it that
// start with a blank (its parameters and locals) show only while the group is open. The first group starts open;
// a double click on a group's head opens or closes it. Groups are counted from the top; the 64th and any after it
// open and close together.

#include <QStringList>
#include <QVector>
#include <QWidget>

class QEventLoop;
class QPlainTextEdit;
class QPushButton;

class CrashDialog : public QWidget {
    Q_OBJECT
public:
    enum Choice { Continue = 0, Abort = 1, Debug = 2 };

    // The record as the crash handler hands it over: the headline on the first line, then the body.
    explicit CrashDialog(const QString& record, QWidget* parent = nullptr);

    // Shows the window centred on the screen and waits for the choice; closing the window is Abort.
    int Run();
    // The choice made so far, -1 while none.
    int Result() const { return m_result; }
    QString Headline() const { return m_headline; }
    QString ShownText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Choose(int choice);
    // Shows the headline, an empty line and the record's lines of open groups.
    void ShowText();
    // Opens or closes the group headed by the shown line `block`; false when that line heads none.
    bool ToggleAt(int block);

    QString m_headline;
    QStringList m_lines;
    // Per record line: its group (-1 for none) and whether it heads it.
    QVector<int> m_groupOf;
    QVector<bool> m_heads;
    int m_groups = 0;
    QVector<bool> m_open;
    // Per shown line after the headline's two: the record line it shows.
    QVector<int> m_shownLines;
    QPlainTextEdit* m_text;
    QPushButton* m_buttons[3];
    int m_result = -1;
    QEventLoop* m_loop = nullptr;
};
