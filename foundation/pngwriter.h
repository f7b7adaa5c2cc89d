#pragma once
// A quick PNG writer for the pictures the phone fetches. Qt's writer tries every row filter on every row and
// deflates at the default level, which makes a control picture cost milliseconds; this one writes unfiltered
// 8-bit rows and deflates them at a fast level. The bytes are a plain PNG of the same pixels, a little larger
// (the server may still gzip them); pictures it does not take go through Qt's writer. Reentrant: it may run on
// any thread, given an image no other thread writes to (a copy is enough).

#include <QByteArray>

class QImage;

namespace PngWriter {

// The deflate level of the quick writer.
constexpr int Level = 3;

// True when Encode writes the image itself: at most 8 bits a channel, and no colour space other than sRGB.
bool TakesImage(const QImage& image);
// The image as PNG bytes: 8-bit RGB for an image without alpha channel, else 8-bit RGBA (straight alpha);
// Qt's writer at its default quality for an image TakesImage refuses. Empty for a null image or when the
// writing fails.
QByteArray Encode(const QImage& image);

} // namespace PngWriter
