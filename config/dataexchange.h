#pragma once
// Package archives of controls, grids, packages and plug-ins: the kind of an archive, the one staging folder
// in which archives are unpacked, and the rewriting of resource and macro references of exchanged records.
// Everything runs on the GUI thread, one exchange at a time. Failures are false and one ERROR line.

#include "config/datacfg.h"
#include "config/datacfgrecords.h"
#include "config/ziputils.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <QVariantMap>

struct ExchangeContext {
    // The model that resolves the records' controls and keeps the macros; none: controls are unknown and macro
    // references stay as they are.
    DataCfg* Model = nullptr;
    bool Export = false;
    QString StagingFolder;     // ends with '/'
    QString DestinationFolder; // import: where resource files go; empty on export
    QVariantMap Macros;        // macro key ("Category/Name") -> macro text
    // Export: files the records name that were not packed (outside the data and user folders, and not what their
    // option holds). Import: files of this computer the records named, whose references were emptied.
    QStringList LeftOut;
};

// Package extensions: controls and grids (grid packages may hold controls as well).
extern const QString CtrlPackageExt;
extern const QString GridPackageExt;

enum ExchangeKind { EK_Unrecognised = -1, EK_Missing = 0, EK_Control = 1, EK_Grid = 2, EK_Package = 3, EK_Plugin = 4 };

// The pictures of exported archives (control and grid screenshots, tab-icon previews) are drawn by the
// control runtime and the grid editor above this folder; program entry installs their renderer. Without one
// the archives carry no pictures (one WARN line says so).
class IExchangeRenderer {
public:
    virtual ~IExchangeRenderer() = default;
    // The control as its view draws it, on a transparent background.
    virtual QImage RenderControl(const DataCfg::TControl& control) = 0;
    // The grid on a 640 x 1600 canvas of 160-pixel cells over the background picture (empty: the skin's deck).
    virtual QImage RenderGrid(const DataCfg::TGrid& grid, const QString& background) = 0;
    // The grid's tab icon composed from its icon text; folder holds the icon file when the skin has none.
    virtual QImage MakeGridIconImage(const QString& iconText, const QString& folder) = 0;
};
namespace ExchangeRenderer {
void Install(IExchangeRenderer* renderer);
IExchangeRenderer* Get();
} // namespace ExchangeRenderer

// Whether a file is a sound the program plays: the sound loaders of the control runtime above this folder
// answer, and program entry installs them. Without them no sound from outside the data and user folders is
// packed (one WARN line says so).
class IExchangeSoundCheck {
public:
    virtual ~IExchangeSoundCheck() = default;
    virtual bool IsPlayableSound(const QString& path) = 0;
};
namespace ExchangeSoundCheck {
void Install(IExchangeSoundCheck* check);
IExchangeSoundCheck* Get();
} // namespace ExchangeSoundCheck

int DetectExchangeKind(const QString& path);
// An archive as one import reads it: its entries listed once, within the exchange's bounds, and its kind by their
// names. Every later step of that import (the unpacking, the package popup after the plug-in step) works from this
// one reading. An archive over the bounds is refused as no package (kind -1).
struct ExchangeArchive {
    QString Path;
    int Kind = EK_Missing;
    ZipListing Listing;
};
ExchangeArchive ReadExchangeArchive(const QString& path);
// Program files (Linux executables and libraries, Windows programs) are never packed: on export a reference to
// one becomes a picture of its icon. By the file name's own extension (".exe", ".dll" in any case, ".so" and
// ".so.N"), else ELF and PE files by their first bytes.
bool IsProgramFile(const QString& path);
// Whether export packs the file whatever it holds: it lies in the data or the user folder (where it really is,
// links followed).
bool IsPackableFile(const QString& path);
// What a file option holds, by the editor tags of its list ("<imagefile>", "<soundfile>"); a grid's background
// and tab icon are pictures.
enum class ResourceKind { Picture, Sound, PictureOrSound };
ResourceKind KindOfOption(const DataCfg::TConfigOption& option);
// Whether the file really is of the kind: a picture that decodes as one, a sound the sound loaders read.
bool IsFileOfKind(const QString& path, ResourceKind kind);
// The temp folder's "Exchange/_tmp/", emptied and created again.
QString PrepareStagingFolder();
// Removes the staging folder with what it holds, when no exchange of this program can need it any more (at the
// start, what an earlier run left; at the end). The number of files it held.
int RemoveStagingFolder();
// Copies the file into the folder under its own base name or a free "_n" one; an identical file already
// there is reused (false, name set). The name used is set whatever the result.
bool CopyFileUnique(const QString& source, const QString& folder, QString& name);
// On export a file outside the data and user folders is packed only when it is a picture or a sound: otherwise
// the reference stays, the file is logged and added to leftOut. On import a reference to a file of this
// computer outside the data folder (anything but the archive's "rsc/") is emptied, logged and added to leftOut.
bool ExchangeResource(QString& reference, const QString& stagingFolder, const QString& destinationFolder,
                      QStringList* leftOut = nullptr);
bool ExchangeConfigOptions(DataCfg::TConfig& config, ExchangeContext* context);
bool ExchangeGridResources(DataCfg::TGrid& grid, ExchangeContext* context);

// cfg: the model the records' controls are looked up in and the macros go into (see ExchangeContext::Model).
// Import: leftOut receives the files of this computer the records named, whose references were emptied. The
// imports take the archive as it was read (ReadExchangeArchive), or its path, which they read first.
bool ImportControl(DataCfg* cfg, QString& entryName, DataCfg::TControl& control, const ExchangeArchive& archive,
                   const QString& destinationFolder, QStringList* leftOut = nullptr);
bool ImportControl(DataCfg* cfg, QString& entryName, DataCfg::TControl& control, const QString& archive,
                   const QString& destinationFolder, QStringList* leftOut = nullptr);
bool ImportGrid(DataCfg* cfg, DataCfg::TGrid& grid, const ExchangeArchive& archive, const QString& destinationFolder,
                QStringList* leftOut = nullptr);
bool ImportGrid(DataCfg* cfg, DataCfg::TGrid& grid, const QString& archive, const QString& destinationFolder,
                QStringList* leftOut = nullptr);
// Export: the archives are assembled in the staging folder and packed into a temporary file beside the
// target, which then takes the target's place; a failure leaves no archive behind. leftOut receives the files
// the records name that were not packed: outside the data and user folders, and no picture or sound of its option.
bool ExportControl(DataCfg* cfg, const QString& entryName, const DataCfg::TControl& control, const QString& archive,
                   QStringList* leftOut = nullptr);
bool ExportPackage(DataCfg* cfg, const QString& archive, DataCfg::TCtrlSet controls, QList<DataCfg::TGrid> grids,
                   const QVariant& description, QStringList* leftOut = nullptr);
bool RenderControlScreenshot(DataCfg::TCtrlRef& entry, const DataCfg::TControl& control, int n,
                             const ExchangeContext* context);
void RenderGridScreenshot(DataCfg::TGrid& grid, const ExchangeContext* context, int n, const QString& background);

bool ImportPackage(DataCfg* cfg, const ExchangeArchive& archive, DataCfg::TCtrlSet& controls,
                   QList<DataCfg::TGrid>& grids, QVariant& description, const QString& destinationFolder,
                   QStringList* leftOut = nullptr);
bool ImportPackage(DataCfg* cfg, const QString& archive, DataCfg::TCtrlSet& controls, QList<DataCfg::TGrid>& grids,
                   QVariant& description, const QString& destinationFolder, QStringList* leftOut = nullptr);
