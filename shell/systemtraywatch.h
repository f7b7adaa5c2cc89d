#pragma once
// Whether the X display has a system tray (an owner of its "_NET_SYSTEM_TRAY_S<screen>" selection), told at
// every change of that owner through the X fixes extension: a panel that starts after the program, or ends
// before it. The watch has a connection of its own to the display, which wakes the program only when the owner
// changes. Main thread.

#include <QByteArray>
#include <QObject>

#include <memory>

class QSocketNotifier;

class SystemTrayWatch : public QObject {
    Q_OBJECT
public:
    // The display named (the program's: PAL_INT::X11DisplayName()), on its default screen; null when no name is
    // given, or the display cannot be opened or lacks the fixes extension.
    static std::unique_ptr<SystemTrayWatch> Open(const QByteArray& displayName);
    ~SystemTrayWatch() override;

    bool Owned() const { return m_owned; }

signals:
    void Changed(bool owned);

private slots:
    void OnDisplayEvents();

private:
    struct Connection;
    SystemTrayWatch(std::unique_ptr<Connection> connection, bool owned);

    std::unique_ptr<Connection> m_connection;
    QSocketNotifier* m_notifier = nullptr;
    bool m_owned = false;
};
