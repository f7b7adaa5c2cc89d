#include "shell/mervexwnd.h"

#include <QAbstractButton>

#include "config/datacfgrecords.h"
#include "foundation/droppedfile.h"
#include "foundation/globals.h"
#include "foundation/helpers.h"
#include "foundation/logger/QsLog.h"
#include "foundation/profiler.h"
#include "functions/funcmgr.h"
#include "functions/loadimagecached.h"
#include "functions/pal/pal.h"
#include "functions/pal/x11display.h"
#include "functions/plugintools.h"
#include "runtime/dcgrid.h"
#include "server/netserver.h"
#include "shell/autoupdate.h"
#include "shell/autoupdatedialog.h"
#include "shell/imaintabhooks.h"
#include "shell/languageswitcher.h"
#include "shell/modalwatch.h"
#include "shell/startoptions.h"
#include "shell/systemtraywatch.h"
#include "shell/webhosts.h"
#include "shell/windowondisplay.h"
#include "widgets/colpickpopup.h"
#include "widgets/imgwidget.h"
#include "widgets/langbtn.h"
#include "widgets/langselector.h"
#include "widgets/loggerwnd.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/popupwnd.h"
#include "widgets/qlabelex.h"
#include "widgets/qmenuex.h"
#include "widgets/tiledbtn.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMoveEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {
const char* const kTabCaptions[] = {
    QT_TRANSLATE_NOOP("MervexWnd", "CREATE"), QT_TRANSLATE_NOOP("MervexWnd", "SETTINGS"),
    QT_TRANSLATE_NOOP("MervexWnd", "SUPPORT"), QT_TRANSLATE_NOOP("MervexWnd", "BROWSE")};
const char* const kTabTips[] = {
    QT_TRANSLATE_NOOP("MervexWnd", "Create grids and Controls"), QT_TRANSLATE_NOOP("MervexWnd", "Velli-Chor settings"),
    QT_TRANSLATE_NOOP("MervexWnd", "Velli-Chor support"), QT_TRANSLATE_NOOP("MervexWnd", "Show Easy Mode")};

QPushButton* ImageButton(QWidget* parent, const QString& name, const QRect& rect, const QString& normal,
                         const QString& hover, const QString& pressed) {
    QPushButton* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    b->setFocusPolicy(Qt::NoFocus);
    QString style = QStringLiteral("QPushButton { border: none; background: transparent; image: url(%1); }"
                                   "QPushButton:hover { image: url(%2); }")
                        .arg(normal, hover);
    if (!pressed.isEmpty())
        style += QStringLiteral("QPushButton:pressed { image: url(%1); }").arg(pressed);
    b->setStyleSheet(style);
    return b;
}

TiledBtn* WindowButton(QWidget* parent, const QString& name, const QRect& rect, const QString& images, int padLeft,
                       int padRight) {
    TiledBtn* b = new TiledBtn(parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    b->imageNames = QStringList() << images;
    b->padTop = 4;
    b->padLeft = padLeft;
    b->padRight = padRight;
    b->ApplyImages();
    return b;
}
} // namespace

// Resources of a static library are registered by hand, outside any namespace.
static void InitShellResources() {
    Q_INIT_RESOURCE(shellimages);
}

