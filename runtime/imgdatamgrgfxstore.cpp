#include "runtime/imgdatamgrgfxstore.h"

#include "foundation/helpers.h"
#include "foundation/warnonce.h"
#include "runtime/imgdata.h"
#include "runtime/imgdatamgr.h"

namespace {
ImgDataMgr* Registry() {
    ImgDataMgr* mgr = ImgDataMgr::Instance();
    if (!mgr)
        QLOG_WARN_ONCE("no image registry; composed graphics are neither kept nor offered to the "
                       "phone");
    return mgr;
}
} // namespace

bool ImgDataMgrGfxStore::FindComposed(const QString& description, QImage& image) {
    ImgDataMgr* mgr = Registry();
    if (!mgr)
        return false;
    const ImgData* entry = mgr->FindImgData(StringHash(description));
    if (!entry)
        return false;
    image = entry->Image;
    return true;
}

void ImgDataMgrGfxStore::AddComposed(const QString& description, const QImage& image) {
    ImgDataMgr* mgr = Registry();
    if (!mgr)
        return;
    ImgData data;
    data.Image = image;
    data.SourceName = description;
    mgr->AddImgData(data);
}

quint64 ImgDataMgrGfxStore::RegisterImage(const QImage& image) {
    ImgDataMgr* mgr = Registry();
    return mgr ? mgr->AddImage(image) : 0;
}
