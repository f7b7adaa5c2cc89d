#include "foundation/logger/QsLog.h"
#include "foundation/globals.h"
#include "foundation/logger/QsLogDest.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <cassert>
#include <cstdlib>
#include <exception>

namespace QsLogging {

class LoggerImpl {
public:
    QMutex logMutex;
    QList<Destination*> destList;
};

namespace {
const char* const kLevelNames[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL"};

Logger* g_instance = nullptr;
bool g_constructed = false;

void DestroyLogger() {
    delete g_instance;
    g_instance = nullptr;
}
} // namespace

Logger::Logger() : d(new LoggerImpl), m_level(InfoLevel) {}

Logger::~Logger() {
    // The destinations belong to whoever added them.
    delete d;
}

void Logger::AddDestination(Destination* destination) {
    assert(destination && "destination");
    if (!destination)
        return;
    QMutexLocker lock(&d->logMutex);
    d->destList.append(destination);
}

void Logger::RemoveDestination(Destination* destination) {
    assert(destination && "destination");
    if (!destination)
        return;
    QMutexLocker lock(&d->logMutex);
    d->destList.removeAll(destination);
}

void Logger::Write(const QString& line) {
    for (Destination* dest : qAsConst(d->destList)) {
        assert(dest && "null log destination");
        if (dest)
            dest->write(line);
    }
}

void Logger::WriteText(const QString& text) {
    QMutexLocker lock(&d->logMutex);
    Write(text);
}

QString FormatLine(int level, const QString& text) {
    const char* name = "INFO";
    if (level >= TraceLevel && level <= FatalLevel)
        name = kLevelNames[level];
    else
        assert(!"bad log level");
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(name), 5)
        .arg(QDateTime::currentDateTime().toString(MervexGlobals::LogTimeFormat()), text);
}

namespace {
bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the name's parameter list opens: after the operator's symbol for an operator, else the first '(' outside
// template arguments. npos when there is none.
size_t ParameterListStart(std::string_view s, size_t& operatorAt) {
    operatorAt = std::string_view::npos;
    for (size_t at = s.find("operator"); at != std::string_view::npos; at = s.find("operator", at + 1)) {
        const bool starts = at == 0 || !IsIdentifierChar(s[at - 1]);
        const bool ends = at + 8 >= s.size() || !IsIdentifierChar(s[at + 8]);
        if (starts && ends) {
            operatorAt = at;
            if (s.substr(at + 8, 2) == "()")
                return s.find('(', at + 10);
            return s.find('(', at + 8);
        }
    }
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<')
            ++depth;
        else if (s[i] == '>')
            --depth;
        else if (s[i] == '(' && depth == 0 && s.substr(i, 21) != "(anonymous namespace)")
            return i;
    }
    return std::string_view::npos;
}
} // namespace

std::string LogOrigin(std::string_view s) {
    // "T Box<T>::Put(T) [with T = int]": the template's arguments.
    if (!s.empty() && s.back() == ']') {
        const size_t with = s.rfind(" [with ");
        if (with != std::string_view::npos)
            s = s.substr(0, with);
    }
    // "Cls::Fn()::<lambda(int)>": the enclosing function.
    for (std::string_view lambda : {"::<lambda", "::(anonymous class)"}) {
        const size_t at = s.find(lambda);
        if (at != std::string_view::npos)
            s = s.substr(0, at);
    }
    size_t operatorAt = 0;
    const size_t end = ParameterListStart(s, operatorAt);
    if (end == std::string_view::npos)
        return std::string(s);
    // Back to the space before the name (the return type's end), outside template arguments and "(anonymous
    // namespace)".
    size_t start = 0;
    int depth = 0;
    for (size_t i = operatorAt != std::string_view::npos ? operatorAt : end; i-- > 0;) {
        if (s[i] == '>' || s[i] == ')')
            ++depth;
        else if (s[i] == '<' || s[i] == '(')
            --depth;
        else if (s[i] == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    // Template arguments and anonymous namespaces out of the qualified name; an operator's symbol stays.
    const size_t keepFrom = operatorAt != std::string_view::npos ? operatorAt : end;
    std::string name;
    depth = 0;
    for (size_t i = start; i < end; ++i) {
        const char c = s[i];
        if (i < keepFrom && c == '<')
            ++depth;
        else if (i < keepFrom && c == '>')
            --depth;
        else if (depth == 0)
            name += c;
    }
    for (std::string_view anonymous : {"{anonymous}::", "(anonymous namespace)::"}) {
        for (size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
            name.erase(at, anonymous.size());
    }
    return name;
}

void Logger::Helper::writeToLog() {
    // Formatting happens on the caller's thread without the lock; only the hand-over is serialised.
    const QString line =
        FormatLine(level, origin ? QString::fromStdString(LogOrigin(origin)) + QStringLiteral(": ") + buffer : buffer);
    Logger& logger = GetLogger();
    QMutexLocker lock(&logger.d->logMutex);
    logger.Write(line);
}

Logger::Helper::~Helper() {
    try {
        writeToLog();
    } catch (...) {
        assert(!"exception in logger helper destructor");
    }
}

} // namespace QsLogging

QsLogging::Logger& GetLogger() {
    using namespace QsLogging;
    if (!g_constructed) {
        g_instance = new Logger;
        g_constructed = true;
        std::atexit(DestroyLogger);
    } else if (!g_instance) {
        // A destructor that runs at exit after the logger's own may still log: a bare logger without
        // destinations takes such lines; the process reclaims it.
        g_instance = new Logger;
    }
    return *g_instance;
}
