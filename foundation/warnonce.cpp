#include "foundation/warnonce.h"

#include "foundation/logger/QsLog.h"

#include <QMutex>
#include <QSet>

void WarnOnce(const char* origin, const char* what) {
    // Layout elements build their phone records on worker threads too.
    static QMutex mutex;
    static QSet<QByteArray> told;
    {
        QMutexLocker lock(&mutex);
        if (told.contains(what))
            return;
        told.insert(what);
    }
    if (GetLogger().GetLevel() <= QsLogging::WarnLevel)
        QsLogging::Logger::Helper(QsLogging::WarnLevel, origin).stream().noquote() << what;
}
