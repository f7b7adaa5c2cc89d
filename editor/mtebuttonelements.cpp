#include "editor/mtebuttonelements.h"

#include "config/tctrlset.h"
#include "config/tusercfg.h"
#include "editor/editorresources.h"
#include "editor/impexppluginpopup.h"
#include "editor/impexppopup.h"
#include "editor/mtegridedit.h"
#include "foundation/logger/QsLog.h"
#include "widgets/popupwnd.h"
#include "widgets/qcomboboxex.h"

#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

bool& FirstSelectionDone() {
    static bool done = false;
    return done;
}

bool WildcardMatches(const QString& pattern, const QString& text) {
    const QRegularExpression re(
        QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(pattern)));
    return re.match(text).hasMatch();
}

// The picture's icon ends 28 pixels in: the text keeps 4 pixels from it and from the right edge.
constexpr int kTextLeft = 32;
constexpr int kTextRight = 4;

// The import and export buttons' sheet; a font size in pixels when the text must be smaller than the style's.
QString ButtonSheet(const QString& base, int pixelSize = 0) {
    return QStringLiteral("QPushButton {border:none;color:#ffffff;font-weight:bold;padding-left:%2px;"
                          "padding-right:%3px;%4background-image:url(:/images/%1N);}"
                          "QPushButton:hover {background-image:url(:/images/%1H);}"
                          "QPushButton:pressed {background-image:url(:/images/%1P);}")
        .arg(base)
        .arg(kTextLeft)
        .arg(kTextRight)
        .arg(pixelSize > 0 ? QStringLiteral("font-size:%1px;").arg(pixelSize) : QString());
}

// Sets the button's caption; a translation whose lines are wider than the room beside the icon is set smaller,
// down to 9 pixels, so that it neither touches the icon nor is cut at the edge.
void SetCaption(QPushButton* button, const QString& base, const QString& caption) {
    button->setText(caption);
    button->setStyleSheet(ButtonSheet(base));
    button->ensurePolished();
    QFont font = button->font();
    const int room = button->width() - kTextLeft - kTextRight;
    auto widest = [&caption, &font] {
        int width = 0;
        for (const QString& line : caption.split(QLatin1Char('\n')))
            width = qMax(width, QFontMetrics(font).horizontalAdvance(line));
        return width;
    };
    if (widest() <= room)
        return;
    int size = QFontInfo(font).pixelSize();
    while (size > 9 && widest() > room)
        font.setPixelSize(--size);
    button->setStyleSheet(ButtonSheet(base, size));
}

} // namespace

bool QStandardItemSort::operator<(const QStandardItem& other) const {
    return QString::localeAwareCompare(text(), other.text()) < 0;
}

void RenamableItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QItemDelegate::setModelData(editor, model, index);
    if (auto* standard = qobject_cast<QStandardItemModel*>(model))
        emit renameItem(standard->itemFromIndex(index));
}

void MTEButtonElements::ResetFirstSelection() {
    FirstSelectionDone() = false;
}