MervexWnd::MervexWnd(IMainTabHooks& hooks, const ProgramContext& parts, const ProgramFolders& folders, QWidget* parent)
    : QWidgetEx(parent, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint), m_cfg(parts.cfg), m_server(parts.server),
      m_folders(folders), m_hooks(&hooks) {
    PROFILE_SCOPE("MervexWnd::MervexWnd");
    InitShellResources();
    m_backgroundDecoding = DecodeImageOnPool(QStringLiteral(":/images/WndBGMain"));

    BuildForm();

    QAction* quit = new QAction(this);
    quit->setShortcuts(QList<QKeySequence>()
                       << QKeySequence(Qt::CTRL + Qt::Key_Q) << QKeySequence(Qt::ALT + Qt::Key_F4));
    connect(quit, &QAction::triggered, this, &MervexWnd::close);
    addAction(quit);

    connect(m_btnClose, &QPushButton::clicked, this, &MervexWnd::PutAway);
    connect(m_btnMini, &QPushButton::clicked, this, &MervexWnd::ShowMinimized);
    connect(m_lblBuildVer, &QLabelEx::OnDoubleClick, this, &MervexWnd::ShowLogger);
    connect(m_tabButtons[TabCreate], &QPushButton::clicked, this, &MervexWnd::showMainWindow);
    connect(m_tabButtons[TabSettings], &QPushButton::clicked, this, &MervexWnd::showSettingsWindow);
    connect(m_tabButtons[TabSupport], &QPushButton::clicked, this, &MervexWnd::showSupportWindow);
    connect(m_tabButtons[TabBrowse], &QPushButton::clicked, this, &MervexWnd::showEasyWindow);

    m_serviceStrip = new ImgWidget(this, QStringLiteral(":/images/WndBGService"));
    m_serviceStrip->move(4, 622);
    m_serviceStrip->lower();

    // Placeholders keep the tab switching whole until the real tabs are installed.
    for (int i = 0; i < MainTabCount; ++i) {
        m_tabs[i] = new QWidget(this);
        m_tabs[i]->setGeometry(MainTabRect());
        m_tabs[i]->hide();
    }

    m_marker = new ImgWidget(this, QStringLiteral(":/images/BtnMainCtrlAct"));
    m_marker->move(0, 0);
    m_markerAnimation = new QPropertyAnimation(m_marker, "pos", this);
    m_markerAnimation->setDuration(400);
    m_markerAnimation->setEasingCurve(QEasingCurve::InOutQuad);

    // The language panel opens upwards from the language button.
    m_langPanel = new LangSelector(this);
    m_langPanel->setObjectName(QStringLiteral("langPanel"));
    m_langPanel->move(m_btnLang->x(), m_btnLang->y() - m_langPanel->height() + 1);
    m_langPanel->hide();
    connect(m_langPanel, &LangSelector::LanguageClicked, this, &MervexWnd::LanguageClicked);
    connect(m_btnLang, &QPushButton::clicked, this, &MervexWnd::on_btnLang_clicked);
    m_languages = new LanguageSwitcher(this);
    // A custom translation compiles in the background; its texts apply once it loaded.
    connect(m_languages, &LanguageSwitcher::CustomTranslationLoaded, this, [this] { Retranslate(); });

    connect(m_btnOk, &QPushButton::clicked, this, &MervexWnd::OnClickOk);
    connect(m_btnApply, &QPushButton::clicked, this, &MervexWnd::OnClickApply);
    connect(m_btnCancel, &QPushButton::clicked, this, &MervexWnd::OnClickCancel);

    connect(qApp, &QApplication::focusChanged, this, &MervexWnd::OnFocusChanged);
    m_modalWatch = new ModalWatch(this);
    connect(m_modalWatch, &ModalWatch::Ended, this, [this] { OpenHandedFiles(); });
    // The update check runs once per start, from the program's start, once the certificate authorities are
    // trusted. A newer release opens the update dialog.
    m_autoUpdate = new AutoUpdate(this);
    connect(m_autoUpdate, &AutoUpdate::webLauncherVersionRead, this, &MervexWnd::newVellichorVersionReady);
    hide();

    Retranslate();
}

MervexWnd::~MervexWnd() {
    // The child windows are deleted after this destructor, and one that had the focus moves it: the application's
    // notice must not reach a window that is no longer one.
    disconnect(qApp, &QApplication::focusChanged, this, &MervexWnd::OnFocusChanged);
}

void MervexWnd::BuildForm() {
    setObjectName(QStringLiteral("MervexWnd"));
    resize(1024, 787);
    setMinimumSize(1024, 787);
    // The background picture is drawn by paintEvent: as the style sheet's it would be decoded on this thread
    // when the window's style is applied.
    setStyleSheet(QStringLiteral(
        "#btnOk, #btnApply, #btnCancel { border: none; color: #f0f0f0; font-family: \"Eurostile LT Std\";"
        " font-weight: 700; font-size: 10px; padding-top: 4px; }"));

    m_btnClose =
        ImageButton(this, QStringLiteral("btnClose"), QRect(994, 4, 25, 23), QStringLiteral(":/images/BtnWndCloseN"),
                    QStringLiteral(":/images/BtnWndCloseH"), QStringLiteral(":/images/BtnWndCloseD"));
    m_btnMini =
        ImageButton(this, QStringLiteral("btnMini"), QRect(973, 5, 21, 22), QStringLiteral(":/images/BtnWndMiniN"),
                    QStringLiteral(":/images/BtnWndMiniH"), QStringLiteral(":/images/BtnWndMiniD"));
    m_btnLang = new LangBtn(this);
    m_btnLang->setObjectName(QStringLiteral("btnLang"));
    m_btnLang->setGeometry(13, 757, 32, 17);
    m_btnLang->setFocusPolicy(Qt::NoFocus);

    m_lblToolTip = new QLabel(this);
    m_lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
    m_lblToolTip->setGeometry(50, 758, 500, 16);
    m_lblToolTip->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 9pt; color: #5a5a5a;"));

    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setGeometry(36, 12, 462, 16);
    m_lblTitle->setStyleSheet(QStringLiteral("color: white; font-size: 11px;"));
    m_lblTitle->setText(QStringLiteral("MERVEX\u2122 VELLI-CHOR\u2122 LAUNCHER"));

    const char* const names[] = {"btnMCMain", "btnMCSettings", "btnMCSupport", "btnMCEasy"};
    const int xs[] = {460, 540, 620, 380};
    for (int i = 0; i < MainTabCount; ++i) {
        m_tabButtons[i] = new MainCtrlBtn(this);
        m_tabButtons[i]->setObjectName(QLatin1String(names[i]));
        m_tabButtons[i]->setGeometry(xs[i], 55, 80, 29);
    }

    m_lblBuildVer = new QLabelEx(this, QString(), false, 9, QColor(0x47, 0x47, 0x47));
    m_lblBuildVer->setObjectName(QStringLiteral("lblBuildVer"));
    m_lblBuildVer->setGeometry(945, 67, 70, 12);
    m_lblBuildVer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblBuildVer->hide();
    m_dragOrigin.setX(-1);

    m_btnOk = WindowButton(this, QStringLiteral("btnOk"), QRect(779, 750, 66, 30), QStringLiteral(":/images/BtnWndOk"),
                           16, 12);
    m_btnApply = WindowButton(this, QStringLiteral("btnApply"), QRect(845, 750, 82, 30),
                              QStringLiteral(":/images/BtnWndApply"), 12, 12);
    m_btnCancel = WindowButton(this, QStringLiteral("btnCancel"), QRect(927, 750, 90, 30),
                               QStringLiteral(":/images/BtnWndCancel"), 12, 10);
}

