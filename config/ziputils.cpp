#include "config/ziputils.h"

#include "foundation/logger/QsLog.h"
#include "foundation/profiler.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>
#include <quazip/unzip.h>

#include <zlib.h>

#include <atomic>
#include <limits>

namespace {
const qint64 BlockSize = 4096;

QFileInfoList DefaultListing(const QString& path) {
    // What a default QDir lists: files and folders, no hidden or system entries, by name ignoring case.
    QDir dir(path);
    dir.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryInfoList();
}
} // namespace

bool FilesEqual(const QString& path1, const QString& path2) {
    PROFILE_SCOPE("FilesEqual");
    const bool e1 = QFileInfo::exists(path1);
    const bool e2 = QFileInfo::exists(path2);
    if (!e1 && !e2)
        return true;
    if (e1 != e2)
        return false;
    QFile f1(path1), f2(path2);
    if (!f1.open(QIODevice::ReadOnly) || !f2.open(QIODevice::ReadOnly))
        return false;
    if (f1.size() != f2.size())
        return false;
    for (;;) {
        const QByteArray b1 = f1.read(BlockSize);
        const QByteArray b2 = f2.read(BlockSize);
        if (b1 != b2)
            return false;
        if (b1.size() < BlockSize)
            return true;
    }
}

QString FileHashBase64(const QString& path) {
    PROFILE_SCOPE("FileHashBase64");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Streamed, so a large library is not held in memory at once.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toBase64());
}

void ClearFileAttributes(const QString& path) {
    QFileInfo info(path);
    if (!info.exists() || info.isSymLink())
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::ReadOwner |
                                    (info.isDir() ? QFile::ExeOwner : QFileDevice::Permissions()));
}

bool DeleteToRecycleBin(const QString& path) {
    PROFILE_SCOPE("DeleteToRecycleBin");
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    ClearFileAttributes(path);
    // The home trash must exist before an item goes there; without it the item could land elsewhere.
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    QFile item(path);
    if (QDir().mkpath(trash + QStringLiteral("/files")) && QDir().mkpath(trash + QStringLiteral("/info")) &&
        item.moveToTrash())
        return true;
    // No trash on this file system: delete the item itself, never its (empty) parents.
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(path);
    return QFile::remove(path);
}

bool RemoveDirRecursive(const QString& path) {
    PROFILE_SCOPE("RemoveDirRecursive");
    const QFileInfo top(path);
    if (!top.exists() || !top.isDir() || top.isSymLink())
        return false;
    for (const QFileInfo& entry : DefaultListing(path)) {
        const QString p = entry.absoluteFilePath();
        if (entry.isSymLink() || !entry.isDir()) {
            ClearFileAttributes(p);
            QFile::remove(p);
            if (QFileInfo(p).exists() || QFileInfo(p).isSymLink())
                DeleteToRecycleBin(p);
        } else {
            ClearFileAttributes(p);
            RemoveDirRecursive(p);
            QDir().rmdir(p);
            if (QFileInfo::exists(p))
                DeleteToRecycleBin(p);
        }
    }
    QDir().rmdir(path);
    if (QFileInfo::exists(path))
        DeleteToRecycleBin(path);
    return !QFileInfo::exists(path);
}

QList<QFileInfo> ListFilesRecursive(const QString& path) {
    QList<QFileInfo> files;
    for (const QFileInfo& entry : DefaultListing(path)) {
        if (entry.isDir() && !entry.isSymLink())
            files += ListFilesRecursive(entry.absoluteFilePath());
        else if (!entry.isDir())
            files.append(entry);
    }
    return files;
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes) {
    const QString temp = path + QStringLiteral(".part");
    QFile file(temp);
    bool ok =
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    ok = ok && file.error() == QFileDevice::NoError && QFileInfo(temp).size() == bytes.size();
    if (ok && QFileInfo::exists(path))
        ok = QFile::remove(path);
    ok = ok && QFile::rename(temp, path);
    if (!ok) {
        QLOG_ERROR() << "Can't write File:" << path << file.errorString();
        QFile::remove(temp);
    }
    return ok;
}

bool IsSafeEntryName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        name.contains(QLatin1Char('\0')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) // drive letter
        return false;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

QString NameForLog(const QString& name) {
    const int shown = 80;
    if (name.size() <= shown)
        return name;
    return name.left(shown) + QStringLiteral("... (%1 characters)").arg(name.size());
}

QStringList ZipListing::Names() const {
    QStringList names;
    names.reserve(entries.size());
    for (const ZipEntryInfo& entry : entries)
        names.append(entry.name);
    return names;
}