MTEButtonElements::MTEButtonElements(DataCfg& cfg, QWidget* parent) : QWidgetEx(parent), m_cfg(cfg) {
    InitEditorResources();
    setObjectName(QStringLiteral("MTEButtonElements"));
    resize(256, 661);
    const QString labelSheet = QStringLiteral("QLabel {font-weight:504;color:#65c3f7;}");

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("treBElems"));
    m_tree->setGeometry(1, 27, 254, 502);
    m_tree->setHeaderHidden(true);
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_model = new QStandardItemModel(this);
    m_tree->setModel(m_model);
    auto* delegate = new RenamableItemDelegate(m_tree);
    m_tree->setItemDelegate(delegate);
    m_tree->installEventFilter(this);
    connect(delegate, &RenamableItemDelegate::renameItem, this, &MTEButtonElements::OnRenameItem);
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MTEButtonElements::OnTreeControlChanged);

    m_cmbCategory = new QComboBoxEx(this);
    m_cmbCategory->setObjectName(QStringLiteral("cmbCategory"));
    m_cmbCategory->setGeometry(80, 3, 173, 19);
    QMenu* menu = m_cmbCategory->GetMenu();
    for (QMenu*& sub : m_menus)
        sub = menu->addMenu(QString());

    m_lblControls = new QLabel(this);
    m_lblControls->setObjectName(QStringLiteral("lblControls"));
    m_lblControls->setGeometry(8, 3, 80, 21);
    m_lblControls->setStyleSheet(labelSheet);
    m_lblExImp = new QLabel(this);
    m_lblExImp->setObjectName(QStringLiteral("lblExImp"));
    m_lblExImp->setGeometry(10, 540, 231, 21);
    m_lblExImp->setStyleSheet(labelSheet);
    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(10, 630, 241, 16);
    // A small caption: the line fits the panel at the default font.
    m_lblInfo->setStyleSheet(QStringLiteral("QLabel {color:#7f7f7f;font-size:7pt;}"));

    auto* import = new QPushButton(this);
    import->setObjectName(QStringLiteral("btnImport"));
    import->setGeometry(10, 575, 112, 47);
    auto* exportBtn = new QPushButton(this);
    exportBtn->setObjectName(QStringLiteral("btnExport"));
    exportBtn->setGeometry(130, 575, 112, 47);
    connect(import, &QPushButton::clicked, this, &MTEButtonElements::OnBtnImport);
    connect(exportBtn, &QPushButton::clicked, this, &MTEButtonElements::OnBtnExport);
    Retranslate();
}

QPushButton* MTEButtonElements::Button(const char* objectName) const {
    return findChild<QPushButton*>(QLatin1String(objectName));
}

void MTEButtonElements::Retranslate() {
    m_lblControls->setText(tr("CONTROLS:"));
    // The combo starts right after its label, whatever the label's translated width.
    m_lblControls->resize(qMax(m_lblControls->sizeHint().width(), 60), 21);
    const int comboX = m_lblControls->x() + m_lblControls->width() + 4;
    m_cmbCategory->setGeometry(comboX, 3, width() - comboX - 3, 19);
    m_lblExImp->setText(tr("IMPORT AND EXPORT:"));
    m_lblInfo->setText(tr("EXCHANGE YOUR CONTROLS AND GRIDS."));
    SetCaption(Button("btnImport"), QStringLiteral("BtnImp"), tr("IMPORT\nPACKAGE"));
    Button("btnImport")->setStatusTip(tr("Import grid and controls package"));
    SetCaption(Button("btnExport"), QStringLiteral("BtnExp"), tr("EXPORT\nPACKAGE"));
    Button("btnExport")->setStatusTip(tr("Export grid and controls package"));
    m_cmbCategory->setStatusTip(tr("Button Element Category"));
    // Before Fill the list shows nothing of the configuration: Fill builds it in the language of then.
    if (!m_filled)
        return;
    UpdateCtrlsCmb();
    // The entries show the configuration's names in the new language; open folders and the chosen entry stay,
    // and the editor keeps what was typed for it (the choice is not made again).
    const QModelIndexList chosen = m_tree->selectionModel()->selectedIndexes();
    const int entry = chosen.isEmpty() ? -1 : chosen.first().data(IndexRole).toInt();
    UpdateTree();
    if (entry < 0)
        return;
    const QModelIndexList found = m_model->match(m_model->index(0, 0), IndexRole, entry, 1, Qt::MatchRecursive);
    if (found.isEmpty())
        return;
    const QSignalBlocker quiet(m_tree->selectionModel());
    m_tree->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
    m_tree->viewport()->update();
}

void MTEButtonElements::Fill() {
    m_filled = true;
    // Choosing the first category builds the tree already.
    const bool chosen = !m_setName.isEmpty();
    UpdateCtrlsCmb();
    if (chosen)
        UpdateTree();
}

