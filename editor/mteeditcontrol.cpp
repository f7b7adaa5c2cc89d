#include "editor/mteeditcontrol.h"

#include "config/tconfig.h"
#include "config/tcontrol.h"
#include "config/tctrlset.h"
#include "editor/editorresources.h"
#include "editor/exchangeui.h"
#include "editor/gridview.h"
#include "editor/impexppopup.h"
#include "editor/macropopup.h"
#include "editor/mtebuttonelements.h"
#include "editor/mtegridedit.h"
#include "editor/openpopup.h"
#include "editor/shortcutpopup.h"
#include "editor/tilingpopup.h"
#include "editor/urlpopup.h"
#include "foundation/droppedfile.h"
#include "foundation/logger/QsLog.h"
#include "functions/pal/keynames.h"
#include "functions/pal/pal.h"
#include "runtime/ctrlview.h"
#include "runtime/lebase.h"
#include "widgets/btnadd2grid.h"
#include "widgets/imgwidget.h"
#include "widgets/layouttools.h"
#include "widgets/popupwnd.h"
#include "widgets/qcomboboxex.h"
#include "widgets/qscrollbarex.h"
#include "widgets/spinner.h"
#include "widgets/stdbtn.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

std::function<int(QDialog*)>& PopupRunner() {
    static std::function<int(QDialog*)> run;
    return run;
}

QString ImageButtonSheet(const QString& base, bool disabled) {
    QString s = QStringLiteral("QPushButton {border:none;background-image:url(:/images/%1N);}"
                               "QPushButton:hover {background-image:url(:/images/%1H);}"
                               "QPushButton:pressed {background-image:url(:/images/%1P);}")
                    .arg(base);
    if (disabled)
        s += QStringLiteral("QPushButton:disabled {background-image:url(:/images/%1D);}").arg(base);
    return s;
}

} // namespace

void MTEEditControl::SetPopupRunner(std::function<int(QDialog*)> run) {
    PopupRunner() = std::move(run);
}

int MTEEditControl::RunPopup(QDialog* popup) {
    if (PopupRunner())
        return PopupRunner()(popup);
    return popup->exec();
}

MTEEditControl::MTEEditControl(DataCfg& cfg, QWidget* parent) : QWidgetEx(parent), m_cfg(cfg) {
    InitEditorResources();
    setObjectName(QStringLiteral("MTEEditControl"));
    resize(344, 660);
    setStyleSheet(QStringLiteral("#MTEEditControl, #scaEditCont, #scaPreviewCont {color:#ffffff;border:none;"
                                 "background-color:#0a0a0a;}"
                                 "#scaEditCont, #scaPreviewCont {background-color:qlineargradient(x1:0, y1:0, "
                                 "x2:1, y2:0, stop:0 #000000, stop:0.5 #0f0f0f, stop:1 #000000);}"
                                 "QScrollArea {background:transparent;border:0px solid #303030;}"));
    BuildEditArea();
    BuildPreviewArea();
    BuildHeadings();
    BuildButtons();
    setAcceptDrops(true);
    Retranslate();
}

void MTEEditControl::BuildEditArea() {
    m_scaEdit = new QScrollArea(this);
    m_scaEdit->setObjectName(QStringLiteral("scaEdit"));
    m_scaEdit->setGeometry(1, 27, 322, 272);
    m_scaEdit->setWidgetResizable(true);
    m_scaEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scaEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_formCont = new QWidgetEx;
    m_formCont->setObjectName(QStringLiteral("scaEditCont"));
    m_formCont->setGeometry(0, 0, 322, 272);
    m_editLayout = new QVBoxLayout(m_formCont);
    m_editLayout->setObjectName(QStringLiteral("editLayout"));
    m_editLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_editLayout->setSpacing(1);
    m_scaEdit->setWidget(m_formCont);
    m_scrbEditV = new QScrollBarEx(this);
    m_scrbEditV->setOrientation(Qt::Vertical);
    m_scrbEditV->setGeometry(324, 27, 19, 272);
    m_scrbEditV->LinkTo(m_scaEdit->verticalScrollBar());
}

