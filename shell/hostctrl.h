#pragma once
// The host-service box under the settings list: starts and stops the phone server, switches the autostart
// with the user's session and shows the computer's address while the server listens. The address is read
// when the server opens and when the kernel tells of a network change, a few times until it holds still;
// only where the kernel cannot tell is it read every 3 s.

#include <QWidget>

class NetServer;
namespace PAL_INT {
class AddressWatch;
}
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

class HostCtrl : public QWidget {
    Q_OBJECT
public:
    // A null watch is the program's own (PAL_INT::AddressWatch::Instance()).
    HostCtrl(QWidget* parent, NetServer* server, PAL_INT::AddressWatch* watch = nullptr);

    // Reads the autostart and shows the server's current state.
    void Start();

    QPushButton* ServiceButton() const { return m_btnSvc; }
    QCheckBox* AutoStartBox() const { return m_chkAutoStart; }
    QLabel* AddressLabel() const { return m_lblIPAddr; }
    QLabel* NameLabel() const { return m_lblIPName; }
    // Runs while the address is followed after a change (always where the kernel cannot tell of changes).
    QTimer* AddressTimer() const { return m_timer; }
    // The interval of the reads after a change: the statistics refresh the address at most once a second.
    static constexpr int SettleIntervalMs = 1500;
    // Reads after a change before the timer stops even if the address keeps changing or cannot be read.
    static constexpr int MaxSettleReads = 6;
    static constexpr int PollIntervalMs = 3000;

public slots:
    void OnClickNetSvc();
    void OnCheckAutoStart(int state);
    void OnNetSvcOpen();
    void OnNetSvcFail();
    void OnNetSvcClose();
    void UpdateHostAddr();
    // A network change: the address is read now and again until it holds still.
    void OnNetworkChanged();

protected:
    void changeEvent(QEvent* e) override;

private:
    void Retranslate();
    // Starts the reads of the address (the endless poll where the kernel cannot tell of changes).
    void FollowAddress();
    // The timer's tick.
    void OnAddressTick();
    // Shows the address now; answers what it showed ("" when none).
    QString ShowHostAddr();
    // Sets the service button's state ("on", "off", "def") and its caption.
    void ApplyState(const QString& state);
    QString ServiceText(const QString& state) const;

    NetServer* m_server;
    PAL_INT::AddressWatch* m_watch = nullptr;
    QTimer* m_timer = nullptr;
    // While following a change: the address read last and how many reads were made.
    QString m_lastRead;
    int m_settleReads = 0;
    QPushButton* m_btnSvc = nullptr;
    QCheckBox* m_chkAutoStart = nullptr;
    QLabel* m_lblIPAddr = nullptr;
    QLabel* m_lblIPName = nullptr;
    QLabel* m_lblSettings = nullptr;
};
