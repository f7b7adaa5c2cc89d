#pragma once
// One fetched feed body, parsed on the thread pool for its news-feed source.

#include "datasources/datasrcnewsfeed.h"
#include "datasources/runnabletask.h"

namespace NEWS_FEED {

class NewsFeedTask : public RunnableTask<DataSrcNewsFeed> {
public:
    // testRun: the address test the body was fetched for; 0 for the regular update.
    NewsFeedTask(DataSrcNewsFeed* source, const QByteArray& body, const QString& address, TaskStopToken token,
                 quint64 testRun = 0)
        : RunnableTask(std::move(token)), mSource(source), mBody(body), mAddress(address), mTestRun(testRun) {}

protected:
    void DoWork() override { mSource->ParseHttpResult(mBody, mAddress, mTestRun); }

private:
    DataSrcNewsFeed* mSource;
    QByteArray mBody;
    QString mAddress;
    quint64 mTestRun;
};

} // namespace NEWS_FEED
