#include "editor/impexppluginpopup.h"

#include "config/dataexchange.h"
#include "config/tusercfg.h"
#include "config/ziputils.h"
#include "editor/exchangeui.h"
#include "foundation/logger/QsLog.h"
#include "foundation/profiler.h"
#include "functions/plugintools.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

ImpExpPluginPopUp::ImpExpPluginPopUp(DataCfg& cfg, int mode, QWidget* parent, const QString& path)
    : PopupWnd(parent), m_cfg(cfg) {
    Q_UNUSED(mode);
    Q_UNUSED(path);
}

ImpExpPluginPopUp::~ImpExpPluginPopUp() = default;

QString ImpExpPluginPopUp::ImportPlugin(DataCfg& cfg, int mode, QWidget* parent, const QString& path,
                                        ExchangeArchive* read) {
    Q_UNUSED(path);
    auto* popup = new ImpExpPluginPopUp(cfg, mode, parent, QString());
    const QString result = popup->RunImport(QString(), read);
    QLOG_DEBUG() << "RESULTSTRING: " << result;
    delete popup;
    return result;
}

QString ImpExpPluginPopUp::ImportPluginFile(DataCfg& cfg, const ExchangeArchive& archive, QWidget* parent,
                                            bool* installed) {
    auto* popup = new ImpExpPluginPopUp(cfg, 0, parent, QString());
    const QString result = popup->RunImport(archive);
    if (installed)
        *installed = popup->m_installed;
    delete popup;
    return result;
}

QString ImpExpPluginPopUp::PluginFolder(const QString& name) {
    const QString safe = ExchangeUi::SafeFileName(name);
    if (safe.isEmpty())
        return QString();
    return PluginTools::GetUserPath() + QStringLiteral("Plugins/") + safe + QLatin1Char('/');
}

QStringList CopyFolder(const QString& target, const QString& source) {
    QStringList failed;
    const QDir src(source);
    if (!src.exists())
        return failed;
    if (!QDir(target).exists() && !QDir().mkdir(target))
        return QStringList{target};
    for (const QFileInfo& info : src.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted)) {
        const QString to = target + QLatin1Char('/') + info.fileName();
        QFile::remove(to);
        if (!QFile::copy(info.absoluteFilePath(), to) || QFileInfo(to).size() != info.size())
            failed << to;
    }
    for (const QFileInfo& info :
         src.entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted))
        failed += CopyFolder(target + QLatin1Char('/') + info.fileName(), info.absoluteFilePath());
    return failed;
}

namespace {

bool HoldsFiles(const QString& folder) {
    return QDirIterator(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext();
}

ImpExpPluginPopUp::FolderMoveFn g_folderMove;

int SystemFolderMove(const QString& from, const QString& to, ImpExpPluginPopUp::FolderMove how) {
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    const int done = how == ImpExpPluginPopUp::FolderMove::Exchange
                         ? renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE)
                         : std::rename(a.constData(), b.constData());
    return done == 0 ? 0 : errno;
}

int MoveFolder(const QString& from, const QString& to, ImpExpPluginPopUp::FolderMove how) {
    return g_folderMove ? g_folderMove(from, to, how) : SystemFolderMove(from, to, how);
}

// Removes what stands at the path, a folder or anything else.
void RemovePath(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        RemoveDirRecursive(path);
    else
        QFile::remove(path);
}

// Where the plug-in goes in the new one's place: installed (new), failed (what could not be put in place; the
// plug-in installed before is at its place as it was), or kept (the plug-in installed before could not go back to
// its place and is kept in the folder `kept` names).
struct Swap {
    bool installed = false;
    QStringList failed;
    QString kept;
};

// Without an exchange in one step: the installed folder steps aside under a free hidden name and the new one takes
// its place; when it cannot, the installed one comes back by its name, else as a copy, else it stays aside
// (swap.kept names it) rather than be lost.
bool StepAsideAndSwap(const QString& target, const QString& fresh, const QString& hidden, Swap& swap) {
    using Move = ImpExpPluginPopUp::FolderMove;
    QString aside = hidden + QStringLiteral(".old");
    for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
        if (n > 99)
            return false;
        aside = hidden + QStringLiteral(".old_%1").arg(n);
    }
    if (MoveFolder(target, aside, Move::Rename) != 0)
        return false;
    if (MoveFolder(fresh, target, Move::Rename) == 0) {
        RemovePath(aside);
        return true;
    }
    if (MoveFolder(aside, target, Move::Rename) == 0)
        return false;
    QLOG_ERROR() << "the plugin installed before does not go back to its place, copying it back:" << aside;
    if (QFileInfo(aside).isDir() && CopyFolder(target, aside).isEmpty()) {
        RemovePath(aside);
        return false;
    }
    RemovePath(target);
    swap.kept = aside;
    return false;
}

