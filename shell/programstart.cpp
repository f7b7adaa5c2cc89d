#include "shell/programstart.h"

#include "config/datacfgrecords.h"
#include "config/dataexchange.h"
#include "editor/impexppluginpopup.h"
#include "foundation/logger/QsLog.h"
#include "foundation/profiler.h"
#include "functions/trustedroots.h"
#include "runtime/webimagecache.h"
#include "server/netserver.h"
#include "shell/autoupdate.h"
#include "shell/imaintabhooks.h"
#include "shell/languageswitcher.h"
#include "shell/mervexwnd.h"
#include "shell/startoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

ProgramStart::ProgramStart(MervexWnd& wnd, IMainTabHooks& hooks, const ProgramContext& parts,
                           const ProgramFolders& folders, const QStringList& arguments)
    : m_wnd(wnd), m_hooks(hooks), m_parts(parts), m_folders(folders), m_arguments(arguments) {}

void ProgramStart::Begin() {
    QTimer::singleShot(0, this, &ProgramStart::LoadConfiguration);
}

void ProgramStart::LoadConfiguration() {
    PROFILE_SCOPE("ProgramStart::LoadConfiguration");
    // The data folder's authorities and those the environment names (tests trust their own authority this way)
    // are trusted, beside the system's, before anything may connect: the update check, the configuration's grids
    // and data sources, the plug-ins.
    TrustedRoots::Install();
    m_wnd.UpdateController()->CheckVersion();
    QLOG_INFO() << "loading the configuration from" << m_folders.data;
    DataCfg& cfg = *m_parts.cfg;
    cfg.LoadDataFolder(m_folders.data);
    QDir().mkpath(m_folders.user);
    QDir().mkpath(m_folders.temp);
    // An earlier run that ended during a package exchange (a crash, a power cut) left what it had unpacked.
    if (const int files = RemoveStagingFolder())
        QLOG_INFO() << "removed the staging folder an earlier run left," << files << "files";
    QDir().mkpath(m_folders.customGrids);
    cfg.LoadUserCfg(m_folders.user + QStringLiteral("userCfg.json"));
    m_wnd.SwitchLanguage(StartLanguage());
    QTimer::singleShot(0, this, &ProgramStart::OpenProgram);
}

QString ProgramStart::StartLanguage() const {
    QString language = m_parts.cfg->UserCfg().CfgBase.value(QStringLiteral("Language")).toString();
    if (language.isEmpty())
        language = LanguageOfLocale(QLocale::system());
    if (!LanguageOverride().isEmpty())
        language = LanguageOverride();
    return language;
}

void ProgramStart::OpenProgram() {
    PROFILE_SCOPE("ProgramStart::OpenProgram");
    DataCfg& cfg = *m_parts.cfg;
    m_wnd.setAcceptDrops(true);
    ImpExpPluginPopUp::RemoveInstallLeftovers(m_folders.user + QStringLiteral("Plugins/"));
    cfg.LoadPluginFolder(m_folders.user + QStringLiteral("Plugins/"));
    cfg.LoadCustomGrids();
    m_hooks.FillTabs();
    m_wnd.showEasyWindow();
    m_wnd.CreateTrayIcon();

    // Plug-in libraries only now. Those the user allowed load at once; a question about another waits until
    // the start is done, so that a program started with nobody at the screen still serves its phones.
    if (cfg.LoadDynamicLibraries(false))
        cfg.SaveUserCfg();
    m_parts.webImages->StartMaintenanceTimer();
    NetServer* server = m_parts.server;
    if (server->Open())
        QLOG_INFO() << "phone server listening on" << server->TcpPort() << server->UdpPort();
    else
        QLOG_WARN() << "phone server did not open";

    m_wnd.ShowStarted(RunFirstStartSteps(), Arguments().contains(QStringLiteral("/m")));
    OpenArguments();
    m_finished = true;
    QLOG_INFO() << "start-up finished";
    QTimer::singleShot(0, this, [this] {
        if (!m_wnd.IsQuitting() && m_parts.cfg->LoadDynamicLibraries())
            m_parts.cfg->SaveUserCfg();
    });
    emit Finished();
}

bool ProgramStart::RunFirstStartSteps() {
    QVariantMap& settings = m_parts.cfg->UserCfg().CfgBase;
    if (settings.value(QStringLiteral("FirstHelpShown")).toBool())
        return false;
    settings.insert(QStringLiteral("FirstHelpShown"), true);
    CreateInitialCustomTab();
    if (m_wnd.Tab(MervexWnd::TabCreate)->isVisible() && !m_hooks.HasHelpGuide())
        m_hooks.ShowHelpGuide();
    // The window stays hidden while the add-device popup asks for the first phone.
    m_wnd.hide();
    return m_hooks.RunFirstStartPairing();
}

QStringList ProgramStart::Arguments() const {
    return m_arguments.isEmpty() ? QCoreApplication::arguments() : m_arguments;
}

void ProgramStart::OpenArguments() {
    // Every argument that is no option is a file to open: a package is imported, anything else is refused as a
    // drop of it would be. The program's own path is no such argument.
    const QStringList args = Arguments();
    for (int i = 1; i < args.size(); ++i)
        if (StartOptions::Kind(args[i]) == StartOptions::UnknownOption)
            QLOG_WARN() << "unknown option ignored:" << args[i];
    m_wnd.OpenHandedFiles(StartOptions::Parse(args).files);
}

void ProgramStart::CreateInitialCustomTab() {
    PROFILE_SCOPE("ProgramStart::CreateInitialCustomTab");
    DataCfg& cfg = *m_parts.cfg;
    const QString name = QStringLiteral("Custom Grid 1");
    if (cfg.FindGrid(name, CustomGridSet).Set == CustomGridSet)
        return;
    // A file of the name that was not read (not a grid, or not readable), or a tab kept for a grid of the name whose
    // file is away: the name is another grid's, and its file is not written over.
    if (cfg.FreeCustomGridName({name}).isEmpty()) {
        QLOG_WARN() << "no first grid is made:" << name
                    << "is taken by a file in the custom-grid folder or by a kept tab";
        return;
    }
    int tabs = m_hooks.GridTabCount();
    if (tabs < 0)
        tabs = cfg.UserCfg().Tabs.size();
    if (tabs > 47)
        return;
    DataCfg::TGrid grid;
    grid.NewId();
    grid.Name = name;
    grid.Set = CustomGridSet;
    grid.Custom = true;
    grid.File = m_folders.customGrids + name + QStringLiteral(".json");
    grid.Icon = QStringLiteral("TabIconCustom");
    grid.Title = QStringLiteral("CUSTOM\nGRID #1");
    cfg.Grids().append(grid);
    const QString error = cfg.SaveCustomGrid(QString(), name);
    if (!error.isEmpty()) {
        QLOG_ERROR() << error;
    }
    if (!m_hooks.AddInitialCustomTab(grid.GetKey())) {
        DataCfg::TNamed tab;
        tab.NewId();
        tab.Name = grid.GetKey();
        cfg.UserCfg().Tabs.append(tab);
    }
    // The browse tab was filled before the grid existed.
    m_hooks.RefillGridBrowser();
}
