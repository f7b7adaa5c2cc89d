#pragma once
// What the composition root builds below the window and hands on to the window, the start, the tabs and the
// dialogs: the configuration model, the phone server, the web image cache, and the phone server's view of the
// grids. None is owned by the receiver; the root takes them down after the window. (The image registry is
// not among them: the phone server reaches it through its adapter, the control views as the registry the
// phone fetches from.)

class DataCfg;
class NetGridsProvider;
class NetServer;
class WebImageCache;

struct ProgramContext {
    DataCfg* cfg = nullptr;
    NetServer* server = nullptr;
    WebImageCache* webImages = nullptr;
    NetGridsProvider* grids = nullptr;
};
