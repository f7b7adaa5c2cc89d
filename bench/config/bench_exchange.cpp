// Package round trips: a package of 20 controls and 10 grids with 40 resource pictures exported, and the same
// package imported (unpacked on the worker thread, resources copied, references rewritten). And the import of a
// hostile archive: a grid's file and 1999 names of 30,000 characters (120 MB, central directory 60 MB), as the
// program takes a dropped file: its kind read, then the import of that kind. The counter peak_rss_growth_MB is
// how far the process's peak memory grew meanwhile: run that benchmark alone
// (--benchmark_filter=Hostile) for a figure of its own. And the reading of the largest archive the exchange takes.
#include "config/datacfgrecords.h"
#include "config/dataexchange.h"
#include "config/ziputils.h"
#include "functions/plugintools.h"
#include "tests/common/testzip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
struct Package {
    QTemporaryDir tmp;
    DataCfg cfg;
    DataCfg::TCtrlSet controls;
    QList<DataCfg::TGrid> grids;

    Package() {
        qputenv("XDG_RUNTIME_DIR", tmp.path().toLocal8Bit());
        PluginTools::SetUserPath(tmp.path() + QStringLiteral("/user/"));
        DataCfg::TControl c;
        c.Name = QStringLiteral("Button");
        c.Set = QStringLiteral("Base");
        DataCfg::TConfigOption icon;
        icon.Read(QVariantMap{{"Name", "Icon"}, {"Type", "File"}});
        c.Config.Options << icon;
        cfg.Controls() << c;
        QDir().mkpath(tmp.path() + QStringLiteral("/pics"));
        for (int i = 0; i < 40; ++i) {
            QFile f(tmp.path() + QStringLiteral("/pics/p%1.png").arg(i));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(20000 + i, char('a' + i % 26)));
        }
        for (int i = 0; i < 20; ++i) {
            DataCfg::TCtrlRef r;
            r.Name = QStringLiteral("C%1").arg(i);
            r.Control = QStringLiteral("Base:Button");
            r.Config = QVariantMap{{"Icon", tmp.path() + QStringLiteral("/pics/p%1.png").arg(i)}};
            controls.Elements << r;
        }
        for (int i = 0; i < 10; ++i) {
            DataCfg::TGrid g;
            g.Name = QStringLiteral("G%1").arg(i);
            g.Background = tmp.path() + QStringLiteral("/pics/p%1.png").arg(20 + i);
            for (int k = 0; k < 8; ++k) {
                DataCfg::TGridElem e;
                e.Control = QStringLiteral("Base:Button");
                e.Position = QPoint(k % 4, k / 4);
                e.Config = QVariantMap{{"Icon", tmp.path() + QStringLiteral("/pics/p%1.png").arg(30 + k)}};
                g.Elements << e;
            }
            grids << g;
        }
    }
    QString Archive() const { return tmp.path() + QStringLiteral("/pack.mvlp"); }
};

Package& Shared() {
    static Package p;
    return p;
}

void BM_ExportPackage(benchmark::State& state) {
    Package& p = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportPackage(&p.cfg, p.Archive(), p.controls, p.grids, QVariantMap{{"Name", "B"}}));
}
BENCHMARK(BM_ExportPackage)->Unit(benchmark::kMillisecond);

void BM_ImportPackage(benchmark::State& state) {
    Package& p = Shared();
    ExportPackage(&p.cfg, p.Archive(), p.controls, p.grids, QVariantMap{{"Name", "B"}});
    const QString dest = p.tmp.path() + QStringLiteral("/user/Import/rsc/");
    for (auto _ : state) {
        DataCfg::TCtrlSet list;
        QList<DataCfg::TGrid> grids;
        QVariant info;
        benchmark::DoNotOptimize(ImportPackage(&p.cfg, p.Archive(), list, grids, info, dest));
    }
}
BENCHMARK(BM_ImportPackage)->Unit(benchmark::kMillisecond);

double PeakRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_HostileArchiveImport(benchmark::State& state) {
    Package& p = Shared();
    const QString archive = p.tmp.path() + QStringLiteral("/hostile.mvlp");
    const QByteArray longName(30000, 'n');
    if (!MakeStoredZip(archive, 2000, [&](int i) {
            return i == 0 ? QByteArray("grid.json")
                          : QByteArray::number(i) + longName.mid(QByteArray::number(i).size());
        })) {
        state.SkipWithError("hostile archive not written");
        return;
    }
    const QString dest = p.tmp.path() + QStringLiteral("/user/Import/rsc/");
    const double before = PeakRssMB();
    for (auto _ : state) {
        const ExchangeArchive read = ReadExchangeArchive(archive);
        if (read.Kind == EK_Grid) {
            DataCfg::TGrid grid;
            benchmark::DoNotOptimize(ImportGrid(&p.cfg, grid, read, dest));
        }
    }
    state.counters["peak_rss_growth_MB"] = PeakRssMB() - before;
    QFile::remove(archive);
}
BENCHMARK(BM_HostileArchiveImport)->Unit(benchmark::kMillisecond);

// The most an archive within the exchange's bounds costs to read on the main thread: 2048 entries with names of
// 255 characters (510 KiB of names, a central directory of 602 KiB).
void BM_ReadLargestAcceptedArchive(benchmark::State& state) {
    Package& p = Shared();
    const QString archive = p.tmp.path() + QStringLiteral("/largest.mvlp");
    if (!MakeStoredZip(archive, 2048, [](int i) {
            const QByteArray number = QByteArray::number(i);
            return i == 0 ? QByteArray("grid.json") : number + QByteArray(255 - number.size(), 'n');
        })) {
        state.SkipWithError("archive not written");
        return;
    }
    for (auto _ : state) {
        const ExchangeArchive read = ReadExchangeArchive(archive);
        if (!read.Listing.complete)
            state.SkipWithError("the archive was refused");
        benchmark::DoNotOptimize(read.Kind);
    }
    QFile::remove(archive);
}
BENCHMARK(BM_ReadLargestAcceptedArchive)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
