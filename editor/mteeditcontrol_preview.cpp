#include "editor/mteeditcontrol.h"

#include "config/tappskin.h"
#include "editor/exchangeui.h"
#include "editor/gridview.h"
#include "editor/mtebuttonelements.h"
#include "editor/mteeditcontrolparts.h"
#include "editor/mtegridedit.h"
#include "foundation/droppedfile.h"
#include "functions/pal/pal.h"
#include "runtime/ctrlview.h"
#include "runtime/lebase.h"
#include "widgets/imgwidget.h"
#include "widgets/popupwnd.h"
#include "widgets/qcomboboxex.h"
#include "widgets/spinner.h"

#include <QLabel>
#include <QScriptEngine>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

// ---------------------------------------------------------------------------------------------------------
// Preview

void MTEEditControl::RebuildPreview(bool fit) {
    if (!m_preview) {
        m_preview = new CtrlView(m_previewCont);
        m_preview->setObjectName(QStringLiteral("PreviewView"));
        m_preview->SetScale(0.5);
        m_preview->installEventFilter(this);
        m_preview->setStatusTip(tr("Right Mouse Button to interact, Left Mouse Button to Drag'n Drop to Grid"));
    }
    const int fullW = qMax(m_control.Size.width(), 1) * 160;
    const int fullH = qMax(m_control.Size.height(), 1) * 160;
    double s = 0.5;
    const QSize area = m_scaPreview->size();
    if (area.width() < fullW && double(area.width()) / fullW < 0.5)
        s = double(area.width()) / fullW;
    if (area.height() < fullH && s > double(area.height()) / fullH)
        s = double(area.height()) / fullH;
    if (!fit)
        s = m_preview->GetScale();
    m_preview->SetScale(s);
    const QString zoom = QString::number(int(s * 200 + 0.5)) + QLatin1Char('%');
    {
        const QSignalBlocker block(m_cmbZoom);
        m_cmbZoom->SelectText(zoom);
        m_cmbZoom->setEditText(zoom);
    }
    m_previewCont->resize(QSize(int(fullW * s), int(fullH * s)).expandedTo(m_scaPreview->size()));
    m_preview->hide();
    m_preview->move(0, 0);
    m_preview->Init(m_control);
    m_preview->show();
    OnCmbZoomChanged(m_cmbZoom->currentText());
}

void MTEEditControl::OnCmbZoomChanged(const QString& text) {
    const int percent = qBound(50, MTEEditControlParts::Digits(text).toInt(), 200);
    const double scale = percent / 200.0;
    if (!m_preview)
        return;
    const QSize size(int(qMax(m_control.Size.width(), 1) * 160 * scale),
                     int(qMax(m_control.Size.height(), 1) * 160 * scale));
    m_preview->resize(size);
    m_preview->SetScale(scale);
    InitBG();
    m_preview->update();
    m_previewCont->resize(size.expandedTo(m_scaPreview->size()));
}

void MTEEditControl::InitBG() {
    if (!m_preview)
        return;
    const QSize target = m_preview->size().expandedTo(QSize(320, 240));
    QImage image;
    if (m_gridEdit)
        image = m_gridEdit->AppSkin().GetDeckBG(QString(), target.width(), target.height());
    if (image.width() > 0 && image.height() > target.height())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (image != m_deck->image()) {
        delete m_deck;
        m_deck = new ImgWidget(m_previewCont, image);
        m_deck->setObjectName(QStringLiteral("PreviewDeck"));
        m_deck->lower();
        m_deck->show();
        m_deck->update();
    }
}

void MTEEditControl::showEvent(QShowEvent* e) {
    QWidgetEx::showEvent(e);
    if (!m_updateTimer || m_updateTimer->isActive() || !m_hiddenSince.isValid())
        return;
    // Whole steps of the timer, at least one, at most an hour: a preview tick that fell due meanwhile runs
    // once, so the preview is current at once.
    const int interval = m_updateTimer->interval();
    const qint64 away = qBound<qint64>(interval, m_hiddenSince.elapsed(), 3600000);
    const uint step = uint(away / interval * interval);
    m_hiddenSince.invalidate();
    m_updateTimer->start();
    QTimer::singleShot(0, this, [this, step] { Tick(step); });
}

void MTEEditControl::hideEvent(QHideEvent* e) {
    QWidgetEx::hideEvent(e);
    // Nobody sees the preview: it does not wake the program ten times a second.
    if (m_updateTimer && m_updateTimer->isActive()) {
        m_updateTimer->stop();
        m_hiddenSince.start();
    }
}

void MTEEditControl::OnUpdate() {
    Tick(uint(m_updateTimer ? m_updateTimer->interval() : 100));
}

void MTEEditControl::Tick(uint stepMs) {
    const uint previous = m_clock;
    m_clock += stepMs;
    if (m_preview) {
        m_preview->OnTick(previous, m_clock);
        m_preview->OnCheckUpdate();
    }
}

QObject* MTEEditControl::ControlScriptObject(QScriptEngine* engine) {
    // The preview keeps one per engine and rebinds it to the control it shows.
    return m_preview ? m_preview->GetDCControl(engine) : nullptr;
}
