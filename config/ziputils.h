#pragma once
// File, folder and zip helpers of the package exchange and the plug-in checks. None shows a message: failures
// are a false (or empty) result and one ERROR line.

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

bool FilesEqual(const QString& path1, const QString& path2);
// Base64 of the SHA-1 of the file's bytes (28 characters); empty when the file cannot be read.
QString FileHashBase64(const QString& path);
// Makes the item writable by its owner (the stand-in for clearing read-only/system attributes).
void ClearFileAttributes(const QString& path);
// Moves the item to the desktop trash (freedesktop layout: files/ and info/*.trashinfo); where no trash can
// take it, deletes it. False when nothing is there or it stays.
bool DeleteToRecycleBin(const QString& path);
// Deletes the folder and everything below it; symbolic links are removed, never followed.
bool RemoveDirRecursive(const QString& path);
// Every file below the folder, folders first-to-last by name ignoring case; symbolic links are not followed.
QList<QFileInfo> ListFilesRecursive(const QString& path);

// Bounds checked before anything of an archive is written. The names count as well as the data: one name's
// length and all names together (in bytes), and the central directory that holds them with the entries' extra
// fields and comments, whose size the archive's end record declares before any entry is read.
struct ZipLimits {
    int maxEntries = 4096;
    qint64 maxEntrySize = 256ll * 1024 * 1024;
    qint64 maxTotalSize = 1024ll * 1024 * 1024;
    int maxNameLength = 4096;
    qint64 maxNamesSize = 16ll * 1024 * 1024;
    qint64 maxDirectorySize = 64ll * 1024 * 1024;
};
// Exchanged packages (grids, controls, plug-ins) are small: far tighter bounds than any archive. A name of 1 KiB
// holds any path of a package (four folder names of the longest a file system takes).
inline ZipLimits ExchangeZipLimits() {
    ZipLimits limits;
    limits.maxEntries = 2048;
    limits.maxEntrySize = 32ll * 1024 * 1024;
    limits.maxTotalSize = 64ll * 1024 * 1024;
    limits.maxNameLength = 1024;
    limits.maxNamesSize = 512 * 1024;
    limits.maxDirectorySize = 1024 * 1024;
    return limits;
}

// One entry as the archive's central directory declares it.
struct ZipEntryInfo {
    QString name;
    int nameBytes = 0; // the stored name's length
    quint64 size = 0;  // uncompressed
};
// What one reading of an archive's central directory found, and the file as it was then.
struct ZipListing {
    QString archive;
    ZipLimits limits;
    QList<ZipEntryInfo> entries; // empty when the archive was refused by the bounds
    bool complete = false;       // every entry read, within the bounds
    qint64 fileSize = -1;
    QDateTime modified;
    QStringList Names() const;
};
// What a reading of an archive serves, which its log lines say in their words: a listing of the names
// ("EnumZip(): ...") or an unpacking ("UnzipDir(): ...").
enum class ZipUse { Listing, Unpacking };
// Reads the archive's central directory once. The count of entries and the directory's size that the end record
// declares, and each entry's name length, are held to the limits before any name is read: an archive over them is
// refused (one ERROR line, a logged name cut short).
ZipListing ListZip(const QString& archive, const ZipLimits& limits, ZipUse use);
// Unpacks every entry of a complete listing below the target folder, the names and sizes checked first: entries
// whose names lead outside it (absolute names, "..", drive letters) or that pass the limits make the whole archive
// refused before anything is written. An archive that changed since it was listed is listed again.
// stop, when given, makes it give up before its next entry once set.
bool UnzipListed(const ZipListing& listing, const QString& target, const std::atomic<bool>* stop = nullptr);
// Lists the archive and unpacks it by that listing.
bool UnzipDir(const QString& archive, const QString& target, const ZipLimits& limits = ZipLimits());
// UnzipListed on a worker thread while the calling (main) thread keeps serving its events, user input aside.
bool UnzipDirResponsive(const ZipListing& listing, const QString& target);
// At the program's end (main thread): every UnzipDirResponsive still running stops before its next entry, and its
// worker has ended when this returns; what it wrote stays. The number of unpackings stopped.
int StopUnzipWorkers();
// The names of the archive's entries. An archive of more entries than maxEntries, or over the other bounds of the
// names, is refused (an empty list and one ERROR line) before any name is read.
QStringList EnumZip(const QString& archive, int maxEntries = 65536);
// Packs every file below the folder (names relative to it, '/' separators); folders get no entries. A file that
// cannot be read whole fails it like any other failure, and a failure leaves no archive behind.
bool ZipDir(const QString& folder, const QString& archive);

// Writes the whole file or nothing: the bytes go to a temporary file beside it, which must hold all of them
// (a full disk can cut a write short without an error) before it takes the file's place.
bool WriteFileWhole(const QString& path, const QByteArray& bytes);

// An archive entry name that stays inside the folder it is unpacked into.
bool IsSafeEntryName(const QString& name);
// A name as a log line shows it: a long one cut short, with its whole length.
QString NameForLog(const QString& name);
