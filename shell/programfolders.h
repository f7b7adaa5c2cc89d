#pragma once
// Where the program keeps its files: the data folder with the shipped configuration, the user folder with the
// user configuration and "CustomGrids/", and the temporary folder. The composition root picks them first
// thing, before anything is built on them; every path ends in '/'.

#include <QString>
#include <QStringList>

struct ProgramFolders {
    QString data;
    QString user;
    QString temp;
    QString customGrids;

    // The folders in place of the default rules (tests); an empty member keeps its rule. Into out: the data
    // folder (FindDataFolder), the user folder (MERVEX_USER_DIR, else the Documents folder's, moved there from
    // the home folder), the temporary folder and the custom grids. False when no data folder is found: tried
    // then names the folder looked for (the one given, MERVEX_DATA_DIR's, else the working folder's "Data/").
    static bool Pick(const QString& data, const QString& user, ProgramFolders& out, QString& tried);

    // The data folder: MERVEX_DATA_DIR when set, else "Data/" of the working folder, else "Data/" beside
    // the program, else the first of installedDirs; a folder counts only when it holds "mainCfg.json".
    // Empty when none does. Into tried, when given: the folder looked in first, absolute and ending in '/'
    // (MERVEX_DATA_DIR's when it is set, since no other is then looked in).
    static QString FindDataFolder(const QString& workingDir, const QString& programDir,
                                  const QStringList& installedDirs = QStringList(), QString* tried = nullptr);
    // Where `cmake --install` puts the data folder: first found from the program's folder (so an installed
    // tree may move as a whole), then at the path the build was configured for.
    static QStringList InstalledDataFolders(const QString& programDir);
    // Moves an old home-based user folder below the Documents folder; answers the user folder to use.
    static QString MigrateUserFolder(const QString& home, const QString& documents);
};
