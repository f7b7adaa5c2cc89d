// Packages reach the running program: a package dropped on the window opens the package popup, whose
// IMPORT adds the ticked grid as a custom grid, with its tab kept, and the ticked control to the user's own
// list; a control package dropped there or named on the command line is selected in the control editor; a
// plug-in package dropped there is installed after its question, and its library is asked about at once. A
// control exported by the control editor imports into a clean user folder and exports from there unchanged;
// the control list's package buttons carry the user's own controls to another user folder. A file another start hands
// over while an import unpacks waits its turn.
#include "config/datacfg.h"
#include "config/datacfgrecords.h"
#include "config/dataexchange.h"
#include "config/ziputils.h"
#include "editor/exchangeui.h"
#include "editor/impexppopup.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "editor/tabelem.h"
#include "editor/tabview.h"
#include "functions/plugintools.h"
#include "shell/mervapp.h"
#include "shell/mervexwnd.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/controllist.h"
#include "tests/common/logcapture.h"
#include "tests/common/popupanswer.h"
#include "tests/common/testzip.h"
#include "tests/common/unreadablefile.h"
#include "tests/common/wiredprogram.h"
#include "widgets/popupwnd.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

namespace {
// Every file below the folder by its path relative to it, with its bytes.
QMap<QString, QByteArray> Contents(const QString& folder) {
    QMap<QString, QByteArray> out;
    for (const QFileInfo& info : ListFilesRecursive(folder)) {
        QFile f(info.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly))
            out.insert(QDir(folder).relativeFilePath(info.absoluteFilePath()), f.readAll());
    }
    return out;
}

void Drop(QWidget* wnd, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(wnd, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(wnd, &drop);
}

// The user at the screen: ticks everything in a package popup and imports, says yes to a plug-in, no to a
// library, OK to the rest; remembers every message.
struct User : QObject {
    QStringList seen;
    bool cancelPackages = false; // CANCEL in the package popup
    QTimer timer;
    User() {
        connect(&timer, &QTimer::timeout, this, &User::Act);
        timer.start(30);
    }
    void Act() {
        auto* popup = qobject_cast<PopupWnd*>(QApplication::activeModalWidget());
        if (!popup || !popup->isVisible())
            return;
        if (auto* pkg = qobject_cast<ImpExpPopup*>(popup)) {
            seen << pkg->windowTitle();
            if (cancelPackages) {
                ClickPopupButton(pkg, PopupWnd::CANCEL);
                return;
            }
            pkg->ControlModel()->item(0)->setCheckState(Qt::Checked);
            pkg->GridModel()->item(0)->setCheckState(Qt::Checked);
            QMetaObject::invokeMethod(pkg->ActionButton(), "click", Qt::QueuedConnection);
            return;
        }
        seen << popup->windowTitle() + QLatin1Char('|') + popup->text;
        if (popup->text.contains(QLatin1String("import this plugin")))
            ClickPopupButton(popup, PopupWnd::YES);
        else if (popup->text.contains(QLatin1String("wants to load")))
            ClickPopupButton(popup, PopupWnd::NO);
        else
            ClickPopupButton(popup, PopupWnd::OK);
    }
    bool Saw(const QString& part) const { return !seen.filter(part).isEmpty(); }
    // The message boxes seen, the package popups left out.
    QStringList Boxes() const { return seen.filter(QStringLiteral("|")); }
};

// Names the folder cannot hold a file of: the JSON writer's temporary file there is a folder instead.
void BlockJsonWrite(const QString& jsonPath) {
    QDir().mkpath(JsonTempName(jsonPath));
}

// The parts of a package of one empty grid.
QByteArray NoControls() {
    return "{\"Name\":\"P\",\"Elements\":[]}";
}
QByteArray GridPackage(const QByteArray& name, const QByteArray& title) {
    return "[{\"Name\":\"" + name + "\",\"Title\":\"" + title + "\",\"Elements\":[]}]";
}

// The file names the program's own open dialog lists in the folder under the filter.
QStringList ListedByDialog(const QString& folder, const QString& filter) {
    QFileDialog dialog(nullptr, QString(), folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    if (!list)
        return names;
    // The folder is read in the background; the list fills when it is done.
    if (!QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }, 5000))
        return names;
    QTest::qWait(100);
    for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
        names << list->model()->index(r, 0, list->rootIndex()).data().toString();
    names.sort();
    return names;
}
} // namespace