void MTEButtonElements::UpdateCtrlsCmb() {
    const char* titles[4] = {QT_TR_NOOP("Preset Controls"), QT_TR_NOOP("Premium Controls"),
                             QT_TR_NOOP("Plugin Controls"), QT_TR_NOOP("Custom Controls")};
    for (int i = 0; i < 4; ++i) {
        m_menus[i]->setTitle(tr(titles[i]) + QStringLiteral("      "));
        m_menus[i]->clear();
    }
    DataCfg* cfg = &m_cfg;
    for (const DataCfg::TCtrlSet& set : cfg->CtrlSets()) {
        int target = 1;
        if (set.Set == QLatin1String("[MERVEX]") || set.Name.startsWith(QLatin1String("@[MERVEX]")) ||
            set.Name.startsWith(QLatin1String("[MERVEX]")))
            target = 0;
        else if (set.Name.startsWith(QLatin1String("@[Plugin]")) || set.Name.startsWith(QLatin1String("[Plugin]")))
            target = 2;
        else if (set.UserList)
            target = 3;
        QAction* action = m_menus[target]->addAction(TranslateAtName(set.Name));
        action->setData(set.Name);
        connect(action, &QAction::triggered, this, &MTEButtonElements::OnCmbMenuClick);
    }
    for (int i = 1; i < 4; ++i)
        m_menus[i]->setEnabled(!m_menus[i]->isEmpty());
    if (m_setName.isEmpty() && !cfg->CtrlSets().isEmpty())
        OnCmbCategoryChanged(cfg->CtrlSets().first().Name);
    else if (!m_setName.isEmpty())
        m_cmbCategory->SetSingleItem(TranslateAtName(m_setName));
}

void MTEButtonElements::OnCmbMenuClick() {
    if (auto* action = qobject_cast<QAction*>(sender()))
        OnCmbCategoryChanged(action->data().toString());
}

void MTEButtonElements::OnCmbCategoryChanged(const QString& setName) {
    DataCfg* cfg = &m_cfg;
    if (!m_setName.isEmpty())
        StoreTreeState();
    const DataCfg::TCtrlSet set = cfg->FindCtrlSet(setName);
    if (set.Name.isEmpty())
        return;
    m_setName = set.Name;
    m_cmbCategory->SetSingleItem(TranslateAtName(m_setName));
    UpdateTree();
}

void MTEButtonElements::UpdateTree() {
    DataCfg* cfg = &m_cfg;
    if (m_setName.isEmpty())
        return;
    StoreTreeState();
    FillCtrlTree(m_tree, cfg->FindCtrlSet(m_setName), false);
    RestoreTreeState();
}

