#include "shell/programfolders.h"

#include "foundation/logger/QsLog.h"
#include "functions/plugintools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString WithSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

bool IsDataFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder + QStringLiteral("/mainCfg.json")).isFile();
}
} // namespace

bool ProgramFolders::Pick(const QString& data, const QString& user, ProgramFolders& out, QString& tried) {
    const QString programDir = QCoreApplication::applicationDirPath();
    if (data.isEmpty()) {
        out.data = FindDataFolder(QDir::currentPath(), programDir, InstalledDataFolders(programDir), &tried);
    } else {
        out.data = WithSlash(data);
        tried = out.data;
    }
    if (out.data.isEmpty() || !IsDataFolder(out.data))
        return false;
    if (!user.isEmpty()) {
        out.user = WithSlash(user);
    } else {
        const QString fromEnv = QString::fromLocal8Bit(qgetenv("MERVEX_USER_DIR"));
        out.user = !fromEnv.isEmpty()
                       ? WithSlash(QDir(fromEnv).absolutePath())
                       : MigrateUserFolder(QDir::homePath(),
                                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    out.temp = PluginTools::GetTempPath();
    out.customGrids = out.user + QStringLiteral("CustomGrids/");
    return true;
}

QString ProgramFolders::FindDataFolder(const QString& workingDir, const QString& programDir,
                                       const QStringList& installedDirs, QString* tried) {
    const QString fromEnv = QString::fromLocal8Bit(qgetenv("MERVEX_DATA_DIR"));
    if (!fromEnv.isEmpty()) {
        const QString folder = WithSlash(QDir(fromEnv).absolutePath());
        if (tried)
            *tried = folder;
        return IsDataFolder(folder) ? folder : QString();
    }
    QStringList candidates;
    for (const QString& base : {workingDir, programDir})
        if (!base.isEmpty())
            candidates << base + QStringLiteral("/Data");
    candidates << installedDirs;
    if (tried)
        *tried = candidates.isEmpty() ? QString() : WithSlash(QDir(candidates.first()).absolutePath());
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && IsDataFolder(folder))
            return WithSlash(QDir(folder).absolutePath());
    return QString();
}

QStringList ProgramFolders::InstalledDataFolders(const QString& programDir) {
    // Both come from the build's install settings (shell/CMakeLists.txt).
    return {QDir::cleanPath(programDir + QStringLiteral("/" MERVEX_DATA_FROM_PROGRAM)),
            QStringLiteral(MERVEX_INSTALLED_DATA_DIR)};
}

QString ProgramFolders::MigrateUserFolder(const QString& home, const QString& documents) {
    const QString oldFolder = home + QStringLiteral("/MERVEX/Velli-Chor/");
    QDir().rename(home + QStringLiteral("/MERVEX/Vellichor"), home + QStringLiteral("/MERVEX/Velli-Chor"));
    if (documents.isEmpty())
        return oldFolder;
    const QString newFolder = QDir(documents).absolutePath() + QStringLiteral("/MERVEX/Velli-Chor/");
    if (QDir(oldFolder) == QDir(newFolder) || !QFileInfo(oldFolder).isDir())
        return newFolder;
    QLOG_DEBUG() << "Moving User Path from:" << oldFolder << "to:" << newFolder;
    QDir().mkpath(newFolder + QStringLiteral("CustomGrids"));
    for (const QString& sub : {QString(), QStringLiteral("CustomGrids/")}) {
        const QDir from(oldFolder + sub);
        for (const QFileInfo& f : from.entryInfoList(QDir::Files | QDir::Hidden))
            QDir().rename(f.absoluteFilePath(), newFolder + sub + f.fileName());
    }
    // Each only goes when it is empty now.
    QDir().rmdir(home + QStringLiteral("/MERVEX/Velli-Chor/CustomGrids"));
    QDir().rmdir(home + QStringLiteral("/MERVEX/Velli-Chor"));
    QDir().rmdir(home + QStringLiteral("/MERVEX"));
    return newFolder;
}
