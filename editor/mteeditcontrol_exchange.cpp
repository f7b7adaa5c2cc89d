#include "editor/mteeditcontrol.h"

#include "config/dataexchange.h"
#include "config/tcontrol.h"
#include "config/tctrlset.h"
#include "config/tgrid.h"
#include "editor/exchangeui.h"
#include "editor/gridview.h"
#include "editor/impexppluginpopup.h"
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
#include "functions/plugintools.h"
#include "runtime/ctrlview.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------------------
// Storage and exchange

void MTEEditControl::OnSave() {
    if (m_control.Name.isEmpty())
        return;
    const DataCfg::TCtrlSet set = m_listName.isEmpty() ? DataCfg::TCtrlSet() : m_cfg.FindCtrlSet(m_listName);
    // SAVE writes only into the user's entry the control came from; one deleted or renamed since is not written
    // back under its old name without a word, and one without a category (which a save needs) is not passed over
    // without one: the user names the entry, as with SAVE AS.
    if (set.UserList && !m_category.isEmpty() && set.IndexOf(m_category, m_entryName) >= 0)
        DoSave();
    else
        OnSaveAs();
}

void MTEEditControl::DoSave() {
    DataCfg* cfg = &m_cfg;
    if (m_control.Name.isEmpty() || m_category.isEmpty() || m_entryName.isEmpty())
        return;
    StoreWidgetValues(false);
    const QString error =
        ExchangeUi::SaveToMyControls(m_cfg, {ExchangeUi::MyControlEntry(m_category, m_entryName, m_control)});
    if (!error.isEmpty()) {
        // Nothing was saved: the form keeps the edit, so the user can save again once the file can be written.
        Ask(3, tr("Error"), tr("The control was not saved: ") + error, QMessageBox::Ok);
        return;
    }
    m_listName = cfg->GetMyControlsSet().Name;
    emit ControlsSaved();
}

void MTEEditControl::OnSaveAs() {
    if (m_control.Name.isEmpty())
        return;
    QString category = TranslatePath(m_category);
    QString name = TranslateAtName(m_entryName);
    bool accepted = false;
    if (m_saveAs) {
        accepted = m_saveAs(category, name);
    } else {
        QDialog dialog(this, windowFlags() & ~Qt::WindowContextHelpButtonHint);
        dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
        dialog.setMinimumWidth(300);
        dialog.setWindowTitle(tr("Save Custom Control As ..."));
        auto* layout = new QVBoxLayout(&dialog);
        auto* categoryRow = new QHBoxLayout;
        categoryRow->addWidget(new QLabel(tr("Category:")));
        auto* categoryEdit = new QLineEdit(category);
        categoryEdit->setObjectName(QStringLiteral("edtCategory"));
        categoryRow->addWidget(categoryEdit);
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(new QLabel(tr("Name:")));
        auto* nameEdit = new QLineEdit(name);
        nameEdit->setObjectName(QStringLiteral("edtName"));
        nameRow->addWidget(nameEdit);
        auto* buttons = new QHBoxLayout;
        auto* ok = new QPushButton(tr("Ok"));
        auto* cancel = new QPushButton(tr("Cancel"));
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        layout->addLayout(categoryRow);
        layout->addLayout(nameRow);
        layout->addLayout(buttons);
        accepted = dialog.exec() == QDialog::Accepted;
        category = categoryEdit->text();
        name = nameEdit->text();
    }
    if (!accepted)
        return;
    // An entry of the list needs both: a blank one is refused aloud rather than not saved without a word.
    if (category.trimmed().isEmpty() || name.trimmed().isEmpty()) {
        Ask(3, tr("Error"), tr("The control was not saved: it needs a category and a name."), QMessageBox::Ok);
        return;
    }
    m_category = category.trimmed();
    m_entryName = name.trimmed();
    DoSave();
}

void MTEEditControl::OnReset() {
    if (m_onGrid) {
        ResetGridControl();
        return;
    }
    const DataCfg::TControl c = m_cfg.FindControl(m_control.Name, m_control.Set);
    Select(c, m_entryName, Origin::Reset);
}

