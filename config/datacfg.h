#pragma once
// The configuration model: every description record read from the configuration files, the strings table and
// the user configuration block. The composition root builds the program's one and hands it to the parts that
// use it; DataCfg::Instance() remains for what has no owner to be handed it by (see Instance).
//
// The records are nested value types declared here and defined in their own headers (tnamed.h, tgfx.h, ...);
// include "datacfgrecords.h" for all of them.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class GridSigVerifier;
struct stat;
class QScriptEngine;
class QScriptValue;
typedef QList<QScriptValue> QScriptValueList;

class DataCfg : public QObject {
    Q_OBJECT
public:
    // The configuration enums, written in JSON as the enumerator's name without its prefix.
    // Declaration order matters: an empty JSON text reads as the first enumerator.
    enum OutputType { OT_String = 0, OT_Integer = 1, OT_Float = 2, OT_Percent = 3, OT_Bool = 4, OT_JSON = 5 };
    Q_ENUM(OutputType)
    enum GfxTiling { GT_None = -1, GT_1x1 = 0, GT_3x1 = 1, GT_1x3 = 2, GT_3x3 = 3, GT_Scale = 4 };
    Q_ENUM(GfxTiling)
    enum LayoutType { LT_Invalid = -1, LT_Text = 0, LT_Gfx = 1, LT_Skin = 2, LT_Input = 3, LT_Internal = 4 };
    Q_ENUM(LayoutType)
    // Bit sets: 1 left, 2 horizontal centre, 4 right; 8 top, 0x10 vertical centre, 0x20 bottom.
    enum LayoutAlign {
        LA_LeftTop = 9,
        LA_CenterTop = 10,
        LA_RightTop = 12,
        LA_LeftCenter = 17,
        LA_CenterCenter = 18,
        LA_RightCenter = 20,
        LA_LeftBottom = 33,
        LA_CenterBottom = 34,
        LA_RightBottom = 36,
        LA_None = -1
    };
    Q_ENUM(LayoutAlign)
    enum MaskType { MT_None = -1, MT_Horizontal = 0, MT_Vertical = 1, MT_Radial = 2 };
    Q_ENUM(MaskType)
    enum FontWeight { FW_None = -1, FW_Light = 25, FW_Normal = 50, FW_DemiBold = 63, FW_Bold = 75, FW_Black = 87 };
    Q_ENUM(FontWeight)
    enum FontStyle { FS_None = -1, FS_Normal = 0, FS_Italic = 1, FS_Oblique = 2 };
    Q_ENUM(FontStyle)
    enum ConfigOption {
        CO_None = -1,
        CO_Label = 0,
        CO_Text = 1,
        CO_Password = 2,
        CO_Integer = 3,
        CO_Float = 4,
        CO_Check = 5,
        CO_Radio = 6,
        CO_Drop = 7,
        CO_File = 8,
        CO_Folder = 9,
        CO_Shortcut = 10,
        CO_Group = 11,
        CO_TextList = 12,
        CO_Button = 13,
        CO_Spinner = 14,
        CO_SpinDrop = 15,
        CO_Align = 16,
        CO_Position = 17,
        CO_ColorPicker = 18,
        CO_SubConfig = 19
    };
    Q_ENUM(ConfigOption)
    enum ControlClass { CC_None = -1, CC_Slider = 0, CC_Wheel = 1 };
    Q_ENUM(ControlClass)
    enum LoadPermission { LP_None = -1, LP_Always = 0, LP_Never = 1, LP_CertFailed = 2, LP_CertValidated = 3 };
    Q_ENUM(LoadPermission)

    // Records (plain values; lookups hand out copies).
    struct TNamed;
    struct TBase;
    using TFuncSet = TBase;
    struct TRsc;
    struct TFont;
    struct TGfxTile;
    struct TGfxLayer;
    struct TGfx;
    struct TFuncOutput;
    struct TFunction;
    struct TMapIdx;
    struct TLayoutMask;
    struct TLayout;
    struct TSkin;
    struct TConfigOption;
    struct TConfig;
    struct TControl;
    struct TDataSource;
    struct TGridElem;
    struct TGrid;
    struct TCtrlRef;
    struct TCtrlSet;
    struct TAppSkin;
    struct TDevice;
    struct TMacro;
    struct TDynLib;
    struct TCtrlSetState;
    struct TUserCfg;
    struct TScriptFunc;
    struct TScript;

    explicit DataCfg(QObject* parent = nullptr);
    ~DataCfg() override;

