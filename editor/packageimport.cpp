#include "editor/packageimport.h"

#include "config/dataexchange.h"
#include "config/tctrlset.h"
#include "config/tgrid.h"
#include "editor/exchangeui.h"
#include "editor/impexppluginpopup.h"
#include "editor/impexppopup.h"
#include "editor/mtegridedit.h"
#include "foundation/logger/QsLog.h"
#include "foundation/profiler.h"
#include "functions/plugintools.h"

#include <QCoreApplication>
#include <QDir>

namespace {
PackageImport::ControlFn g_controlHandler;

// The texts are marked with QT_TRANSLATE_NOOP so that the translation tools find them.
QString Tr(const char* text) {
    return QCoreApplication::translate("PackageImport", text);
}

// Without the control editor the control lands in the user's own list, where the control panel shows it.
bool AddToMyControls(DataCfg& cfg, const QString& entryName, const DataCfg::TControl& control, QWidget* parent) {
    const QString name = entryName.isEmpty() ? control.Name : entryName;
    const QString error = ExchangeUi::SaveToMyControls(cfg, {ExchangeUi::MyControlEntry(QString(), name, control)});
    if (!error.isEmpty()) {
        ExchangeUi::Ask(parent, 3, Tr(QT_TRANSLATE_NOOP("PackageImport", "Error")), error, PopupWnd::OK);
        return false;
    }
    ExchangeUi::Ask(parent, 1, Tr(QT_TRANSLATE_NOOP("PackageImport", "Control imported")),
                    Tr(QT_TRANSLATE_NOOP("PackageImport", "The control '%1' was added to your own controls."))
                        .arg(TranslateAtName(name)),
                    PopupWnd::OK);
    return true;
}
} // namespace

void PackageImport::SetControlHandler(ControlFn handler) {
    g_controlHandler = std::move(handler);
}

bool PackageImport::ImportFile(DataCfg& cfg, const QString& path, QWidget* parent, MTEGridEdit* editor) {
    PROFILE_SCOPE("PackageImport::ImportFile");
    QLOG_INFO() << "importing" << path;
    if (editor && !editor->DoModifiedWarning())
        return false;
    const QString user = PluginTools::GetUserPath();
    QDir().mkpath(user + QStringLiteral("Exchange/"));
    QDir().mkpath(user + QStringLiteral("Import/rsc/"));
    const QString rsc = user + QStringLiteral("Import/rsc/");
    // One reading of the archive serves the whole import: its kind, and the unpacking of every step.
    const ExchangeArchive archive = ReadExchangeArchive(path);
    QStringList leftOut;
    // The files of this computer the package named are told once the import is done.
    auto done = [&](bool imported) {
        if (imported && !leftOut.isEmpty())
            ExchangeUi::Ask(parent, 1, Tr(QT_TRANSLATE_NOOP("PackageImport", "WARNING")),
                            ExchangeUi::LeftOutNotice(false, leftOut), PopupWnd::OK);
        return imported;
    };
    switch (archive.Kind) {
    case EK_Control: {
        QString entryName;
        DataCfg::TControl control;
        if (!ImportControl(&cfg, entryName, control, archive, rsc, &leftOut)) {
            ExchangeUi::Ask(parent, 3, Tr(QT_TRANSLATE_NOOP("PackageImport", "Error")),
                            Tr(QT_TRANSLATE_NOOP("PackageImport", "Can't import File: ")) + path, PopupWnd::OK);
            return false;
        }
        if (!g_controlHandler)
            return done(AddToMyControls(cfg, entryName, control, parent));
        g_controlHandler(entryName, control);
        return done(true);
    }
    case EK_Grid: {
        DataCfg::TGrid grid;
        if (!ImportGrid(&cfg, grid, archive, rsc, &leftOut)) {
            ExchangeUi::Ask(parent, 3, Tr(QT_TRANSLATE_NOOP("PackageImport", "Error")),
                            Tr(QT_TRANSLATE_NOOP("PackageImport", "Can't import File: ")) + path, PopupWnd::OK);
            return false;
        }
        QString problem;
        if (ExchangeUi::AddImportedGrid(cfg, grid, editor, false, &problem).isEmpty()) {
            ExchangeUi::Ask(parent, 3, Tr(QT_TRANSLATE_NOOP("PackageImport", "Error")), problem, PopupWnd::OK);
            return false;
        }
        return done(true);
    }
    case EK_Package:
    case EK_Plugin: {
        // A package may carry a plug-in; what is no plug-in comes back for the package popup.
        bool installed = false;
        if (ImpExpPluginPopUp::ImportPluginFile(cfg, archive, parent, &installed).isEmpty())
            return installed;
        return ImpExpPopup::Exec(cfg, parent, archive, editor) != PopupWnd::CANCEL;
    }
    default:
        ExchangeUi::Ask(parent, 3, Tr(QT_TRANSLATE_NOOP("PackageImport", "Error")),
                        Tr(QT_TRANSLATE_NOOP("PackageImport", "Invalid File: ")) + path, PopupWnd::OK);
        return false;
    }
}