void MTEEditControl::ResetGridControl() {
    int index = -1;
    FindListEntry(m_gridEntry, true, &index);
    if (index < 0) {
        // Without its entry there is nothing to go back to: the control keeps what it shows, on the grid too.
        QLOG_INFO() << "no list entry" << m_gridEntry << "for the grid's control" << m_control.GetKey()
                    << "; its values stay";
        return;
    }
    // The control as its entry has it, still the grid's element (the grid editor keeps which): its id, its skin and
    // its parameters stay; the grid takes the values as it takes an edit.
    DataCfg::TControl c = m_cfg.FindControl(m_control.Name, m_control.Set);
    if (c.Name.isEmpty()) {
        QLOG_WARN() << "Can't find Control:" << m_control.GetKey();
        return;
    }
    c.id = m_control.id;
    c.SkinIdx = m_control.SkinIdx;
    c.ExtParams = m_control.ExtParams;
    Select(c, m_gridEntry, Origin::CanvasReset);
    OnApplyCfg();
}

void MTEEditControl::OnExport() {
    const QString folder = PluginTools::GetUserPath() + QStringLiteral("Exchange/");
    QDir().mkpath(folder);
    const QString filter = QStringLiteral("*.") + CtrlPackageExt;
    const QString chosen = m_saveFile ? m_saveFile(tr("Export Control as ..."), folder, filter)
                                      : ExchangeUi::SaveFile(this, tr("Export Control as ..."), folder, filter);
    const QString path = ExchangeUi::WithExtension(chosen, CtrlPackageExt);
    if (path.isEmpty())
        return;
    StoreWidgetValues(false);
    QStringList leftOut;
    if (!ExportControl(&m_cfg, m_entryName, m_control, path, &leftOut))
        Ask(3, tr("Error"), tr("Can't write File: ") + path, QMessageBox::Ok);
    else if (!leftOut.isEmpty())
        Ask(1, tr("WARNING"), ExchangeUi::LeftOutNotice(true, leftOut), QMessageBox::Ok);
}

void MTEEditControl::OnImport() {
    OnImport(QString());
}

void MTEEditControl::OnImport(const QString& given) {
    if (m_gridEdit && !m_gridEdit->DoModifiedWarning())
        return;
    const QString exchange = PluginTools::GetUserPath() + QStringLiteral("Exchange/");
    const QString import = PluginTools::GetUserPath() + QStringLiteral("Import/");
    QDir().mkpath(exchange);
    QDir().mkpath(import + QStringLiteral("rsc/"));
    QString path = given;
    if (path.isEmpty()) {
        path = AskOpenFile(tr("Import Control ..."), exchange, ExchangeUi::PackageFilter());
        if (path.isEmpty())
            return;
    }
    QStringList leftOut;
    // One reading of the archive serves the whole import: its kind, and the unpacking.
    const ExchangeArchive archive = ReadExchangeArchive(path);
    switch (archive.Kind) {
    case EK_Control: {
        // Into a copy: a failed import leaves the edited control as it was.
        QString entry;
        DataCfg::TControl imported;
        if (!ImportControl(&m_cfg, entry, imported, archive, import + QStringLiteral("rsc/"), &leftOut)) {
            Ask(3, tr("Error"), tr("Can't import File: ") + path, QMessageBox::Ok);
            return;
        }
        Select(imported, entry, Origin::Other);
        break;
    }
    case EK_Grid: {
        DataCfg::TGrid grid;
        if (!ImportGrid(&m_cfg, grid, archive, import + QStringLiteral("rsc/"), &leftOut)) {
            Ask(3, tr("Error"), tr("Can't import File: ") + path, QMessageBox::Ok);
            return;
        }
        QString problem;
        if (ExchangeUi::AddImportedGrid(m_cfg, grid, m_gridEdit, false, &problem).isEmpty()) {
            Ask(3, tr("Error"), problem, QMessageBox::Ok);
            return;
        }
        break;
    }
    case EK_Package:
        ImpExpPopup::Exec(m_cfg, this, archive, m_gridEdit);
        if (ImpExpPopup::ControlsImported && m_list) {
            m_list->UpdateCtrlsCmb();
            m_list->OnCmbCategoryChanged(m_cfg.GetMyControlsSet().Name);
        }
        break;
    case EK_Plugin:
        ImpExpPluginPopUp::ImportPluginFile(m_cfg, archive, this);
        break;
    default:
        Ask(3, tr("Error"), tr("Invalid File: ") + path, QMessageBox::Ok);
        break;
    }
    if (!leftOut.isEmpty())
        Ask(1, tr("WARNING"), ExchangeUi::LeftOutNotice(false, leftOut), QMessageBox::Ok);
}
