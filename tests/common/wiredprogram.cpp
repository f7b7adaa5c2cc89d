#include "tests/common/wiredprogram.h"

#include "config/datacfg.h"
#include "server/netserver.h"
#include "shell/pairingdecision.h"
#include "shell/programstart.h"

#include <QAbstractButton>

#include "widgets/popupwnd.h" // after QAbstractButton, which its guarded pointers need whole

#include <QApplication>
#include <QFileInfo>
#include <QSignalSpy>

namespace {
// The runtime folder the test process was started with, which the tests running beside it share.
const QByteArray g_sharedRuntime = qgetenv("XDG_RUNTIME_DIR");

// The program keeps its temporary files below the runtime folder: the packages' staging folder among them, which
// every start and every end clears. A test that did not choose a runtime folder of its own gets one for the whole
// process, so that a program started by another test never clears the staging folder of an export under way here.
void UseOwnRuntimeFolder() {
    if (qgetenv("XDG_RUNTIME_DIR") != g_sharedRuntime)
        return;                   // the test's own, or one set here before
    static QTemporaryDir runtime; // made private (0700), as a runtime folder must be
    if (!runtime.isValid())
        return;
    // The sound server the suite started stays reachable.
    const QString sound = QString::fromLocal8Bit(g_sharedRuntime) + QStringLiteral("/pulse/native");
    if (!g_sharedRuntime.isEmpty() && qEnvironmentVariableIsEmpty("PULSE_SERVER") && QFileInfo::exists(sound))
        qputenv("PULSE_SERVER", "unix:" + sound.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
}
} // namespace

WiredProgram::WiredProgram(const QString& userFolder, bool skipFirstPairing, const QStringList& arguments,
                           const QString& dataFolder) {
    UseOwnRuntimeFolder();
    qputenv("MERVEX_TCP_PORT", "0");
    qputenv("MERVEX_UDP_PORT", "0");
    qputenv("MERVEX_SERVER_ADDRESS", "127.0.0.1");
    Composition::Options folders;
    folders.data = dataFolder.isEmpty() ? DataFolder() : dataFolder;
    // The program's command line: its path and what the test gives, not the test's own arguments.
    folders.arguments = QStringList{QCoreApplication::applicationFilePath()} + arguments;
    // The test's functions serve the program's events, outside any event loop.
    folders.mainLoopLevel = 0;
    if (userFolder.isEmpty()) {
        m_tempUser = std::make_unique<QTemporaryDir>();
        folders.user = m_tempUser->path();
    } else {
        folders.user = userFolder;
    }
    m_program = std::make_unique<Composition>(folders);
    if (!m_program->Built())
        return;
    QSignalSpy started(m_program->Start(), &ProgramStart::Finished);
    m_started = m_program->Start()->IsFinished() || started.wait(30000);
    if (skipFirstPairing) {
        if (auto* popup = qobject_cast<PopupWnd*>(FirstPairingPopup())) {
            const QList<QAbstractButton*> buttons = popup->buttonBox()->buttons();
            if (!buttons.isEmpty())
                buttons.first()->click(); // "SKIP"
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

QWidget* WiredProgram::FirstPairingPopup() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FirstPairing") && w->isVisible())
            return w;
    }
    return nullptr;
}

WiredProgram::~WiredProgram() {
    // As the program ends: the close sequence, the user configuration written back, then the teardown.
    MervexWnd* wnd = m_program->Window();
    if (!wnd)
        return;
    wnd->prepclose();
    if (wnd->Cfg()->IsUserCfgLoaded())
        wnd->Cfg()->SaveUserCfg();
    m_program.reset();
}

NetServer* WiredProgram::Server() const {
    return m_program->Parts().server;
}

PopupWnd* WiredProgram::PairingQuestion() const {
    return m_program->Pairing()->Question();
}

quint16 WiredProgram::TcpPort() const {
    return Server()->TcpPort();
}

QString WiredProgram::UserPath() const {
    return m_program->Window()->GetUserPath();
}

QString WiredProgram::DataFolder() {
    return QStringLiteral(MERVEX_SOURCE_DIR "/data");
}