void MTEEditControl::BuildPreviewArea() {
    m_scaPreview = new QScrollArea(this);
    m_scaPreview->setObjectName(QStringLiteral("scaPreview"));
    m_scaPreview->setGeometry(2, 331, 320, 240);
    m_scaPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scaPreview->setWidgetResizable(false);
    m_scaPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scaPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* corner = new QWidgetEx;
    corner->setStyleSheet(QStringLiteral("QWidget {background-color:black;image:url(:/images/ScrCorner);}"));
    m_scaPreview->setCornerWidget(corner);
    m_previewCont = new QWidgetEx;
    m_previewCont->setObjectName(QStringLiteral("scaPreviewCont"));
    m_previewCont->setGeometry(0, 0, 320, 240);
    m_previewCont->setMinimumSize(m_scaPreview->size());
    m_scaPreview->setWidget(m_previewCont);
    m_deck = new ImgWidget(m_previewCont, QImage());
    m_deck->setObjectName(QStringLiteral("PreviewDeck"));
    m_cmbZoom = new QComboBoxEx(this);
    m_cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    m_cmbZoom->setGeometry(280, 306, 60, 19);
    m_cmbZoom->setEditable(true);
    m_cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    m_cmbZoom->numeric = true;
    m_cmbZoom->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                         QStringLiteral("50%")});
    m_scrbPreviewV = new QScrollBarEx(this);
    m_scrbPreviewV->setOrientation(Qt::Vertical);
    m_scrbPreviewV->setGeometry(324, 330, 19, 244);
    m_scrbPreviewV->LinkTo(m_scaPreview->verticalScrollBar());
    m_scrbPreviewH = new QScrollBarEx(this);
    m_scrbPreviewH->setOrientation(Qt::Horizontal);
    m_scrbPreviewH->setGeometry(1, 573, 325, 19);
    m_scrbPreviewH->LinkTo(m_scaPreview->horizontalScrollBar());
}

void MTEEditControl::BuildHeadings() {
    const QString labelSheet = QStringLiteral("QLabel {\n    font-family:\"Eurostile-Demi\";\n\tfont-weight:504;\n"
                                              "\tfont-size:10;\n\tcolor:#65c3f7;\n}");
    m_lblControls = new QLabel(this);
    m_lblControls->setObjectName(QStringLiteral("lblControls"));
    m_lblControls->setGeometry(8, 3, 200, 21);
    m_lblControls->setStyleSheet(labelSheet);
    m_lblPreview = new QLabel(this);
    m_lblPreview->setObjectName(QStringLiteral("lblPreview"));
    m_lblPreview->setGeometry(8, 307, 200, 21);
    m_lblPreview->setStyleSheet(labelSheet);
}

void MTEEditControl::BuildButtons() {
    auto imageButton = [this](const char* name, const QString& image, int x) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 602, 48, 48);
        b->setStyleSheet(ImageButtonSheet(image, true));
        return b;
    };
    QPushButton* save = imageButton("btnSave", QStringLiteral("BtnCtrlSave"), 8);
    QPushButton* saveAs = imageButton("btnSaveAs", QStringLiteral("BtnCtrlSaveAs"), 56);
    QPushButton* exportBtn = imageButton("btnExport", QStringLiteral("BtnCtrlExp"), 104);
    QPushButton* importBtn = imageButton("btnImport", QStringLiteral("BtnCtrlImp"), 152);
    auto* add = new BtnAdd2Grid(this);
    add->setObjectName(QStringLiteral("btnAdd2Grid"));
    add->setGeometry(205, 603, 132, 47);
    add->setStyleSheet(
        ImageButtonSheet(QStringLiteral("BtnAdd2Grid"), false) +
        QStringLiteral("QWidget {\n\tborder:none;\n\tcolor:#f0f0f0;\n\tpadding-right:32px;\n"
                       "\tfont-family:\"Eurostile LT Std Bold\";\n\tfont-weight:600;\n\tfont-size:8;\n}"));
    auto* reset = new StdBtn(this, 0);
    reset->setObjectName(QStringLiteral("btnReset"));
    reset->setGeometry(288, 2, 50, 23);

    connect(m_cmbZoom, &QComboBox::editTextChanged, this, &MTEEditControl::OnCmbZoomChanged);
    connect(add, &QPushButton::clicked, this, &MTEEditControl::Add2Grid);
    connect(reset, &QPushButton::clicked, this, &MTEEditControl::OnReset);
    connect(save, &QPushButton::clicked, this, &MTEEditControl::OnSave);
    connect(saveAs, &QPushButton::clicked, this, &MTEEditControl::OnSaveAs);
    connect(exportBtn, &QPushButton::clicked, this, &MTEEditControl::OnExport);
    connect(importBtn, &QPushButton::clicked, this, [this] { OnImport(QString()); });
}

