// Packages as a user makes and opens them on the program's real window under an X server: a picture picked from a
// folder outside the data and user folders for a control on a custom grid travels in a grid package and shows on
// that grid after import into a fresh user folder; the control exported from the editor and opened by a second
// start of the program is selected in the control editor, on the controls tab. Screenshots are saved for review.
// It runs under xvfb-run and skips elsewhere.
#include "config/datacfg.h"
#include "config/datacfgrecords.h"
#include "config/dataexchange.h"
#include "config/ziputils.h"
#include "editor/gridview.h"
#include "editor/impexppopup.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrol.h"
#include "editor/mtegridedit.h"
#include "functions/plugintools.h"
#include "runtime/ctrlview.h"
#include "shell/mervapp.h"
#include "shell/mervexwnd.h"
#include "shell/mtmainctrl.h"
#include "shell/programtabhooks.h"
#include "tests/common/gldriver.h"
#include "tests/common/mervapptest.h"
#include "tests/common/screenprogram.h"
#include "tests/common/screenshots.h"
#include "tests/common/wiredprogram.h"
#include "tests/shell/popupwatcher.h"
#include "widgets/mainctrlbtn.h"
#include "widgets/popupwnd.h"

#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <unistd.h>

// Last: the X headers define names that the toolkit headers use.
#include "tests/common/xsteps.h"

namespace {
const QColor PictureColour(230, 20, 200);

// The open popup of the program (a message box or the package popup), or null.
PopupWnd* OpenPopup() {
    auto* popup = qobject_cast<PopupWnd*>(QApplication::activeModalWidget());
    return popup && popup->isVisible() ? popup : nullptr;
}

// Pixels of the picture's own colour in the image.
int PicturePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += qAbs(p.red() - PictureColour.red()) < 40 && qAbs(p.green() - PictureColour.green()) < 40 &&
                         qAbs(p.blue() - PictureColour.blue()) < 40
                     ? 1
                     : 0;
        }
    return n;
}

// The view of the named control on the canvas, or null.
CtrlView* ViewOf(GridView* canvas, const QString& control) {
    for (CtrlView* v : canvas->findChildren<CtrlView*>())
        if (v->isVisible() && v->Control().Name == control)
            return v;
    return nullptr;
}
} // namespace

class ScreenPackages : public QObject {
    Q_OBJECT

    std::unique_ptr<WiredProgram> m_program;
    std::unique_ptr<XUser> m_user;
    QTemporaryDir m_outside; // a folder of the user's own, outside the data and user folders
    QString m_picture;
    QString m_gridPackage;
    QString m_controlPackage;
    QStringList m_boxes; // the message boxes met while waiting for the dialogs to close

    MTMainCtrl* Tab() const { return m_program->TabHooks()->ControlsTab(); }

    // The user waits until every dialog has closed; a message box met on the way is read, remembered and
    // answered with OK.
    void AllClosed() {
        m_user->WaitFor([this] {
            PopupWnd* popup = OpenPopup();
            if (popup && !qobject_cast<ImpExpPopup*>(popup)) {
                if (QAbstractButton* ok = PopupWatcher::Button(popup, PopupWnd::OK)) {
                    if (!m_boxes.contains(popup->text))
                        m_boxes << popup->text;
                    m_user->ClickNow(ok);
                }
                return false;
            }
            return !QApplication::activeModalWidget();
        });
    }

    // The user answers the open message box with the button.
    void Answer(int button) {
        m_user->WaitFor([] { return OpenPopup() != nullptr; });
        m_user->Click([button] { return PopupWatcher::Button(OpenPopup(), button); });
        m_user->WaitFor([] { return OpenPopup() == nullptr; });
    }

    // The user ticks the item of the package popup's grid tree: a click on it, then Space.
    void TickGrid(const QString& name) {
        auto tree = []() -> QTreeView* {
            auto* popup = qobject_cast<ImpExpPopup*>(OpenPopup());
            return popup && popup->GridTree()->isVisible() ? popup->GridTree() : nullptr;
        };
        auto row = [tree, name] {
            QTreeView* t = tree();
            const QModelIndexList found =
                t ? t->model()->match(t->model()->index(0, 0), ImpExpPopup::IdRole, name, 1, Qt::MatchRecursive)
                  : QModelIndexList();
            return found.isEmpty() ? QModelIndex() : found.first();
        };
        m_user->Then([this, tree, row] {
            const QModelIndex item = row();
            if (!item.isValid())
                return false;
            tree()->scrollTo(item);
            m_user->ClickNowAt(tree()->viewport(), tree()->visualRect(item).center());
            return true;
        });
        m_user->WaitFor([tree, row] { return tree()->currentIndex() == row(); });
        m_user->Key(XK_space);
        m_user->WaitFor([row] { return row().data(Qt::CheckStateRole).toInt() == Qt::Checked; });
    }

private slots:
    void initTestCase() {
        const QString missing = ScreenMissing(&m_user);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        // The toolkit's own file dialog, whatever desktop the display belongs to: the one the user types into.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QImage picture(96, 96, QImage::Format_RGB32);
        picture.fill(PictureColour);
        m_picture = QDir(m_outside.path()).canonicalPath() + QStringLiteral("/Pictures/holiday.png");
        QVERIFY(QDir().mkpath(QFileInfo(m_picture).absolutePath()));
        QVERIFY(picture.save(m_picture, "PNG"));
    }