namespace {
// The number of entries the archive's end of central directory declares (the zip64 record's where there is
// one): read before any entry is listed, so that a huge archive is refused at once. -1 when it cannot be read.
qint64 DeclaredEntryCount(QuaZip& zip) {
    unz_global_info64 info{};
    unzFile file = zip.getUnzFile();
    if (!file || unzGetGlobalInfo64(file, &info) != UNZ_OK)
        return -1;
    return qint64(qMin<ZPOS64_T>(info.number_entry, ZPOS64_T(std::numeric_limits<qint64>::max())));
}

quint64 LittleEndian(const QByteArray& bytes, int at, int count) {
    quint64 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The last place of the 4-byte signature in the bytes with room for `length` bytes from it; -1 when none.
int LastSignature(const QByteArray& bytes, quint32 signature, int length) {
    for (int i = bytes.size() - length; i >= 0; --i)
        if (LittleEndian(bytes, i, 4) == signature)
            return i;
    return -1;
}

// The size of the central directory that the archive's end records declare, found as the zip reader finds them:
// the zip64 record through the last zip64 locator in the file's last 64 KiB, else the last end record there.
// -1 when there is none.
qint64 DeclaredDirectorySize(const QString& archive) {
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const qint64 size = file.size();
    const qint64 back = qMin<qint64>(size, 0xffff);
    if (!file.seek(size - back))
        return -1;
    const QByteArray tail = file.read(back);
    const int locator = LastSignature(tail, 0x07064b50, 20);
    if (locator >= 0 && LittleEndian(tail, locator + 4, 4) == 0 && LittleEndian(tail, locator + 16, 4) == 1) {
        const quint64 recordAt = LittleEndian(tail, locator + 8, 8);
        QByteArray record;
        if (recordAt < quint64(size) && file.seek(qint64(recordAt)))
            record = file.read(56);
        if (record.size() == 56 && LittleEndian(record, 0, 4) == 0x06064b50)
            return qint64(qMin<quint64>(LittleEndian(record, 40, 8), quint64(std::numeric_limits<qint64>::max())));
    }
    const int end = LastSignature(tail, 0x06054b50, 22);
    return end < 0 ? -1 : qint64(LittleEndian(tail, end + 12, 4));
}

// The log texts of a reading of the central directory: the listing's or the unpacking's.
struct ReadingTexts {
    const char* open;  // the archive does not open
    const char* count; // more entries than the bound
    const char* info;  // an entry's information does not read
    const char* next;  // the directory breaks off
    const char* close;
};
const ReadingTexts ListingTexts{
    "EnumZip(): zip.open():", "EnumZip(): too many entries:", "EnumZip(): getCurrentFileInfo(): ",
    "EnumZip(): zip.goToNextFile():", "EnumZip(): zip.close():"};
const ReadingTexts UnpackingTexts{
    "UnzipDir(): zip.open():", "UnzipDir(): too many entries:", "UnzipDir(): getCurrentFileInfo(): ",
    "UnzipDir(): zip.goToNextFile():", "UnzipDir(): zip.close():"};

// Reads the current entry's fixed information and its name into buffer, which holds a name of the longest length
// the limits take: a longer one is refused on its length, only its beginning read (for the log line). False with
// the ERROR line written; refused tells a bound from a read error.
bool ReadEntry(QuaZip& zip, const ZipLimits& limits, const ReadingTexts& texts, QByteArray& buffer, qint64& namesSize,
               ZipEntryInfo& entry, bool& refused) {
    unz_file_info64 info{};
    const int error =
        unzGetCurrentFileInfo64(zip.getUnzFile(), &info, buffer.data(), uLong(buffer.size()), nullptr, 0, nullptr, 0);
    if (error != UNZ_OK) {
        QLOG_ERROR() << texts.info << error;
        return false;
    }
    if (info.size_filename > uLong(limits.maxNameLength)) {
        QLOG_ERROR() << "entry name too long:" << QString::fromUtf8(buffer.left(80)) + QStringLiteral("...")
                     << info.size_filename << "bytes";
        refused = true;
        return false;
    }
    namesSize += qint64(info.size_filename);
    if (namesSize > limits.maxNamesSize) {
        QLOG_ERROR() << "entry names too long together: more than" << limits.maxNamesSize << "bytes";
        refused = true;
        return false;
    }
    entry.name = QString::fromUtf8(buffer.constData(), int(info.size_filename));
    entry.nameBytes = int(info.size_filename);
    entry.size = info.uncompressed_size;
    return true;
}
} // namespace

ZipListing ListZip(const QString& archive, const ZipLimits& limits, ZipUse use) {
    PROFILE_SCOPE("ListZip");
    const ReadingTexts& texts = use == ZipUse::Unpacking ? UnpackingTexts : ListingTexts;
    ZipListing listing;
    listing.archive = archive;
    listing.limits = limits;
    const QFileInfo file(archive);
    listing.fileSize = file.size();
    listing.modified = file.lastModified();
    QuaZip zip(archive);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip)) {
        QLOG_ERROR() << texts.open << zip.getZipError();
        return listing;
    }
    // What the end records declare refuses a huge archive before a single entry is read.
    const qint64 declared = DeclaredEntryCount(zip);
    if (declared > limits.maxEntries) {
        QLOG_ERROR() << texts.count << declared;
        return listing;
    }
    const qint64 directory = DeclaredDirectorySize(archive);
    if (directory > limits.maxDirectorySize) {
        QLOG_ERROR() << "central directory too large:" << directory << "bytes";
        return listing;
    }
    // The reading still counts: a declared count of 65535 in an archive without zip64 records reads as "at least
    // that many", and the directory read is held to its bound whatever the end record said.
    QByteArray name(qMax(limits.maxNameLength, 80), '\0');
    qint64 namesSize = 0;
    ZPOS64_T first = 0;
    bool refused = false;
    bool failed = false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const ZPOS64_T at = unzGetOffset64(zip.getUnzFile());
        if (listing.entries.isEmpty())
            first = at;
        else if (at - first > ZPOS64_T(limits.maxDirectorySize)) {
            QLOG_ERROR() << "central directory too large: more than" << limits.maxDirectorySize << "bytes";
            refused = true;
            break;
        }
        if (listing.entries.size() >= limits.maxEntries) {
            QLOG_ERROR() << texts.count << "more than" << limits.maxEntries;
            refused = true;
            break;
        }
        ZipEntryInfo entry;
        if (!ReadEntry(zip, limits, texts, name, namesSize, entry, refused)) {
            failed = true;
            break;
        }
        listing.entries.append(entry);
    }
    if (refused) {
        listing.entries.clear();
        return listing;
    }
    if (failed)
        return listing;
    if (zip.getZipError() != UNZ_OK) {
        QLOG_ERROR() << texts.next << zip.getZipError();
        return listing;
    }
    zip.close();
    if (zip.getZipError() != UNZ_OK)
        QLOG_ERROR() << texts.close << zip.getZipError();
    listing.complete = true;
    QLOG_DEBUG() << "listed" << listing.entries.size() << "entries of" << archive;
    return listing;
}

