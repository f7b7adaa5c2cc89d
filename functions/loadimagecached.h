#pragma once
// The program's one way to load an image by path: compiled-in resources (":/..."), and files named by the
// stored path forms that PluginTools::ResolvePath expands, with an optional cache that notices changed files.
// Resources must be registered by their owners first (the widget kit's with InitWidgetResources).

#include <QImage>
#include <QString>

#include <future>

// Answers a copy of the image, or a null image when the file is missing, unreadable or not an image.
// With useCache, files (never resources) are kept by their resolved path and read again once their
// modification time changes. Main thread only.
QImage LoadImageCached(const QString& path, bool useCache);

// The size of the picture LoadImageCached answers for the path, read from the file's header without decoding the
// picture (or from the cache): 0 by 0 where it answers a null image for a missing, unreadable or too large file.
// A file whose header reads but whose picture does not decode answers its header's size. Main thread only.
QSize LoadImageSize(const QString& path);

// The picture of a path decoded on the global thread pool, which the application waits for when it ends, while the
// caller goes on: get() answers it, waiting for the decoding when it is not done yet. Resources and files as
// LoadImageCached reads them, without its cache.
std::shared_future<QImage> DecodeImageOnPool(const QString& path);

// The file that a picture path names. Stored paths name the data folder's files as "/Gfx/x.png"; on this
// system an absolute path begins with '/' as well, so a path whose data-folder reading names no file but
// which names an existing file as written is that file. Every other path resolves as ResolvePath says.
QString ResolveImagePath(const QString& path);