    // The process-wide model: the one built last, until it is destroyed or SetInstance names another or none.
    // Only what no owner can hand the model to reaches it here: the script objects controls' scripts make
    // (runtime/dc*.h, QWImage), the control views and layout elements below them, records that resolve an
    // inherited entry and the stored-macro lookup of the macro player. The editors, tabs, grid views, package
    // import and export and the phone server's grids are handed their model.
    static DataCfg* Instance();
    static void SetInstance(DataCfg* cfg);
    // Lets the macro player (below this library) find stored macros in the one instance.
    static void InstallStoredMacroLookup();
    static void RemoveStoredMacroLookup();

    // Lookups by key (set, ':' and name, or a bare name with the given set): the record of that set and name,
    // else the first of that name, else the empty record of its kind (id -1, empty Name). Always a copy.
    TGrid FindGrid(const QString& name, const QString& set = QString());
    // The grid an entry of the tab list names: as FindGrid, but the entry of a custom grid names that custom grid
    // only. While its file is away it names none, rather than a shipped or plug-in grid of the same name.
    TGrid FindTabGrid(const QString& entry);
    TCtrlSet FindCtrlSet(const QString& name, const QString& set = QString());
    TGfx FindGfx(const QString& name, const QString& set = QString(), bool resolve = false);
    TAppSkin FindAppSkin(const QString& name, const QString& set = QString());
    TControl FindControl(const QString& name, const QString& set = QString());
    TFunction FindFunction(const QString& name, const QString& set = QString());
    TSkin FindSkin(const QString& name, const QString& set = QString());
    TDataSource FindDataSource(const QString& name, const QString& set = QString());
    TFont FindFont(const QString& name, const QString& set = QString(), bool resolve = false);
    // A graphic by name, or a file named after "file://" (loaded, not added to the model).
    TGfx FindGfxOrFile(const QString& name, const QString& set = QString());

    TCtrlSet FindCtrlSetOfControl(const QString& controlName, int* index, bool userList);
    // The user's own control list, inside the list (created on first use).
    TCtrlSet& GetMyControlsSet();
    QString GetString(const QString& name, const QString& set = QString());

    // Macros of the user configuration, addressed by "Macro:" Category '/' Name.
    TMacro FindMacro(const QString& text);
    void SetMacro(const QString& text, const QString& data);
    TMacro FindMacroByData(const QString& data);

    // The lists, in reading order. Loaders append; editors change records in place.
    QString& ConfigName();
    QList<TFunction>& Functions();
    QList<TFont>& Fonts();
    QList<TGfx>& Gfxs();
    QList<TSkin>& Skins();
    QList<TControl>& Controls();
    QList<TCtrlSet>& CtrlSets();
    QList<TGrid>& Grids();
    QList<TAppSkin>& AppSkins();
    QList<TDataSource>& DataSources();
    QHash<QString, QString>& Strings();
    TUserCfg& UserCfg();
    QList<TScript>& Scripts();

    // --- Description files of the data folder (datacfgload.cpp). Each answers whether the file was opened
    // and parsed. ---

    // mainCfg.json, skinCfg.json and gridCfg.json of the folder, in that order.
    void LoadDataFolder(const QString& folder);
    // One include file (a control set) and, depth first, what it includes; then its control-list files.
    bool LoadIncludeFile(const QString& folder, const QString& fileName);
    // One control set from a map: every section, in the fixed order.
    void LoadCtrlSetSection(const QString& folder, const QVariantMap& map);
    // One control-list file, merged into an earlier list of the same name.
    bool LoadCtrlListFile(const QString& folder, const QString& fileName);
    bool LoadAppSkins(const QString& folder, const QString& fileName);
    // A grid list file and the grid list files it includes; every grid's signature is checked.
    bool LoadGrids(const QString& folder, const QString& fileName, bool prefixIcon);
    // The process-wide grid verifier, holding the compiled-in grid key from its first use on.
    static GridSigVerifier& GridVerifier();

    // --- Script engines (datacfgscripts.cpp). A handler name is "set:function" or a bare function. ---

    // Runs a handler with thisObject as "this". On failure answers "inv_fnc", "inv_scr", "no_fnc" or "no_eng".
    QScriptValue ExecScriptfunc(QObject* thisObject, const QString& name, const QScriptValueList& args,
                                QScriptEngine** engine = nullptr);
    // The engine of the script declaring the function, built on first use; null when the function does not
    // resolve.
    QScriptEngine* GetScriptEngine(const QString& name);
    // Source of the function's phone twin (name + "$"), renamed to set_name; empty when there is none.
    QString GetScriptFuncText(const QString& name);
    // The declaring script inside the list and the function's index in it; null when none declares it.
    TScript* FindScriptFunc(const QString& name, int* index = nullptr);
    // Builds the script's engine and evaluates its file, once.
    void LoadScript(TScript& script);

