#pragma once
// The process-wide logging core: six levels, a list of destinations, whole lines under one mutex.

#include <QDebug>
#include <QString>

#include <string>
#include <string_view>

namespace QsLogging {

enum Level { TraceLevel = 0, DebugLevel, InfoLevel, WarnLevel, ErrorLevel, FatalLevel };

class Destination;
class LoggerImpl;

class Logger {
public:
    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    void AddDestination(Destination* destination);
    void RemoveDestination(Destination* destination);
    // Hands a finished line to every destination; the caller holds the mutex.
    void Write(const QString& line);
    // Hands a text to every destination as it is, taking the mutex itself (a report from the log window).
    void WriteText(const QString& text);

    // One line under construction at a call site; written when it goes out of scope. origin: the calling
    // function's __PRETTY_FUNCTION__, written trimmed before the text (LogOrigin); null for a line that names
    // no function of ours (a plug-in's or a script's).
    class Helper {
    public:
        explicit Helper(int level, const char* origin = nullptr) : level(level), origin(origin), qtDebug(&buffer) {}
        ~Helper();
        QDebug& stream() { return qtDebug; }

    private:
        void writeToLog();
        int level;
        const char* origin;
        QString buffer;
        QDebug qtDebug;
    };

private:
    friend class Helper;
    LoggerImpl* d;
    int m_level;
};

// Formats a line as the logger writes it: level right-aligned in five columns, local time, text.
QString FormatLine(int level, const QString& text);

// The function a line comes from, from the compiler's __PRETTY_FUNCTION__: "Class::Function" or
// "Namespace::Function", without return type, parameters, qualifiers or template arguments; a lambda gives its
// enclosing function, an anonymous namespace is left out. Unparsed text comes back as it is.
std::string LogOrigin(std::string_view prettyFunction);

} // namespace QsLogging

QsLogging::Logger& GetLogger();

// A call site costs one comparison when the level is below the logger's: nothing is formatted.
// A loop of at most one pass rather than an if/else, so a call site inside an unbraced if/else stays unambiguous.
// The line starts with the function it is written in ("Class::Function: "), taken from the compiler, so no
// line names a function by hand.
#define QLOG_AT(lvl)                                                                                                   \
    for (bool qlogPending_ = GetLogger().GetLevel() <= (lvl); qlogPending_; qlogPending_ = false)                      \
    QsLogging::Logger::Helper(lvl, __PRETTY_FUNCTION__).stream()
#define QLOG_TRACE() QLOG_AT(QsLogging::TraceLevel)
#define QLOG_DEBUG() QLOG_AT(QsLogging::DebugLevel)
#define QLOG_INFO() QLOG_AT(QsLogging::InfoLevel)
#define QLOG_WARN() QLOG_AT(QsLogging::WarnLevel)
#define QLOG_ERROR() QLOG_AT(QsLogging::ErrorLevel)
#define QLOG_FATAL() QLOG_AT(QsLogging::FatalLevel)
