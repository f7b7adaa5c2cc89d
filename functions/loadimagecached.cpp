#include "functions/loadimagecached.h"

#include "foundation/logger/QsLog.h"
#include "functions/plugintools.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QThreadPool>

#include <memory>

namespace {

// A picture that would decode to more pixels than this is refused before any memory is taken for it.
constexpr qint64 kMaxImagePixels = qint64(8192) * 8192;

struct ImageCache {
    QHash<QString, QImage> images;
    QHash<QString, qint64> times; // last modification, ms since the epoch
};

ImageCache& Cache() {
    static ImageCache cache;
    return cache;
}

qint64 ModificationTime(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    return info.lastModified().toMSecsSinceEpoch();
}

bool TooLarge(const QSize& size) {
    return size.isValid() && qint64(size.width()) * size.height() > kMaxImagePixels;
}

QImage ReadImage(const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (TooLarge(size)) {
        QLOG_WARN() << "image too large:" << path << size;
        return QImage();
    }
    QImage image = reader.read();
    if (image.isNull()) {
        QLOG_WARN() << "cannot read image:" << path << reader.errorString();
    }
    return image;
}

} // namespace

QString ResolveImagePath(const QString& path) {
    const QString resolved = PluginTools::ResolvePath(path);
    if (resolved == path || !path.startsWith(QLatin1Char('/')) || QFileInfo(resolved).isFile())
        return resolved;
    return QFileInfo(path).isFile() ? path : resolved;
}

QSize LoadImageSize(const QString& path) {
    QString file = path;
    if (!path.startsWith(QLatin1String(":/"))) {
        file = ResolveImagePath(path);
        const ImageCache& cache = Cache();
        const auto t = cache.times.constFind(file);
        if (t != cache.times.constEnd() && ModificationTime(file) == t.value())
            return cache.images.value(file).size();
        if (!QFileInfo(file).isFile())
            return QSize(0, 0);
    }
    const QSize size = QImageReader(file).size();
    return !size.isValid() || TooLarge(size) ? QSize(0, 0) : size;
}

std::shared_future<QImage> DecodeImageOnPool(const QString& path) {
    const QString file = path.startsWith(QLatin1String(":/")) ? path : ResolveImagePath(path);
    auto decoding = std::make_shared<std::promise<QImage>>();
    std::shared_future<QImage> image = decoding->get_future().share();
    QThreadPool::globalInstance()->start([decoding, file] { decoding->set_value(ReadImage(file)); });
    return image;
}

QImage LoadImageCached(const QString& path, bool useCache) {
    if (path.startsWith(QLatin1String(":/"))) {
        // Resources cannot change while the program runs: never cached.
        return ReadImage(path);
    }

    const QString resolved = ResolveImagePath(path);
    ImageCache& cache = Cache();
    if (useCache) {
        auto t = cache.times.constFind(resolved);
        if (t != cache.times.constEnd() && ModificationTime(resolved) != t.value()) {
            cache.times.remove(resolved);
            cache.images.remove(resolved);
        }
        auto i = cache.images.constFind(resolved);
        if (i != cache.images.constEnd())
            return i.value();
    }

    const qint64 modified = ModificationTime(resolved);
    if (modified < 0 || !QFileInfo(resolved).isFile()) {
        QLOG_DEBUG() << "no such file:" << resolved;
        return QImage();
    }

    QImage image = ReadImage(resolved);
    if (useCache) {
        // A file that does not decode is remembered too, so it is not read again until it changes.
        cache.images.insert(resolved, image);
        cache.times.insert(resolved, modified);
    }
    return image;
}
