#pragma once
// Small zip archives for tests, written straight through QuaZip: the entries in the order given, their names
// stored as given (UTF-8), however hostile.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

using ZipEntries = QList<QPair<QString, QByteArray>>;

inline bool MakeZip(const QString& path, const ZipEntries& entries) {
    QuaZip zip(path);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QuaZipFile out(&zip);
    for (const auto& e : entries) {
        if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first)))
            return false;
        out.write(e.second);
        out.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

// An archive of many empty stored entries, written byte by byte (fast, whatever the count): first the given name,
// then "e<n>". Over 65535 entries its counts and offsets are in zip64 records, as zip writers put them.
inline bool MakeManyEntryZip(const QString& path, int count, const QByteArray& first) {
    QByteArray local, central;
    auto le = [](QByteArray& out, quint64 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xff));
    };
    // What the local and the central header of an entry share: version 1.0, no flags, stored, no time, the crc and
    // sizes of nothing, the name's length, no extra field.
    auto common = [&le](QByteArray& out, int nameSize) {
        le(out, 10, 2);
        for (int bytes : {2, 2, 4, 4, 4, 4})
            le(out, 0, bytes);
        le(out, quint64(nameSize), 2);
        le(out, 0, 2);
    };
    for (int i = 0; i < count; ++i) {
        const QByteArray name = i == 0 ? first : "e" + QByteArray::number(i);
        const quint64 offset = quint64(local.size());
        le(local, 0x04034b50, 4);
        common(local, name.size());
        local += name;
        le(central, 0x02014b50, 4);
        le(central, 20, 2); // made by
        common(central, name.size());
        for (int bytes : {2, 2, 2, 4}) // comment, disk, attributes
            le(central, 0, bytes);
        le(central, offset, 4);
        central += name;
    }
    QByteArray end;
    const quint64 centralAt = quint64(local.size());
    const bool zip64 = count > 0xfffe;
    if (zip64) {
        const quint64 recordAt = centralAt + quint64(central.size());
        le(end, 0x06064b50, 4);
        le(end, 44, 8);
        le(end, 45, 2);
        le(end, 45, 2);
        le(end, 0, 4);
        le(end, 0, 4);
        le(end, quint64(count), 8);
        le(end, quint64(count), 8);
        le(end, quint64(central.size()), 8);
        le(end, centralAt, 8);
        le(end, 0x07064b50, 4);
        le(end, 0, 4);
        le(end, recordAt, 8);
        le(end, 1, 4);
    }
    le(end, 0x06054b50, 4);
    le(end, 0, 2);
    le(end, 0, 2);
    le(end, zip64 ? 0xffff : quint64(count), 2);
    le(end, zip64 ? 0xffff : quint64(count), 2);
    le(end, quint64(central.size()), 4);
    le(end, centralAt, 4);
    le(end, 0, 2);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(local + central + end) == local.size() + central.size() + end.size();
}