namespace {
// The unpacking's checks of a listed archive, before anything is written: every name stays below the target, and
// the declared sizes keep to the bounds.
bool CheckListed(const ZipListing& listing) {
    qint64 total = 0;
    for (const ZipEntryInfo& entry : listing.entries) {
        if (!IsSafeEntryName(entry.name)) {
            QLOG_ERROR() << "UnzipDir(): entry name outside the folder:" << NameForLog(entry.name);
            return false;
        }
        if (entry.size > quint64(listing.limits.maxEntrySize)) {
            QLOG_ERROR() << "UnzipDir(): entry too large:" << NameForLog(entry.name) << entry.size;
            return false;
        }
        total += qint64(entry.size);
        if (total > listing.limits.maxTotalSize) {
            QLOG_ERROR() << "UnzipDir(): archive too large:" << total;
            return false;
        }
    }
    return true;
}

// Writes the current entry of the archive below target: a folder entry makes the folder; a file is written
// whole or not at all (never more than its declared size).
bool ExtractEntry(QuaZipFile& file, const ZipEntryInfo& info, const QString& target) {
    const QString outPath = QStringLiteral("%1/%2").arg(target, info.name);
    if (info.name.endsWith(QLatin1Char('/'))) {
        if (!QDir().mkpath(outPath)) {
            QLOG_ERROR() << "UnzipDir(): mkpath():" << NameForLog(outPath);
            return false;
        }
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        QLOG_ERROR() << "UnzipDir(): file.open():" << file.getZipError();
        return false;
    }
    if (!QDir().mkpath(QFileInfo(outPath).absolutePath())) {
        QLOG_ERROR() << "UnzipDir(): mkpath():" << NameForLog(QFileInfo(outPath).absolutePath());
        file.close();
        return false;
    }
    if (file.getZipError() != UNZ_OK) {
        QLOG_ERROR() << "UnzipDir(): file.getFileName():" << file.getZipError();
        return false;
    }
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QLOG_ERROR() << "UnzipDir(): out.open():" << NameForLog(outPath) << out.errorString();
        file.close();
        return false;
    }
    // The declared size may lie: never write more than it promised. A write that fails (a full disk)
    // ends the unpacking, and the half-written file goes.
    qint64 written = 0;
    bool overrun = false;
    bool writeFailed = false;
    for (;;) {
        const QByteArray block = file.read(BlockSize);
        if (block.isEmpty())
            break;
        written += block.size();
        if (written > qint64(info.size)) {
            overrun = true;
            break;
        }
        if (out.write(block) != block.size()) {
            writeFailed = true;
            break;
        }
    }
    if (!out.flush())
        writeFailed = true;
    out.close();
    // A short write at the disk's end can pass without an error: the file must hold every byte.
    if (out.error() != QFileDevice::NoError || (!overrun && QFileInfo(outPath).size() != written))
        writeFailed = true;
    if (writeFailed) {
        QLOG_ERROR() << "UnzipDir(): out.write():" << NameForLog(outPath) << out.errorString();
        QFile::remove(outPath);
        file.close();
        return false;
    }
    if (overrun) {
        QLOG_ERROR() << "UnzipDir(): entry larger than declared:" << NameForLog(info.name);
        QFile::remove(outPath);
        file.close();
        return false;
    }
    if (file.getZipError() != UNZ_OK) {
        QLOG_ERROR() << "UnzipDir(): file.getFileName():" << file.getZipError();
        QFile::remove(outPath);
        file.close();
        return false;
    }
    if (!file.atEnd()) {
        QLOG_ERROR() << "UnzipDir(): read all but not EOF";
        QFile::remove(outPath);
        file.close();
        return false;
    }
    file.close();
    if (file.getZipError() != UNZ_OK) {
        QLOG_ERROR() << "UnzipDir(): file.close():" << file.getZipError();
        return false;
    }
    return true;
}

