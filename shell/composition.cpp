#include "shell/composition.h"

#include "config/datacfg.h"
#include "config/dataexchange.h"
#include "config/tusercfg.h"
#include "config/ziputils.h"
#include "editor/netgridsprovider.h"
#include "foundation/logger/QsLog.h"
#include "functions/funcmgr.h"
#include "functions/macromat.h"
#include "functions/pal/mediaplayers.h"
#include "functions/plugintools.h"
#include "functions/trustedroots.h"
#include "runtime/audioplayer.h"
#include "runtime/dcgrid.h"
#include "runtime/imgdatamgr.h"
#include "runtime/webimagecache.h"
#include "server/earlysockets.h"
#include "server/netruntimeadapters.h"
#include "server/netserver.h"
#include "server/palprograms.h"
#include "shell/autoupdate.h"
#include "shell/pairingdecision.h"
#include "shell/programlook.h"
#include "shell/programservices.h"
#include "shell/programstart.h"
#include "shell/programtabhooks.h"
#include "shell/vellichorinstaller.h"
#include "widgets/colpickpopup.h"

#include <QAbstractButton>

#include "widgets/popupwnd.h" // after QAbstractButton, which its guarded pointers need whole

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

Composition::Composition() : Composition(Options()) {}

Composition::Composition(const Options& options) {
    // Fonts and style sheet before any widget measures a text, the box below included.
    ProgramLook::Install();
    // The folders before anything is installed or built on them. Without a data folder there is nothing to run:
    // the box says which folder was looked in, and nothing else is installed or built.
    QString tried;
    if (!ProgramFolders::Pick(options.data, options.user, m_folders, tried)) {
        QLOG_FATAL() << "Invalid Data Directory:" << tried;
        MsgBoxWarning(nullptr, QCoreApplication::translate("MervexWnd", "ERROR"),
                      QCoreApplication::translate("MervexWnd", "Invalid Data Directory:") + QLatin1Char(' ') + tried,
                      PopupWnd::OK, PopupWnd::OK);
        return;
    }
    // Services below the window first: the registries, factories and questions every part reaches.
    InstallProgramServices();
    DataCfg::InstallStoredMacroLookup();
    // A package carries the sounds the user picked from any folder: the player's loaders tell what is one.
    m_soundCheck = std::make_unique<PlayableSoundCheck>();
    ExchangeSoundCheck::Install(m_soundCheck.get());
    // Made known to the parts below the window before the tabs are built: the browse tab and the grid editor
    // name the custom-grid folder at once.
    PluginTools::SetDataPath(m_folders.data);
    PluginTools::SetUserPath(m_folders.user);

    // The shared parts, each handed what it uses: the configuration model, the phone server on its
    // endpoints, the image registry the phone loads images from and the web image cache.
    m_cfg = std::make_unique<DataCfg>();
    m_server = std::make_unique<NetServer>();
    QHostAddress bind;
    quint16 tcp = 0, udp = 0;
    if (!EarlySockets::Endpoints(bind, tcp, udp))
        QLOG_WARN() << "MERVEX_SERVER_ADDRESS is no address, the loopback address used";
    m_server->SetEndpoints(bind, tcp, udp);
    m_images = std::make_unique<ImgDataMgr>();
    m_webImages = std::make_unique<WebImageCache>();
    m_netImages = std::make_unique<NetImagesAdapter>(m_images.get());
    m_netPrograms = std::make_unique<PalPrograms>();
    // The phone's tab list is the configuration's user tabs; its views are the editor's grid canvases.
    m_netGrids = std::make_unique<NetGridsProvider>(*m_cfg);
    m_parts.cfg = m_cfg.get();
    m_parts.server = m_server.get();
    m_parts.webImages = m_webImages.get();
    m_parts.grids = m_netGrids.get();

    // The pairing decision reads the devices of the configuration and asks the tabs about pairing mode.
    m_tabHooks = std::make_unique<ProgramTabHooks>();
    m_pairing = std::make_unique<PairingDecision>(*m_cfg, *m_server, *m_tabHooks);
    m_server->SetPairing(m_pairing.get());
    m_server->SetGrids(m_netGrids.get());
    m_server->SetImages(m_netImages.get());
    m_server->SetPrograms(m_netPrograms.get());

    m_window = new MervexWnd(*m_tabHooks, m_parts, m_folders);
    m_window->SetMainLoopLevel(options.mainLoopLevel);
    QPointer<MervexWnd> window = m_window;
    m_pairing->SetLanguageReader([window] { return window ? window->CurrentLanguage() : QString(); });
    // Where the data folder or the environment adds certificate authorities, the system's are listed with them
    // before anything connects: their reading runs beside the building of the tabs.
    if (TrustedRoots::ListsAuthorities())
        TrustedRoots::Preload();
    m_tabHooks->Attach(m_window, m_parts);

    // The data sources take their stored settings from here, and the close sequence stores them back.
    SetDataSourceSettingsMap(&m_cfg->UserCfg().CfgSrc);
    // The media players read the user's default player from the user configuration's settings.
    DataCfg* cfg = m_cfg.get();
    PAL_INT::SetUserSettingReader([cfg](const QString& key) { return cfg->UserCfg().CfgBase.value(key); });
    SetColorPickerSettings(&m_cfg->UserCfg().CfgBase);
    // A grid script's reset reaches the phone session it runs for.
    QPointer<NetServer> server = m_server.get();
    DCGrid::SetClientResetHandler([server](quint64 id) {
        if (server)
            server->ClientReset(id);
    });

    // The start runs from the event loop, in its order; the account logs in once it is done.
    m_start = std::make_unique<ProgramStart>(*m_window, *m_tabHooks, m_parts, m_folders, options.arguments);
    QObject::connect(m_start.get(), &ProgramStart::Finished, m_tabHooks.get(), &ProgramTabHooks::StartFinished);
    m_start->Begin();
    QLOG_INFO() << "program built";
}

