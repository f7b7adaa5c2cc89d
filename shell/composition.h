#pragma once
// The composition root: the one place that builds the program's object graph and installs every
// process-wide hook, provider, factory and stand-in, and takes them down again in reverse order. It picks the
// folders, builds the core and the window it hands the core to, and runs the program's start (ProgramStart).
// Program entry makes one; so does the tests' wired program, so that they run the program as users do.

#include "shell/mervexwnd.h"
#include "shell/modalwatch.h"
#include "shell/programcontext.h"
#include "shell/programfolders.h"

#include <memory>

class IExchangeSoundCheck;
class ImgDataMgr;
class INetImages;
class INetPrograms;
class PairingDecision;
class ProgramStart;
class ProgramTabHooks;

class Composition {
public:
    // In place of the defaults (tests): the data and user folders (empty: the default rule), the command
    // line the start opens files from (empty: the process's own; a test process's arguments name its test
    // functions, not files for the program), and the level of the event loop the program is served from (a test's
    // functions pump the events from outside any loop: 0).
    struct Options {
        QString data;
        QString user;
        QStringList arguments;
        int mainLoopLevel = ModalWatch::ProgramMainLoopLevel;
    };

    // Without a data folder, the user is told in a box naming the folder looked in, nothing else is installed or
    // built and Built() is false: program entry then ends with exit code 1.
    Composition();
    explicit Composition(const Options& options);
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    bool Built() const { return m_window != nullptr; }
    // Every thread the program's parts started has ended when this returns, and nothing starts another: every macro
    // still playing stops and lets go of what it holds down, the function providers and data sources are deleted (a
    // source waits for its jobs), an unpacking still running stops, the installer's copy and the image encodings end,
    // the thread pool's jobs are waited for, and the package exchange's staging folder goes. Taking the program down
    // runs it first; program entry runs it alone when the program ends inside its event loop, where nothing may be
    // taken down.
    void StopWorkers();
    // The first of those stops, on its own: an unpacking still running stops before its next entry. Program entry
    // runs it first when the program ends inside its event loop, before the close.
    void StopUnpacking();
    const ProgramFolders& Folders() const { return m_folders; }
    MervexWnd* Window() const { return m_window; }
    // The start, begun at construction; it runs from the event loop.
    ProgramStart* Start() const { return m_start.get(); }
    ProgramTabHooks* TabHooks() const { return m_tabHooks.get(); }
    // The shared parts the window, the tabs and the dialogs are handed.
    const ProgramContext& Parts() const { return m_parts; }
    PairingDecision* Pairing() const { return m_pairing.get(); }

private:
    // How long the end waits for the thread pool's jobs (each is short; a hung one must not hold the end).
    static constexpr int WorkerWaitMs = 30000;

    ProgramFolders m_folders;
    std::unique_ptr<IExchangeSoundCheck> m_soundCheck;
    std::unique_ptr<DataCfg> m_cfg;
    std::unique_ptr<NetServer> m_server;
    std::unique_ptr<ImgDataMgr> m_images;
    std::unique_ptr<WebImageCache> m_webImages;
    std::unique_ptr<INetImages> m_netImages;
    std::unique_ptr<INetPrograms> m_netPrograms;
    std::unique_ptr<NetGridsProvider> m_netGrids;
    ProgramContext m_parts;
    std::unique_ptr<ProgramTabHooks> m_tabHooks;
    std::unique_ptr<PairingDecision> m_pairing;
    MervexWnd* m_window = nullptr;
    std::unique_ptr<ProgramStart> m_start;
};