// Puts the staged plug-in in place at `target`. The new tree is copied beside the installed one, and the two
// change places in one step where the file system can; elsewhere the installed folder steps aside first and comes
// back (by its name, else as a copy) when the new one cannot take its place. So whatever fails, the plug-in
// installed before stays whole and usable at its place, and no half-copied tree stays. The staging folder is
// removed in any case.
Swap SwapInPluginFolder(const QString& target, const QString& staging, bool existed) {
    using Move = ImpExpPluginPopUp::FolderMove;
    Swap swap;
    const QString plugins = QFileInfo(target).absolutePath() + QLatin1Char('/');
    const QString hidden = plugins + QLatin1Char('.') + QFileInfo(target).fileName();
    const QString fresh = hidden + QStringLiteral(".new");
    if (!QDir().mkpath(plugins)) {
        swap.failed << plugins;
        RemoveDirRecursive(staging);
        return swap;
    }
    RemovePath(fresh);
    swap.failed = CopyFolder(fresh, staging);
    RemoveDirRecursive(staging);
    if (!swap.failed.isEmpty()) {
        RemovePath(fresh);
        return swap;
    }
    if (!existed) {
        swap.installed = MoveFolder(fresh, target, Move::Rename) == 0;
    } else {
        const int exchanged = MoveFolder(fresh, target, Move::Exchange);
        if (exchanged == 0)
            swap.installed = true; // the folder beside it holds the plug-in installed before
        else if (exchanged == EINVAL || exchanged == ENOSYS || exchanged == EOPNOTSUPP)
            swap.installed = StepAsideAndSwap(target, fresh, hidden, swap);
    }
    if (!swap.installed && swap.failed.isEmpty())
        swap.failed << target;
    RemovePath(fresh);
    return swap;
}

// A plug-in new to this run is read at once and its libraries decided on; only the new plug-in's libraries are
// asked about, those decided earlier in this run are left alone.
void ReadNewPlugin(DataCfg& cfg, const QString& target) {
    QList<DataCfg::TDynLib>& libs = cfg.UserCfg().DynamicLibraries;
    QStringList earlier;
    for (DataCfg::TDynLib& lib : libs) {
        if (lib.Requested) {
            earlier << lib.Rsc;
            lib.Requested = false;
        }
    }
    const bool read = cfg.LoadPlugin(target, QStringLiteral("plugin.json"));
    const bool changed = read && cfg.LoadDynamicLibraries();
    for (DataCfg::TDynLib& lib : cfg.UserCfg().DynamicLibraries)
        lib.Requested = lib.Requested || earlier.contains(lib.Rsc);
    if (changed)
        cfg.SaveUserCfg();
}

} // namespace

void ImpExpPluginPopUp::RemoveInstallLeftovers(const QString& pluginsFolder) {
    static const QRegularExpression leftover(QStringLiteral("^\\.(.+)\\.(new|old(_[0-9]+)?)$"));
    const QDir folder(pluginsFolder);
    // An install only ever leaves folders of its own here: a file or a link of such a name is someone else's.
    const QStringList names =
        folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = leftover.match(name);
        if (!match.hasMatch())
            continue;
        const QString path = folder.filePath(name);
        const QString target = folder.filePath(match.captured(1));
        if (match.captured(2) != QLatin1String("new") && !QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
            if (MoveFolder(path, target, FolderMove::Rename) == 0) {
                QLOG_WARN() << "an interrupted plug-in install had moved the installed plug-in aside; put back:"
                            << target;
                continue;
            }
            QLOG_ERROR() << "an interrupted plug-in install left the installed plug-in aside, and it cannot go back:"
                         << path;
            continue;
        }
        RemovePath(path);
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            QLOG_ERROR() << "what an interrupted plug-in install left could not be removed:" << path;
        else
            QLOG_INFO() << "removed what an interrupted plug-in install left:" << path;
    }
}

void ImpExpPluginPopUp::SetFolderMover(FolderMoveFn move) {
    g_folderMove = std::move(move);
}

