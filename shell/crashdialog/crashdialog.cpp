#include "shell/crashdialog/crashdialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>

namespace {
const int kStripHeight = 40;
// Open-or-closed flags; groups past the last share its flag.
const int kGroupFlags = 64;
} // namespace

CrashDialog::CrashDialog(const QString& record, QWidget* parent) : QWidget(parent) {
    QString text = record;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const int newline = text.indexOf(QLatin1Char('\n'));
    m_headline = newline < 0 ? text : text.left(newline);
    const QString body = newline < 0 ? QString() : text.mid(newline + 1);
    setWindowTitle(m_headline);
    m_lines = body.split(QLatin1Char('\n'));
    // A body that ends with a line end has no line after it.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    int group = -1;
    for (const QString& line : m_lines) {
        const bool head = line.startsWith(QLatin1Char('+'));
        if (head)
            group = m_groups++;
        else if (!line.startsWith(QLatin1Char(' ')))
            group = -1;
        m_groupOf << (head || line.startsWith(QLatin1Char(' ')) ? qMin(group, kGroupFlags - 1) : -1);
        m_heads << head;
    }
    m_open = QVector<bool>(kGroupFlags, false);
    m_open[0] = true;

    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // "Courier New" where it is installed, else the system's fixed-pitch face.
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    mono.setPixelSize(12);
    m_text->setFont(mono);
    ShowText();

    const char* labels[] = {"Continue", "Abort", "Debug"};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(QLatin1String(labels[i]), this);
        // The keys answer on their release (Enter, Escape, Space); a focused button would take Space first.
        m_buttons[i]->setFocusPolicy(Qt::NoFocus);
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { Choose(i); });
    }
    m_text->installEventFilter(this);
    m_text->viewport()->installEventFilter(this);
    installEventFilter(this);

    // Half the screen, held between 300 and 800 pixels wide and 500 and 800 high.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    resize(qBound(300, area.width() / 2, 800), qBound(500, area.height() / 2, 800));
    move(area.center() - rect().center());
}

QString CrashDialog::ShownText() const {
    return m_text->toPlainText();
}

void CrashDialog::ShowText() {
    QString shown = m_headline + QLatin1String("\n\n");
    m_shownLines.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!m_heads[i] && m_groupOf[i] >= 0 && !m_open[m_groupOf[i]])
            continue;
        shown += m_lines[i] + QLatin1Char('\n');
        m_shownLines << i;
    }
    m_text->setPlainText(shown);
}

bool CrashDialog::ToggleAt(int block) {
    const int shownLine = block - 2;
    if (shownLine < 0 || shownLine >= m_shownLines.size() || !m_heads[m_shownLines[shownLine]])
        return false;
    const int group = m_groupOf[m_shownLines[shownLine]];
    m_open[group] = !m_open[group];
    // The caret stays on its record line (or the head of the group that closed over it), the view where it was.
    const int caretBlock = m_text->textCursor().blockNumber();
    int caretLine = caretBlock >= 2 && caretBlock - 2 < m_shownLines.size() ? m_shownLines[caretBlock - 2] : -1;
    if (caretLine >= 0 && !m_heads[caretLine] && m_groupOf[caretLine] == group && !m_open[group]) {
        while (caretLine > 0 && !m_heads[caretLine])
            --caretLine;
    }
    const int vertical = m_text->verticalScrollBar()->value();
    const int horizontal = m_text->horizontalScrollBar()->value();
    ShowText();
    const int newBlock = caretLine < 0 ? caretBlock : int(m_shownLines.indexOf(caretLine)) + 2;
    QTextCursor cursor(m_text->document()->findBlockByNumber(newBlock));
    m_text->setTextCursor(cursor);
    m_text->verticalScrollBar()->setValue(vertical);
    m_text->horizontalScrollBar()->setValue(horizontal);
    return true;
}

int CrashDialog::Run() {
    show();
    raise();
    activateWindow();
    m_text->setFocus();
    QEventLoop loop;
    m_loop = &loop;
    if (m_result < 0)
        loop.exec();
    m_loop = nullptr;
    return m_result < 0 ? int(Abort) : m_result;
}

void CrashDialog::Choose(int choice) {
    if (m_result >= 0)
        return;
    m_result = choice;
    hide();
    if (m_loop)
        m_loop->quit();
}

bool CrashDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(event)->pos();
        if (ToggleAt(m_text->cursorForPosition(at).blockNumber()))
            return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Choose(Continue);
                return true;
            case Qt::Key_Escape:
                Choose(Abort);
                return true;
            case Qt::Key_Space:
                Choose(Debug);
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CrashDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_text->setGeometry(0, 0, w, qMax(0, h - kStripHeight));
    for (int i = 0; i < 3; ++i) {
        const int left = w * i / 3;
        m_buttons[i]->setGeometry(left, h - kStripHeight, w * (i + 1) / 3 - left, kStripHeight);
    }
}

void CrashDialog::closeEvent(QCloseEvent* event) {
    Choose(Abort);
    event->accept();
}
