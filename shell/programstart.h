#pragma once
// The program's start, in its order, run from the event loop once the window and its tabs are built. First
// step: the certificate authorities and the update check, the configuration from the data folder and the
// user's, and the language. Second step: the plug-in folder and the custom grids, the tabs filled, the browse
// tab and the tray, the plug-in libraries the user allowed, the phone server opened, the first start's steps
// and the command line's files handed to the window, which opens them once the start is done. The composition root
// makes it with the parts it built and begins it; the window shows what the start hands it and neither picks folders
// nor ends the process.

#include "shell/programcontext.h"
#include "shell/programfolders.h"

#include <QObject>
#include <QStringList>

class IMainTabHooks;
class MervexWnd;

class ProgramStart : public QObject {
    Q_OBJECT
public:
    // arguments: the command line the start opens files from; empty: the process's own. A test process's
    // arguments name its test functions, not files for the program.
    ProgramStart(MervexWnd& wnd, IMainTabHooks& hooks, const ProgramContext& parts, const ProgramFolders& folders,
                 const QStringList& arguments = QStringList());

    // Queues the first step on the event loop.
    void Begin();
    // Both steps have run.
    bool IsFinished() const { return m_finished; }

    // The first start's custom grid, "Custom Grid 1", saved and put on the tab bar; nothing when it exists.
    void CreateInitialCustomTab();

signals:
    void Finished();

private:
    void LoadConfiguration();
    void OpenProgram();
    // The first start: the help overlay, the first custom grid and the add-device popup. True while that popup
    // asks for a phone (the window shows once it ends).
    bool RunFirstStartSteps();
    void OpenArguments();
    // The command line the start reads: the one it was given, else the process's own.
    QStringList Arguments() const;
    QString StartLanguage() const;

    MervexWnd& m_wnd;
    IMainTabHooks& m_hooks;
    ProgramContext m_parts;
    ProgramFolders m_folders;
    QStringList m_arguments;
    bool m_finished = false;
};
