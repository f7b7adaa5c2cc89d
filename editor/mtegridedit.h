#pragma once
// The grid editor tab: one grid on a half-size canvas, the grid menu with all grids, the phone tab bar, the
// custom-grid files (new, save, save as, clear, delete) and the "SAVE CHANGES?" questions that guard
// unsaved edits. The control editor feeds it controls; the grid settings dialog edits the shown record.

#include "config/datacfgrecords.h"
#include "editor/igrideditor.h"
#include "widgets/qwidgetex.h"

#include <functional>

class GridView;
class GridViewGlobal;
class CtrlView;
class ImgWidget;
class QAction;
class QComboBoxEx;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBarEx;
class TabView;
class TouchScrollArea;

class MTEGridEdit : public QWidgetEx, public IGridEditor {
    Q_OBJECT
public:
    // The phone shows view indices 0..47.
    static constexpr int MaxTabs = 48;
    // The phone's settings tab, always the last entry of the tab list.
    static const char* const AppSettingsTab;

    // cfg: the model whose grids and tab list it edits, which outlives the editor.
    explicit MTEGridEdit(DataCfg& cfg, QWidget* parent = nullptr);
    ~MTEGridEdit() override;

    DataCfg& Cfg() const { return m_cfg; }

    // --- IGridEditor ---
    double GetScale() const override { return m_scale; }
    QImage LoadScaledGfx(const QString& entry) override;
    const DataCfg::TAppSkin& AppSkin() const override { return *m_appSkin; }
    int AskUser(int icon, const QString& title, const QString& text, int buttons) override;
    QString EntryOfDragged(const DataCfg::TControl& dragged) override;

    // The composed tab icon of a grid, scaled like LoadScaledGfx.
    QImage GetGfxImage(const QString& icon, bool active);
    void SetGridRecord(const DataCfg::TGrid& grid);
    // After every configuration (re)load.
    void ReloadCfg();
    void Retranslate() override;
    void UpdateButtons();
    // The grid's tabs leave the bar, the bar's list and the stored tab list, every one of them: a deleted grid, or a
    // name that the user gives a preset saved as a custom grid. The current tab stays unless it was one of them; then
    // none is current.
    void RemoveTabOfKey(const QString& key);
    // A grid renamed: every entry of the stored tab list and of the bar's list keeps its place under the new key.
    // Entries of the new key that named a grid no longer there go first: they were no tabs of this grid. The bar's
    // tabs take the new name from the record (TabView::UpdateCustomTab).
    void RenameGridTabs(const QString& oldKey, const QString& newKey);
    // A tab for the grid at the end of the bar, after every entry of the bar's list; the bar has changes to apply.
    void AppendTab(const DataCfg::TGrid& grid);
    void RefreshTabs();
    // The shown custom grid read again from its file: its edits are dropped.
    void RevertGrid();
    void ApplyTabs();

    // The control editor's control is the grid element that view shows, on the grid shown now; none (null): the
    // control editor edits a control of no grid.
    void EditElement(const CtrlView* view);
    // The index of the edited element in the canvas's grid; -1 while the canvas shows another grid, or the element
    // is gone.
    int EditedElementIndex() const;
    // Whether the edited element may take that size in cells; true while the canvas does not show it.
    bool CanResizeEditedElement(int width, int height) const;

    int ChangeCount() const { return m_changeCount; }
    bool TabsModified() const { return m_tabsModified; }
    // The bar's list, with the entries of grids whose files are away.
    const QStringList& TabListKeys() const { return m_tabKeys; }
    const QStringList& GridKeys() const { return m_gridKeys; }
    GridView* Canvas() const { return m_canvas; }
    GridViewGlobal* Overlay() const { return m_overlay; }
    TabView* Tabs() const { return m_tabs; }
    QMenu* GridMenu() const { return m_menu; }
    QComboBoxEx* GridCombo() const { return m_cmbGrids; }
    QPushButton* Button(const char* objectName) const;