    void cleanupTestCase() {
        // What the test made is not kept: the close asks nothing about it.
        if (m_program)
            Tab()->GridEditor()->SetAskHandler([](int, const QString&, const QString&, int) { return 0x10000; });
        m_program.reset();
        m_user.reset();
        const QString glDriver = LoadedGlDriver();
        QVERIFY2(glDriver.isEmpty(), qPrintable(QStringLiteral("a GL driver was loaded: ") + glDriver));
    }

    // A Picture Tile showing a picture from ~/Pictures goes on a custom grid; the grid leaves in a package, and the
    // control in a control package.
    void aPictureFromAnOutsideFolderIsPacked() {
        MervexWnd* wnd = StartOnScreen(m_program);
        QVERIFY(wnd);
        MTEEditControl* edit = Tab()->ControlEditor();
        MTEGridEdit* grids = Tab()->GridEditor();
        grids->ShowGrid(QStringLiteral("CustomGrid:Custom Grid 1"));

        // Picked in the list; its picture chosen with "choose file ..." in the file dialog.
        QVERIFY(PickInControlList(*m_user, Tab()->ControlList(), TranslateAtName(QStringLiteral("@Picture"))));
        m_user->WaitFor([edit] { return edit->WorkingControl().Name == QLatin1String("Picture Tile"); });
        auto box = [edit] { return qobject_cast<QComboBox*>(edit->OptionWidget(QStringLiteral("Picture"))); };
        // The list opens on its arrow: the box is editable, a path may be typed into it too.
        m_user->Then([this, box] {
            QComboBox* b = box();
            if (!b || !b->isVisible())
                return false;
            m_user->ClickNowAt(b, QPoint(b->width() - 8, b->height() / 2));
            return true;
        });
        m_user->WaitFor([box] { return box()->view()->isVisible(); });
        m_user->Then([this, box] {
            QComboBox* b = box();
            const int row = b->findData(QStringLiteral("imagefile"));
            if (row < 0)
                return false;
            QAbstractItemView* view = b->view();
            view->scrollTo(b->model()->index(row, 0));
            const QRect r = view->visualRect(b->model()->index(row, 0));
            m_user->ClickNowAt(view->viewport(), r.center());
            return true;
        });
        TypeFileName(*m_user, m_picture);
        m_user->WaitFor([this, edit] {
            return !edit->ApplyPending() &&
                   edit->PreviewControl().Config.GetValues().value(QStringLiteral("Picture")).toString() == m_picture;
        });
        QVERIFY2(m_user->Run(), "the picture was not chosen");
        QTRY_VERIFY(PicturePixels(edit->Preview()->grab().toImage()) > 500);

        // Added to the grid and the grid saved.
        GridView* canvas = grids->Canvas();
        const int before = canvas->Grid().Elements.size();
        m_user->Click([edit] { return edit->findChild<QWidget*>(QStringLiteral("btnAdd2Grid")); });
        m_user->WaitFor([canvas, before] { return canvas->Grid().Elements.size() > before; });
        m_user->Click([grids] { return grids->Button("btnSave"); });
        Answer(PopupWnd::OK);
        QVERIFY2(m_user->Run(), "the grid was not saved");
        const DataCfg::TGrid saved = DataCfg::Instance()->FindGrid(QStringLiteral("Custom Grid 1"), CustomGridSet);
        QCOMPARE(saved.Elements.size(), before + 1);
        QCOMPARE(saved.Elements.last().Config.value(QStringLiteral("Picture")).toString(), m_picture);

        // The grid exported as a package: ticked in the package popup, named in the file dialog.
        const QString exchange = PluginTools::GetUserPath() + QStringLiteral("Exchange/");
        m_user->Click([this] { return Tab()->ControlList()->Button("btnExport"); });
        TickGrid(QStringLiteral("Custom Grid 1"));
        m_user->Click([] {
            auto* popup = qobject_cast<ImpExpPopup*>(OpenPopup());
            return popup ? popup->ActionButton() : nullptr;
        });
        TypeFileName(*m_user, QStringLiteral("holiday grid"));
        AllClosed();
        QVERIFY2(m_user->Run(), "the grid package was not exported");
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
        QCOMPARE(DetectExchangeKind(exchange + QStringLiteral("holiday grid.mvlp")), int(EK_Package));

        // The control exported by the editor's EXPORT.
        m_user->Click([edit] { return edit->Button("btnExport"); });
        TypeFileName(*m_user, QStringLiteral("holiday tile"));
        AllClosed();
        QVERIFY2(m_user->Run(), "the control was not exported");
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
        QCOMPARE(DetectExchangeKind(exchange + QStringLiteral("holiday tile.mvlc")), int(EK_Control));

        // Both carry the picture itself, not the name of a file on this computer.
        for (const QString& name : {QStringLiteral("holiday grid.mvlp"), QStringLiteral("holiday tile.mvlc")})
            QVERIFY2(EnumZip(exchange + name).contains(QStringLiteral("rsc/holiday.png")), qPrintable(name));
        m_gridPackage = m_outside.path() + QStringLiteral("/holiday grid.mvlp");
        m_controlPackage = m_outside.path() + QStringLiteral("/holiday tile.mvlc");
        QVERIFY(QFile::copy(exchange + QStringLiteral("holiday grid.mvlp"), m_gridPackage));
        QVERIFY(QFile::copy(exchange + QStringLiteral("holiday tile.mvlc"), m_controlPackage));
        QVERIFY(Screenshots::Save(wnd, QStringLiteral("packages_made")));
    }

