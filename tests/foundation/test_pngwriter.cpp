#include "foundation/pngwriter.h"

#include <QColorSpace>
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

namespace {

// Every pixel differs from its neighbours and alpha runs through all its values, so a swapped channel, a
// lost row or a wrongly un-premultiplied pixel shows.
QImage Pattern(int w, int h, QImage::Format format) {
    QImage img(w, h, QImage::Format_ARGB32);
    QRandomGenerator random(uint(w * 131 + h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba(x * 7 + y, y * 13 + x * 3, int(random.bounded(256)), (x + y * w) % 256));
    return img.convertToFormat(format);
}

struct Chunk {
    QByteArray type;
    QByteArray data;
    bool crcOk;
};

// The chunks after the signature; empty when the framing is broken.
QList<Chunk> Chunks(const QByteArray& png) {
    QList<Chunk> chunks;
    int at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (qint64(at) + 12 + length > png.size())
            return {};
        const QByteArray typeAndData = png.mid(at + 4, int(4 + length));
        const quint32 crc = qFromBigEndian<quint32>(png.constData() + at + 8 + length);
        chunks.append({typeAndData.left(4), typeAndData.mid(4),
                       crc == quint32(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()),
                                            uInt(typeAndData.size())))});
        at += int(12 + length);
    }
    return at == png.size() ? chunks : QList<Chunk>();
}

} // namespace

class TestPngWriter : public QObject {
    Q_OBJECT
private slots:
    void keepsPixels_data();
    void keepsPixels();
    void framing();
    void largeImage();
    void refusedImagesGoThroughQt_data();
    void refusedImagesGoThroughQt();
    void nullImage();
};

// What the phone decodes is the picture registered, whatever the format it was drawn in.
void TestPngWriter::keepsPixels_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("argb32") << Pattern(37, 23, QImage::Format_ARGB32) << true;
    QTest::newRow("premultiplied") << Pattern(37, 23, QImage::Format_ARGB32_Premultiplied) << true;
    QTest::newRow("rgb32") << Pattern(37, 23, QImage::Format_RGB32) << false;
    QTest::newRow("rgb888, padded rows") << Pattern(5, 9, QImage::Format_RGB888) << false;
    QTest::newRow("rgba8888") << Pattern(16, 16, QImage::Format_RGBA8888) << true;
    QTest::newRow("rgb16") << Pattern(11, 4, QImage::Format_RGB16) << false;
    QTest::newRow("grayscale") << Pattern(13, 7, QImage::Format_Grayscale8) << false;
    QTest::newRow("indexed") << Pattern(13, 7, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8) << false;
    QTest::newRow("mono") << Pattern(17, 3, QImage::Format_Mono) << false;
    QTest::newRow("1x1") << Pattern(1, 1, QImage::Format_ARGB32) << true;
    QTest::newRow("one row") << Pattern(300, 1, QImage::Format_ARGB32) << true;
    QTest::newRow("one column") << Pattern(1, 300, QImage::Format_RGB32) << false;
    QImage srgb = Pattern(8, 8, QImage::Format_ARGB32);
    srgb.setColorSpace(QColorSpace(QColorSpace::SRgb));
    QTest::newRow("srgb") << srgb << true;
}

void TestPngWriter::keepsPixels() {
    QFETCH(QImage, image);
    QFETCH(bool, alpha);
    QVERIFY(PngWriter::TakesImage(image));
    const QByteArray png = PngWriter::Encode(image);
    const QImage back = QImage::fromData(png, "PNG");
    QVERIFY(!back.isNull());
    QCOMPARE(back.hasAlphaChannel(), alpha);
    // Compared as Qt's own writer would have kept them: the straight 32-bit pixels.
    QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
}

// Signature, then IHDR, one IDAT and IEND, each with a right CRC; the header names 8-bit RGB(A), no
// interlacing.
void TestPngWriter::framing() {
    const QByteArray png = PngWriter::Encode(Pattern(40, 30, QImage::Format_ARGB32));
    QVERIFY(png.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)));
    const QList<Chunk> chunks = Chunks(png);
    QCOMPARE(chunks.size(), 3);
    QCOMPARE(chunks[0].type, QByteArray("IHDR"));
    QCOMPARE(chunks[1].type, QByteArray("IDAT"));
    QCOMPARE(chunks[2].type, QByteArray("IEND"));
    for (const Chunk& c : chunks)
        QVERIFY2(c.crcOk, c.type.constData());
    const QByteArray& h = chunks[0].data;
    QCOMPARE(h.size(), 13);
    QCOMPARE(qFromBigEndian<quint32>(h.constData()), quint32(40));
    QCOMPARE(qFromBigEndian<quint32>(h.constData() + 4), quint32(30));
    QCOMPARE(int(h[8]), 8);
    QCOMPARE(int(h[9]), 6);
    QCOMPARE(int(h[12]), 0);
    QVERIFY(chunks[2].data.isEmpty());

    const QList<Chunk> opaque = Chunks(PngWriter::Encode(Pattern(4, 4, QImage::Format_RGB32)));
    QCOMPARE(opaque.size(), 3);
    QCOMPARE(int(opaque[0].data[9]), 2);
}

// A picture of a phone screen's size with noise in it: the deflated rows span many blocks.
void TestPngWriter::largeImage() {
    const QImage image = Pattern(1280, 720, QImage::Format_ARGB32_Premultiplied);
    const QByteArray png = PngWriter::Encode(image);
    QCOMPARE(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32),
             image.convertToFormat(QImage::Format_ARGB32));
}

// Deeper channels and other colour spaces would lose something in 8-bit sRGB rows: Qt's writer keeps them.
void TestPngWriter::refusedImagesGoThroughQt_data() {
    QTest::addColumn<QImage>("image");
    QTest::newRow("64-bit") << Pattern(9, 9, QImage::Format_RGBA64);
    QTest::newRow("30-bit") << Pattern(9, 9, QImage::Format_A2RGB30_Premultiplied);
    QImage wide = Pattern(9, 9, QImage::Format_ARGB32);
    wide.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    QTest::newRow("display p3") << wide;
}

void TestPngWriter::refusedImagesGoThroughQt() {
    QFETCH(QImage, image);
    QVERIFY(!PngWriter::TakesImage(image));
    const QByteArray png = PngWriter::Encode(image);
    const QImage back = QImage::fromData(png, "PNG");
    QVERIFY(!back.isNull());
    QCOMPARE(back.size(), image.size());
    if (image.depth() == 64)
        QCOMPARE(back.convertToFormat(QImage::Format_RGBA64), image);
    if (image.colorSpace().isValid())
        QCOMPARE(back.colorSpace(), image.colorSpace());
}

void TestPngWriter::nullImage() {
    QVERIFY(PngWriter::Encode(QImage()).isEmpty());
    QVERIFY(!PngWriter::TakesImage(QImage()));
}

QTEST_GUILESS_MAIN(TestPngWriter)
#include "test_pngwriter.moc"
