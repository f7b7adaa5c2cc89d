#pragma once
// The single main window. It is handed what the whole program shares (the configuration model and the phone
// server, which the composition root builds) and the folders the root picked; the program's start
// (shell/programstart.h) fills and shows it. It switches between the four main tabs, lives in the tray and
// runs the close sequence that every way of quitting goes through; it never ends the process itself.

#include "shell/mervapp.h"
#include "shell/programcontext.h"
#include "shell/programfolders.h"
#include "widgets/qwidgetex.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>

#include <future>
#include <memory>

class AutoUpdate;
class AutoUpdateDialog;
class DataCfg;
class IMainTabHooks;
class ImgWidget;
class LangBtn;
class LangSelector;
class LanguageSwitcher;
class LoggerWnd;
class MainCtrlBtn;
class ModalWatch;
class NetServer;
class PopupWnd;
class QLabel;
class QLabelEx;
class QMenuEx;
class QPropertyAnimation;
class QPushButton;
class QTimer;
class SystemTrayWatch;
class TiledBtn;

class MervexWnd : public QWidgetEx {
    Q_OBJECT
public:
    enum MainTabKind { TabCreate = 0, TabSettings, TabSupport, TabBrowse, MainTabCount };
    // Where every main tab sits in the window.
    static QRect MainTabRect() { return QRect(7, 89, 1014, 660); }

    // The tabs' answers are the program's (ProgramTabHooks) or a test's; they, the parts and the folders (picked
    // by the composition root, ProgramFolders::Pick) outlive the window.
    MervexWnd(IMainTabHooks& hooks, const ProgramContext& parts, const ProgramFolders& folders,
              QWidget* parent = nullptr);
    ~MervexWnd() override;

    // Folders, each ending in '/'.
    QString GetDataPath() const { return m_folders.data; }
    QString GetUserPath() const { return m_folders.user; }
    QString GetTempPath() const { return m_folders.temp; }
    QString GetCustomGridPath() const { return m_folders.customGrids; }

    DataCfg* Cfg() const { return m_cfg; }
    NetServer* Server() const { return m_server; }

    // The tabs: a placeholder until the tab itself is installed (the window takes ownership).
    QWidget* Tab(MainTabKind kind) const { return m_tabs[kind]; }
    void SetTab(MainTabKind kind, QWidget* tab);
    IMainTabHooks* TabHooks() const { return m_hooks; }
    // The tab shown last, -1 before the first switch.
    int CurrentTab() const { return m_currentTab; }

    // The language chosen last (the code as given, e.g. "de" or "en_US").
    QString CurrentLanguage() const { return m_language; }
    // Installs the toolkit's, the program's and the configuration's translations of code and sets the texts
    // again (a custom translation source in the working folder is compiled in the background).
    void SwitchLanguage(const QString& code);
    LanguageSwitcher* Languages() const { return m_languages; }
    LangBtn* LanguageButton() const { return m_btnLang; }
    LangSelector* LanguagePanel() const { return m_langPanel; }
    // The update controller (made at construction, asked by the start) and the update dialog while it is open.
    AutoUpdate* UpdateController() const { return m_autoUpdate; }
    AutoUpdateDialog* UpdateDialog() const;

    QSize sizeHint() const override { return QSize(880, 660); }
    void Retranslate() override;

    // Widgets of the form, for the tabs and the tests.
    QLabel* ToolTipLabel() const { return m_lblToolTip; }
    QLabelEx* BuildLabel() const { return m_lblBuildVer; }
    ImgWidget* TabMarker() const { return m_marker; }
    MainCtrlBtn* TabButton(MainTabKind kind) const { return m_tabButtons[kind]; }
    QSystemTrayIcon* TrayIcon() const { return m_trayIcon; }

public slots:
    // The end of the start: shown, or minimised when minimized (the command line's "/m"); after the first
    // start's add-device popup when afterFirstPairing (FirstStartPairingEnded).
    void ShowStarted(bool afterFirstPairing = false, bool minimized = false);
    // The first start's add-device popup ended (a phone paired, or SKIP): the window shows as a start shows it.
    void FirstStartPairingEnded();