class TestWiredPackages : public QObject {
    Q_OBJECT
    std::unique_ptr<User> m_user;
    std::unique_ptr<WiredProgram> m_program;
    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;

    // Drops the grid package on the window once for each name its grid is to be stored under; the user keeps
    // each new tab (APPLY) before the next drop.
    void DropEach(const QString& path, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Drop(m_program->Window(), path);
            QTRY_VERIFY_WITH_TIMEOUT(!DataCfg::Instance()->FindGrid(name, CustomGridSet).Name.isEmpty(), 10000);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            m_program->Window()->OnClickApply();
        }
    }

private slots:
    // Packages are staged below the runtime folder: one of this test alone.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit()); }
    void init() {
        m_program = std::make_unique<WiredProgram>();
        QVERIFY(m_program->Started());
        m_user = std::make_unique<User>();
    }
    // The user stays for the questions of the closing window.
    void cleanup() {
        m_program.reset();
        m_user.reset();
        ExchangeUi::SetOpenFileAsker(nullptr);
        ExchangeUi::SetSaveFileAsker(nullptr);
    }

    MTMainCtrl* Tab() const { return m_program->TabHooks()->ControlsTab(); }
    // The program again, on a new user folder of its own.
    void StartClean() {
        m_program.reset();
        m_user.reset();
        m_program = std::make_unique<WiredProgram>();
        QVERIFY(m_program->Started());
        m_user = std::make_unique<User>();
    }

    void aControlExportedFromTheEditorImportsIntoACleanUserFolder() {
        MTEEditControl* edit = Tab()->ControlEditor();
        QVERIFY(SelectInControlList(Tab()->ControlList(), QStringLiteral("Previous")));
        QCOMPARE(edit->WorkingControl().Name, QStringLiteral("Key Button"));
        auto* label = qobject_cast<QLineEdit*>(edit->OptionWidget(QStringLiteral("LE_txt/Label")));
        QVERIFY(label);
        label->setText(QStringLiteral("Lights"));
        const QString first = m_dir.path() + "/first.mvlc";
        edit->SetSaveFileAsker([&](const QString& caption, const QString&, const QString& filter) {
            return caption == QLatin1String("Export Control as ...") && filter == QLatin1String("*.mvlc") ? first
                                                                                                          : QString();
        });
        edit->Button("btnExport")->click();
        QCOMPARE(DetectExchangeKind(first), int(EK_Control));
        const QString entry = edit->EntryName();
        const QVariantMap values = edit->WorkingControl().Config.GetValues();

        StartClean();
        edit = Tab()->ControlEditor();
        edit->SetOpenFileAsker([&](const QString&, const QString&, const QString&) { return first; });
        edit->Button("btnImport")->click();
        QCOMPARE(edit->WorkingControl().Name, QStringLiteral("Key Button"));
        QCOMPARE(edit->EntryName(), entry);
        QCOMPARE(edit->WorkingControl().Config.GetValues(), values);
        QCOMPARE(qobject_cast<QLineEdit*>(edit->OptionWidget(QStringLiteral("LE_txt/Label")))->text(),
                 QStringLiteral("Lights"));

        // Exported again from there: the same archive, entry for entry, byte for byte.
        const QString second = m_dir.path() + "/second.mvlc";
        edit->SetSaveFileAsker([&](const QString&, const QString&, const QString&) { return second; });
        edit->Button("btnExport")->click();
        QVERIFY(UnzipDir(first, m_dir.path() + "/first"));
        QVERIFY(UnzipDir(second, m_dir.path() + "/second"));
        const QMap<QString, QByteArray> a = Contents(m_dir.path() + "/first");
        QVERIFY(a.contains("control.json") && a.contains("rsc/ctrl_image_0.png"));
        QVERIFY(!QImage::fromData(a.value("rsc/ctrl_image_0.png")).isNull());
        QCOMPARE(Contents(m_dir.path() + "/second"), a);
        QVERIFY2(m_user->seen.isEmpty(), qPrintable(m_user->seen.join('\n')));
    }

    void theControlListsPackageButtonsCarryTheUsersControls() {
        MTEEditControl* edit = Tab()->ControlEditor();
        MTEButtonElements* list = Tab()->ControlList();
        QVERIFY(SelectInControlList(list, QStringLiteral("Previous")));
        edit->SetSaveAsAsker([](QString& category, QString& name) {
            category = QStringLiteral("Carried");
            name = QStringLiteral("Back key");
            return true;
        });
        edit->Button("btnSaveAs")->click();
        QVERIFY(DataCfg::Instance()->GetMyControlsSet().IndexOf("Back key") >= 0);

        const QString package = m_dir.path() + "/mine.mvlp";
        ExchangeUi::SetSaveFileAsker([&](QWidget*, const QString&, const QString&, const QString&) { return package; });
        list->Button("btnExport")->click();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(package), 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(m_user->Saw("EXPORT A VELLI-CHOR"));
        QCOMPARE(DetectExchangeKind(package), int(EK_Package));

        StartClean();
        list = Tab()->ControlList();
        QVERIFY(DataCfg::Instance()->GetMyControlsSet().IndexOf("Back key") < 0);
        ExchangeUi::SetOpenFileAsker([&](QWidget*, const QString&, const QString&, const QString&) { return package; });
        list->Button("btnImport")->click();
        QVERIFY(m_user->Saw("IMPORT A VELLI-CHOR"));
        QVERIFY(DataCfg::Instance()->GetMyControlsSet().IndexOf("Back key") >= 0);
        // The list shows the user's own controls, the imported one among them.
        QCOMPARE(list->CurrentSetName(), QStringLiteral("@My Controls"));
        QVERIFY(SelectInControlList(list, QStringLiteral("Back key")));
        QCOMPARE(Tab()->ControlEditor()->WorkingControl().Name, QStringLiteral("Key Button"));
    }

    void droppedPackageIsImportedThroughThePopup() {
        DataCfg* cfg = DataCfg::Instance();
        QVERIFY(cfg && !cfg->Controls().isEmpty());
        const QByteArray control = cfg->Controls().first().GetKey().toUtf8();
        const QString path = m_dir.path() + "/dropped.mvlp";
        QVERIFY(MakeZip(path, {{"info.json", "{\"Name\":\"Dropped\"}"},
                               {"controls.json", "{\"Name\":\"P\",\"Elements\":[{\"Name\":\"Dropped knob\","
                                                 "\"Category\":\"Mine\",\"Control\":\"" +
                                                     control + "\"}]}"},
                               {"grids.json", "[{\"Name\":\"Dropped grid\",\"Elements\":[]}]"}}));
        User& user = *m_user;
        Drop(m_program->Window(), path);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_program->UserPath() + "CustomGrids/Dropped grid.json"), 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(user.Saw("IMPORT A VELLI-CHOR"));
        QCOMPARE(cfg->FindGrid("Dropped grid", CustomGridSet).Set, CustomGridSet);
        QCOMPARE(cfg->GetMyControlsSet().IndexOf("Dropped knob") >= 0, true);
        QVERIFY(m_program->Window()->LastImportRefusal().isEmpty());
    }

    // What the import dialog shows: every package, of both kinds, and nothing else; an export under a bare
    // name still makes a package it shows.
    void theImportDialogListsPackagesAndExportsAddTheExtension() {
        MTEEditControl* edit = Tab()->ControlEditor();
        QVERIFY(SelectInControlList(Tab()->ControlList(), QStringLiteral("Previous")));
        const QString folder = m_dir.path() + "/listed";
        QDir().mkpath(folder);
        QVERIFY(QFile(folder + "/notes.txt").open(QIODevice::WriteOnly));
        edit->SetSaveFileAsker([&](const QString&, const QString&, const QString&) { return folder + "/bare"; });
        edit->Button("btnExport")->click();
        QVERIFY(QFileInfo::exists(folder + "/bare.mvlc"));
        QVERIFY(!QFileInfo::exists(folder + "/bare"));

        edit->SetSaveAsAsker([](QString& category, QString& name) {
            category = QStringLiteral("Listed");
            name = QStringLiteral("Listed key");
            return true;
        });
        edit->Button("btnSaveAs")->click();
        ExchangeUi::SetSaveFileAsker(
            [&](QWidget*, const QString&, const QString&, const QString&) { return folder + "/both"; });
        Tab()->ControlList()->Button("btnExport")->click();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + "/both.mvlp"), 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // The filters the import buttons hand to the open dialog.
        QStringList filters;
        edit->SetOpenFileAsker([&](const QString&, const QString&, const QString& filter) {
            filters << filter;
            return QString();
        });
        edit->Button("btnImport")->click();
        ExchangeUi::SetOpenFileAsker([&](QWidget*, const QString&, const QString&, const QString& filter) {
            filters << filter;
            return QString();
        });
        Tab()->ControlList()->Button("btnImport")->click();
        QCOMPARE(filters.size(), 2);
        for (const QString& filter : filters)
            QCOMPARE(ListedByDialog(folder, filter), QStringList() << "bare.mvlc"
                                                                   << "both.mvlp");
        QVERIFY2(m_user->Boxes().isEmpty(), qPrintable(m_user->seen.join('\n')));
    }

    // The same grid imported twice: the second is a grid of its own, told apart by name and by its tab.
    void aGridImportedTwiceGetsADistinctName() {
        const QString path = m_dir.path() + "/twice.mvlp";
        QVERIFY(MakeZip(path, {{"info.json", "{\"Name\":\"Twice\"}"},
                               {"controls.json", NoControls()},
                               {"grids.json", GridPackage("Twice", "Lamps")}}));
        DataCfg* cfg = DataCfg::Instance();
        MTEGridEdit* grids = m_program->TabHooks()->Editor();
        DropEach(path, {"Twice", "Twice_1"});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(cfg->FindGrid("Twice", CustomGridSet).Title, QStringLiteral("Lamps"));
        QCOMPARE(cfg->FindGrid("Twice_1", CustomGridSet).Title, QStringLiteral("Lamps_1"));
        QVERIFY(QFileInfo::exists(m_program->UserPath() + "CustomGrids/Twice_1.json"));
        QStringList captions;
        for (int i = 0; i < grids->Tabs()->Count(); ++i)
            captions << grids->Tabs()->Tab(i)->Caption();
        QCOMPARE(captions.filter(QRegularExpression("^Lamps(_1)?$")).size(), 2);
        QCOMPARE(captions.count("Lamps"), 1);
        QVERIFY2(m_user->Boxes().isEmpty(), qPrintable(m_user->seen.join('\n')));
    }

    // Three copies of one grid: their tabs show captions that tell them apart, the copy's number in view where
    // the caption is too wide for the tile. Before, each read "Living Room..." alike.
    void tabsOfCopiesAreToldApart() {
        const QString path = m_dir.path() + "/thrice.mvlp";
        QVERIFY(MakeZip(path, {{"info.json", "{\"Name\":\"Thrice\"}"},
                               {"controls.json", NoControls()},
                               {"grids.json", GridPackage("Remote", "Living Room TV")}}));
        MTEGridEdit* grids = m_program->TabHooks()->Editor();
        DropEach(path, {"Remote", "Remote_1", "Remote_2"});
        if (QTest::currentTestFailed())
            return;
        QStringList shown;
        for (int i = 0; i < grids->Tabs()->Count(); ++i)
            if (grids->Tabs()->Tab(i)->Caption().startsWith(QLatin1String("Living Room TV")))
                shown << grids->Tabs()->Tab(i)->ShownCaption();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 3);
        QCOMPARE(shown.filter(QRegularExpression("_1$")).size(), 1);
        QCOMPARE(shown.filter(QRegularExpression("_2$")).size(), 1);
        QVERIFY2(m_user->Boxes().isEmpty(), qPrintable(m_user->seen.join('\n')));
    }

    // A failed import is told once; a cancelled one not at all; and nothing that was not written counts as
    // imported.
    void failedImportsAreToldOnceAndCancelsNotAtAll_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told"); // the one box's text; empty: no box
        QTest::newRow("not an archive") << "broken"
                                        << "Invalid File";
        QTest::newRow("package popup cancelled") << "cancel"
                                                 << "";
        QTest::newRow("grid file not written") << "unwritable grid"
                                               << "was not written";
        QTest::newRow("grid archive not written") << "unwritable grid archive"
                                                  << "was not written";
    }
    void failedImportsAreToldOnceAndCancelsNotAtAll() {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        const QString path = m_dir.path() + "/" + kind + ".mvlp";
        if (kind == QLatin1String("broken")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a zip") > 0);
        } else if (kind.endsWith(QLatin1String("archive")))
            QVERIFY(MakeZip(path, {{"grid.json", "{\"Name\":\"Lost\",\"Elements\":[]}"}}));
        else
            QVERIFY(MakeZip(
                path,
                {{"info.json", "{}"}, {"controls.json", NoControls()}, {"grids.json", GridPackage("Lost", "Lost")}}));
        m_user->cancelPackages = kind == QLatin1String("cancel");
        const QString file = m_program->UserPath() + "CustomGrids/Lost.json";
        if (kind.startsWith(QLatin1String("unwritable")))
            BlockJsonWrite(file);
        Drop(m_program->Window(), path);
        QTRY_VERIFY_WITH_TIMEOUT(!m_user->seen.isEmpty(), 10000);
        QTest::qWait(300);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QStringList boxes = m_user->Boxes();
        if (told.isEmpty()) {
            QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
        } else {
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes.first().contains(told), qPrintable(boxes.first()));
        }
        QVERIFY(!m_program->Window()->findChild<PopupWnd*>(QStringLiteral("ImportRefused")));
        QVERIFY(DataCfg::Instance()->FindGrid("Lost", CustomGridSet).Name.isEmpty());
        QVERIFY(!QFileInfo(file).isFile());
    }

    // Save of a control whose user configuration cannot be written says so, keeps the edit in the form and
    // adds nothing to the user's list; once the file can be written, Save saves it.
    void aControlSaveThatIsNotWrittenIsToldAndKept() {
        MTEEditControl* edit = Tab()->ControlEditor();
        QVERIFY(SelectInControlList(Tab()->ControlList(), QStringLiteral("Previous")));
        auto* label = qobject_cast<QLineEdit*>(edit->OptionWidget(QStringLiteral("LE_txt/Label")));
        QVERIFY(label);
        label->setText(QStringLiteral("Unsaved"));
        edit->SetSaveAsAsker([](QString& category, QString& name) {
            category = QStringLiteral("Kept");
            name = QStringLiteral("Kept key");
            return true;
        });
        const QString userCfg = DataCfg::Instance()->UserCfg().File;
        BlockJsonWrite(userCfg);
        edit->Button("btnSaveAs")->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_user->Saw("was not saved"), 10000);
        QCOMPARE(m_user->Boxes().size(), 1);
        QVERIFY(DataCfg::Instance()->GetMyControlsSet().IndexOf("Kept key") < 0);
        QCOMPARE(label->text(), QStringLiteral("Unsaved"));

        QVERIFY(QDir(JsonTempName(userCfg)).removeRecursively());
        edit->Button("btnSave")->click();
        const int at = DataCfg::Instance()->GetMyControlsSet().IndexOf("Kept key");
        QVERIFY(at >= 0);
        QCOMPARE(DataCfg::Instance()->GetMyControlsSet().Elements.at(at).Config.value("LE_txt/Label").toString(),
                 QStringLiteral("Unsaved"));
        QFile written(userCfg);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("Kept key"));
        QCOMPARE(m_user->Boxes().size(), 1);
    }

    // A control package handed over from outside the editor ends where the editor's own import ends: the
    // controls tab in front, the control selected in the control editor with its settings, nothing added to the
    // user's own list and no box.
    void aControlPackageFromOutsideIsSelectedInTheEditor_data() {
        QTest::addColumn<bool>("commandLine"); // else dropped on the window
        QTest::newRow("dropped on the window") << false;
        QTest::newRow("named on the command line") << true;
    }
    void aControlPackageFromOutsideIsSelectedInTheEditor() {
        QFETCH(bool, commandLine);
        MTEEditControl* edit = Tab()->ControlEditor();
        QVERIFY(SelectInControlList(Tab()->ControlList(), QStringLiteral("Previous")));
        auto* label = qobject_cast<QLineEdit*>(edit->OptionWidget(QStringLiteral("LE_txt/Label")));
        QVERIFY(label);
        label->setText(QStringLiteral("From outside"));
        const QString package = m_dir.path() + "/outside.mvlc";
        edit->SetSaveFileAsker([&](const QString&, const QString&, const QString&) { return package; });
        edit->Button("btnExport")->click();
        QCOMPARE(DetectExchangeKind(package), int(EK_Control));
        const QString entry = edit->EntryName();
        const QVariantMap values = edit->WorkingControl().Config.GetValues();

        if (commandLine) {
            m_program.reset();
            m_user.reset();
            // The start's first phone question is answered by the wired program; a box of the import would
            // be taken here.
            QStringList told;
            ExchangeUi::SetAsker([&](QWidget*, int, const QString& title, const QString& text, int) {
                told << title + QLatin1Char('|') + text;
                return int(PopupWnd::OK);
            });
            m_program = std::make_unique<WiredProgram>(QString(), true, QStringList{package});
            ExchangeUi::SetAsker(nullptr);
            QVERIFY(m_program->Started());
            QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
            m_user = std::make_unique<User>();
        } else {
            StartClean();
            m_program->Window()->showEasyWindow();
            Drop(m_program->Window(), package);
        }
        edit = Tab()->ControlEditor();
        QTRY_COMPARE_WITH_TIMEOUT(edit->WorkingControl().Config.GetValues(), values, 10000);
        QCOMPARE(edit->WorkingControl().Name, QStringLiteral("Key Button"));
        QCOMPARE(edit->EntryName(), entry);
        QCOMPARE(qobject_cast<QLineEdit*>(edit->OptionWidget(QStringLiteral("LE_txt/Label")))->text(),
                 QStringLiteral("From outside"));
        QCOMPARE(m_program->Window()->CurrentTab(), int(MervexWnd::TabCreate));
        QVERIFY(Tab()->isVisibleTo(m_program->Window()));
        QVERIFY(DataCfg::Instance()->GetMyControlsSet().IndexOf(entry) < 0);
        QTest::qWait(200);
        QVERIFY2(m_user->Boxes().isEmpty(), qPrintable(m_user->seen.join('\n')));
        QVERIFY(m_program->Window()->LastImportRefusal().isEmpty());
    }

    // An imported grid comes with its tab on the tab bar, kept in the tab list: the next import asks nothing
    // about unsaved tabs.
    void anImportLeavesNoTabChangeToAskAbout() {
        const QString path = m_dir.path() + "/tabbed.mvlp";
        QVERIFY(MakeZip(path, {{"info.json", "{\"Name\":\"Tabbed\"}"},
                               {"controls.json", NoControls()},
                               {"grids.json", GridPackage("Tabbed", "Tabbed")}}));
        DataCfg* cfg = DataCfg::Instance();
        MTEGridEdit* grids = m_program->TabHooks()->Editor();
        Drop(m_program->Window(), path);
        QTRY_VERIFY_WITH_TIMEOUT(!cfg->FindGrid("Tabbed", CustomGridSet).Name.isEmpty(), 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!grids->TabsModified());
        QStringList kept;
        for (const DataCfg::TNamed& tab : cfg->UserCfg().Tabs)
            kept << tab.Name;
        QVERIFY2(kept.contains(cfg->FindGrid("Tabbed", CustomGridSet).GetKey()), qPrintable(kept.join(' ')));

        // IMPORT PACKAGE again: the file question comes at once (and is cancelled).
        int asked = 0;
        ExchangeUi::SetOpenFileAsker([&](QWidget*, const QString&, const QString&, const QString&) {
            ++asked;
            return QString();
        });
        Tab()->ControlList()->Button("btnImport")->click();
        QCOMPARE(asked, 1);
        QVERIFY2(m_user->Boxes().isEmpty(), qPrintable(m_user->seen.join('\n')));
    }

    // An archive whose names pass the bounds (one name too long, all of them too long together, or a central
    // directory too large) is refused at once as no package: one box, nothing imported, no log line that long.
    void anArchiveOfOverlongNamesIsNoPackage_data() {
        QTest::addColumn<QString>("shape");
        QTest::newRow("one name of 3,000 characters") << "long name";
        QTest::newRow("600 names of 910 characters") << "many names";
        QTest::newRow("comments of 1.2 MB") << "comments";
    }
    void anArchiveOfOverlongNamesIsNoPackage() {
        QFETCH(QString, shape);
        const QString path = m_dir.path() + "/names.mvlp";
        QVERIFY(MakeOverNameBoundsZip(path, shape));
        const QStringList gridsBefore = QDir(m_program->UserPath() + "CustomGrids").entryList(QDir::Files);
        LogCapture log;
        Drop(m_program->Window(), path);
        QTRY_VERIFY_WITH_TIMEOUT(!m_user->Boxes().isEmpty(), 10000);
        QTest::qWait(300);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QStringList boxes = m_user->Boxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains("Invalid File: " + path), qPrintable(boxes.first()));
        QCOMPARE(QDir(m_program->UserPath() + "CustomGrids").entryList(QDir::Files), gridsBefore);
        QVERIFY(!QFileInfo::exists(PluginTools::GetTempPath() + "Exchange/_tmp"));
        for (const QString& line : log.Lines())
            QVERIFY2(line.size() < 300, qPrintable(line.left(300)));
    }

    // One reading of a dropped archive serves its whole import: the kind, the unpacking and, for a package, both
    // the plug-in step and the package popup.
    void aDroppedArchiveIsListedOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("control") << "control";
        QTest::newRow("grid") << "grid";
        QTest::newRow("package") << "package";
        QTest::newRow("plug-in") << "plug-in";
    }
    void aDroppedArchiveIsListedOnce() {
        QFETCH(QString, kind);
        DataCfg* cfg = DataCfg::Instance();
        const QString path = m_dir.path() + "/once-" + kind + ".mvlp";
        const QByteArray control = cfg->Controls().first().GetKey().toUtf8();
        const QByteArray entry = "{\"Name\":\"Once knob\",\"Category\":\"Once\",\"Control\":\"" + control + "\"}";
        if (kind == QLatin1String("control"))
            QVERIFY(MakeZip(path, {{"control.json", "{\"Name\":\"\",\"Elements\":[" + entry + "]}"}}));
        else if (kind == QLatin1String("grid"))
            QVERIFY(MakeZip(path, {{"grid.json", "{\"Name\":\"Once grid\",\"Elements\":[]}"}}));
        else if (kind == QLatin1String("package"))
            QVERIFY(MakeZip(path, {{"info.json", "{\"Name\":\"Once\"}"},
                                   {"controls.json", "{\"Name\":\"P\",\"Elements\":[" + entry + "]}"},
                                   {"grids.json", GridPackage("Once grid", "Once grid")}}));
        else
            QVERIFY(MakeZip(path, {{"plugin.json", "{\"Name\":\"Once\"}"},
                                   {"info.json", "{\"Name\":\"Once\"}"},
                                   {"scripts/once.js", "function f() {}"}}));
        LogCapture log;
        Drop(m_program->Window(), path);
        QTRY_VERIFY_WITH_TIMEOUT(
            kind == QLatin1String("control")   ? Tab()->ControlEditor()->EntryName() == QLatin1String("Once knob")
            : kind == QLatin1String("plug-in") ? m_user->Saw("Plugin imported|")
                                               : !cfg->FindGrid("Once grid", CustomGridSet).Name.isEmpty(),
            10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(log.Count("entries of \"" + path + '"'), 1);
    }

    // A file of an export that cannot be read to its end fails the export: the editor says the package was not
    // written, and no archive is left.
    void anExportOfAnUnreadableFileIsToldAndLeavesNoArchive() {
        MTEEditControl* edit = Tab()->ControlEditor();
        QVERIFY(SelectInControlList(Tab()->ControlList(), QStringLiteral("Previous")));
        QVERIFY(MemoryReadFails());
        const QString path = m_dir.path() + "/unreadable.mvlc";
        edit->SetSaveFileAsker([&](const QString&, const QString&, const QString&) { return path; });
        {
            UnreadableFileRenderer renderer;
            QVERIFY(renderer.program);
            edit->Button("btnExport")->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_user->Saw("Error|Can't write File: " + path), 10000);
        QCOMPARE(m_user->Boxes().size(), 1);
        QVERIFY(!QFileInfo::exists(path) && !QFileInfo::exists(path + ".part"));
        QVERIFY(!QFileInfo::exists(PluginTools::GetTempPath() + "Exchange/_tmp"));
    }

    // A grid archive another start hands over while an import unpacks (the unpacking serves the events in a loop of
    // its own, with no window up) waits its turn: both grids are imported, and nothing is refused as another import
    // running. The first import is a dropped grid archive, or a package the user imports by IMPORT PACKAGE.
    void aFileHandedOverWhileAnImportUnpacksWaitsItsTurn_data() {
        QTest::addColumn<bool>("dropped"); // else by IMPORT PACKAGE
        QTest::newRow("a dropped grid archive") << true;
        QTest::newRow("a package by IMPORT PACKAGE") << false;
    }
    void aFileHandedOverWhileAnImportUnpacksWaitsItsTurn() {
        QFETCH(bool, dropped);
        // Files of 16 MB beside the first grid: its unpacking still runs once the events are served.
        ZipEntries first = RandomEntries(QStringLiteral("rsc/bulk"), 256, 64 * 1024, 7);
        if (dropped) {
            first.prepend({QStringLiteral("grid.json"), "{\"Name\":\"First\",\"Elements\":[]}"});
        } else {
            first.prepend({QStringLiteral("grids.json"), GridPackage("First", "First")});
            first.prepend({QStringLiteral("controls.json"), NoControls()});
            first.prepend({QStringLiteral("info.json"), "{\"Name\":\"First\"}"});
        }
        const QString firstPath = m_dir.path() + "/first.mvlp";
        const QString secondPath = m_dir.path() + "/second.mvlp";
        QVERIFY(MakeZip(firstPath, first));
        QVERIFY(MakeZip(secondPath, {{"grid.json", "{\"Name\":\"Second\",\"Elements\":[]}"}}));

        // The second archive is handed over at the first turn of the events inside the unpacking: one loop deeper than
        // the test's, no window up, the staging folder there.
        MervexWnd* wnd = m_program->Window();
        const QString staging = PluginTools::GetTempPath() + QStringLiteral("Exchange/_tmp");
        int handedAtLevel = -1;
        QTimer hook;
        hook.setInterval(0);
        connect(&hook, &QTimer::timeout, this, [&] {
            const int level = QThread::currentThread()->loopLevel();
            if (level == 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
                !QFileInfo::exists(staging))
                return;
            hook.stop();
            handedAtLevel = level;
            wnd->OnAppMessageReceived(QStringLiteral("arg: ") + secondPath, MervApp::File);
        });
        hook.start();
        LogCapture log;
        if (dropped) {
            Drop(wnd, firstPath);
        } else {
            ExchangeUi::SetOpenFileAsker(
                [&](QWidget*, const QString&, const QString&, const QString&) { return firstPath; });
            Tab()->ControlList()->Button("btnImport")->click();
        }
        DataCfg* cfg = DataCfg::Instance();
        QTRY_VERIFY_WITH_TIMEOUT(!cfg->FindGrid("Second", CustomGridSet).Name.isEmpty() || !m_user->Boxes().isEmpty(),
                                 20000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(handedAtLevel, 1);
        QVERIFY2(m_user->Boxes().isEmpty(), qPrintable(m_user->seen.join('\n')));
        QVERIFY(!log.Has(QStringLiteral("Another import or export is running")));
        QVERIFY(wnd->LastImportRefusal().isEmpty());
        for (const char* name : {"First", "Second"}) {
            QVERIFY2(!cfg->FindGrid(name, CustomGridSet).Name.isEmpty(), name);
            QVERIFY(QFileInfo::exists(m_program->UserPath() + "CustomGrids/" + name + ".json"));
        }
    }

    void droppedPluginIsInstalledAndItsLibraryDecidedOn() {
        const QString path = m_dir.path() + "/plugin.mvlp";
        QVERIFY(MakeZip(path, {{"plugin.json", "{\"Name\":\"Lamp\",\"DynamicLibraries\":[\"lib/liblamp.so\"]}"},
                               {"info.json", "{\"Name\":\"Lamp\",\"Author\":\"Me\"}"},
                               {"lib/liblamp.so", "NOT-A-LIBRARY"}}));
        User& user = *m_user;
        Drop(m_program->Window(), path);
        QTRY_VERIFY_WITH_TIMEOUT(user.Saw("Plugin imported|"), 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QString lib = m_program->UserPath() + "Plugins/Lamp/lib/liblamp.so";
        QVERIFY(QFileInfo::exists(lib));
        // The library was asked about by its whole path, before the end of the import.
        QVERIFY2(user.Saw(QFileInfo(lib).canonicalFilePath()), qPrintable(user.seen.join('\n')));
        QVERIFY(m_program->Window()->LastImportRefusal().isEmpty());
    }
};

QTEST_MAIN(TestWiredPackages)
#include "test_wiredpackages.moc"
