#pragma once
// The first step of a package import: reads the package and, when its information marks a plug-in, asks the
// user and installs the plug-in into a folder of its own below the user folder's "Plugins/", then lets the
// configuration decide on its libraries. A package that is no plug-in goes back to the caller.

#include "config/tctrlset.h"
#include "config/tgrid.h"
#include "widgets/popupwnd.h"

#include <QStringList>

#include <functional>

struct ExchangeArchive;

class ImpExpPluginPopUp : public PopupWnd {
    Q_OBJECT
public:
    // cfg: the model the package is read into and a new plug-in is read by.
    ImpExpPluginPopUp(DataCfg& cfg, int mode, QWidget* parent, const QString& path);
    ~ImpExpPluginPopUp() override;

    // The user picks the package. Empty: nothing more to do; else the package path (no plug-in), and in read the
    // package as it was read, which the package popup goes on with.
    static QString ImportPlugin(DataCfg& cfg, int mode, QWidget* parent, const QString& path,
                                ExchangeArchive* read = nullptr);
    // Installs the package the caller has read; installed tells whether a plug-in was installed.
    static QString ImportPluginFile(DataCfg& cfg, const ExchangeArchive& archive, QWidget* parent = nullptr,
                                    bool* installed = nullptr);
    // Asks for the package when path is empty, reads it (into read, when given) and imports it.
    QString RunImport(const QString& path, ExchangeArchive* read = nullptr);
    QString RunImport(const ExchangeArchive& archive);

    // How the new plug-in folder takes the installed one's place: Exchange swaps two existing paths in one step,
    // Rename gives `from` the name `to`. The answer is 0 or the system's error number (an Exchange the file
    // system cannot do answers EINVAL). Null restores the system's; tests make single steps fail.
    enum class FolderMove { Exchange, Rename };
    using FolderMoveFn = std::function<int(const QString& from, const QString& to, FolderMove how)>;
    static void SetFolderMover(FolderMoveFn move);

    // The folder a plug-in of that name goes to, or empty when the name gives no usable folder name.
    static QString PluginFolder(const QString& name);
    // At start, before the plug-ins are read: an install that was cut short (the program killed, a power cut) may
    // have left, beside the plug-in folders, the new tree's hidden copy (".<name>.new") or the installed plug-in
    // stepped aside (".<name>.old", ".<name>.old_<n>"). A copy goes; a plug-in stepped aside goes back to its place
    // when nothing took it, else goes too. Each is logged. Only folders are such leftovers: files and links stay.
    static void RemoveInstallLeftovers(const QString& pluginsFolder);

private:
    // Asks whether to install the plug-in the package's information describes; true for YES.
    bool AskInstall(const QVariantMap& info);

    DataCfg& m_cfg;
    DataCfg::TCtrlSet m_controls;
    QList<DataCfg::TGrid> m_grids;
    QString m_path;
    bool m_installed = false;
};

// Copies the folder tree (files and folders, no symbolic links); answers the files that could not be copied.
QStringList CopyFolder(const QString& target, const QString& source);