    void showMainWindow();
    void showSettingsWindow();
    void showSupportWindow();
    void showEasyWindow();
    // Makes the tray icon when the desktop has a tray, once; called again when a tray appears later.
    void CreateTrayIcon();
    void TrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    // Shown normally, raised and activated, with what waits for the user in front (ComeToUser), and Qt::WindowActive
    // where nothing waits; from the tray once the window manager has let the window go (WhenLetGo).
    void ShowNormal();
    // Where OK, CANCEL and the close button send the window: into the tray while one shows the icon, else
    // minimised (hidden without a tray, nothing but a second start would bring it back).
    void PutAway();
    // Shown minimised, also from hidden (a show event does not restore it); a shown window as the window manager's own
    // minimise does it (MinimiseOnDisplay), and the window's own minimise button is that. Where a tray shows the icon,
    // the window then goes into the tray (PutMinimisedAway).
    void ShowMinimized();
    // Hidden into the tray, to come back from it as it went (HideFromDisplay).
    void HideIntoTray();
    // The close checks: the unsaved-changes questions, then the data sources' settings and the control list's
    // tree state kept in the configuration; false when the user cancelled a question. Nothing is taken down:
    // a close may not end the program (the window closed into the tray, a session end that another program
    // cancels), which must go on working and ask again at its next close.
    bool prepclose();
    // The close sequence: prepclose, then the window closes and the event loop ends (the function providers
    // and data sources go with the composition root, after it).
    bool close();
    // The close sequence when nobody can answer (a signal: a logout, Ctrl+C, a closed terminal): no question,
    // the unsaved edits kept as their OK keeps them and logged. Once the program is ending, a further call only
    // logs that it is.
    void CloseUnasked(const QString& why);
    // What a close saves, when nobody may be asked (a session end that allows no questions): the unsaved edits
    // kept as CloseUnasked keeps them and the user configuration written, without closing or taking anything
    // down; the program goes on should the session go on. False when the user configuration was not saved.
    bool SaveUnasked(const QString& why);
    // After the event loop: the user configuration written back, only when it was loaded (defaults must not
    // replace the user's file). A failure is logged as an error and, when the user ended the program, shown in
    // a box; false then.
    bool SaveAtExit();
    // Whether the close sequence has begun ending the program.
    bool IsQuitting() const { return m_quitting; }
    void OnClickOk();
    void OnClickApply();
    void OnClickCancel();
    void ShowLogger();
    void OnLoggerClosed();
    void ShowHelpGuideOvl();
    void OnSupportOk();
    void OnSupportError();
    // The language panel's choice: stored as "Language" and switched to at once.
    void LanguageClicked(const QString& code);
    void on_btnLang_clicked();
    // The update check answered: a newer release opens the update dialog.
    void newVellichorVersionReady(bool received);
    void slotCloseAutoUpdateDialog();
    // A message of another start, with what it carries: a file is opened as a drop of it is (OpenHandedFiles).
    void OnAppMessageReceived(const QString& message, MervApp::MessageKind kind);
    // Files that no click of the user's opens at this moment (another start's, the start's own command line, a drop):
    // queued, and each imported one at a time in the order they came from a turn of the program's main event loop of
    // its own, with no modal window or popup menu up; never inside the caller (the delivery of another start's
    // messages goes on while an import asks its questions) nor inside another loop (a dialog's, a menu's, a drag's, an
    // unpacking's, an earlier file's question). What comes meanwhile waits until the program is back there, an INFO
    // line naming it: an import shows its grid on the canvas and its control in the control editor, and the step that
    // ends a dialog (a rename, a new grid's name, SAVE AS, their questions) or a drag (the drop) acts on what it was
    // begun for. An end drops the files still waiting, an INFO line naming each.
    void OpenHandedFiles(const QStringList& paths = QStringList());
    // The level of the event loop the program is served from: ModalWatch::ProgramMainLoopLevel, or 0 where a test's
    // functions pump the events.
    void SetMainLoopLevel(int level);
    // The windows up that wait for the user's answer (dialogs, questions, boxes, modal or not), in the order they
    // were shown.
    QList<QWidget*> WaitingWindows() const;
    // The window comes to the user (BringToUser: out of the states `cleared`, from the tray or another desktop,
    // raised), with the user's time of the act that asked for it (0: the display's time now), and every window that
    // waits for the user in front of it (BringWaitingToFront), the last one with the keys; the window takes them only
    // where none waits, as a window manager brings an activated window forward. From the tray all of it happens once
    // the window manager has let the window go (WhenLetGo), at once as a rule. Where the window did not show yet, the
    // waiting windows come forward again once it is shown: a window manager may map or restore it only then.
    void ComeToUser(unsigned long userTime, Qt::WindowStates cleared);
    // Imports a package from a drop, the command line or another start; a file that is no package or is
    // missing is refused with a message (false). One the importer does not take (false) has been told there,
    // or the user cancelled. Once the program is ending nothing is opened (false, a WARN line names the file).
    bool ImportFile(const QString& path);
    // The last refusal told to the user (tests).
    QString LastImportRefusal() const { return m_lastRefusal; }
    void OnFocusChanged(QWidget* old, QWidget* now);

private slots:
    // The X display's tray came or went: a new tray gets the icon; a window put away into a tray that went is
    // minimised.
    void OnSystemTrayChanged(bool owned);
    // A minimise the toolkit recorded: put into the tray when it is the user's.
    void PutMinimisedAway();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void BuildForm();
    // Hides every tab, shows the given one and slides the marker under its button.
    void SwitchTo(MainTabKind kind);
    void MoveMarker(QWidget* button);
    // Where the marker points at the button: under its middle.
    QPoint MarkerTarget(const QWidget* button) const;
    // Shown, or minimised when the start asked so.
    void ShowAsStarted();
    // Notes where the window shows as a window (not maximised, full screen or minimised): where it comes back to.
    // fromDisplay: the display reported the move or resize (a spontaneous event), else the program asked for it.
    void NoteNormalGeometry(bool fromDisplay);
    // ComeToUser's steps, once the window manager has let the window go.
    void ComeToUserNow(unsigned long userTime, Qt::WindowStates cleared);
    // Follows the desktop's tray from the first tray icon on (OnSystemTrayChanged).
    void WatchSystemTray();
    // The desktop has a system tray now.
    bool TrayThere() const;
    // Puts the files at the end of those waiting to be opened; answers them as they wait (absolute).
    QStringList QueueHandedFiles(const QStringList& paths);
    // Opens the files waiting where nothing waits (OpenHandedFiles); arrived are those just queued, which the log names
    // when they wait.
    void OpenQueuedFiles(const QStringList& arrived);
    // Once the program is ending: the files still waiting are not opened.
    void DropHandedFiles();
    // The tray icon shows in a tray that is there.
    bool TrayShown() const;