    // --- User configuration and custom grids (datacfguser.cpp). Answers are empty texts on success. ---

    bool LoadUserCfg(const QString& path);
    // Whether LoadUserCfg has run (only then is the user configuration written back at the end: defaults must
    // not replace the user's file).
    bool IsUserCfgLoaded() const { return m_userCfgLoaded; }
    QString SaveUserCfg();
    // As SaveUserCfg, but a file that holds this content already is left as it is, and so is its backup.
    QString SaveUserCfgIfChanged();
    // Stores a paired device (or renames the stored one of that key), active, and announces it with
    // UserDeviceStored.
    void StoreUserDevice(const QString& name, const QString& key, const QString& label);
    // Drops every custom grid and reads the custom-grid folder again. Hidden files are no grids of the user's
    // (an editor's swap file, a sync tool's lock or copy in progress).
    void LoadCustomGrids();
    // Brings the custom grids in line with their folder as it is now, reading only what changed there since the
    // folder was last read or written here (its listing, each file's size, times and inode): a new or changed
    // file is read into its grid's record, the record of a file that went is dropped, and a file that holds no
    // grid is left out until it changes again. Announces CustomGridFilesChanged and answers true when anything
    // changed; with nothing changed no file is read.
    bool RefreshCustomGrids();
    bool LoadCustomGrid(const QString& path);
    // An empty path saves to the grid's own file; another base name renames the grid.
    QString SaveCustomGrid(const QString& path, const QString& gridName);
    QString DeleteCustomGrid(const QString& gridName);
    // MoveJsonFileKeepBackup for a custom grid's file that the program renames itself: the next refresh takes
    // the moved file for the grid it was, not for a change from outside.
    bool MoveCustomGridFile(const QString& source, const QString& target);
    // The user folder's "CustomGrids/".
    static QString CustomGridPath();

    // --- Custom grids' names: one rule, asked by every place that names a custom grid. ---

    // Whether the folder listing reads a file of that name as a grid: not blank, no leading dot (a hidden file), no
    // separator or character that file systems or the grid's "set:name" key refuse, no control character.
    static bool IsCustomGridName(const QString& name);
    // Whether a file of that name ("name.json", the extension in any case) lies in the custom-grid folder, read or
    // not, readable or not; ownFile, the file of the grid being named, does not count.
    static bool CustomGridFileThere(const QString& name, const QString& ownFile = QString());
    // Why a custom grid may not take that name, translated ("invalid filename: " with the file's path, or "Grid %1
    // already exists!"); empty when it may. Taken: a grid of the model has the name (of any set; ownKey, the key of
    // the grid being named, does not count), or a file of it lies in the folder (other than that grid's own).
    QString CustomGridNameRefusal(const QString& name, const QString& ownKey = QString());
    // The first candidate a new grid may take that also names none of the tabs kept for grids whose files are away:
    // no entry of the stored tab list, nor of moreTabKeys (a tab bar's list not applied yet). Empty when none is free.
    QString FreeCustomGridName(const QStringList& candidates, const QStringList& moreTabKeys = QStringList());
    // DELETE of a custom grid whose file is away: its record goes if a save had put it back, and the element ids
    // remembered for its file are forgotten, so a grid read later from that path shares none of them.
    void ForgetCustomGrid(const QString& name, const QString& file);

    // --- Plug-ins (datacfgplugins.cpp). ---