// The unpackings of UnzipDirResponsive that run now, each with what stops it before its next entry (main thread).
struct ResponsiveUnzip {
    QThread* worker;
    std::atomic<bool>* stop;
};
QList<ResponsiveUnzip> g_responsiveUnzips;

// Unpacks by the listing, walking the archive's entries beside it: their names are not read again, only each
// entry's fixed information, which must still be the listed one's. Gives up before the next entry once stop is set
// (when there is one).
bool ExtractListed(const ZipListing& listing, const QString& target, const std::atomic<bool>* stop) {
    QuaZip zip(listing.archive);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip)) {
        QLOG_ERROR() << "UnzipDir(): zip.open():" << zip.getZipError();
        return false;
    }
    QuaZipFile file(&zip);
    int index = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        if (stop && *stop) {
            QLOG_WARN() << "UnzipDir(): stopped before all entries of" << listing.archive << "were written";
            return false;
        }
        unz_file_info64 info{};
        const int error = unzGetCurrentFileInfo64(zip.getUnzFile(), &info, nullptr, 0, nullptr, 0, nullptr, 0);
        if (error != UNZ_OK) {
            QLOG_ERROR() << "UnzipDir(): getCurrentFileInfo(): " << error;
            return false;
        }
        if (index >= listing.entries.size() || int(info.size_filename) != listing.entries.at(index).nameBytes ||
            info.uncompressed_size != listing.entries.at(index).size) {
            QLOG_ERROR() << "the archive changed while it was unpacked:" << listing.archive;
            return false;
        }
        if (!ExtractEntry(file, listing.entries.at(index), target))
            return false;
    }
    if (zip.getZipError() != UNZ_OK) {
        QLOG_ERROR() << "UnzipDir(): zip.goToNextFile():" << zip.getZipError();
        return false;
    }
    if (index != listing.entries.size()) {
        QLOG_ERROR() << "the archive changed while it was unpacked:" << listing.archive;
        return false;
    }
    zip.close();
    if (zip.getZipError() != UNZ_OK) {
        QLOG_ERROR() << "UnzipDir(): zip.close():" << zip.getZipError();
        return false;
    }
    return true;
}
} // namespace

bool UnzipListed(const ZipListing& listing, const QString& target, const std::atomic<bool>* stop) {
    PROFILE_SCOPE("UnzipListed");
    // An archive refused or unread when it was listed: its lines said why.
    if (!listing.complete)
        return false;
    const QFileInfo now(listing.archive);
    if (now.size() != listing.fileSize || now.lastModified() != listing.modified) {
        QLOG_WARN() << "The archive changed since it was listed, listing it again:" << listing.archive;
        const ZipListing again = ListZip(listing.archive, listing.limits, ZipUse::Unpacking);
        return again.complete && CheckListed(again) && ExtractListed(again, target, stop);
    }
    return CheckListed(listing) && ExtractListed(listing, target, stop);
}