    // Another user folder, as on another computer: the grid package imported by IMPORT PACKAGE shows the picture.
    void theGridShowsThePictureAfterImport() {
        QVERIFY(!m_gridPackage.isEmpty());
        Tab()->GridEditor()->SetAskHandler([](int, const QString&, const QString&, int) { return 0x10000; });
        m_program.reset();
        QFile::remove(m_picture); // nothing of the first computer is left to show
        MervexWnd* wnd = StartOnScreen(m_program);
        QVERIFY(wnd);
        static_cast<MervApp*>(qApp)->ServeWindow(wnd);
        MTEGridEdit* grids = Tab()->GridEditor();

        m_user->Click([this] { return Tab()->ControlList()->Button("btnImport"); });
        TypeFileName(*m_user, m_gridPackage);
        TickGrid(QStringLiteral("Custom Grid 1"));
        m_user->Click([] {
            auto* popup = qobject_cast<ImpExpPopup*>(OpenPopup());
            return popup ? popup->ActionButton() : nullptr;
        });
        AllClosed();
        QVERIFY2(m_user->Run(), "the grid package was not imported");
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));

        const DataCfg::TGrid imported = DataCfg::Instance()->FindGrid(QStringLiteral("Custom Grid 1_1"), CustomGridSet);
        QCOMPARE(imported.Elements.size(), 1);
        const QString picture = imported.Elements.first().Config.value(QStringLiteral("Picture")).toString();
        QCOMPARE(picture, PluginTools::GetUserPath() + QStringLiteral("Import/rsc/holiday.png"));
        QCOMPARE(grids->Canvas()->Grid().Name, QStringLiteral("Custom Grid 1_1"));
        QTRY_VERIFY(ViewOf(grids->Canvas(), QStringLiteral("Picture Tile")));
        CtrlView* view = ViewOf(grids->Canvas(), QStringLiteral("Picture Tile"));
        QTRY_VERIFY2(PicturePixels(view->grab().toImage()) > 500, "the picture does not show on the grid");
        QVERIFY(Screenshots::Save(grids, QStringLiteral("packages_grid_imported")));
    }

    // The control package opened from a file manager starts the program again: the running one brings the
    // controls tab forward with the control selected in the editor, its picture showing.
    void aControlPackageOfASecondStartIsSelectedInTheEditor() {
        QVERIFY(!m_controlPackage.isEmpty());
        MervexWnd* wnd = m_program->Window();
        MTEEditControl* edit = Tab()->ControlEditor();
        m_user->Click([wnd] { return wnd->TabButton(MervexWnd::TabBrowse); });
        m_user->WaitFor([wnd] { return wnd->CurrentTab() == MervexWnd::TabBrowse; });
        QVERIFY(m_user->Run());
        QVERIFY(edit->WorkingControl().Name != QLatin1String("Picture Tile"));

        QProcess second;
        StartAgain(second, QStringLiteral(VELLICHOR_BINARY), {m_controlPackage});
        QVERIFY(second.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000));
        QCOMPARE(second.exitCode(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(edit->WorkingControl().Name, QStringLiteral("Picture Tile"), 20000);
        QCOMPARE(wnd->CurrentTab(), int(MervexWnd::TabCreate));
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->WorkingControl().Config.GetValues().value(QStringLiteral("Picture")).toString(),
                 PluginTools::GetUserPath() + QStringLiteral("Import/rsc/holiday.png"));
        QTRY_VERIFY2(PicturePixels(edit->Preview()->grab().toImage()) > 500, "the picture does not show");
        QVERIFY(!OpenPopup());
        QVERIFY(Screenshots::Save(wnd, QStringLiteral("packages_second_start")));
    }
};

int main(int argc, char** argv) {
    return ExecUnderMervApp<ScreenPackages>(argc, argv, QStringLiteral("screen-packages"));
}

#include "screen_packages.moc"