    // One plug-in description: its control set, includes, control lists, grids and the libraries it names.
    bool LoadPlugin(const QString& folder, const QString& fileName);
    // The library a plug-in description names (its entry rel): the canonical path of the file inside the
    // plug-in's folder. A name "x.dll" (a description written for Windows) is looked for as "x.so" and "libx.so"
    // beside it when it is not there itself. Empty when refused (missing, or outside the folder), with why.
    static QString PluginLibraryPath(const QString& folder, const QString& rel, QString* why = nullptr);
    // Each library the description names that is refused, as "<entry> (<why>)".
    static QStringList RefusedPluginLibraries(const QString& folder, const QString& fileName);
    // Every folder of the plug-in folder, unsorted, each with its "plugin.json".
    void LoadPluginFolder(const QString& pluginsFolder);
    // Loads the libraries that plug-ins asked for in this run, asking the user where no decision allows it
    // (without ask, those are left for a later call). Answers whether a remembered decision changed (the user
    // configuration then wants saving).
    bool LoadDynamicLibraries(bool ask = true);

signals:
    // A device was stored in the user configuration (StoreUserDevice): whoever waits for a phone to pair
    // learns it here instead of reading the list again and again.
    void UserDeviceStored();
    // RefreshCustomGrids found files of the custom-grid folder added, changed or removed by something else than
    // the program (a file manager, a copy, a sync tool) and took them in: the names of the grids read, added or
    // dropped. Whoever shows those grids lays them out again.
    void CustomGridFilesChanged(const QStringList& names);

private:
    QString SaveUserCfg(bool unchangedToo);

    // A file of the custom-grid folder as it was when it was last read or written here.
    struct GridFileStamp {
        qint64 size = -1;
        qint64 modified = 0; // ns
        qint64 changed = 0;  // ns: the inode's change (a rename, a copy that keeps the modification time)
        quint64 inode = 0;
        bool grid = false; // it held the grid the model has of it; else it was left out
        bool SameFile(const GridFileStamp& o) const {
            return size == o.size && modified == o.modified && changed == o.changed && inode == o.inode;
        }
        void Take(const struct stat& st);
    };
    // What the file is now; false when it cannot be looked at.
    static bool StampOf(const QString& path, GridFileStamp& stamp);
    struct ListedGridFile {
        QString path; // absolute
        QString name; // the grid's: the file's name without ".json"
        GridFileStamp stamp;
    };
    // The grid files of the custom-grid folder, each looked at once: "*.json" in any case, regular files (or
    // links to them), no hidden ones (an editor's swap file, a sync tool's lock or copy in progress, an
    // archiver's resource fork: none is a grid of the user's).
    static QList<ListedGridFile> ListGridFiles();
    // Keeps the stamp for the next refresh, when the file lies in the custom-grid folder.
    void KeepGridFileStamp(const QString& path, const GridFileStamp& stamp);
    // Drops the custom grid read from the file; its name, empty when there was none. Its elements are remembered by
    // the file until it is read again.
    QString DropGridOfFile(const QString& path);
    // The files of the custom-grid folder that the model reflects, by absolute path.
    QHash<QString, GridFileStamp> m_gridFiles;
    // The elements of grids dropped with their files, by absolute path: a file that comes back gives its grid the
    // element ids it had, where the same control stands on the same cell, so that what refers to an element (the
    // control editor's element) finds it again. They follow the file's move, and are forgotten once a grid is written
    // from or to the path, or deleted.
    QHash<QString, QList<TGridElem>> m_droppedElements;

    struct Lists;
    std::unique_ptr<Lists> d;
    // The user configuration file that was there but could not be read; set aside before the first save.
    QString m_unreadableUserCfg;
    bool m_userCfgLoaded = false;
};

// Key helpers shared by every record kind.
// Splits "set:name" at the first ':'; without ':' both stay as they are.
void SplitFullName(QString& fullName, QString& set);
// "set:name" for a non-empty name without ':'; otherwise the name unchanged.
QString MakeFullName(const QString& name, const QString& set);
// A text beginning with '@' is translated (without the '@') in the context "Mervex".
QString TranslateAtName(const QString& text);
// A category path, each part trimmed and translated, joined with " / ".
QString TranslatePath(const QString& text);
// Conversion between the configuration enums of DataCfg and their JSON texts.
int EnumFromText(const QString& enumName, const QString& prefix, const QString& text);
QString EnumToText(const QString& enumName, const QString& prefix, int value);
// Deep merge of overlay into base; keys in skip are left out at every depth.
QVariantMap MergeVariantMaps(QVariantMap base, QVariantMap overlay, QStringList skip);
// The part of a call text before its first '('.
QString FuncNameOf(const QString& text);
// A JSON file's backup (".jsbk") and temporary (".jso_") names: its ".json" extension replaced, in any case.
QString JsonBackupName(const QString& path);
QString JsonTempName(const QString& path);
// Puts source in the place of target; target's old content stays in target's backup file.
bool MoveJsonFileKeepBackup(const QString& source, const QString& target);
// The set of custom grids.
extern const QString CustomGridSet;
// The arguments written in parentheses after a function's name, split at ',' without trimming.
QVariantList ParseCallArgs(const QString& text);
