#pragma once
// Shows one image at its natural size, at the widget's opacity. A widget built from a path takes its size from
// the file's header and decodes the picture when it is first painted or asked for it, or at once on the thread
// pool (a picture shown from the start); it can re-read the file (through the image cache) when the user may have
// replaced it.

#include "widgets/qwidgetex.h"

#include <QImage>

#include <future>

class ImgWidget : public QWidgetEx {
    Q_OBJECT

public:
    enum class Decoding { WhenPainted, OnPoolNow };

    ImgWidget(QWidget* parent, const QString& imagePath, Decoding decoding = Decoding::WhenPainted);
    ImgWidget(QWidget* parent, const QImage& image);

    // Reads the image again (paths only) and fits the widget to it.
    void Reload();

    QString imagePath() const { return m_path; }
    QImage image() const;
    // Takes the image and repaints when it differs (the colour dropper's magnifier); the size stays.
    void SetImage(const QImage& image);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Fit(const QSize& size);
    void LoadPending() const;

    QString m_path;
    mutable QImage m_image;
    mutable bool m_pending = false;                // the path's picture is not decoded yet
    mutable std::shared_future<QImage> m_decoding; // its decoding on the thread pool, when it runs there
    QSize m_size;                                  // the size the widget was fitted to
};
