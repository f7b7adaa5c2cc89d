// The user's own files: the user configuration "userCfg.json" and the custom grids, one file per grid.
// Every file that is replaced keeps its previous content in a ".jsbk" file; new content is written to a
// ".jso_" file first and put in place by an atomic rename only once it is complete.

#include "config/datacfg.h"
#include "config/datacfgrecords.h"

#include "config/cfgjsonfile.h"
#include "config/cfgread.h"
#include "foundation/json.h"
#include "foundation/logger/QsLog.h"
#include "foundation/profiler.h"
#include "functions/plugintools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

const QString CustomGridSet = QStringLiteral("CustomGrid");

namespace {

// A grid read again from its file keeps the record ids of the elements it still holds, the same control on the same
// cell: the grid editor knows the element the control editor edits by its id.
void KeepElementIds(const QList<DataCfg::TGridElem>& before, QList<DataCfg::TGridElem>& now) {
    if (before.isEmpty())
        return;
    const auto place = [](const DataCfg::TGridElem& e) {
        return e.Control + QLatin1Char('@') + QString::number(e.Position.x()) + QLatin1Char(',') +
               QString::number(e.Position.y());
    };
    QMultiHash<QString, qint32> ids;
    for (const DataCfg::TGridElem& e : before) {
        if (e.id >= 0)
            ids.insert(place(e), e.id);
    }
    for (DataCfg::TGridElem& e : now) {
        const auto it = ids.find(place(e));
        if (it == ids.end())
            continue;
        e.id = it.value();
        ids.erase(it);
    }
}

// The texts are marked with QT_TRANSLATE_NOOP so that the translation tools find them.
QString Tr(const char* text) {
    return QCoreApplication::translate("DataCfg", text);
}

// The path with its ".json" extension (any case) replaced; a path without one gets the extension added,
// so a backup never lands on the file itself.
QString ReplaceJsonExtension(const QString& path, const QString& extension) {
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return path.left(path.size() - 5) + extension;
    return path + extension;
}

// rename(2) replaces an existing target in one step; QFile::rename refuses to.
bool ReplaceByRename(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Copies a file over another in one step: the target is either its old self or a full copy.
bool CopyReplacing(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof(buffer));
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

// Keeps the current content of path in its backup file. True when there was nothing to keep.
bool KeepBackup(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return true;
    return CopyReplacing(path, JsonBackupName(path));
}

// Writes the bytes completely to the temporary file; an empty answer on success, else the reason.
QString WriteTemporary(const QString& temp, const QByteArray& bytes, const QString& path) {
    QFile::remove(temp);
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Can't open File: ")) + path;
    bool ok = file.write(bytes) == bytes.size() && file.flush();
    // On disk before it replaces anything: a crash must not leave an empty file in the old one's place.
    ok = ok && ::fsync(file.handle()) == 0;
    file.close();
    if (!ok || file.error() != QFileDevice::NoError) {
        QFile::remove(temp);
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Can't write File: ")) + path;
    }
    return QString();
}

// A free name beside path for a file that could not be read ("userCfg.broken.json", "userCfg.broken2.json"...).
QString AsideName(const QString& path) {
    const QString base = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? path.left(path.size() - 5) : path;
    for (int i = 1; i < 1000; ++i) {
        const QString name =
            base + QStringLiteral(".broken") + (i > 1 ? QString::number(i) : QString()) + QStringLiteral(".json");
        if (!QFileInfo::exists(name))
            return name;
    }
    return QString();
}

} // namespace

QString JsonBackupName(const QString& path) {
    return ReplaceJsonExtension(path, QStringLiteral(".jsbk"));
}

QString JsonTempName(const QString& path) {
    return ReplaceJsonExtension(path, QStringLiteral(".jso_"));
}

bool MoveJsonFileKeepBackup(const QString& source, const QString& target) {
    if (!QFileInfo::exists(source))
        return false;
    if (!KeepBackup(target))
        return false;
    return ReplaceByRename(source, target);
}

bool RenameJsonFile(const QString& oldPath, const QString& newPath) {
    if (!QFileInfo::exists(oldPath))
        return false;
    const QString backup = JsonBackupName(newPath);
    if (QFileInfo::exists(newPath)) {
        // The backup is replaced only once the new copy of the old file is complete.
        const QString temp = backup + QStringLiteral("_");
        QFile::remove(temp);
        if (!QFile::copy(newPath, temp))
            return false;
        QFile::remove(backup);
        if (!QFile::rename(temp, backup) || !QFile::remove(newPath))
            return false;
    }
    return QFile::rename(oldPath, newPath);
}

QString DataCfg::CustomGridPath() {
    return PluginTools::GetUserPath() + QStringLiteral("CustomGrids/");
}

bool DataCfg::IsCustomGridName(const QString& name) {
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (refused.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool DataCfg::CustomGridFileThere(const QString& name, const QString& ownFile) {
    // Whatever lies at the name's own path (a link that leads nowhere too), or a file the listing reads under the name
    // (the extension in capitals). The grid's own file is no other grid's: saved under its name again, a grid read
    // from "name.JSON" goes to "name.json".
    const QString own = ownFile.isEmpty() ? QString() : QFileInfo(ownFile).absoluteFilePath();
    struct stat st;
    const QString path = QDir(CustomGridPath()).absolutePath() + QLatin1Char('/') + name + QStringLiteral(".json");
    if (path != own && ::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return true;
    for (const ListedGridFile& file : ListGridFiles()) {
        if (file.name == name && file.path != own)
            return true;
    }
    return false;
}

QString DataCfg::CustomGridNameRefusal(const QString& name, const QString& ownKey) {
    if (!IsCustomGridName(name))
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "invalid filename: ")) + CustomGridPath() + name +
               QStringLiteral(".json");
    QString ownFile;
    for (const TGrid& g : Grids()) {
        if (g.GetKey() == ownKey) {
            if (g.Custom)
                ownFile = g.SavedFile;
        } else if (g.Name == name) {
            return Tr(QT_TRANSLATE_NOOP("DataCfg", "Grid %1 already exists!")).arg(name);
        }
    }
    if (CustomGridFileThere(name, ownFile))
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Grid %1 already exists!")).arg(name);
    return QString();
}

QString DataCfg::FreeCustomGridName(const QStringList& candidates, const QStringList& moreTabKeys) {
    // A tab entry names its grid by key, or by name alone.
    QSet<QString> kept;
    const QString lead = CustomGridSet + QLatin1Char(':');
    auto keep = [&kept, &lead](const QString& entry) {
        if (entry.startsWith(lead))
            kept.insert(entry.mid(lead.size()));
        else if (!entry.contains(QLatin1Char(':')))
            kept.insert(entry);
    };
    for (const TNamed& tab : UserCfg().Tabs)
        keep(tab.Name);
    for (const QString& key : moreTabKeys)
        keep(key);
    for (const QString& name : candidates) {
        if (!kept.contains(name) && CustomGridNameRefusal(name).isEmpty())
            return name;
    }
    return QString();
}

void DataCfg::ForgetCustomGrid(const QString& name, const QString& file) {
    QStringList files{file};
    QList<TGrid>& grids = Grids();
    for (int i = grids.size() - 1; i >= 0; --i) {
        if (grids[i].Custom && grids[i].Name == name)
            files << grids.takeAt(i).File;
    }
    for (const QString& path : qAsConst(files)) {
        if (!path.isEmpty())
            m_droppedElements.remove(QFileInfo(path).absoluteFilePath());
    }
}

void DataCfg::StoreUserDevice(const QString& name, const QString& key, const QString& label) {
    UserCfg().AddDevice(name, key, label);
    // The user let the phone in: a device deactivated before is active again, so that its lamp shows the phone
    // served and DEACTIVATE can drop it.
    UserCfg().SetDeviceActive(key, true);
    emit UserDeviceStored();
}

bool DataCfg::LoadUserCfg(const QString& path) {
    PROFILE_SCOPE("DataCfg::LoadUserCfg");
    UserCfg().Name = QStringLiteral("UserConfig");
    UserCfg().File = path;
    m_unreadableUserCfg.clear();
    m_userCfgLoaded = true;

    const QString candidates[] = {path, JsonBackupName(path),
                                  PluginTools::GetDataPath() + QStringLiteral("userCfg.json")};
    for (const QString& candidate : candidates) {
        QVariantMap map;
        QString error;
        const CfgJsonFile::Result result = CfgJsonFile::Read(candidate, map, error);
        if (result == CfgJsonFile::Result::NotOpened)
            continue;
        if (result == CfgJsonFile::Result::Invalid) {
            QLOG_DEBUG() << error;
            // Whatever loads instead, this file must survive the next save (SaveUserCfg sets it aside).
            if (candidate == path)
                m_unreadableUserCfg = path;
            continue;
        }
        if (candidate != path) {
            QLOG_DEBUG() << "loaded in place of" << path << "from:" << candidate;
        }
        TUserCfg fresh;
        fresh.Read(map);
        fresh.Name = QStringLiteral("UserConfig");
        fresh.File = path;
        UserCfg() = fresh;
        // The entries and folds of the user's own list; its name and flag are GetMyControlsSet's alone.
        TCtrlSet read;
        read.Read(map.value(QStringLiteral("ControlSet")).toMap());
        TCtrlSet& mine = GetMyControlsSet();
        mine.Elements = read.Elements;
        mine.ExpandCategories = read.ExpandCategories;
        mine.CollapseCategories = read.CollapseCategories;
        return true;
    }
    return false;
}

QString DataCfg::SaveUserCfg() {
    return SaveUserCfg(true);
}

QString DataCfg::SaveUserCfgIfChanged() {
    return SaveUserCfg(false);
}

QString DataCfg::SaveUserCfg(bool unchangedToo) {
    PROFILE_SCOPE("DataCfg::SaveUserCfg");
    TUserCfg& user = UserCfg();
    const QString path = user.File;
    if (path.isEmpty())
        return QStringLiteral("missing usercfg");
    QVariantMap map = user.Write();
    map.insert(QStringLiteral("ControlSet"), GetMyControlsSet().Write());
    QString error;
    const QByteArray bytes = JsonSerialize(map, error, 0);
    if (!error.isEmpty())
        return error;
    if (!unchangedToo) {
        QFile current(path);
        if (current.size() == bytes.size() && current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
            return QString();
    }

    const QString temp = JsonTempName(path);
    error = WriteTemporary(temp, bytes, path);
    if (!error.isEmpty())
        return error;
    if (!m_unreadableUserCfg.isEmpty() && m_unreadableUserCfg == path && QFileInfo(path).isFile()) {
        // The file that could not be read is moved aside instead of becoming the backup, so the backup keeps
        // the last good content and the unreadable one stays for the user to repair.
        const QString aside = AsideName(path);
        if (aside.isEmpty() || !ReplaceByRename(path, aside)) {
            QFile::remove(temp);
            return Tr(QT_TRANSLATE_NOOP("DataCfg", "Can't write File: ")) + aside;
        }
        QLOG_WARN() << "the unreadable user configuration was kept as" << aside;
    } else if (!KeepBackup(path)) {
        QFile::remove(temp);
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Can't write File: ")) + JsonBackupName(path);
    }
    m_unreadableUserCfg.clear();
    if (!ReplaceByRename(temp, path)) {
        QFile::remove(temp);
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Can't write File: ")) + path;
    }
    return QString();
}

namespace {

QString AbsolutePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

// A listed file that is no grid: why, for the log.
void LogLeftOut(const QString& path) {
    if (!QFileInfo(path).isReadable())
        QLOG_WARN() << "cannot be read, left out:" << path;
}

} // namespace

void DataCfg::GridFileStamp::Take(const struct stat& st) {
    size = st.st_size;
    modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    inode = st.st_ino;
}

bool DataCfg::StampOf(const QString& path, GridFileStamp& stamp) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    stamp.Take(st);
    return true;
}

QList<DataCfg::ListedGridFile> DataCfg::ListGridFiles() {
    QList<ListedGridFile> files;
    const QString folder = QDir(CustomGridPath()).absolutePath();
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return files;
    // Each file looked at inside the folder: a showing with a thousand grids walks the path once.
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        const size_t length = std::strlen(name);
        if (name[0] == '.' || length <= 5 || ::strcasecmp(name + length - 5, ".json") != 0)
            continue;
        struct stat st;
        if (::fstatat(fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        ListedGridFile file;
        const QString fileName = QFile::decodeName(name);
        file.path = folder + QLatin1Char('/') + fileName;
        file.name = fileName.left(fileName.size() - 5);
        file.stamp.Take(st);
        files << file;
    }
    ::closedir(dir);
    return files;
}

void DataCfg::KeepGridFileStamp(const QString& path, const GridFileStamp& stamp) {
    const QFileInfo file(path);
    if (file.absolutePath() == QDir(CustomGridPath()).absolutePath())
        m_gridFiles.insert(file.absoluteFilePath(), stamp);
}

QString DataCfg::DropGridOfFile(const QString& path) {
    QList<TGrid>& grids = Grids();
    for (int i = 0; i < grids.size(); ++i) {
        if (grids[i].Custom && !grids[i].File.isEmpty() && AbsolutePath(grids[i].File) == path) {
            const QString name = grids[i].Name;
            m_droppedElements.insert(path, grids[i].Elements);
            grids.removeAt(i);
            return name;
        }
    }
    return QString();
}

void DataCfg::LoadCustomGrids() {
    PROFILE_SCOPE("DataCfg::LoadCustomGrids");
    QList<TGrid>& grids = Grids();
    for (int i = grids.size() - 1; i >= 0; --i) {
        if (grids[i].Custom)
            grids.removeAt(i);
    }
    m_gridFiles.clear();
    m_droppedElements.clear();
    for (const ListedGridFile& file : ListGridFiles()) {
        if (!LoadCustomGrid(file.path)) {
            LogLeftOut(file.path);
            // Looked at again once it changes.
            KeepGridFileStamp(file.path, file.stamp);
        }
    }
}

bool DataCfg::RefreshCustomGrids() {
    PROFILE_SCOPE("DataCfg::RefreshCustomGrids");
    QStringList names;
    QSet<QString> listed;
    // The custom grids the model holds, by name: a file whose grid was taken out of the list is read again.
    QSet<QString> held;
    for (const TGrid& g : Grids()) {
        if (g.Custom)
            held.insert(g.Name);
    }
    for (const ListedGridFile& file : ListGridFiles()) {
        listed.insert(file.path);
        const auto known = m_gridFiles.constFind(file.path);
        if (known != m_gridFiles.constEnd() && known->SameFile(file.stamp) &&
            (!known->grid || held.contains(file.name)))
            continue;
        if (LoadCustomGrid(file.path)) {
            names << file.name;
            continue;
        }
        // No grid (any more): as a full reading would have it, the grid it held is gone.
        LogLeftOut(file.path);
        const QString dropped = DropGridOfFile(file.path);
        if (!dropped.isEmpty())
            names << dropped;
        KeepGridFileStamp(file.path, file.stamp);
    }
    for (auto it = m_gridFiles.begin(); it != m_gridFiles.end();) {
        if (listed.contains(it.key())) {
            ++it;
            continue;
        }
        const QString dropped = DropGridOfFile(it.key());
        if (!dropped.isEmpty())
            names << dropped;
        it = m_gridFiles.erase(it);
    }
    if (names.isEmpty())
        return false;
    names.removeDuplicates();
    QLOG_INFO() << "custom grids changed in their folder:" << names;
    emit CustomGridFilesChanged(names);
    return true;
}

bool DataCfg::LoadCustomGrid(const QString& path) {
    PROFILE_SCOPE("DataCfg::LoadCustomGrid");
    // Taken before the file is read: a change while it is read shows at the next refresh.
    GridFileStamp stamp;
    const bool there = StampOf(path, stamp);
    QVariantMap map;
    QString error;
    const CfgJsonFile::Result result = CfgJsonFile::Read(path, map, error);
    if (result == CfgJsonFile::Result::Invalid)
        QLOG_WARN() << "not a grid, left out:" << path << error;
    if (result != CfgJsonFile::Result::Ok)
        return false;
    const QFileInfo info(path);
    const QString name = info.completeBaseName();
    QList<TGrid>& grids = Grids();
    TGrid* grid = nullptr;
    for (TGrid& g : grids) {
        if (g.Custom && (g.Name == name || g.File == path)) {
            grid = &g;
            break;
        }
    }
    // A grid dropped with its file takes the ids its elements had.
    QList<TGridElem> before = m_droppedElements.take(AbsolutePath(path));
    if (grid) {
        before = grid->Elements;
    } else {
        grids.append(TGrid());
        grid = &grids.last();
    }
    grid->Custom = true;
    grid->Read(map);
    KeepElementIds(before, grid->Elements);
    grid->Name = name;
    grid->Set = CustomGridSet;
    grid->File = path;
    grid->SavedFile = path;
    grid->Date = info.lastModified();
    grid->Author =
        CfgRead::Text(UserCfg().CfgBase.value(QStringLiteral("MervexLogin")).toMap().value(QStringLiteral("Username")));
    if (there) {
        stamp.grid = true;
        KeepGridFileStamp(path, stamp);
    }
    return true;
}

QString DataCfg::SaveCustomGrid(const QString& path, const QString& gridName) {
    PROFILE_SCOPE("DataCfg::SaveCustomGrid");
    const TGrid grid = FindGrid(gridName, CustomGridSet);
    // FindGrid falls back to a grid of that name in any set: a shipped grid must never be written here.
    if (grid.Name.isEmpty() || !grid.Custom || grid.Set != CustomGridSet)
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Grid not found: ")) + gridName;
    const QString target = path.isEmpty() ? grid.File : path;
    const QString newName = QFileInfo(target).completeBaseName();
    if (newName.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "invalid filename: ")) + target;
    // A file new to the grid (a new grid's, a new name's) never goes over one that lies there: that is another grid's,
    // or one no refresh has read yet.
    const bool newFile = grid.SavedFile.isEmpty() || AbsolutePath(grid.SavedFile) != AbsolutePath(target);
    if (newName != grid.Name) {
        const QString refusal = CustomGridNameRefusal(newName, grid.GetKey());
        if (!refusal.isEmpty())
            return refusal;
        QLOG_DEBUG() << "::FixName::" << grid.Name << "->" << newName;
    }
    // A new name has asked the folder already.
    const bool inFolder = QFileInfo(target).absolutePath() == QDir(CustomGridPath()).absolutePath();
    if (newFile && (QFileInfo::exists(target) ||
                    (inFolder && newName == grid.Name && CustomGridFileThere(newName, grid.SavedFile))))
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Grid %1 already exists!")).arg(newName);
    QString error;
    // The stored form keeps every value that reads back (the signing form drops some).
    const QByteArray bytes = JsonSerialize(grid.WriteStored(), error, 0);
    if (!error.isEmpty())
        return error;

    const QString temp = JsonTempName(target);
    error = WriteTemporary(temp, bytes, target);
    if (!error.isEmpty())
        return error;
    const QString saved = grid.SavedFile;
    if (!KeepBackup(saved)) {
        QFile::remove(temp);
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Can't write File: ")) + JsonBackupName(saved);
    }
    if (!ReplaceByRename(temp, target)) {
        QFile::remove(temp);
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Can't write File: ")) + target;
    }
    // A new name moves the grid: its old file goes, its content stays in the old name's backup.
    if (!saved.isEmpty() && QFileInfo(saved).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        QFile::remove(saved);
        m_gridFiles.remove(AbsolutePath(saved));
    }
    // The grid's elements live in the record written: ids remembered for its old or new path are its own.
    m_droppedElements.remove(AbsolutePath(saved));
    m_droppedElements.remove(AbsolutePath(target));
    // The file holds what the model holds: the next refresh leaves it be.
    GridFileStamp written;
    if (StampOf(target, written)) {
        written.grid = true;
        KeepGridFileStamp(target, written);
    }
    for (TGrid& g : Grids()) {
        if (g.Custom && g.Name == grid.Name) {
            g.Name = newName;
            g.File = target;
            g.SavedFile = target;
            break;
        }
    }
    return QString();
}

QString DataCfg::DeleteCustomGrid(const QString& gridName) {
    PROFILE_SCOPE("DataCfg::DeleteCustomGrid");
    const TGrid grid = FindGrid(gridName, CustomGridSet);
    if (grid.Name.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Grid not found: ")) + gridName;
    if (!grid.Custom)
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Not a Custom Grid: ")) + gridName;
    const QString file = grid.File;
    // The backup is the only copy once the file is gone: no backup, no delete.
    if (!QFileInfo(file).isFile() || !KeepBackup(file) || !QFile::remove(file))
        return Tr(QT_TRANSLATE_NOOP("DataCfg", "Can't delete File: ")) + file;
    m_gridFiles.remove(AbsolutePath(file));
    m_droppedElements.remove(AbsolutePath(file));
    QList<TGrid>& grids = Grids();
    for (int i = 0; i < grids.size(); ++i) {
        if (grids[i].Custom && grids[i].Name == grid.Name) {
            grids.removeAt(i);
            break;
        }
    }
    return QString();
}

bool DataCfg::MoveCustomGridFile(const QString& source, const QString& target) {
    const GridFileStamp before = m_gridFiles.value(AbsolutePath(source));
    const bool known = m_gridFiles.contains(AbsolutePath(source));
    if (!MoveJsonFileKeepBackup(source, target))
        return false;
    m_gridFiles.remove(AbsolutePath(source));
    m_gridFiles.remove(AbsolutePath(target));
    // The ids of a grid dropped with the file, before a refresh saw it come back, go with it.
    const QList<TGridElem> dropped = m_droppedElements.take(AbsolutePath(source));
    m_droppedElements.remove(AbsolutePath(target));
    if (!dropped.isEmpty())
        m_droppedElements.insert(AbsolutePath(target), dropped);
    GridFileStamp moved;
    if (known && StampOf(target, moved)) {
        moved.grid = before.grid;
        KeepGridFileStamp(target, moved);
    }
    return true;
}