bool UnzipDir(const QString& archive, const QString& target, const ZipLimits& limits) {
    PROFILE_SCOPE("UnzipDir");
    return UnzipListed(ListZip(archive, limits, ZipUse::Unpacking), target);
}

bool UnzipDirResponsive(const ZipListing& listing, const QString& target) {
    PROFILE_SCOPE("UnzipDirResponsive");
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return UnzipListed(listing, target);
    // The unpacking runs on a thread of its own; the main thread keeps serving its events (the phone server,
    // painting) until it ends. The caller must not start a second exchange meanwhile.
    bool result = false;
    std::atomic<bool> stop{false};
    QEventLoop loop;
    QThread* worker = QThread::create([&] { result = UnzipListed(listing, target, &stop); });
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    g_responsiveUnzips.append({worker, &stop});
    worker->start();
    if (!worker->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    for (int i = g_responsiveUnzips.size() - 1; i >= 0; --i)
        if (g_responsiveUnzips.at(i).worker == worker)
            g_responsiveUnzips.removeAt(i);
    delete worker;
    return result;
}

int StopUnzipWorkers() {
    // The program may be ending inside the event loop of an unpacking (exit() from the toolkit): its caller never
    // goes on, and the worker must not outlive what it uses.
    for (const ResponsiveUnzip& u : qAsConst(g_responsiveUnzips))
        *u.stop = true;
    for (const ResponsiveUnzip& u : qAsConst(g_responsiveUnzips))
        u.worker->wait();
    const int stopped = g_responsiveUnzips.size();
    g_responsiveUnzips.clear();
    return stopped;
}

QStringList EnumZip(const QString& archive, int maxEntries) {
    PROFILE_SCOPE("EnumZip");
    ZipLimits limits;
    limits.maxEntries = maxEntries;
    // The names gathered before a read error are kept; an archive over the bounds gives none.
    return ListZip(archive, limits, ZipUse::Listing).Names();
}

bool ZipDir(const QString& folder, const QString& archive) {
    PROFILE_SCOPE("ZipDir");
    QuaZip zip(archive);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdCreate)) {
        QLOG_ERROR() << QStringLiteral("ZipDir(): zip.open(): %1").arg(zip.getZipError());
        return false;
    }
    // What a failure leaves is no archive: the half-written one goes.
    auto fail = [&] {
        zip.close();
        QFile::remove(archive);
        return false;
    };
    const QDir dir(folder);
    if (!dir.exists()) {
        QLOG_ERROR() << QStringLiteral("dir.exists(%1)=FALSE").arg(dir.absolutePath());
        return fail();
    }
    const int prefix = dir.absolutePath().length() + 1;
    QuaZipFile outFile(&zip);
    char block[BlockSize];
    for (const QFileInfo& info : ListFilesRecursive(dir.absolutePath())) {
        const QString name = info.absoluteFilePath().mid(prefix);
        QFile inFile(info.absoluteFilePath());
        if (!inFile.open(QIODevice::ReadOnly)) {
            QLOG_ERROR() << QStringLiteral("ZipDir(): inFile.open(): %1").arg(inFile.errorString());
            return fail();
        }
        if (!outFile.open(QIODevice::WriteOnly, QuaZipNewInfo(name, info.absoluteFilePath()), nullptr, 0, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION)) {
            QLOG_ERROR() << QStringLiteral("ZipDir(): outFile.open(): %1").arg(outFile.getZipError());
            return fail();
        }
        // A read error is no end of the file: the entry would be cut short.
        qint64 got = 0;
        while ((got = inFile.read(block, BlockSize)) > 0)
            outFile.write(block, got);
        if (got < 0) {
            QLOG_ERROR() << "read error, not packed whole:" << info.absoluteFilePath() << inFile.errorString();
            outFile.close();
            return fail();
        }
        if (outFile.getZipError() != UNZ_OK) {
            QLOG_ERROR() << QStringLiteral("ZipDir(): outFile.putChar(): %1").arg(outFile.getZipError());
            outFile.close();
            return fail();
        }
        outFile.close();
        if (outFile.getZipError() != UNZ_OK) {
            QLOG_ERROR() << QStringLiteral("ZipDir(): outFile.close(): %1").arg(outFile.getZipError());
            return fail();
        }
    }
    zip.close();
    if (zip.getZipError() != 0) {
        QLOG_ERROR() << QStringLiteral("ZipDir(): zip.close(): %1").arg(zip.getZipError());
        QFile::remove(archive);
        return false;
    }
    return true;
}