MTEEditControl::~MTEEditControl() = default;

QPushButton* MTEEditControl::Button(const char* objectName) const {
    return findChild<QPushButton*>(QLatin1String(objectName));
}

void MTEEditControl::Retranslate() {
    setWindowTitle(tr("Form"));
    m_lblControls->setText(tr("CONTROL EDITOR:"));
    m_lblPreview->setText(tr("CONTROL PREVIEW:"));
    const struct {
        const char* name;
        QString tip;
    } tips[] = {
        {"btnSave", tr("Save current Control Config")},
        {"btnSaveAs", tr("Save current Control Config")},
        {"btnExport", tr("Export Control including Custom Images")},
        {"btnImport", tr("Import Control or Grid")},
    };
    for (const auto& t : tips) {
        Button(t.name)->setStatusTip(t.tip);
        Button(t.name)->setToolTip(t.tip);
    }
    auto* add = findChild<BtnAdd2Grid*>(QStringLiteral("btnAdd2Grid"));
    add->SetText(tr("ADD TO\nGRID"));
    add->setStatusTip(tr("Add control to grid"));
    QPushButton* reset = Button("btnReset");
    reset->setText(tr("Reset"));
    reset->setStatusTip(tr("Apply current config to Control"));
    FitWidthToSizeHint(reset, 2);
    // The form of the control being edited shows its option titles in the new language, with what was typed.
    if (!m_control.Name.isEmpty() && m_preview) {
        StoreWidgetValues(false);
        m_title = TranslatePath(m_listName + QLatin1Char('/') + m_category + QLatin1Char('/') + m_entryName);
        RebuildForm();
    }
}

void MTEEditControl::InitTimers() {
    if (m_updateTimer)
        return;
    m_updateTimer = new QTimer(this);
    connect(m_updateTimer, &QTimer::timeout, this, &MTEEditControl::OnUpdate);
    m_updateTimer->setInterval(100);
    if (isVisible())
        m_updateTimer->start();
    else
        m_hiddenSince.start();
    // Edits reach the preview and the grid about every 10 ms; the timer runs only while an edit waits, so an
    // idle editor does not wake the program a hundred times a second.
    m_applyTimer = new QTimer(this);
    m_applyTimer->setInterval(10);
    connect(m_applyTimer, &QTimer::timeout, this, &MTEEditControl::CheckApplyCfg);
    m_applyPending = false;
    QTimer::singleShot(1, this, &MTEEditControl::InitBG);
}

DataCfg::TControl MTEEditControl::PreviewControl() const {
    return m_preview ? m_preview->Control() : m_control;
}

// ---------------------------------------------------------------------------------------------------------
// Selection and preview

void MTEEditControl::OnSelControl(CtrlView* view) {
    if (!view)
        return;
    QLOG_DEBUG() << view->Control().GetKey();
    QString entry = view->Control().Name;
    if (auto* grid = qobject_cast<GridView*>(view->parentWidget())) {
        const QString resetName = grid->ResetNameOf(view);
        if (!resetName.isEmpty())
            entry = resetName;
    }
    // The grid editor keeps which element of which grid is edited, for the edits to reach it; Select has told it
    // when the control could not be taken.
    if (Select(view->Control(), entry, Origin::Canvas) && m_gridEdit)
        m_gridEdit->EditElement(view);
}