void MervexWnd::SetTab(MainTabKind kind, QWidget* tab) {
    if (!tab || tab == m_tabs[kind])
        return;
    const bool shown = m_tabs[kind]->isVisible();
    delete m_tabs[kind];
    m_tabs[kind] = tab;
    if (tab->parentWidget() != this)
        tab->setParent(this);
    tab->setGeometry(MainTabRect());
    tab->setVisible(shown);
    m_marker->raise();
}

// ---------------------------------------------------------------------------------------------------------------
// The end of the start

void MervexWnd::ShowStarted(bool afterFirstPairing, bool minimized) {
    m_started = true;
    m_startMinimized = minimized;
    if (afterFirstPairing) {
        m_firstPairing = true;
        return;
    }
    ShowAsStarted();
}

void MervexWnd::ShowAsStarted() {
    if (m_startMinimized)
        QTimer::singleShot(0, this, &MervexWnd::ShowMinimized);
    else
        show();
}

void MervexWnd::FirstStartPairingEnded() {
    if (!m_firstPairing)
        return;
    m_firstPairing = false;
    ShowAsStarted();
}

void MervexWnd::SwitchLanguage(const QString& code) {
    m_language = code;
    m_languages->SetDataPath(m_folders.data);
    m_languages->Switch(code);
    Retranslate();
    setLocale(QLocale(code));
}