    // The window's background, decoded beside the start and drawn from the first paint on.
    std::shared_future<QImage> m_backgroundDecoding;
    QPixmap m_background;
    QPoint m_dragOrigin{-1, 0};
    QWidget* m_tabs[MainTabCount] = {};
    MainCtrlBtn* m_tabButtons[MainTabCount] = {};
    int m_currentTab = -1;
    ImgWidget* m_serviceStrip = nullptr;
    DataCfg* m_cfg = nullptr;
    NetServer* m_server = nullptr;
    ProgramFolders m_folders;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenuEx* m_trayMenu = nullptr;
    QAction* m_actHide = nullptr;
    QAction* m_actShow = nullptr;
    QAction* m_actQuit = nullptr;
    std::unique_ptr<SystemTrayWatch> m_trayWatch; // on an X display
    bool m_otherTray = false;                     // a tray the toolkit found that is not the X display's
    bool m_watchingTray = false;
    bool m_showingMinimized = false; // within ShowMinimized
    // Where the window showed last as a window (neither maximised nor full screen), as the display showed it at the
    // toolkit's move and resize events (off X, and before it has a native window, the toolkit's record); invalid before
    // it did. A window that goes into the tray maximised or full screen comes back here; one in neither state where the
    // display shows it as it goes.
    QRect m_normalGeometry;
    // ComeToUser left the window to the window manager to show while windows wait in front of it.
    bool m_raiseWaitingWhenShown = false;
    ImgWidget* m_marker = nullptr;
    QPropertyAnimation* m_markerAnimation = nullptr;
    // The open log window; null while closed.
    QPointer<LoggerWnd> m_logWnd;

    QPushButton* m_btnClose = nullptr;
    QPushButton* m_btnMini = nullptr;
    LangBtn* m_btnLang = nullptr;
    LangSelector* m_langPanel = nullptr;
    LanguageSwitcher* m_languages = nullptr;
    AutoUpdate* m_autoUpdate = nullptr;
    QPointer<AutoUpdateDialog> m_updateDialog;
    QLabel* m_lblToolTip = nullptr;
    QLabel* m_lblTitle = nullptr;
    QString m_titleText;
    QLabelEx* m_lblBuildVer = nullptr;
    TiledBtn* m_btnOk = nullptr;
    TiledBtn* m_btnApply = nullptr;
    TiledBtn* m_btnCancel = nullptr;

    IMainTabHooks* m_hooks;

    QString m_language;
    QString m_lastRefusal;
    // The first start's add-device popup is open; the window shows when it ends.
    bool m_firstPairing = false;
    // The start showed the window (ShowStarted): from then on a tray that goes brings a hidden window back.
    bool m_started = false;
    bool m_startMinimized = false; // the start shows the window minimised
    // close() passed the questions: the window's own close event does not ask them again.
    bool m_quitting = false;
    bool m_unasked = false;    // the close sequence runs without questions
    QStringList m_handedFiles; // files handed over and not yet opened, in the order they came
    bool m_openingHandedFiles = false;
    ModalWatch* m_modalWatch = nullptr;
};