void Composition::StopWorkers() {
    if (!m_window)
        return;
    // A macro a phone started plays at the ticks of its control view, which come no more: it stops now and lets go of
    // what it holds down, rather than leave a key down on the desktop for the rest of the session.
    Macromat::StopAll();
    // Only once the program ends: every close before may have left the program running. Before the window, whose
    // settings page may be showing one of the sources.
    StopUnpacking();
    DeleteFuncProviders();
    DeleteDataSources();
    if (VellichorInstaller* installer = m_window->UpdateController()->GetInstaller())
        installer->WaitForCopy();
    m_images->StopWorkers();
    // What else went to the thread pool: pictures decoded ahead, the reading of the certificate authorities.
    if (!QThreadPool::globalInstance()->waitForDone(WorkerWaitMs))
        QLOG_WARN() << "jobs of the thread pool still run after" << WorkerWaitMs << "ms; the program ends beside them";
    if (const int files = RemoveStagingFolder())
        QLOG_INFO() << "removed the staging folder of an unfinished package exchange," << files << "files";
}

void Composition::StopUnpacking() {
    if (const int stopped = StopUnzipWorkers())
        QLOG_WARN() << "the program ends during the unpacking of a package:" << stopped << "unpacking stopped";
}

Composition::~Composition() {
    // Without a data folder nothing was installed or built.
    if (!m_window)
        return;
    m_start.reset();
    StopWorkers();
    DCGrid::SetClientResetHandler(nullptr);
    PAL_INT::SetUserSettingReader(nullptr);
    SetColorPickerSettings(nullptr);
    SetDataSourceSettingsMap(nullptr);
    // The phone sessions end before the grids they show go with the window.
    m_server->Close();
    m_server->SetPairing(nullptr);
    m_server->SetGrids(nullptr);
    m_server->SetImages(nullptr);
    m_server->SetPrograms(nullptr);
    delete m_window;
    m_window = nullptr;
    QLOG_INFO() << "main window destroyed";
    // The rest in the reverse order of their making.
    m_pairing.reset();
    m_tabHooks.reset();
    m_parts = ProgramContext();
    m_netGrids.reset();
    m_netPrograms.reset();
    m_netImages.reset();
    m_webImages.reset();
    m_images.reset();
    m_server.reset();
    m_cfg.reset();
    DataCfg::RemoveStoredMacroLookup();
    ExchangeSoundCheck::Install(nullptr);
    m_soundCheck.reset();
    RemoveProgramServices();
    QLOG_INFO() << "program taken down";
}