void MervexWnd::Retranslate() {
    setWindowTitle(tr("MERVEX Velli Chor"));
    m_btnClose->setStatusTip(tr("Hide"));
    m_btnMini->setStatusTip(tr("Minimize"));
    m_btnLang->setStatusTip(tr("Change Language"));
    if (!m_language.isEmpty()) {
        m_btnLang->SetFlag(m_language.left(2));
        // A language the panel does not offer has no flag and reads the program's own English texts: the
        // button shows that flag rather than an empty face.
        if (!m_btnLang->HasFlag())
            m_btnLang->SetFlag(QStringLiteral("en"));
    }
    for (int i = 0; i < MainTabCount; ++i) {
        m_tabButtons[i]->setStatusTip(tr(kTabTips[i]));
        m_tabButtons[i]->SetText(tr(kTabCaptions[i]));
    }
    m_btnOk->setStatusTip(tr("Save settings and minimize Velli-Chor Launcher"));
    m_btnApply->setStatusTip(tr("Save settings"));
    m_btnCancel->setStatusTip(tr("Discard changed settings and minimize launcher to system tray"));
    m_btnOk->SetText(tr("OK"));
    m_btnApply->SetText(tr("APPLY"));
    m_btnCancel->SetText(tr("CANCEL"));
    m_lblToolTip->clear();
    if (m_actHide) {
        m_actHide->setText(tr("Hide"));
        m_actShow->setText(tr("Show"));
        m_actQuit->setText(tr("Quit"));
    }
    if (m_trayIcon)
        m_trayIcon->setToolTip(windowTitle());
    if (m_titleText.isEmpty())
        m_titleText = m_lblTitle->text();
    m_lblTitle->setText(m_titleText + QStringLiteral("  |  V") + MervexGlobals::Version());
    m_lblBuildVer->setText(MervexGlobals::BuildText().trimmed());

    // Tab buttons side by side from BROWSE on, each as wide as its caption wants.
    QWidget* order[] = {m_tabButtons[TabBrowse], m_tabButtons[TabCreate], m_tabButtons[TabSettings],
                        m_tabButtons[TabSupport]};
    int x = order[0]->x();
    for (QWidget* b : order) {
        b->setGeometry(x, b->y(), b->sizeHint().width(), b->height());
        x += b->width();
    }
    // OK, APPLY, CANCEL fitted and kept together at CANCEL's right edge.
    int right = m_btnCancel->geometry().right() + 1;
    for (TiledBtn* b : {m_btnCancel, m_btnApply, m_btnOk}) {
        const int w = b->sizeHint().width();
        b->setGeometry(right - w, b->y(), w, b->height());
        right -= w;
    }
    // The buttons moved under the marker: it points at the active tab's button where it is now.
    if (m_currentTab >= 0) {
        m_markerAnimation->stop();
        m_marker->move(MarkerTarget(m_tabButtons[m_currentTab]));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Tabs

void MervexWnd::SwitchTo(MainTabKind kind) {
    for (QWidget* tab : m_tabs)
        tab->setVisible(false);
    if (m_hooks->HasHelpGuide())
        m_hooks->CloseHelpGuide();
    const bool service = kind == TabCreate || kind == TabSettings;
    m_serviceStrip->setVisible(service);
    m_tabs[kind]->setVisible(true);
    m_currentTab = kind;
    MoveMarker(m_tabButtons[kind]);
}

void MervexWnd::showMainWindow() {
    if (m_hooks->HasHelpGuide())
        m_hooks->CloseHelpGuide();
    if (m_currentTab == TabSettings && !m_hooks->SettingsMayLeave())
        return;
    m_hooks->MoveGridEditorTo(m_tabs[TabCreate]);
    SwitchTo(TabCreate);
}

void MervexWnd::showSettingsWindow() {
    m_hooks->RefreshSettings();
    SwitchTo(TabSettings);
}

void MervexWnd::showSupportWindow() {
    if (m_hooks->HasHelpGuide())
        m_hooks->CloseHelpGuide();
    if (m_currentTab == TabSettings && !m_hooks->SettingsMayLeave())
        return;
    if (!m_hooks->SupportTestPassed()) {
        m_hooks->StartSupportTest();
        return;
    }
    m_hooks->RefreshSupport();
    SwitchTo(TabSupport);
}

void MervexWnd::showEasyWindow() {
    m_hooks->MoveGridEditorTo(m_tabs[TabBrowse]);
    SwitchTo(TabBrowse);
}

void MervexWnd::OnSupportOk() {
    QLOG_DEBUG() << "OnSupportOk";
    showSupportWindow();
    m_hooks->ClearSupportTest();
}

void MervexWnd::LanguageClicked(const QString& code) {
    m_langPanel->hide();
    // Written to disk with the user configuration (OK, APPLY or the program's end).
    m_cfg->UserCfg().CfgBase.insert(QStringLiteral("Language"), code);
    SwitchLanguage(code);
}

void MervexWnd::on_btnLang_clicked() {
    m_langPanel->setVisible(!m_langPanel->isVisible());
    if (m_langPanel->isVisible())
        m_langPanel->raise();
}

void MervexWnd::newVellichorVersionReady(bool received) {
    Q_UNUSED(received);
    if (!m_autoUpdate->OffersUpdate() || m_updateDialog)
        return;
    QLOG_INFO() << "a newer release is offered:" << m_autoUpdate->GetVersion();
    m_updateDialog = new AutoUpdateDialog(m_autoUpdate, this);
    connect(m_updateDialog, &AutoUpdateDialog::closeVellichor, this, &MervexWnd::close);
    m_updateDialog->show();
}

AutoUpdateDialog* MervexWnd::UpdateDialog() const {
    return m_updateDialog;
}

void MervexWnd::slotCloseAutoUpdateDialog() {
    if (!m_updateDialog)
        return;
    m_updateDialog->close();
    m_updateDialog->deleteLater();
}

void MervexWnd::OnSupportError() {
    QLOG_DEBUG() << "OnSupportError";
    MsgBoxInfo(this, tr("NO INTERNET CONNECTION"),
               tr("Please make sure you are connected to the internet before using this function."), PopupWnd::OK,
               PopupWnd::OK);
    m_hooks->ClearSupportTest();
}

QPoint MervexWnd::MarkerTarget(const QWidget* button) const {
    return QPoint(button->x() + button->width() / 2 - m_marker->width() / 2, button->y() + button->height() - 7);
}

void MervexWnd::MoveMarker(QWidget* button) {
    for (int i : {TabCreate, TabSettings, TabSupport, TabBrowse})
        m_tabButtons[i]->setActive(false);
    if (TiledBtn* b = qobject_cast<TiledBtn*>(button))
        b->setActive(true);
    const QPoint target = MarkerTarget(button);
    if (m_marker->x() == 0)
        m_marker->move(target);
    m_marker->raise();
    m_markerAnimation->stop();
    m_markerAnimation->setStartValue(m_marker->pos());
    m_markerAnimation->setEndValue(target);
    m_markerAnimation->start();
}

// ---------------------------------------------------------------------------------------------------------------
// Tray

void MervexWnd::CreateTrayIcon() {
    WatchSystemTray();
    if (m_trayIcon)
        return;
    m_trayMenu = nullptr;
    m_actHide = m_actShow = m_actQuit = nullptr;
    if (TrayThere()) {
        m_actHide = new QAction(this);
        connect(m_actHide, &QAction::triggered, this, &MervexWnd::HideIntoTray);
        m_actShow = new QAction(this);
        connect(m_actShow, &QAction::triggered, this, &MervexWnd::ShowNormal);
        m_actQuit = new QAction(this);
        m_actQuit->setShortcuts(QList<QKeySequence>()
                                << QKeySequence(Qt::CTRL + Qt::Key_Q) << QKeySequence(Qt::ALT + Qt::Key_F4));
        connect(m_actQuit, &QAction::triggered, this, &MervexWnd::close);
        m_trayMenu = new QMenuEx(this);
        m_trayMenu->setTitle(QStringLiteral("tray"));
        m_trayMenu->addAction(m_actHide);
        m_trayMenu->addAction(m_actShow);
        m_trayMenu->addSeparator();
        m_trayMenu->addAction(m_actQuit);
        m_trayIcon = new QSystemTrayIcon(this);
        m_trayIcon->setContextMenu(m_trayMenu);
        m_trayIcon->setIcon(QIcon(QStringLiteral(":/icons/TrayIconNormal")));
        m_trayIcon->setToolTip(windowTitle());
        m_trayIcon->show();
        connect(m_trayIcon, &QSystemTrayIcon::activated, this, &MervexWnd::TrayIconActivated);
    }
    Retranslate();
}

void MervexWnd::WatchSystemTray() {
    if (m_watchingTray)
        return;
    m_watchingTray = true;
    // A panel may start after the program, or end before it: on an X display its tray is followed as it comes
    // and goes (the toolkit's tray icon docks into a new one by itself). A tray the toolkit finds otherwise (a
    // tray host on the session bus) it looks for once, and that answer stays.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_trayWatch = SystemTrayWatch::Open(PAL_INT::X11DisplayName());
    if (m_trayWatch)
        connect(m_trayWatch.get(), &SystemTrayWatch::Changed, this, &MervexWnd::OnSystemTrayChanged);
    m_otherTray = QSystemTrayIcon::isSystemTrayAvailable() && !(m_trayWatch && m_trayWatch->Owned());
}

bool MervexWnd::TrayThere() const {
    return m_otherTray || (m_trayWatch && m_trayWatch->Owned());
}

void MervexWnd::OnSystemTrayChanged(bool owned) {
    QLOG_INFO() << "the desktop's system tray" << (owned ? "appeared" : "went away");
    if (owned) {
        CreateTrayIcon();
        return;
    }
    // A window put away into the tray would be out of reach now.
    if (!TrayThere() && m_started && !m_firstPairing && !m_quitting && !isVisible())
        ShowMinimized();
}

bool MervexWnd::TrayShown() const {
    return TrayThere() && m_trayIcon && m_trayIcon->isVisible();
}

void MervexWnd::PutAway() {
    // Hidden without a tray, the window could only come back through a second start.
    if (TrayShown())
        HideIntoTray();
    else
        ShowMinimized();
}

void MervexWnd::HideIntoTray() {
    HideFromDisplay(this);
}

void MervexWnd::ShowMinimized() {
    // A window on its way into the tray comes out of it as an icon once the window manager has let it go.
    WhenLetGo(this, [this] {
        if (m_quitting)
            return;
        m_showingMinimized = true;
        MinimiseOnDisplay(this, m_normalGeometry);
        m_showingMinimized = false;
    });
}

void MervexWnd::TrayIconActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger)
        return;
    // Judged by the display: a window the user does not see (iconic, on another desktop, in the tray) is brought to
    // the user, whatever the toolkit's record.
    if (ShownOnDisplay(this))
        HideIntoTray();
    else
        ShowNormal();
}

