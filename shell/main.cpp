// Program entry: the single-instance check, then style, logging, profiler and platform layer, the main
// window and the event loop; after it, everything goes down in the reverse order.
#include "config/datacfg.h"
#include "foundation/crashhandler.h"
#include "foundation/globals.h"
#include "foundation/helpers.h"
#include "foundation/logger/QsLog.h"
#include "foundation/logger/QsLogDest.h"
#include "foundation/profiler.h"
#include "foundation/profilerwake.h"
#include "functions/pal/addresswatch.h"
#include "functions/pal/pal.h"
#include "functions/pal/x11display.h"
#include "server/earlysockets.h"
#include "server/httpreply.h"
#include "shell/composition.h"
#include "shell/loopexit.h"
#include "shell/mervapp.h"
#include "shell/mervexstyle.h"
#include "shell/mervexwnd.h"
#include "shell/programstart.h"
#include "shell/startoptions.h"
#include "shell/termsignals.h"
#include "shell/vellichorinstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkConfigurationManager>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {
// The value of the last "-<name>" or "--<name>" argument; `fallback` when there is none.
QByteArray Argument(int argc, char* argv[], const char* name, const QByteArray& fallback) {
    QByteArray value = fallback;
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (arg[0] == '-' && !qstrcmp(arg + 1, name))
            value = argv[i + 1];
    }
    return value;
}

// The X display that "-display" names, which the toolkit opens instead of $DISPLAY's; empty when none is named or
// the platform is not X's (the toolkit's default). Read before the toolkit starts, for what the start says; from
// then on the toolkit's connection tells the name.
QByteArray g_displayArgument;

QByteArray DisplayArgument(int argc, char* argv[]) {
    const QByteArray platform = Argument(argc, argv, "platform", qgetenv("QT_QPA_PLATFORM"));
    return platform.isEmpty() || platform.startsWith("xcb") ? Argument(argc, argv, "display", QByteArray())
                                                            : QByteArray();
}

// The toolkit ends a program it cannot show with a fatal message (a crash record): without a display the program
// says instead what to set. A platform that needs no display (offscreen, a frame buffer, VNC) starts as asked.
bool DisplayMissing(int argc, char* argv[]) {
    const QByteArray platform = Argument(argc, argv, "platform", qgetenv("QT_QPA_PLATFORM"));
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return false;
    return g_displayArgument.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A display that is named but cannot be opened (it went away, or refuses the program) makes the toolkit end the
// program with a fatal message while the application object starts: that is said in one line too.
// The handler the program's own come before (the crash handler's), which every message reaches.
QtMessageHandler g_previousMessages = nullptr;

// The toolkit's messages while the application object starts, held until it has started: before its fatal message on
// a display that cannot be opened, the toolkit tells of the connection and of the platform plugin in lines of its own,
// which the program's one line says better. Any other start hands them on as they came, one that ends on the way
// included: another fatal message hands them on before its own, and for an abort or a crash meanwhile
// (QT_FATAL_WARNINGS aborts right after the warning it made fatal) the crash handler keeps them as the toolkit's
// handler prints them and writes them on the error stream before its record.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};
std::mutex g_heldLock;
bool g_holding = true;
std::vector<HeldMessage> g_held;
// A held message told that the toolkit could not connect to its display (X's or Wayland's).
bool g_connectionRefused = false;

const char* NullOr(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

void HandOnHeldMessages() {
    std::vector<HeldMessage> held;
    {
        std::lock_guard<std::mutex> lock(g_heldLock);
        held.swap(g_held);
        g_holding = false;
    }
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(NullOr(m.file), m.line, NullOr(m.function), NullOr(m.category));
        g_previousMessages(m.type, context, m.text);
    }
    // Only now: a crash in the middle of the hand-on repeats a message rather than losing one.
    ForgetHeldErrorText();
}

void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        {
            std::lock_guard<std::mutex> lock(g_heldLock);
            if (g_holding) {
                g_held.push_back({type, QByteArray(context.file), context.line, QByteArray(context.function),
                                  QByteArray(context.category), message});
                // As the toolkit's handler prints it (QT_MESSAGE_PATTERN's form; a null text when the pattern leaves
                // it out).
                const QString shown = qFormatLogMessage(type, context, message);
                if (!shown.isNull()) {
                    const QByteArray line = shown.toLocal8Bit() + '\n';
                    HoldErrorText(line.constData(), size_t(line.size()));
                }
                const QLatin1String category(context.category ? context.category : "");
                g_connectionRefused = g_connectionRefused ||
                                      (category == QLatin1String("qt.qpa.xcb") &&
                                       message.startsWith(QLatin1String("could not connect to display"))) ||
                                      message.startsWith(QLatin1String("Failed to create wl_display"));
                return;
            }
        }
        g_previousMessages(type, context, message);
        return;
    }
    // Without a refused connection the toolkit's lines tell what else went wrong (a platform plugin that is missing
    // or does not load), its fatal message the most.
    bool refused = false;
    {
        std::lock_guard<std::mutex> lock(g_heldLock);
        refused = g_connectionRefused;
    }
    if (!refused) {
        HandOnHeldMessages();
        g_previousMessages(type, context, message);
    }
    if (!g_displayArgument.isEmpty()) {
        std::fprintf(stderr,
                     "vellichor: the display cannot be opened (-display \"%s\"); name with -display an X server that "
                     "runs\n",
                     g_displayArgument.constData());
        std::_Exit(1);
    }
    const QByteArray x = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "vellichor: the display cannot be opened (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\"); set DISPLAY (an X "
                 "server) or WAYLAND_DISPLAY (a Wayland compositor) to a display that runs\n",
                 x.constData(), wayland.constData());
    std::_Exit(1);
}