void MTEEditControl::OnSelControl(const QString& id) {
    QLOG_DEBUG() << id;
    const DataCfg::TControl c = m_cfg.FindControl(id);
    if (c.Name.isEmpty()) {
        QLOG_WARN() << "Can't find Control:" << id;
        return;
    }
    const bool fromTree = m_list && sender() == m_list;
    Select(c, fromTree ? m_list->CurrentEntryName() : c.Name, fromTree ? Origin::Tree : Origin::Other);
}

void MTEEditControl::OnSelControl(DataCfg::TControl& control) {
    Select(control, control.Name, Origin::Other);
}

void MTEEditControl::OnSelControl(DataCfg::TControl& control, const QString& entryName) {
    Select(control, entryName, Origin::Other);
}

bool MTEEditControl::Select(const DataCfg::TControl& control, const QString& entryName, Origin origin) {
    // A list entry or grid element whose control the configuration lacks (a removed plug-in): the edited
    // control, its form and its preview stay as they are, so nothing typed there is lost or saved elsewhere.
    if (control.Name.isEmpty()) {
        QLOG_WARN() << "Can't find Control:" << entryName;
        return false;
    }
    m_control = control;
    m_title = TranslateAtName(m_control.Name);
    m_onGrid = origin == Origin::Canvas || origin == Origin::CanvasReset;
    // A control of no grid: nothing typed from now on reaches the element edited before.
    if (!m_onGrid && m_gridEdit)
        m_gridEdit->EditElement(nullptr);
    if (origin == Origin::Canvas)
        m_gridEntry = entryName;
    if (origin == Origin::Tree && m_list) {
        m_listName = m_list->CurrentSetName();
        m_category = m_list->CurrentCategory();
        m_entryName = m_list->CurrentEntryName();
        m_control.Config.SetValues(m_list->CurrentSettings());
    } else {
        if (m_list)
            m_list->Deselect();
        FindEntry(entryName, origin);
    }
    m_title = TranslatePath(m_listName + QLatin1Char('/') + m_category + QLatin1Char('/') + m_entryName);
    RebuildPreview(true);
    RebuildForm();
    return true;
}

void MTEEditControl::FindEntry(const QString& entryName, Origin origin) {
    if (origin == Origin::Reset && !m_listName.isEmpty()) {
        const DataCfg::TCtrlSet own = m_cfg.FindCtrlSet(m_listName);
        if (own.UserList) {
            // A control of the user's own list gets the values its entry holds now. While the entry is gone
            // (deleted or renamed in the list) the control keeps where it came from, and SAVE asks for a name.
            const int index = own.IndexOf(m_category, m_entryName);
            if (index >= 0)
                m_control.Config.SetValues(own.Elements.at(index).Config);
            return;
        }
    }
    int index = -1;
    const DataCfg::TCtrlSet set =
        FindListEntry(entryName, origin == Origin::Canvas || origin == Origin::CanvasReset, &index);
    if (index < 0) {
        // Where the control came from is not known: SAVE asks for a name rather than write into the entry of the
        // control chosen before.
        m_listName.clear();
        m_category.clear();
        m_entryName = entryName;
        return;
    }
    QLOG_DEBUG() << "iCElIdx: " << index;
    m_listName = set.Name;
    m_category = set.Elements.at(index).Category;
    m_entryName = set.Elements.at(index).Name;
    if (origin == Origin::Reset || origin == Origin::CanvasReset)
        m_control.Config.SetValues(set.Elements.at(index).Config);
}

DataCfg::TCtrlSet MTEEditControl::FindListEntry(const QString& entryName, bool onGrid, int* index) const {
    DataCfg::TCtrlSet set = m_cfg.FindCtrlSetOfControl(entryName, index, false);
    if (*index < 0 && onGrid) {
        // A control put on a grid from the user's own list remembers only its entry's name: the entry is the one
        // of that name, unless several categories hold one.
        set = m_cfg.FindCtrlSetOfControl(entryName, index, true);
        int named = 0;
        for (const DataCfg::TCtrlRef& e : qAsConst(set.Elements))
            named += e.Name == entryName ? 1 : 0;
        if (named > 1)
            *index = -1;
    }
    return set;
}

