#include "widgets/imgwidget.h"

#include "foundation/profiler.h"
#include "functions/loadimagecached.h"
#include "widgets/widgetresources.h"

#include <QPainter>

ImgWidget::ImgWidget(QWidget* parent, const QString& imagePath, Decoding decoding)
    : QWidgetEx(parent), m_path(imagePath) {
    InitWidgetResources(); // the path may name one of the kit's own images
    m_pending = true;
    if (decoding == Decoding::OnPoolNow)
        m_decoding = DecodeImageOnPool(m_path);
    Fit(LoadImageSize(m_path));
}

ImgWidget::ImgWidget(QWidget* parent, const QImage& image) : QWidgetEx(parent), m_image(image) {
    Reload();
}

void ImgWidget::Reload() {
    if (!m_path.isEmpty()) {
        InitWidgetResources(); // the path may name one of the kit's own images
        const QImage image = LoadImageCached(m_path, true);
        m_pending = false;
        m_decoding = {};
        if (image != m_image) {
            m_image = image;
            update();
        }
    }
    Fit(m_image.size());
}

void ImgWidget::Fit(const QSize& size) {
    m_size = size;
    // The minimum first: resizing under an older, larger minimum would keep the old size.
    setMinimumHeight(size.height());
    setMinimumWidth(size.width());
    resize(size);
    show();
}

void ImgWidget::LoadPending() const {
    if (!m_pending)
        return;
    m_pending = false;
    m_image = m_decoding.valid() ? m_decoding.get() : LoadImageCached(m_path, true);
    m_decoding = {};
}

QImage ImgWidget::image() const {
    LoadPending();
    return m_image;
}

QSize ImgWidget::sizeHint() const {
    return m_pending ? m_size : m_image.size();
}

void ImgWidget::paintEvent(QPaintEvent*) {
    PROFILE_SCOPE("ImgWidget::paintEvent");
    LoadPending();
    if (qint64(m_image.width()) * m_image.height() == 0)
        return;
    QPainter painter(this);
    painter.setOpacity(opacity());
    painter.drawImage(0, 0, m_image);
}

void ImgWidget::SetImage(const QImage& image) {
    m_pending = false;
    m_decoding = {};
    if (image == m_image)
        return;
    m_image = image;
    update();
}