// The toolkit warns that its connection to the X server broke just before its exit(1): the display went away.
std::atomic<bool> g_displayBroke{false};

void OnProgramMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")))
        g_displayBroke = true;
    g_previousMessages(type, context, message);
}

// Says what ends the program through exit() inside the event loop.
void TellWhatEnds(int exitCode) {
    long thread = 0;
    int code = 0;
    if (LoopExit::HandedOver(thread, code))
        QLOG_WARN().noquote()
            << QStringLiteral("another thread's exit() (thread id %1, code %2) ends the program, without questions")
                   .arg(thread)
                   .arg(code);
    else if (g_displayBroke)
        QLOG_WARN().noquote() << QStringLiteral("the display went away (the connection to the X server broke, and "
                                                "exit() was called with the code %1): the program ends without "
                                                "questions")
                                     .arg(exitCode);
    else
        QLOG_WARN().noquote() << QStringLiteral("exit() was called inside the event loop with the code %1: the program "
                                                "ends without questions")
                                     .arg(exitCode);
}

// Discovery and "GetInfo" answer from here on: the toolkit, the window and the configuration take a while to
// start, and the phone server takes these sockets, and the connections that asked for more, over when it opens.
// False when another instance holds the ports.
bool StartDiscoveryEarly() {
    QHostAddress serverAddress;
    quint16 tcpPort = 0, udpPort = 0;
    EarlySockets::Endpoints(serverAddress, tcpPort, udpPort);
    return EarlySockets::Start(serverAddress, tcpPort, udpPort,
                               HttpReply::InfoText(PAL::GetComputerName(), PAL::GetOSName(), PAL::GetMachineId()));
}

// The toolkit's network layer learns of network changes (whether the computer is online) by listing the
// interfaces every 10 s. Its list is refreshed when the kernel tells of a change instead, and its own poll is
// stretched to a day; a value set in the environment is kept. Before the toolkit reads the environment.
void StretchNetworkPoll() {
    if (!qEnvironmentVariableIsSet("QT_BEARER_POLL_TIMEOUT"))
        qputenv("QT_BEARER_POLL_TIMEOUT", "86400000");
}