// ---------------------------------------------------------------------------------------------------------
// Drag and drop

bool MTEEditControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched->objectName() == QLatin1String("ShortcutRecord")) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // While the Record button has the focus every key is recorded, in this program's key numbering,
            // and none of them runs a shortcut of the window.
            PAL::SetKeyboardCapture(true);
            break;
        case QEvent::FocusOut:
            PAL::SetKeyboardCapture(false);
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->setDown(false);
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString option = watched->property("optionName").toString();
            if (auto* edit = qobject_cast<QLineEdit*>(m_widgets.value(option))) {
                const quint32 code = ((key->nativeVirtualKey() | (key->nativeModifiers() << 8)) << 16) |
                                     (key->nativeScanCode() & 0xFFFF);
                // The shortcut popup's rule, so both ways of recording store the same text.
                edit->setText(PAL_INT::CapturedShortcut(code));
            }
            return true;
        }
        case QEvent::KeyRelease:
            return true; // a released Space or Enter must not press the button
        default:
            break;
        }
    }
    if (m_preview && watched == m_preview && !m_preview->IsOfferingPress()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            m_dragOrigin = QPoint(-1000, 0);
            // The preview's own interaction comes first; a press it does not take starts a drag.
            if (m_preview->OfferPress(e))
                return true;
            m_dragOrigin = e->pos();
            e->accept();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragOrigin.x() >= 0) {
            auto* e = static_cast<QMouseEvent*>(event);
            if ((m_dragOrigin - e->pos()).manhattanLength() > QApplication::startDragDistance()) {
                e->accept();
                auto* drag = new QDrag(m_preview);
                drag->setMimeData(MakeDragData());
                drag->setPixmap(m_preview->grab());
                drag->setHotSpot(m_dragOrigin);
                m_dragOrigin = QPoint(-1000, 0);
                drag->exec(Qt::CopyAction | Qt::MoveAction);
            }
            return true;
        }
    }
    return QWidgetEx::eventFilter(watched, event);
}

QMimeData* MTEEditControl::MakeDragData() {
    auto* mime = new QMimeData;
    mime->setText(QLatin1String(GridView::DragMarker));
    return mime;
}

QString MTEEditControl::MatchDroppedFile(const QMimeData* mime) const {
    const QString path = DroppedFilePath(mime);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QString();
    // The patterns read the name without blanks at its ends, as typed in a filter: "*.png" takes "icon.png ".
    const QString named = path.trimmed();
    for (const DataCfg::TConfigOption& o : m_control.Config.Options) {
        if (o.Type == DataCfg::CO_Folder && info.isDir())
            return o.Name;
        if (o.Type != DataCfg::CO_File || o.Items.size() < 2 || !info.isFile())
            continue;
        const QString filter = o.Items.at(1);
        const int open = filter.indexOf(QLatin1Char('('));
        const int close = filter.indexOf(QLatin1Char(')'), open);
        if (open < 0 || close < 0)
            continue;
        for (const QString& pattern :
             filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QRegularExpression re(
                QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(pattern)));
            if (re.match(named).hasMatch() || re.match(QFileInfo(named).fileName()).hasMatch()) {
                QLOG_DEBUG() << "Match:" << pattern;
                return o.Name;
            }
        }
    }
    return QString();
}

void MTEEditControl::dragEnterEvent(QDragEnterEvent* e) {
    if (!MatchDroppedFile(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MTEEditControl::dropEvent(QDropEvent* e) {
    const QString option = MatchDroppedFile(e->mimeData());
    auto* edit = qobject_cast<QLineEdit*>(m_widgets.value(option));
    if (!edit)
        return;
    edit->setText(DroppedFilePath(e->mimeData()));
    e->acceptProposedAction();
    RunControlFunc(m_control.OnUpdate);
}
