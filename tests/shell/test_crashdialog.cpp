// The crash window: the record it shows, the choice each button and key makes, its size and layout, and the
// program "vellichor-crash" that the crash handler starts with the record on its standard input.
#include "shell/crashdialog/crashdialog.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

namespace {
// A record as the crash handler writes it: the headline, the crashed thread, the frames by module with their
// variables, the modules.
const char kRecord[] = "Assert: SIGSEGV (SEGV_MAPERR: address not mapped to object), read of 0x0000000000000010\r\n"
                       "Thread: \"SysStatThread\", id 48213\r\n"
                       "/usr/bin/vellichor:\r\n"
                       "+ 0x55d0c4a1b2c3 CtrlView::OnClientMessage(QString const&) (/src/runtime/ctrlview.cpp,812)\r\n"
                       "  Param this CtrlView* = 0x55d0c5e81230\r\n"
                       "   m_id = 0x4 / 4\r\n"
                       "  Param message QString const& = 0x7ffd5e2a1c40\r\n"
                       "+ 0x55d0c4a1b400 main (/src/shell/main.cpp,82)\r\n"
                       "  Param argc = 0x1 / 1\r\n"
                       "\r\n/usr/lib/x86_64-linux-gnu/libc.so.6:\r\n"
                       "* 0x7f0a1e64524a __libc_start_call_main\r\n"
                       "\r\nModules:\r\n"
                       "0x55d0c4a00000-0x55d0c4f31000 /usr/bin/vellichor\r\n"
                       "0x7f0a1e61e000-0x7f0a1e7f3000 /usr/lib/x86_64-linux-gnu/libc.so.6\r\n";

// A record of `count` frames, each with one local variable, and a frame without variables after them.
QString GroupedRecord(int count) {
    QString record = QStringLiteral("Assert: SIGSEGV (SEGV_MAPERR: address not mapped to object), write to "
                                    "0x0000000000000000\r\n/usr/bin/vellichor:\r\n");
    for (int i = 0; i < count; ++i)
        record += QStringLiteral("+ 0x%1 F%2() (/src/f.cpp,%2)\r\n  Local v%2 Corner\r\n   x = 0x%2 / %2\r\n")
                      .arg(0x1000 + i, 0, 16)
                      .arg(i);
    return record + QStringLiteral("* 0x7f0a1e64524a __libc_start_call_main\r\n\r\nModules:\r\n"
                                   "0x55d0c4a00000-0x55d0c4f31000 /usr/bin/vellichor\r\n");
}

// Double-clicks the shown line that starts with `start`, as a user does; false when no line does.
bool DoubleClickLine(QPlainTextEdit* text, const QString& start) {
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().startsWith(start))
            continue;
        QTextCursor cursor(b);
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
        QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(cursor).center() + QPoint(4, 0));
        return true;
    }
    return false;
}

QPushButton* Button(CrashDialog& d, const QString& label) {
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        if (b->text() == label)
            return b;
    }
    return nullptr;
}
} // namespace

class TestCrashDialog : public QObject {
    Q_OBJECT

private slots:
    void showsTheRecordUnderItsHeadline() {
        CrashDialog d(QString::fromLatin1(kRecord));
        QCOMPARE(
            d.windowTitle(),
            QStringLiteral("Assert: SIGSEGV (SEGV_MAPERR: address not mapped to object), read of 0x0000000000000010"));
        // The first frame's variables show; the second frame's are folded under its line.
        QCOMPARE(d.ShownText(),
                 QStringLiteral(
                     "Assert: SIGSEGV (SEGV_MAPERR: address not mapped to object), read of 0x0000000000000010\n\n"
                     "Thread: \"SysStatThread\", id 48213\n"
                     "/usr/bin/vellichor:\n"
                     "+ 0x55d0c4a1b2c3 CtrlView::OnClientMessage(QString const&) (/src/runtime/ctrlview.cpp,812)\n"
                     "  Param this CtrlView* = 0x55d0c5e81230\n"
                     "   m_id = 0x4 / 4\n"
                     "  Param message QString const& = 0x7ffd5e2a1c40\n"
                     "+ 0x55d0c4a1b400 main (/src/shell/main.cpp,82)\n"
                     "\n/usr/lib/x86_64-linux-gnu/libc.so.6:\n"
                     "* 0x7f0a1e64524a __libc_start_call_main\n"
                     "\nModules:\n"
                     "0x55d0c4a00000-0x55d0c4f31000 /usr/bin/vellichor\n"
                     "0x7f0a1e61e000-0x7f0a1e7f3000 /usr/lib/x86_64-linux-gnu/libc.so.6\n"));
        QVERIFY(d.findChild<QPlainTextEdit*>()->isReadOnly());
    }