void RefreshNetworkListOnChange() {
    QObject::connect(PAL_INT::AddressWatch::Instance(), &PAL_INT::AddressWatch::Changed, [] {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QNetworkConfigurationManager().updateConfigurations();
        QT_WARNING_POP
    });
}

// Another instance serves this session: it gets our command line. Each message says what it carries, as this start
// reads its own command line (its own path, an option, the code after "-lang", a file to open): the other instance
// takes none by its place, so one that it did not take changes nothing about the next. The program path and the
// files to open are made absolute here, in this start's folder: the other instance runs in a folder of its own. A
// file is the one its argument names as given, blanks at its ends included, when there is one (GivenPath): the
// message and what this start says name the file the other instance opens.
// Every message is tried; when any went unanswered (the running program is ending, or busy longer than a send may
// wait), the start says so on the error stream and in the program's log. It answers false only when a file was not
// handed over, and names each such file: a message that carries none ("activate", the program path, an option)
// loses nothing, and the running program comes forward with any later message it takes.
bool HandOverToRunningInstance(MervApp& app, const QString& logPath) {
    EarlySockets::Stop();
    bool answered = app.sendMessage(MervApp::Activate, QStringLiteral("activate"), MervApp::SendTimeoutMs);
    QStringList files, notHandedOver;
    const QStringList args = QCoreApplication::arguments();
    const QList<StartOptions::ArgKind> kinds = StartOptions::Parse(args).kinds;
    for (int i = 0; i < args.size(); ++i) {
        QString handed = args[i];
        MervApp::MessageKind kind = MervApp::Option;
        switch (kinds.value(i, StartOptions::Option)) {
        case StartOptions::ProgramPath:
            handed = QCoreApplication::applicationFilePath();
            kind = MervApp::ProgramPath;
            break;
        case StartOptions::LanguageCode:
            kind = MervApp::LanguageCode;
            break;
        case StartOptions::File:
            handed = QFileInfo(GivenPath(handed)).absoluteFilePath();
            kind = MervApp::File;
            files << handed;
            break;
        case StartOptions::LogOption:
        case StartOptions::LanguageOption:
        case StartOptions::Option:
        case StartOptions::UnknownOption:
            break;
        }
        if (!app.sendMessage(kind, QStringLiteral("arg: ") + handed, MervApp::SendTimeoutMs)) {
            answered = false;
            if (kind == MervApp::File)
                notHandedOver << handed;
        }
    }
    if (answered)
        return true;
    const bool lost = !notHandedOver.isEmpty();
    QString told;
    if (lost)
        told = QStringLiteral("the running program did not answer; not handed over: ") +
               notHandedOver.join(QStringLiteral(", "));
    else if (files.isEmpty())
        told = QStringLiteral("the running program did not answer every message");
    else
        told = QStringLiteral("the running program did not answer every message; every file was handed over");
    std::fprintf(stderr, "vellichor: %s\n", told.toLocal8Bit().constData());
    // The running program owns the log and its rotation; this start only appends its line.
    QsLogging::AppendDestination log(logPath);
    GetLogger().AddDestination(&log);
    if (lost)
        QLOG_ERROR().noquote() << told;
    else
        QLOG_WARN().noquote() << told;
    GetLogger().RemoveDestination(&log);
    if (!log.Error().isEmpty())
        std::fprintf(stderr, "vellichor: the log %s could not be written: %s\n", qPrintable(logPath),
                     qPrintable(log.Error()));
    return !lost;
}

// The discovery sockets (when the phone server never took them over) and the platform layer's threads.
void StopPlatform() {
    EarlySockets::Stop();
    PAL::Exit();
    QLOG_INFO() << "platform layer stopped";
}

// Woken, the sampler ends at once instead of after its current sleep; its report goes to the log file.
void StopProfiler(ProfileThread* profileThread, QsLogging::Destination* fileDest) {
    profileThread->RequestStop();
    ProfileWakeSamplers();
    {
        PROFILE_SCOPE("idle");
        profileThread->wait();
    }
    QLOG_INFO() << "profiler stopped";
    fileDest->write(ProfileReportText());
}