void MTEButtonElements::FillCtrlTree(QTreeView* tree, const DataCfg::TCtrlSet& set, bool withRoot) {
    auto* model = qobject_cast<QStandardItemModel*>(tree->model());
    if (!model || set.Name.isEmpty())
        return;
    QSet<QString> openBefore;
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            if (i.data(IndexRole).toInt() == -1 && tree->isExpanded(i))
                openBefore.insert(i.data(PathRole).toString());
            collect(i);
        }
    };
    collect(QModelIndex());
    model->clear();
    QStandardItem* root = nullptr;
    if (withRoot) {
        root = new QStandardItemSort(QString());
        root->setFlags(Qt::ItemIsEnabled);
        model->appendRow(root);
    }
    QHash<QString, QStandardItem*> folders;
    QList<QStandardItem*> toExpand;
    QStandardItem* first = nullptr;
    for (int index = 0; index < set.Elements.size(); ++index) {
        const DataCfg::TCtrlRef& entry = set.Elements.at(index);
        QStandardItem* parent = root;
        QString path;
        bool firstPart = true;
        for (const QString& rawPart : entry.Category.split(QLatin1Char('/'))) {
            const QString part = rawPart.trimmed();
            path = firstPart ? part : path + QLatin1Char('/') + part;
            firstPart = false;
            QStandardItem*& folder = folders[path];
            if (!folder) {
                folder = new QStandardItemSort(part.startsWith(QLatin1Char('@')) ? TranslateAtName(part) : part);
                folder->setFlags(Qt::NoItemFlags | Qt::ItemIsEnabled);
                folder->setData(path, PathRole);
                folder->setData(-1, IndexRole);
                if (parent)
                    parent->appendRow(folder);
                else
                    model->appendRow(folder);
                bool open = false;
                if (set.UserList) {
                    open = openBefore.contains(path);
                } else {
                    for (const QString& p : set.ExpandCategories) {
                        if (WildcardMatches(p, path))
                            open = true;
                    }
                    for (const QString& p : set.CollapseCategories) {
                        if (WildcardMatches(p, path))
                            open = false;
                    }
                }
                if (open)
                    toExpand << folder;
            }
            parent = folder;
        }
        auto* item = new QStandardItemSort(TranslateAtName(entry.Name));
        item->setData(entry.Control, PathRole);
        item->setData(index, IndexRole);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (set.UserList)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        parent->appendRow(item);
        if (!first)
            first = item;
    }
    model->sort(0, Qt::AscendingOrder);
    for (QStandardItem* folder : qAsConst(toExpand))
        tree->setExpanded(folder->index(), true);
    if (first && tree == m_tree && !FirstSelectionDone()) {
        FirstSelectionDone() = true;
        tree->selectionModel()->select(first->index(), QItemSelectionModel::ClearAndSelect);
    }
    if (root)
        tree->setExpanded(root->index(), true);
}

void MTEButtonElements::ForEachFolder(const QModelIndex& parent, const std::function<void(const QModelIndex&)>& fn) {
    for (int r = 0; r < m_model->rowCount(parent); ++r) {
        const QModelIndex i = m_model->index(r, 0, parent);
        if (i.data(IndexRole).toInt() != -1)
            continue;
        fn(i);
        ForEachFolder(i, fn);
    }
}

void MTEButtonElements::RestoreTreeState() {
    DataCfg* cfg = &m_cfg;
    for (const DataCfg::TCtrlSetState& state : cfg->UserCfg().CtrlSets) {
        if (state.Name != m_setName)
            continue;
        ForEachFolder(QModelIndex(), [&](const QModelIndex& i) {
            const QString path = i.data(PathRole).toString();
            if (state.Collapsed.contains(path))
                m_tree->setExpanded(i, false);
            if (state.Expanded.contains(path))
                m_tree->setExpanded(i, true);
        });
    }
}

void MTEButtonElements::StoreTreeState() {
    DataCfg* cfg = &m_cfg;
    if (m_setName.isEmpty() || m_model->rowCount() == 0)
        return;
    QList<DataCfg::TCtrlSetState>& states = cfg->UserCfg().CtrlSets;
    for (int i = states.size() - 1; i >= 0; --i) {
        if (states.at(i).Name == m_setName)
            states.removeAt(i);
    }
    DataCfg::TCtrlSetState state;
    state.Name = m_setName;
    ForEachFolder(QModelIndex(), [&](const QModelIndex& i) {
        if (!m_model->hasChildren(i))
            return;
        (m_tree->isExpanded(i) ? state.Expanded : state.Collapsed) << i.data(PathRole).toString();
    });
    states.append(state);
}