void MervexWnd::ShowNormal() {
    // With the time of the click that asked for it (the tray icon, the tray menu), and from the tray once the window
    // manager has let the window go.
    const unsigned long userTime = PAL_INT::X11LastUserTime();
    WhenLetGo(this, [this, userTime] {
        if (m_quitting)
            return;
        ComeToUserNow(userTime, Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
        // The toolkit's active state asks the window manager for the keys too, which would bring the window over what
        // waits.
        if (WaitingWindows().isEmpty())
            setWindowState(Qt::WindowActive);
    });
}

void MervexWnd::ComeToUser(unsigned long userTime, Qt::WindowStates cleared) {
    WhenLetGo(this, [this, userTime, cleared] {
        if (!m_quitting)
            ComeToUserNow(userTime, cleared);
    });
}

void MervexWnd::ComeToUserNow(unsigned long userTime, Qt::WindowStates cleared) {
    const QList<QWidget*> waiting = WaitingWindows();
    const bool shown = BringToUser(this, cleared, userTime, waiting.isEmpty(), m_normalGeometry);
    m_raiseWaitingWhenShown = !waiting.isEmpty() && !shown;
    if (m_raiseWaitingWhenShown && windowHandle())
        windowHandle()->installEventFilter(this);
    BringWaitingToFront(waiting, userTime);
}

bool MervexWnd::eventFilter(QObject* watched, QEvent* e) {
    // Shown now, after ComeToUser: what waits for the user comes forward over it again, once.
    if (m_raiseWaitingWhenShown && e->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        m_raiseWaitingWhenShown = false;
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { BringWaitingToFront(WaitingWindows(), 0); });
    }
    return QWidgetEx::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------------------------
// Events

bool MervexWnd::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        m_lblToolTip->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    // Shown again after it was hidden while minimised, it comes back whole. Shown minimised on purpose it stays so,
    // also when the display maps it (a spontaneous show event).
    if (e->type() == QEvent::Show && !e->spontaneous() && isMinimized() && !m_showingMinimized)
        showNormal();
    return QWidgetEx::event(e);
}