// The program from its composition root to the end of its event loop: the window shown, wired to another
// start's messages and the termination signals, and the user configuration written back at the end. The
// profiler stops before the program is taken down. Without a data folder (told by the root) the exit code is 1.
// The signals' handlers are main's: they stay until the platform layer has stopped, past the program's teardown.
int RunProgram(MervApp& app, const StartOptions& options, ProfileThread* profileThread,
               QsLogging::Destination* fileDest, TermSignals& termSignals) {
    Composition program;
    if (!program.Built()) {
        StopProfiler(profileThread, fileDest);
        return 1;
    }
    MervexWnd* wnd = program.Window();
    app.ServeWindow(wnd);
    wnd->show();
    if (options.showLog)
        wnd->ShowLogger();
    // A logout, Ctrl+C or a closed terminal ends the program through its close sequence, with its saves but
    // without a question: nobody may be there to answer. Such a close goes on to main's return, which another
    // thread's exit() waits for from then on. A second one (Ctrl+C twice) finds the program ending and waits for it:
    // the end lets go of the keys the program holds down on the display.
    termSignals.Install();
    QObject::connect(&termSignals, &TermSignals::Received, wnd, [wnd](int signalNumber) {
        LoopExit::MainThreadEnding();
        wnd->CloseUnasked(QStringLiteral("signal %1").arg(signalNumber));
    });
    // A headless check of the whole start and stop: quit through the close sequence once started.
    if (QCoreApplication::arguments().contains(QStringLiteral("--smoke")))
        QObject::connect(
            program.Start(), &ProgramStart::Finished, wnd,
            [wnd] {
                LoopExit::MainThreadEnding();
                wnd->CloseUnasked(QStringLiteral("headless check"));
            },
            Qt::QueuedConnection);

    // A display that goes away ends the program through exit() inside the event loop (the toolkit's exit(1)):
    // before any exit handler runs, the program closes, saves and stops from there as a signal's close would,
    // and its threads end; nothing is taken down, as the code of the event loop is still under way. An exit() of
    // another thread (a plug-in's library) is handed over to the event loop and ends the program the same way, one
    // made while the program started included: the loop's first turn serves it.
    LoopExit loopExit({[&program, &termSignals](int exitCode) {
                           TellWhatEnds(exitCode);
                           termSignals.Ending();
                           program.StopUnpacking();
                       },
                       [wnd](int) { wnd->CloseUnasked(QStringLiteral("exit() inside the event loop")); },
                       [wnd](int) {
                           if (!wnd->SaveAtExit())
                               LoopExit::EndFailed();
                       },
                       [&program](int) { program.StopWorkers(); },
                       [profileThread, fileDest](int) { StopProfiler(profileThread, fileDest); },
                       [](int) { StopPlatform(); },
                       [fileDest, &termSignals](int exitCode) {
                           termSignals.LogClosing();
                           QLOG_INFO() << "ending with exit code" << LoopExit::EndingCode(exitCode);
                           // The log file's last lines are written before the process ends.
                           GetLogger().RemoveDestination(fileDest);
                           delete fileDest;
                       }});
    const int rc = app.exec();
    QLOG_INFO() << "event loop ended with exit code" << rc;
    termSignals.Ending();

    const bool saved = wnd->SaveAtExit();
    StopProfiler(profileThread, fileDest);
    // A lost save is no success.
    return saved ? rc : 1;
}

// The exit code of main's return, given the program's own: an exit() of another thread decides it, but its 0 does
// not hide a failure of the program's own end.
int EndingWith(int rc) {
    const int code = LoopExit::EndCode(rc);
    return code == 0 ? rc : code;
}
} // namespace