    // --- Seams to the parts around the editor ---
    // Message boxes: icon (1 information, 3 warning, 4 question), title, text, buttons -> the button code.
    // Unset: the program's modal message boxes.
    using AskFn = std::function<int(int icon, const QString& title, const QString& text, int buttons)>;
    void SetAskHandler(AskFn ask) { m_ask = std::move(ask); }
    // The save-as file question (caption, start path, filter) -> the chosen path, empty when cancelled.
    using FileFn = std::function<QString(const QString& caption, const QString& start, const QString& filter)>;
    void SetSaveFileAsker(FileFn ask) { m_saveFile = std::move(ask); }
    // The grid settings dialog on the shown record -> 0x400 when confirmed. Unset: the record is taken as
    // it is (confirmed).
    void SetGridSettingsRunner(std::function<int(MTEGridEdit*)> run) { m_settings = std::move(run); }
    // The control editor's preview control and the control-list entry it came from.
    void SetControlSource(std::function<DataCfg::TControl(QString* resetName)> source) {
        m_controlSource = std::move(source);
    }

signals:
    void comboBoxItemSelected(const QString& key);
    void TabElementAction();
    // The bar was laid out again and shows other tabs than before (a tab came back with its file, CANCEL or NO
    // to the tabs question brought back the stored tabs).
    void ShownTabsChanged();

public slots:
    void OnTabIndexChanged(int index);
    void OnTabAddedAt(int) {}
    void OnDeckAddedAt(int) {}
    void OnVScroll(int) {}
    void OnCmbDeckIndexChanged(int) {}
    // False when the user kept the shown grid's edits (CANCEL to the save question): the grid is not shown.
    bool ShowGrid(const QString& key);
    // The bar as the stored tab list has it: changes of its own are dropped.
    void ReloadTabs();
    void OnCmbMenuClick();
    void UpdateGridCmb();
    void OnAdd2Grid();
    void OnApplyCfg();
    void OnBtnClear();
    void OnBtnDelete();
    void OnBtnEdit();
    void OnBtnLoad() {}
    bool OnBtnNew();
    void OnBtnSave(bool quiet);
    void OnBtnSave() { OnBtnSave(false); }
    void OnBtnSaveAs();
    void OnBtnArrL();
    void OnBtnArrR();
    void OnBtnGArrL();
    void OnBtnGArrR();
    void OnBtnHide();
    void OnBtnAdd();
    void OnBtnTabHelp();
    bool DoModifiedWarning();
    // The unsaved grid and tab list kept as SAVE and APPLY keep them, without a question or a box (nobody is
    // there to answer); one line per edit says whether it was kept.
    QStringList KeepChangesUnasked();
    bool DoModifiedWarningGrid();
    bool DoModifiedWarningTabs();
    void takeScreenshot();
    // The package popup in export mode: custom grids and the user's own controls into one package file.
    void OnExportPackage();
    // A package the user picks: a plug-in is installed, anything else opens the package popup.
    void OnImportPackage();
    // Custom grids whose files were added, changed or removed outside the program (DataCfg's
    // CustomGridFilesChanged): the tab bar and the canvas lay them out again as they are now.
    void FollowCustomGridFiles(const QStringList& names);

private:
    // The custom grid of that name, else the empty record.
    DataCfg::TGrid CustomGrid(const QString& name);
    // SAVE's work without its boxes: the canvas's custom grid into the model and its own file; the error text, empty
    // on success. A grid whose record a refresh dropped (its file went from outside) is put back into the model for
    // its save, and is listed again once written: in the grid menu, the tab bar and the browse list; a failed save
    // takes it out again. The grid's tab shows the grid as saved.
    QString SaveCanvasGrid();
    // A grid listed again after its file went (saved again, or its file back for NO): its tabs come back from the
    // bar's list, and its tab is the current one, while the canvas, still marked modified, keeps the grid it shows.
    void BringBackTab(const QString& key);
    // The bar laid out from its list: a tab for each entry whose grid is there and not hidden, at most MaxTabs. The
    // current tab is found again by its grid; an unmodified canvas shows it.
    void LayOutTabs();
    // The keys of the bar's tabs, in order.
    QStringList ShownTabKeys() const;
    // The entry of the bar's list that the bar's tab stands for, -1 when none does.
    int TabListIndex(int tab) const;
    // Two neighbouring tabs change places (the arrows).
    void SwapTabs(int a, int b);
    // Takes the custom grid of that name out of the model: one put back for a save that then wrote nothing.
    void DropCustomRecord(const QString& name);
    void BuildForm();
    // The steps of BuildForm: the panels, scroll bars, button bar and labels with their look; the canvas and
    // the script message overlay over the app area; the tab bar; the buttons' connections; the grid menu with
    // its shortcuts.
    void BuildFrame();
    void BuildCanvas();
    void BuildTabBar();
    void ConnectButtons();
    void BuildMenu();
    QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry);
    void ShowOnCanvas(const DataCfg::TGrid& grid);
    void UpdateArrows();
    void StepGrid(int step);
    void ErrorBox(const QString& text);
    // APPLY's part for the tab bar: the bar's list becomes the configuration's tab list, with the entries of custom
    // grids whose file is away in their places.
    void StoreTabs();

    bool m_tabsModified = false;
    // The bar's list: the grid keys in the order the user arranged the tabs, with the entries of grids that are not
    // there (their file went from outside), which take their place again when the file comes back. The stored tab
    // list while the bar has no changes of its own; APPLY stores it whole.
    QStringList m_tabKeys;
    int m_changeCount = 0;
    DataCfg& m_cfg;
    std::unique_ptr<DataCfg::TAppSkin> m_appSkin;
    double m_scale = 0.5;
    QStringList m_gridKeys;

    QWidget* m_appArea = nullptr;
    QScrollBarEx* m_scrbAppV = nullptr;
    QWidget* m_tabArea = nullptr;
    QScrollBarEx* m_scrbTabH = nullptr;
    QScrollBarEx* m_scrbTabV = nullptr;
    QWidget* m_btnBar = nullptr;
    QLabel* m_lblEditGrid = nullptr;
    QLabel* m_lblSelTab = nullptr;
    QComboBoxEx* m_cmbGrids = nullptr;
    TouchScrollArea* m_appScroll = nullptr;
    GridView* m_canvas = nullptr;
    GridViewGlobal* m_overlay = nullptr;
    ImgWidget* m_tabBarBg = nullptr;
    TouchScrollArea* m_tabScroll = nullptr;
    TabView* m_tabs = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_menuPreset = nullptr;
    QMenu* m_menuPremium = nullptr;
    QMenu* m_menuCustom = nullptr;
    QAction* m_actNew = nullptr;
    QAction* m_actSave = nullptr;
    QAction* m_actSaveAs = nullptr;
    QAction* m_actEdit = nullptr;
    QAction* m_actClear = nullptr;
    QAction* m_actDelete = nullptr;
    QAction* m_actExport = nullptr;
    QAction* m_actImport = nullptr;

    AskFn m_ask;
    FileFn m_saveFile;
    std::function<int(MTEGridEdit*)> m_settings;
    std::function<DataCfg::TControl(QString*)> m_controlSource;
    // The element the control editor edits: the key of its grid (its new key after a rename) and the element's record
    // id. Edits reach the element only while the canvas shows that grid, however the canvas came back to it.
    struct EditedElement {
        QString gridKey;
        qint32 elementId = -1;
    };
    EditedElement m_edited;
};
