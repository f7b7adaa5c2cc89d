#pragma once
// Custom grid files and the stored tab list, as the tests of the wired program write and read them.

#include "config/datacfg.h"
#include "config/tgrid.h"
#include "config/tusercfg.h"
#include "foundation/json.h"
#include "shell/mervexwnd.h"
#include "tests/common/wiredprogram.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A grid file written as another program writes it.
inline bool WriteGridFile(const QString& path, const DataCfg::TGrid& grid) {
    QString error;
    const QByteArray bytes = JsonSerialize(grid.WriteStored(), error, 0);
    QFile file(path);
    return error.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The stored tab list ("Tabs") as the program holds it, written at APPLY and at the end.
inline QStringList StoredTabs(WiredProgram& program) {
    QStringList keys;
    for (const DataCfg::TNamed& tab : program.Window()->Cfg()->UserCfg().Tabs)
        keys << tab.Name;
    return keys;
}