int main(int argc, char* argv[]) {
    // The crash log and the log file live here; the folder must exist before either is written.
    const QString tempDir = MervexGlobals::PrivateTempRoot() + QStringLiteral("/MERVEX/Velli-Chor");
    InstallCrashHandler((tempDir + QStringLiteral("/crashlog.txt")).toLocal8Bit().constData());
    // Before anything is built: an exit() of another thread (a preloaded library's, a plug-in's) would otherwise run
    // the exit handlers under the main thread while it builds the program. It waits for the event loop, which ends
    // the program for it, or for main's return, which takes its code.
    LoopExit::Prepare();
    g_displayArgument = DisplayArgument(argc, argv);
    if (DisplayMissing(argc, argv)) {
        std::fputs("vellichor: no display found; set DISPLAY (an X server) or WAYLAND_DISPLAY (a Wayland compositor) "
                   "to the display to show the program on\n",
                   stderr);
        return EndingWith(1);
    }
    QDir().mkpath(tempDir);
    StretchNetworkPoll();

    const bool early = StartDiscoveryEarly();
    g_previousMessages = qInstallMessageHandler(OnStartMessage);
    MervApp app(argc, argv);
    qInstallMessageHandler(OnProgramMessage);
    HandOnHeldMessages();
    if (app.isRunning())
        return EndingWith(HandOverToRunningInstance(app, tempDir + QStringLiteral("/log.txt")) ? 0 : 1);

    QApplication::setStyle(new MervexStyle);
    QApplication::setQuitOnLastWindowClosed(false);
    RefreshNetworkListOnChange();

    QsLogging::Logger& logger = GetLogger();
    // The logger's own level (INFO): TRACE and DEBUG lines of every message and datagram would grow the log
    // by the network's pace.
    QsLogging::Destination* debugDest = QsLogging::MakeDebugOutputDestination();
    QsLogging::Destination* fileDest = QsLogging::MakeFileDestination(tempDir + QStringLiteral("/log.txt"));
    logger.AddDestination(debugDest);
    logger.AddDestination(fileDest);
    QLOG_INFO() << "starting, build" << MervexGlobals::BuildText().trimmed();
    // The crash window shows where the program does: on the toolkit's platform, which "-platform" may have chosen
    // over the environment's, and on X on the toolkit's display, once a crash has ended the toolkit's connection to it
    // and with it the grabs of an open menu. The toolkit tells no Wayland connection: no window there.
    const QByteArray platform = QGuiApplication::platformName().toLocal8Bit();
    const QByteArray display = PAL_INT::X11DisplayName();
    if (!SetCrashDialogScreen(platform.constData(), display.constData(), PAL_INT::X11ConnectionSocket()))
        QLOG_WARN() << "no crash window on the program's platform" << platform << "and display" << display
                    << ": none can show there, or a crash could not end the program's hold of the keyboard and pointer";
    if (VellichorInstaller::UsesDevelopmentKey())
        QLOG_WARN() << "this build accepts updates signed with the development update key, whose "
                       "private half is public; a release build compiles in a key of its own";
    if (!early)
        QLOG_INFO() << "the phone server's ports are not free yet; discovery answers once the server opens";

    ProfileInit();
    ProfileRegisterThread(ProfileNextGroup());
    ProfileEnter("main");
    ProfileThread* profileThread = new ProfileThread;
    profileThread->start(QThread::HighestPriority);

    PAL::Init();
    QLOG_INFO() << "platform layer started";

    const StartOptions options = StartOptions::Parse(QCoreApplication::arguments());
    LanguageOverride() = options.language;
    // A signal during the end, the program's teardown and the platform layer's stop included, is logged and waited
    // out instead of ending the process before the held keys are let go; after the log, until the process ends, too.
    TermSignals termSignals;
    const int rc = RunProgram(app, options, profileThread, fileDest, termSignals);
    // The event loop ended, or the start did without one: an exit() of another thread is not served any more.
    LoopExit::StartOrLoopEnded();
    StopPlatform();
    delete profileThread;
    ProfileLeave();

    termSignals.LogClosing();
    logger.RemoveDestination(debugDest);
    logger.RemoveDestination(fileDest);
    delete debugDest;
    delete fileDest;
    return EndingWith(rc);
}
