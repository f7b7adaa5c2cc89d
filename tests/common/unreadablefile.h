#pragma once
// A file that cannot be read to its end, as a disk with a bad sector would have one, for root too: a link to this
// process's memory, whose first address reads as an input/output error. Planted in the exchange's staging folder
// while an export draws its pictures, it is among the files the archive packs.

#include "config/dataexchange.h"
#include "functions/plugintools.h"

#include <QDir>
#include <QFile>

// Whether reading the link's target fails here, as the tests that plant it rely on.
inline bool MemoryReadFails() {
    QFile mem(QStringLiteral("/proc/self/mem"));
    char byte = 0;
    return mem.open(QIODevice::ReadOnly) && mem.read(&byte, 1) < 0;
}

// Puts the unreadable file beside the pictures of the export under way, or at the path given.
inline void PlantUnreadableFile(QString path = QString()) {
    if (path.isEmpty())
        path = PluginTools::GetTempPath() + QStringLiteral("Exchange/_tmp/rsc/unreadable.bin");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::link(QStringLiteral("/proc/self/mem"), path);
}

// The renderer installed before it (the program's), which first plants the unreadable file: installed while it lives.
struct UnreadableFileRenderer : IExchangeRenderer {
    IExchangeRenderer* program = ExchangeRenderer::Get();
    UnreadableFileRenderer() { ExchangeRenderer::Install(this); }
    ~UnreadableFileRenderer() override { ExchangeRenderer::Install(program); }
    UnreadableFileRenderer(const UnreadableFileRenderer&) = delete;
    UnreadableFileRenderer& operator=(const UnreadableFileRenderer&) = delete;
    QImage RenderControl(const DataCfg::TControl& control) override {
        PlantUnreadableFile();
        return program->RenderControl(control);
    }
    QImage RenderGrid(const DataCfg::TGrid& grid, const QString& background) override {
        return program->RenderGrid(grid, background);
    }
    QImage MakeGridIconImage(const QString& iconText, const QString& folder) override {
        return program->MakeGridIconImage(iconText, folder);
    }
};
