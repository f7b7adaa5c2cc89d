#include "shell/adddevicepopup.h"

#include "config/datacfg.h"
#include "config/tusercfg.h"
#include "widgets/imgwidget.h"
#include "widgets/qlabelex.h"

#include <QCoreApplication>

namespace {
// The first start's button was named with the pairing box's texts.
const char* const kSkip = QT_TRANSLATE_NOOP("PairingUI", "SKIP");
} // namespace

AddDevicePopup::AddDevicePopup(QWidget* parent, DataCfg* cfg) : PopupWnd(parent), m_cfg(cfg) {
    resize(350, 260);
    AddButtons(CLOSE, CLOSE);
    auto* image = new ImgWidget(this, QStringLiteral(":/images/PairingAdd"));
    image->move(5, 34);
    m_text = new QLabelEx(this, QString(), false, -1, QColor(0x3d, 0xa8, 0xdd),
                          QStringLiteral(" qproperty-alignment: AlignCenter; "));
    m_text->setGeometry(10, 155, 330, 40);
    // A language whose sentence is longer takes more lines, and the popup grows for them (Retranslate).
    m_text->setWordWrap(true);
    Retranslate();
}

void AddDevicePopup::SetSkip() {
    m_skip = true;
    Retranslate();
    // The first start's popup goes once a phone is stored; the store says so, nothing polls the list. A phone
    // stored before (a user folder from an earlier installation) closes it as soon as it is shown.
    if (m_cfg)
        connect(m_cfg, &DataCfg::UserDeviceStored, this, &AddDevicePopup::CheckClose, Qt::UniqueConnection);
    QMetaObject::invokeMethod(this, &AddDevicePopup::CheckClose, Qt::QueuedConnection);
}

void AddDevicePopup::Retranslate() {
    setWindowTitle(tr("ADD NEW DEVICE: PAIRING MODE"));
    m_text->setText(tr("Please <font color='white'>connect</font> your mobile device via<br>the MERVEX™ "
                       "Velli-Chor App now."));
    m_text->ensurePolished();
    m_text->resize(m_text->width(), qMax(40, m_text->heightForWidth(m_text->width())));
    // 20 pixels under the text the row of buttons begins.
    resize(width(), qMax(260, m_text->geometry().bottom() + 1 + 20 + 45));
    const QList<QAbstractButton*> buttons = buttonBox()->buttons();
    if (!buttons.isEmpty())
        buttons.first()->setText(m_skip ? QCoreApplication::translate("PairingUI", kSkip)
                                        : QCoreApplication::translate("PopupWnd", "CLOSE"));
    update(); // the title is drawn by the popup
}

void AddDevicePopup::CheckClose() {
    // A popup that ended already (SKIP) is not ended a second time.
    if (isVisible() && m_cfg && !m_cfg->UserCfg().Devices.isEmpty())
        done(0);
}