bool ImpExpPluginPopUp::AskInstall(const QVariantMap& info) {
    const int answer =
        ExchangeUi::Ask(parentWidget(), 4, tr("Plugin found"),
                        tr("Do you want to import this plugin?") + QStringLiteral("\n\n") + tr("Name: ") +
                            info.value(QStringLiteral("Name")).toString() + QStringLiteral("\n") + tr("Author: ") +
                            info.value(QStringLiteral("Author")).toString() + QStringLiteral("\n") +
                            tr("Description: ") + info.value(QStringLiteral("Desc")).toString(),
                        YES | NO);
    return answer == YES;
}

QString ImpExpPluginPopUp::RunImport(const QString& pathIn, ExchangeArchive* read) {
    QWidget* owner = parentWidget();
    const QString user = PluginTools::GetUserPath();
    QDir().mkpath(user + QStringLiteral("Exchange/"));
    QString file = pathIn.isEmpty() ? m_path : pathIn;
    if (file.isEmpty())
        file = ExchangeUi::OpenFile(owner, tr("Import Package ..."), user + QStringLiteral("Exchange/"),
                                    ExchangeUi::PackageFilter());
    if (file.isEmpty())
        return QString();
    const ExchangeArchive archive = ReadExchangeArchive(file);
    if (read)
        *read = archive;
    return RunImport(archive);
}

QString ImpExpPluginPopUp::RunImport(const ExchangeArchive& archive) {
    PROFILE_SCOPE("ImpExpPluginPopUp::RunImport");
    QWidget* owner = parentWidget();
    const QString user = PluginTools::GetUserPath();
    QDir().mkpath(user + QStringLiteral("Exchange/"));
    QDir().mkpath(user + QStringLiteral("Import/rsc/"));
    const QString& file = archive.Path;
    QVariant infoValue;
    if (!ImportPackage(&m_cfg, archive, m_controls, m_grids, infoValue, user + QStringLiteral("Import/rsc/"))) {
        ExchangeUi::Ask(owner, 3, tr("Error"), tr("Can't import File: ") + file, OK);
        return QString();
    }
    const QVariantMap info = infoValue.toMap();
    if (info.value(QStringLiteral("Plugin")).toInt() != 1)
        return file;

    const QString staging = PluginTools::GetTempPath() + QStringLiteral("Exchange/_tmp/");
    if (!AskInstall(info)) {
        // Declined, or the question closed without an answer: nothing is installed.
        RemoveDirRecursive(staging);
        return QString();
    }
    const QString name = info.value(QStringLiteral("Name")).toString();
    const QString folder = PluginFolder(name);
    if (folder.isEmpty()) {
        ExchangeUi::Ask(owner, 3, tr("Error"), tr("The plugin has no usable name: ") + name, OK);
        RemoveDirRecursive(staging);
        return QString();
    }
    if (!HoldsFiles(staging)) {
        ExchangeUi::Ask(owner, 3, tr("Error"), tr("The plugin package holds no files: ") + file, OK);
        RemoveDirRecursive(staging);
        return QString();
    }
    const QString target = folder.left(folder.size() - 1);
    const bool existed = QFileInfo::exists(target);
    if (existed)
        ExchangeUi::Ask(owner, 1, tr("The folder already exists"), tr("The existing Data will be overwritten."), OK);

    const Swap swap = SwapInPluginFolder(target, staging, existed);
    if (!swap.installed) {
        QLOG_ERROR() << "Plugin import: not installed:" << swap.failed << "kept aside:" << swap.kept;
        QString text =
            tr("The plugin could not be installed: ") + (swap.failed.isEmpty() ? target : swap.failed.first());
        if (!swap.kept.isEmpty())
            text += QLatin1Char('\n') + tr("The plugin installed before is kept in: ") + swap.kept;
        ExchangeUi::Ask(owner, 3, tr("Error"), text, OK);
        return QString();
    }
    // A replaced plug-in was read at start and takes effect at the next start.
    if (!existed)
        ReadNewPlugin(m_cfg, target);
    m_installed = true;
    // Installed, but a library it names will not load: that is no import to restart for.
    const QStringList refused = DataCfg::RefusedPluginLibraries(target, QStringLiteral("plugin.json"));
    if (!refused.isEmpty()) {
        QLOG_ERROR() << "Plugin import:" << name << "installed, its libraries refused:" << refused;
        ExchangeUi::Ask(owner, 3, tr("Error"),
                        tr("The plugin was installed, but its library is refused:") + QLatin1Char('\n') +
                            refused.join(QLatin1Char('\n')),
                        OK);
        return QString();
    }
    ExchangeUi::Ask(owner, 1, tr("Plugin imported"),
                    tr("Plugin imported.\nPlease restart the Mervex Velli-Chor-Launcher."), OK);
    return QString();
}