void MervexWnd::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && isMinimized() && TrayShown())
        QTimer::singleShot(0, this, &MervexWnd::PutMinimisedAway);
    QWidgetEx::changeEvent(e);
}

void MervexWnd::PutMinimisedAway() {
    // Only the user's minimise sends the window to the tray: the toolkit also records a minimise where a window manager
    // marks the windows of another desktop iconic, or answers the program's own show before the toolkit has caught up.
    // Judged once the state change is through, by the display.
    if (TrayShown() && MinimisedOnDisplay(this))
        HideIntoTray();
}

void MervexWnd::moveEvent(QMoveEvent* e) {
    QWidgetEx::moveEvent(e);
    NoteNormalGeometry(e->spontaneous());
}

void MervexWnd::resizeEvent(QResizeEvent* e) {
    QWidgetEx::resizeEvent(e);
    NoteNormalGeometry(e->spontaneous());
}

void MervexWnd::NoteNormalGeometry(bool fromDisplay) {
    // The form is laid out for its one size: a window of another size is maximised or full screen. What the display
    // reports on X is read from it as it is at this moment, not from the toolkit: as a window manager maximises the
    // window or makes it full screen, the toolkit may take its new place with the old size, and its new state later
    // still. The program's own move (a drag of the background) is the toolkit's record: the window manager has not
    // moved the window yet, and reports only a place other than the one asked for. So is every place off X.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb") && internalWinId();
    const PAL_INT::X11Place now =
        onX && fromDisplay ? PAL_INT::X11WindowPlace(internalWinId()) : PAL_INT::X11Place{geometry(), false};
    if (now.place.isValid() && !now.sized && now.place.size() == minimumSize())
        m_normalGeometry = now.place;
}

void MervexWnd::closeEvent(QCloseEvent* e) {
    // The close sequence asked already. Any other close (the window manager's: its key, a task list's close) asks now
    // and, accepted, only puts the window away as the window's own close button does: the program goes on in the tray,
    // or minimised where there is none. The toolkit's close would take the native window down, and with it how the
    // window manager kept it.
    if (m_quitting) {
        QWidgetEx::closeEvent(e);
        return;
    }
    e->ignore();
    if (prepclose())
        PutAway();
}

void MervexWnd::keyPressEvent(QKeyEvent* e) {
    QWidgetEx::keyPressEvent(e);
    if (e->key() == Qt::Key_NumberSign)
        m_lblBuildVer->show();
}

void MervexWnd::keyReleaseEvent(QKeyEvent* e) {
    QWidgetEx::keyReleaseEvent(e);
    if (e->key() == Qt::Key_NumberSign)
        m_lblBuildVer->hide();
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F1) {
        if (m_hooks->HasHelpGuide())
            m_hooks->CloseHelpGuide();
        else if (e->key() == Qt::Key_F1)
            ShowHelpGuideOvl();
    }
}

void MervexWnd::mousePressEvent(QMouseEvent* e) {
    m_dragOrigin.setX(-1);
    if (e->button() == Qt::LeftButton) {
        m_dragOrigin = e->globalPos() - frameGeometry().topLeft();
        e->accept();
        setFocus();
    }
}

