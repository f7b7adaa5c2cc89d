#pragma once
// Small zip archives for tests, written straight through QuaZip: the entries in the order given, their names
// stored as given (UTF-8), however hostile.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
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

// Entries of random bytes, `size` each, named by the prefix and their number from 0: much for an unpacking to write, as
// no compression makes them smaller. The same seed gives the same bytes.
inline ZipEntries RandomEntries(const QString& prefix, int count, int size, quint32 seed) {
    ZipEntries entries;
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        entries.append({prefix + QString::number(i), bytes});
    }
    return entries;
}

// An archive of `count` empty stored entries named by nameOf(0 .. count - 1), written byte by byte and streamed
// (fast and small in memory, whatever the count and the names' lengths). Over 65535 entries its counts and offsets
// are in zip64 records, as zip writers put them.
template <typename NameOf> bool MakeStoredZip(const QString& path, int count, NameOf nameOf) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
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
    auto put = [&file](const QByteArray& bytes) { return file.write(bytes) == bytes.size(); };
    QList<quint64> offsets;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = nameOf(i);
        offsets.append(quint64(file.pos()));
        QByteArray local;
        le(local, 0x04034b50, 4);
        common(local, name.size());
        if (!put(local + name))
            return false;
    }
    const quint64 centralAt = quint64(file.pos());
    for (int i = 0; i < count; ++i) {
        const QByteArray name = nameOf(i);
        QByteArray central;
        le(central, 0x02014b50, 4);
        le(central, 20, 2); // made by
        common(central, name.size());
        for (int bytes : {2, 2, 2, 4}) // comment, disk, attributes
            le(central, 0, bytes);
        le(central, offsets.at(i), 4);
        if (!put(central + name))
            return false;
    }
    const quint64 centralSize = quint64(file.pos()) - centralAt;
    QByteArray end;
    const bool zip64 = count > 0xfffe;
    if (zip64) {
        const quint64 recordAt = centralAt + centralSize;
        le(end, 0x06064b50, 4);
        le(end, 44, 8);
        le(end, 45, 2);
        le(end, 45, 2);
        le(end, 0, 4);
        le(end, 0, 4);
        le(end, quint64(count), 8);
        le(end, quint64(count), 8);
        le(end, centralSize, 8);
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
    le(end, centralSize, 4);
    le(end, centralAt, 4);
    le(end, 0, 2);
    return put(end);
}

// Many empty stored entries: first the given name, then "e<n>".
inline bool MakeManyEntryZip(const QString& path, int count, const QByteArray& first) {
    return MakeStoredZip(path, count, [&first](int i) { return i == 0 ? first : "e" + QByteArray::number(i); });
}

// An archive of a grid's file ("grid.json") that passes the exchange's bounds on names, in one of three shapes:
// "long name" (one name of 3,000 bytes), "many names" (600 more names of 910 bytes in folders of 99 characters,
// 546 KB of names) or "comments" (20 more entries with comments of 60,000 bytes, a central directory of 1.2 MB).
// Any of them is a sound archive: a plain listing reads it whole.
inline bool MakeOverNameBoundsZip(const QString& path, const QString& shape) {
    if (shape == QLatin1String("long name"))
        return MakeStoredZip(path, 2,
                             [](int i) { return i ? "rsc/" + QByteArray(2996, 'n') : QByteArray("grid.json"); });
    if (shape == QLatin1String("many names")) {
        const QByteArray folders = QByteArray(QByteArray(99, 'x') + '/').repeated(9);
        return MakeStoredZip(path, 601, [&folders](int i) {
            return i ? QByteArray::number(1000 + i) + '/' + folders + "f.txt" : QByteArray("grid.json");
        });
    }
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QuaZipFile out(&zip);
    for (int i = 0; i < 21; ++i) {
        QuaZipNewInfo info(i ? QStringLiteral("c%1").arg(i) : QStringLiteral("grid.json"));
        info.comment = QString(60000, QLatin1Char('c'));
        if (!out.open(QIODevice::WriteOnly, info))
            return false;
        out.write("{}");
        out.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}