void MTEButtonElements::OnTreeControlChanged(const QItemSelection& selected, const QItemSelection&) {
    if (selected.indexes().isEmpty())
        return;
    const QModelIndex index = selected.indexes().first();
    const QString key = index.data(PathRole).toString();
    if (key.isEmpty() || index.data(IndexRole).toInt() < 0)
        return;
    QStringList parents;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        parents.prepend(p.data().toString());
    m_categoryPath = parents.join(QStringLiteral(" / "));
    m_key = key;
    m_index = index.data(IndexRole).toInt();
    const DataCfg::TCtrlSet set = m_cfg.FindCtrlSet(m_setName);
    if (m_index < set.Elements.size()) {
        m_settings = set.Elements.at(m_index).Config;
        m_entryName = set.Elements.at(m_index).Name;
        // The stored category, not its translated display: a save files the control under it again.
        m_category = set.Elements.at(m_index).Category;
    }
    QLOG_DEBUG() << "m_iCurTreeSel: " << m_index << "Name: " << m_entryName;
    emit OnSelControl(key);
}

void MTEButtonElements::OnRenameItem(QStandardItem* item) {
    DataCfg* cfg = &m_cfg;
    if (!item)
        return;
    DataCfg::TCtrlSet& mine = cfg->GetMyControlsSet();
    if (mine.Name != m_setName)
        return;
    const int index = item->data(IndexRole).toInt();
    const QString name = item->text().trimmed();
    if (index < 0 || index >= mine.Elements.size())
        return;
    const DataCfg::TCtrlRef& entry = mine.Elements.at(index);
    const bool taken = name != entry.Name && mine.IndexOf(entry.Category, name) >= 0;
    if (name.isEmpty() || taken) {
        // The entry keeps its name: two entries of one name in a category would be one for SAVE, which writes
        // into the first of them.
        item->setText(TranslateAtName(entry.Name));
        if (taken)
            MsgBoxWarning(this, tr("Error"), tr("Control %1 already exists!").arg(name), QMessageBox::Ok,
                          QMessageBox::Ok);
        return;
    }
    mine.Elements[index].Name = name;
    const QString error = cfg->SaveUserCfg();
    if (!error.isEmpty())
        QLOG_WARN() << error;
    OnTreeControlChanged(QItemSelection(item->index(), item->index()), QItemSelection());
}

bool MTEButtonElements::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        DataCfg* cfg = &m_cfg;
        // While an item is renamed its editor has the keys, so Backspace never gets here.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && m_index >= 0) {
            DataCfg::TCtrlSet& mine = cfg->GetMyControlsSet();
            if (mine.Name == m_setName && m_index < mine.Elements.size()) {
                const QString title = tr("DELETE CUSTOM CONTROL?");
                const QString text =
                    tr("Do you want to delete: ") + TranslateAtName(m_entryName) + QStringLiteral(" ?");
                const int answer =
                    m_ask ? m_ask(title, text)
                          : MsgBoxQuestion(this, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
                if (answer == QMessageBox::Yes) {
                    mine.Elements.removeAt(m_index);
                    m_index = -1;
                    const QString error = cfg->SaveUserCfg();
                    if (!error.isEmpty())
                        QLOG_WARN() << "delete:" << error;
                    UpdateTree();
                }
            }
        }
    }
    return QWidgetEx::eventFilter(watched, event);
}

void MTEButtonElements::OnBtnImport() {
    if (m_gridEdit && !m_gridEdit->DoModifiedWarning())
        return;
    // A plug-in package is installed there; any other package comes back for the package popup.
    ExchangeArchive package;
    if (ImpExpPluginPopUp::ImportPlugin(m_cfg, 0, this, QString(), &package).isEmpty())
        return;
    ImpExpPopup::Exec(m_cfg, this, package, m_gridEdit);
    DataCfg* cfg = &m_cfg;
    if (ImpExpPopup::ControlsImported) {
        UpdateCtrlsCmb();
        OnCmbCategoryChanged(cfg->GetMyControlsSet().Name);
    }
}

void MTEButtonElements::OnBtnExport() {
    ImpExpPopup::Show(m_cfg, false, this, QString(), m_gridEdit);
}

void MTEButtonElements::Deselect() {
    m_tree->selectionModel()->clearSelection();
}