void MervexWnd::mouseMoveEvent(QMouseEvent* e) {
    if (m_dragOrigin.x() >= 0 && (e->buttons() & Qt::LeftButton))
        move(e->globalPos() - m_dragOrigin);
}

void MervexWnd::mouseReleaseEvent(QMouseEvent* e) {
    Q_UNUSED(e);
    m_dragOrigin.setX(-1);
}

void MervexWnd::paintEvent(QPaintEvent* e) {
    QWidgetEx::paintEvent(e);
    if (m_background.isNull() && m_backgroundDecoding.valid())
        m_background = QPixmap::fromImage(m_backgroundDecoding.get());
    QPainter painter(this);
    painter.setOpacity(opacity());
    painter.drawPixmap(0, 0, m_background);
}

void MervexWnd::dragEnterEvent(QDragEnterEvent* e) {
    // Any file is taken: one that is no package is refused with a message on the drop, not by a cursor alone.
    if (!DroppedFilePath(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MervexWnd::dropEvent(QDropEvent* e) {
    const QString path = DroppedFilePath(e->mimeData());
    if (path.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // It takes its turn among the files handed over, in the order they came; it opens once the drag source has the
    // drop's end.
    OpenHandedFiles({path});
}

bool MervexWnd::ImportFile(const QString& path) {
    // Once the program is ending (the user quit while an earlier file's box was open, say), a file that comes or
    // waits its turn opens nothing more: no box during the end.
    if (m_quitting) {
        QLOG_WARN() << "the program is ending; not opened:" << path;
        return false;
    }
    QString problem;
    if (!IsPackagePath(path))
        problem = tr("%1 is not a grid, control or plug-in package.");
    else if (!QFileInfo(path).isFile())
        problem = tr("%1 was not found.");
    else if (!m_hooks->ImportPackage(path)) {
        // The importer has told the user why, or the user cancelled: no second box.
        QLOG_INFO() << "nothing imported from" << path;
        return false;
    }
    if (problem.isEmpty())
        return true;
    problem = problem.arg(QDir::toNativeSeparators(path));
    QLOG_WARN() << problem;
    m_lastRefusal = problem;
    // Told without waiting: a drop, a second start or the start-up must not stall on the answer.
    MsgBoxShow(this, 3, tr("IMPORT"), problem, PopupWnd::OK, PopupWnd::OK)
        ->setObjectName(QStringLiteral("ImportRefused"));
    return false;
}

void MervexWnd::ShowHelpGuideOvl() {
    if (m_tabs[TabCreate]->isVisible() && !m_hooks->HasHelpGuide())
        m_hooks->ShowHelpGuide();
}

void MervexWnd::ShowLogger() {
    if (m_logWnd)
        return;
    m_logWnd = new LoggerWnd(this);
    connect(m_logWnd, &LoggerWnd::Closed, this, &MervexWnd::OnLoggerClosed);
    m_logWnd->show();
}

void MervexWnd::OnLoggerClosed() {
    // A closed window would otherwise stay a log destination, collecting every line while hidden.
    if (m_logWnd)
        m_logWnd->deleteLater();
    m_logWnd = nullptr;
}

void MervexWnd::OnFocusChanged(QWidget* old, QWidget* now) {
    Q_UNUSED(old);
    Q_UNUSED(now);
}

void MervexWnd::OnAppMessageReceived(const QString& message, MervApp::MessageKind kind) {
    QLOG_DEBUG() << message;
    // Each message says what it carries; none is read by its place among the others, so one that the program did not
    // take (its sender stopped waiting) changes nothing about the next. The other start's own path, its options and
    // the code after its "-lang" are no files to open.
    if (!message.startsWith(QLatin1String("arg: ")))
        return;
    const QString argument = message.mid(5);
    switch (kind) {
    case MervApp::Activate:
    case MervApp::ProgramPath:
    case MervApp::LanguageCode:
        return;
    case MervApp::Option: {
        const StartOptions::ArgKind option = StartOptions::Kind(argument);
        if (option != StartOptions::LogOption && option != StartOptions::LanguageOption &&
            option != StartOptions::Option)
            QLOG_WARN() << "unknown option of another start ignored:" << argument.trimmed();
        return;
    }
    case MervApp::File:
        break;
    }
    // The file is the one the other start named, blanks at its ends included, when it is there.
    OpenHandedFiles({GivenPath(argument)});
}

void MervexWnd::OpenHandedFiles(const QStringList& paths) {
    // Never from inside the caller: an import may ask a question in a loop of its own, and the caller (the delivery of
    // another start's messages, a drop, the start) would wait there for the answer with all that comes after it, a
    // later start's activation included.
    const QStringList arrived = QueueHandedFiles(paths);
    QTimer::singleShot(0, this, [this, arrived] { OpenQueuedFiles(arrived); });
}

QStringList MervexWnd::QueueHandedFiles(const QStringList& paths) {
    // A file may wait: one named relative to the working folder is the one it names now.
    QStringList arrived;
    for (const QString& path : paths)
        arrived << (path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
    m_handedFiles << arrived;
    return arrived;
}

void MervexWnd::OpenQueuedFiles(const QStringList& arrived) {
    if (m_quitting) {
        DropHandedFiles();
        return;
    }
    if (m_handedFiles.isEmpty())
        return;
    // One file at a time: a file's box or question waits in a loop of its own, where the next file arrives; it waits
    // its turn instead of opening its box over the first one.
    if (m_openingHandedFiles || m_modalWatch->Waiting()) {
        for (const QString& path : arrived) {
            if (m_handedFiles.contains(path))
                QLOG_INFO() << "a window, a drag or an import waits for its end; opened once it has ended:" << path;
        }
        return;
    }
    m_openingHandedFiles = true;
    while (!m_handedFiles.isEmpty() && !m_quitting && !m_modalWatch->Waiting()) {
        if (ImportFile(m_handedFiles.takeFirst()))
            m_hooks->RefillGridBrowser();
    }
    m_openingHandedFiles = false;
    if (m_quitting)
        DropHandedFiles();
}

void MervexWnd::SetMainLoopLevel(int level) {
    m_modalWatch->SetMainLoopLevel(level);
}

QList<QWidget*> MervexWnd::WaitingWindows() const {
    return m_modalWatch->WaitingWindows();
}

void MervexWnd::DropHandedFiles() {
    for (const QString& path : m_handedFiles)
        QLOG_INFO() << "the program is ending; not opened:" << path;
    m_handedFiles.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// OK, APPLY, CANCEL and the close sequence

void MervexWnd::OnClickOk() {
    QLOG_DEBUG() << "OnClickOk";
    OnClickApply();
    PutAway();
}

void MervexWnd::OnClickApply() {
    QLOG_DEBUG() << "OnClickApply";
    m_hooks->ApplyTabs();
    m_hooks->SaveSettings();
    const QString error = m_cfg->SaveUserCfg();
    if (!error.isEmpty()) {
        QLOG_ERROR() << error;
    }
}

void MervexWnd::OnClickCancel() {
    QLOG_DEBUG() << "OnClickCancel";
    m_hooks->RevertGrid();
    m_hooks->RevertSettings();
    PutAway();
}

bool MervexWnd::prepclose() {
    PROFILE_SCOPE("MervexWnd::prepclose");
    if (m_unasked) {
        for (const QString& kept : m_hooks->KeepUnsavedChanges())
            QLOG_WARN() << "ending without asking:" << kept;
    } else {
        if (!m_hooks->GridEditorMayClose())
            return false;
        if (!m_hooks->SettingsMayLeave())
            return false;
    }
    SaveDataSourceSettings();
    m_hooks->StoreTreeState();
    QLOG_INFO() << "done";
    return true;
}

bool MervexWnd::SaveAtExit() {
    if (!m_cfg->IsUserCfgLoaded()) {
        QLOG_INFO() << "the user configuration was not loaded; the file is left as it is";
        return true;
    }
    // A file that holds it already is left as it is, with the backup of the last change.
    const QString error = m_cfg->SaveUserCfgIfChanged();
    if (error.isEmpty()) {
        QLOG_INFO() << "user configuration saved";
        return true;
    }
    QLOG_ERROR() << "the user configuration was not saved:" << error;
    // Nobody is there to read a box after a signal or a headless run; the log holds it.
    if (!m_unasked)
        MsgBox(nullptr, 3, tr("ERROR"), tr("Your settings could not be saved:\n%1").arg(error), PopupWnd::OK,
               PopupWnd::OK);
    return false;
}

void MervexWnd::CloseUnasked(const QString& why) {
    if (m_quitting) {
        QLOG_INFO() << why << "- the program is ending already";
        return;
    }
    QLOG_INFO() << why << "- ending without questions";
    m_unasked = true;
    if (!close())
        QLOG_ERROR() << "the window did not close";
}

bool MervexWnd::SaveUnasked(const QString& why) {
    QLOG_INFO() << why << "- saving without questions";
    const bool unasked = m_unasked;
    m_unasked = true;
    prepclose();
    const bool saved = SaveAtExit();
    m_unasked = unasked;
    return saved;
}

bool MervexWnd::close() {
    if (!m_quitting && !prepclose())
        return false;
    m_quitting = true;
    DropHandedFiles();
    // The function providers and data sources serve until the event loop has ended (the composition root
    // takes them down): a close that leaves the program running must keep every one of them.
    QApplication::setQuitOnLastWindowClosed(true);
    const bool closed = QWidget::close();
    // Another top-level window (a log window, a popup) must not keep the program running.
    if (closed)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return closed;
}
