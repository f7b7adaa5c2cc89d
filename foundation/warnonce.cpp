#include "foundation/warnonce.h"

#include "foundation/logger/QsLog.h"

#include <QMutex>
#include <QSet>

void WarnOnce(const char* what) {
    // Layout elements build their phone records on worker threads too.
    static QMutex mutex;
    static QSet<QByteArray> told;
    {
        QMutexLocker lock(&mutex);
        if (told.contains(what))
            return;
        told.insert(what);
    }
    QLOG_WARN() << what;
}
