#include "foundation/pngwriter.h"

#include "foundation/logger/QsLog.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

void AppendBigEndian32(QByteArray& out, quint32 value) {
    const quint32 be = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&be), 4);
}

// Length, type, data and the CRC over type and data.
void AppendChunk(QByteArray& out, const char (&type)[5], const char* data, qint64 size) {
    AppendBigEndian32(out, quint32(size));
    const int start = out.size();
    out.append(type, 4);
    out.append(data, int(size));
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(out.size() - start));
    AppendBigEndian32(out, quint32(crc));
}

QByteArray QtEncode(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

} // namespace

namespace PngWriter {

bool TakesImage(const QImage& image) {
    if (image.isNull() || image.depth() > 32)
        return false;
    switch (image.format()) {
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
        return false; // 10 bits a channel
    default:
        break;
    }
    const QColorSpace space = image.colorSpace();
    return !space.isValid() || space == QColorSpace(QColorSpace::SRgb);
}

QByteArray Encode(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QByteArray();
    if (!TakesImage(image))
        return QtEncode(image);

    const bool alpha = image.hasAlphaChannel();
    // RGBA8888 and RGB888 rows hold the channels in the order PNG wants them; premultiplied pixels come out
    // straight.
    const QImage rows = image.format() == (alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888)
                            ? image
                            : image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (rows.isNull())
        return QByteArray();
    const int w = rows.width(), h = rows.height();
    const qint64 rowBytes = qint64(w) * (alpha ? 4 : 3);
    const qint64 rawBytes = (rowBytes + 1) * h;

    z_stream zs{};
    if (deflateInit(&zs, Level) != Z_OK) {
        QLOG_ERROR() << "deflate initialisation failed";
        return QByteArray();
    }
    const qint64 bound = qint64(deflateBound(&zs, uLong(rawBytes)));
    // Signature, header, the data chunk's frame and the end chunk around the deflated rows.
    const qint64 frame = 8 + 25 + 12 + 12;
    if (bound + frame > std::numeric_limits<int>::max() || rowBytes + 1 > std::numeric_limits<uInt>::max()) {
        QLOG_WARN() << "image too large:" << w << "x" << h;
        deflateEnd(&zs);
        return QByteArray();
    }
    QByteArray deflated(int(bound), Qt::Uninitialized);
    zs.next_out = reinterpret_cast<Bytef*>(deflated.data());
    zs.avail_out = uInt(bound);
    // Each row goes out behind its filter byte 0 (none).
    std::vector<unsigned char> row(size_t(rowBytes + 1), 0);
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        std::memcpy(row.data() + 1, rows.constScanLine(y), size_t(rowBytes));
        zs.next_in = row.data();
        zs.avail_in = uInt(rowBytes + 1);
        const int flush = y == h - 1 ? Z_FINISH : Z_NO_FLUSH;
        const int ret = deflate(&zs, flush);
        ok = flush == Z_FINISH ? ret == Z_STREAM_END : (ret == Z_OK && zs.avail_in == 0);
    }
    const qint64 deflatedBytes = bound - zs.avail_out;
    deflateEnd(&zs);
    if (!ok) {
        QLOG_ERROR() << "deflate failed for an image of" << w << "x" << h;
        return QByteArray();
    }

    QByteArray out;
    out.reserve(int(deflatedBytes + frame));
    out.append("\x89PNG\r\n\x1A\n", 8);
    char header[13];
    const quint32 width = qToBigEndian(quint32(w)), height = qToBigEndian(quint32(h));
    std::memcpy(header, &width, 4);
    std::memcpy(header + 4, &height, 4);
    header[8] = 8;               // bits a channel
    header[9] = alpha ? 6 : 2;   // RGBA or RGB
    header[10] = header[11] = 0; // deflate, adaptive filtering (each row names its filter)
    header[12] = 0;              // not interlaced
    AppendChunk(out, "IHDR", header, 13);
    AppendChunk(out, "IDAT", deflated.constData(), deflatedBytes);
    AppendChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace PngWriter