    // A frame's variables fold under its line: the first frame starts open, a double click on a frame's line opens
    // or closes it where the view stands, and frames from the 64th on open and close together.
    void framesFold() {
        CrashDialog d(GroupedRecord(70));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QPlainTextEdit* text = d.findChild<QPlainTextEdit*>();
        auto open = [&](int frame) {
            return d.ShownText().contains(QStringLiteral("  Local v%1 Corner\n").arg(frame));
        };
        QVERIFY(open(0));
        QVERIFY(d.ShownText().contains(QLatin1String("\n  Local v0 Corner\n   x = 0x0 / 0\n+ 0x1001 F1()")));
        for (int frame : {1, 62, 63, 69})
            QVERIFY(!open(frame));
        QVERIFY(d.ShownText().contains(QLatin1String("* 0x7f0a1e64524a __libc_start_call_main\n\nModules:\n")));

        QVERIFY(DoubleClickLine(text, QStringLiteral("+ 0x1001 F1()")));
        QVERIFY(open(1));
        QVERIFY(DoubleClickLine(text, QStringLiteral("+ 0x1000 F0()")));
        QVERIFY(!open(0));
        QVERIFY(open(1));

        // The 64th frame and those after it share their state; the view stays where it was.
        QVERIFY(DoubleClickLine(text, QStringLiteral("+ 0x1044 F68()")));
        const int scrolled = text->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        for (int frame : {63, 64, 68, 69})
            QVERIFY(open(frame));
        QVERIFY(!open(62));
        QCOMPARE(text->verticalScrollBar()->value(), scrolled);
        QVERIFY(text->textCursor().block().text().startsWith(QLatin1String("+ 0x1044 F68()")));

        // A double click elsewhere folds nothing.
        const QString before = d.ShownText();
        QVERIFY(DoubleClickLine(text, QStringLiteral("  Local v1 ")));
        QVERIFY(DoubleClickLine(text, QStringLiteral("Modules:")));
        QCOMPARE(d.ShownText(), before);
    }

    void choices_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("choice");
        QTest::newRow("Continue") << "Continue" << 0 << 0;
        QTest::newRow("Abort") << "Abort" << 0 << 1;
        QTest::newRow("Debug") << "Debug" << 0 << 2;
        QTest::newRow("Enter") << "" << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter") << "" << int(Qt::Key_Enter) << 0;
        QTest::newRow("Escape") << "" << int(Qt::Key_Escape) << 1;
        QTest::newRow("Space") << "" << int(Qt::Key_Space) << 2;
        QTest::newRow("closed") << "" << -1 << 1;
    }
    void choices() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, choice);
        CrashDialog d(QString::fromLatin1(kRecord));
        QTimer::singleShot(0, &d, [&] {
            if (!button.isEmpty())
                QTest::mouseClick(Button(d, button), Qt::LeftButton);
            else if (key < 0)
                d.close();
            else
                QTest::keyClick(d.findChild<QPlainTextEdit*>(), Qt::Key(key));
        });
        QCOMPARE(d.Run(), choice);
        QVERIFY(!d.isVisible());
    }

    void layoutAndScreenshot() {
        CrashDialog d(QString::fromLatin1(kRecord));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(d.width(), qBound(300, screen.width() / 2, 800));
        QCOMPARE(d.height(), qBound(500, screen.height() / 2, 800));
        // Centred (a window frame may shift it by a few pixels).
        QVERIFY((d.geometry().center() - screen.center()).manhattanLength() <= 8);
        // Three buttons side by side in a 40-pixel strip under the text, each a third of the width.
        int left = 0;
        for (const char* label : {"Continue", "Abort", "Debug"}) {
            QPushButton* b = Button(d, QLatin1String(label));
            QVERIFY(b);
            QCOMPARE(b->geometry().top(), d.height() - 40);
            QCOMPARE(b->height(), 40);
            QCOMPARE(b->x(), left);
            QVERIFY(qAbs(b->width() - d.width() / 3) <= 1);
            QVERIFY(b->width() >= b->sizeHint().width());
            left += b->width();
        }
        QCOMPARE(left, d.width());
        QCOMPARE(d.findChild<QPlainTextEdit*>()->geometry(), QRect(0, 0, d.width(), d.height() - 40));
        const QString shot = QDir(QStringLiteral(MERVEX_TEST_BINARY_DIR)).filePath(QStringLiteral("crashdialog.png"));
        QVERIFY(d.grab().save(shot));
    }

    void programWaitsForTheChoice() {
        QProcess window;
        window.start(QStringLiteral(CRASH_WINDOW), QStringList());
        QVERIFY(window.waitForStarted());
        window.write(kRecord);
        window.closeWriteChannel();
        // Shown and waiting: it does not end by itself.
        QVERIFY(!window.waitForFinished(1500));
        window.kill();
        QVERIFY(window.waitForFinished(5000));
    }
};

QTEST_MAIN(TestCrashDialog)
#include "test_crashdialog.moc"
