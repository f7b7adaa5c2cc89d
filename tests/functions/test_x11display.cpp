// The X display the program shows on, as the toolkit's own connection names it: "-display"'s (or "--display"'s)
// where it was given, whatever DISPLAY names, else DISPLAY's; none on a platform that is not X's. Each case is an
// application of its own, this test's program started anew on two private Xvfb displays, since the toolkit takes
// its platform and display once per process.

#include "functions/pal/x11display.h"
#include "tests/common/gldriver.h"
#include "tests/common/xserver.h"

#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {
// In the test's own starts: the application is made, and what it tells goes to the standard output.
constexpr char kTellArgument[] = "--tell-x11-display";

int Tell(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QByteArray name = PAL_INT::X11DisplayName();
    const QString glDriver = LoadedGlDriver();
    if (!glDriver.isEmpty()) {
        std::fprintf(stderr, "a GL driver was loaded: %s\n", qPrintable(glDriver));
        return 2;
    }
    std::printf("display=%s\n", name.constData());
    return 0;
}
} // namespace

class TestX11Display : public QObject {
    Q_OBJECT

private slots:
    void namesTheDisplayTheToolkitOpened_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("option");   // "-display" or "--display" naming the first display; none when empty
        QTest::addColumn<bool>("displaySet");  // DISPLAY names the second display (unset otherwise)
        QTest::addColumn<QString>("expected"); // "first", "second" or "" (none)
        QTest::newRow("-display over DISPLAY") << "xcb"
                                               << "-display" << true << "first";
        QTest::newRow("--display, DISPLAY unset") << "xcb"
                                                  << "--display" << false << "first";
        QTest::newRow("DISPLAY alone") << "xcb"
                                       << "" << true << "second";
        QTest::newRow("offscreen") << "offscreen"
                                   << "-display" << true << "";
    }
    void namesTheDisplayTheToolkitOpened() {
        QFETCH(QString, platform);
        QFETCH(QString, option);
        QFETCH(bool, displaySet);
        QFETCH(QString, expected);
        if (!PrivateXServer::Available())
            QSKIP("needs Xvfb");
        PrivateXServer first;
        PrivateXServer second;
        QVERIFY(first.Started() && second.Started());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (displaySet)
            env.insert(QStringLiteral("DISPLAY"), second.Display());
        else
            env.remove(QStringLiteral("DISPLAY"));
        QStringList arguments{QString::fromLatin1(kTellArgument)};
        if (!option.isEmpty())
            arguments << option << first.Display();
        QProcess tell;
        tell.setProcessEnvironment(env);
        tell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tell.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(tell.waitForFinished(120000));
        QCOMPARE(tell.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tell.exitCode(), 0);
        const QString told = QString::fromLocal8Bit(tell.readAllStandardOutput()).trimmed();
        const QString name = expected == QLatin1String("first")    ? first.Display()
                             : expected == QLatin1String("second") ? second.Display()
                                                                   : QString();
        QCOMPARE(told, QStringLiteral("display=") + name);
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && !std::strcmp(argv[1], kTellArgument))
        return Tell(argc, argv);
    QCoreApplication app(argc, argv);
    TestX11Display test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_x11display.moc"
