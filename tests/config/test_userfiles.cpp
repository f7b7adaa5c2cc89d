// The user's own files: userCfg.json with its fallbacks, backup and temporary file, and the custom grids
// (load, save, rename, delete), including failed writes that must lose nothing.
#include "config/datacfgrecords.h"
#include "functions/plugintools.h"
#include "tests/config/cfgtestutil.h"
#include "tests/config/loadtestutil.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstdio>

namespace {
QString Language(DataCfg& cfg) {
    return cfg.UserCfg().CfgBase.value(QStringLiteral("Language")).toString();
}
} // namespace

class TestUserFiles : public QObject {
    Q_OBJECT
    QTemporaryDir* m_tmp = nullptr;
    QString m_user;
    QString m_data;

    QString UserFile() const { return m_user + QStringLiteral("/userCfg.json"); }
    QString Backup() const { return m_user + QStringLiteral("/userCfg.jsbk"); }
    QString Grids() const { return m_user + QStringLiteral("/CustomGrids/"); }

    // The model holds the shipped grid "Shipped" and the custom grids of the folder, which also holds files that are no
    // grid ("Broken.json"), one with the extension in capitals ("Upper.JSON"), and one written after the folder was
    // read ("Later.json").
    void ReadWithFilesOfOthers(DataCfg& cfg) {
        QVERIFY(WriteAll(Grids() + QStringLiteral("Broken.json"), "{ not a grid"));
        QVERIFY(WriteAll(Grids() + QStringLiteral("Upper.JSON"), "{}"));
        DataCfg::TGrid shipped;
        shipped.Name = QStringLiteral("Shipped");
        shipped.Set = QStringLiteral("[MERVEX]");
        cfg.Grids().append(shipped);
        cfg.LoadCustomGrids();
        QVERIFY(WriteAll(Grids() + QStringLiteral("Later.json"), "{}"));
    }

private slots:
    void init() {
        m_tmp = new QTemporaryDir;
        QVERIFY(CopyTree(FixtureDir("user"), m_tmp->path()));
        m_user = m_tmp->path() + QStringLiteral("/User");
        m_data = m_tmp->path() + QStringLiteral("/Data");
        PluginTools::SetUserPath(m_user);
        PluginTools::SetDataPath(m_data);
    }
    void cleanup() {
        delete m_tmp;
        m_tmp = nullptr;
    }

    void fileNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("temp");
        QTest::newRow("plain") << "/u/userCfg.json"
                               << "/u/userCfg.jsbk"
                               << "/u/userCfg.jso_";
        QTest::newRow("capitals") << "/u/userCfg.JSON"
                                  << "/u/userCfg.jsbk"
                                  << "/u/userCfg.jso_";
        QTest::newRow("folder named .json") << "/u/x.json/a.json"
                                            << "/u/x.json/a.jsbk"
                                            << "/u/x.json/a.jso_";
        QTest::newRow("no extension") << "/u/cfg"
                                      << "/u/cfg.jsbk"
                                      << "/u/cfg.jso_";
    }
    void fileNames() {
        QFETCH(QString, path);
        QFETCH(QString, backup);
        QFETCH(QString, temp);
        QCOMPARE(JsonBackupName(path), backup);
        QCOMPARE(JsonTempName(path), temp);
    }

    // Which file is read, and that the next save goes to the user folder's file in every case.
    void loadFallbacks_data() {
        QTest::addColumn<QString>("main"); // "keep", "remove" or "break"
        QTest::addColumn<bool>("backup");  // keep the backup
        QTest::addColumn<QString>("language");
        QTest::newRow("own file") << "keep" << true << "de";
        QTest::newRow("backup when missing") << "remove" << true << "fr";
        QTest::newRow("default when both missing") << "remove" << false << "en";
        QTest::newRow("backup when unreadable") << "break" << true << "fr";
        QTest::newRow("default when unreadable and no backup") << "break" << false << "en";
    }
    void loadFallbacks() {
        QFETCH(QString, main);
        QFETCH(bool, backup);
        QFETCH(QString, language);
        const QByteArray broken = "{ \"Name\": \"UserConfig\", \"CfgBase\": { \"Language\": \"xx\" ";
        if (main == QLatin1String("remove"))
            QVERIFY(QFile::remove(UserFile()));
        if (main == QLatin1String("break"))
            QVERIFY(WriteAll(UserFile(), broken));
        if (!backup)
            QVERIFY(QFile::remove(Backup()));
        const QByteArray backupBefore = ReadAll(Backup());

        DataCfg cfg;
        LogCapture log;
        QVERIFY(cfg.LoadUserCfg(UserFile()));
        QCOMPARE(Language(cfg), language);
        QCOMPARE(cfg.UserCfg().Name, QStringLiteral("UserConfig"));
        QCOMPARE(cfg.UserCfg().File, UserFile());
        if (main == QLatin1String("break"))
            QVERIFY(log.Has(QStringLiteral("parse")) || log.Has(QStringLiteral("incomplete")));

        QCOMPARE(cfg.SaveUserCfg(), QString());
        QVERIFY(!QFile::exists(m_user + QStringLiteral("/userCfg.jso_")));
        DataCfg again;
        QVERIFY(again.LoadUserCfg(UserFile()));
        QCOMPARE(Language(again), language);
        if (main == QLatin1String("break")) {
            // The unreadable file is kept aside, byte for byte, and does not replace the last good backup.
            QCOMPARE(ReadAll(m_user + QStringLiteral("/userCfg.broken.json")), broken);
            QCOMPARE(ReadAll(Backup()), backupBefore);
            QVERIFY(log.Has(QStringLiteral("userCfg.broken.json")));
        }
    }

    void roundTripWithBackup() {
        const QByteArray before = ReadAll(UserFile());
        DataCfg cfg;
        QVERIFY(cfg.LoadUserCfg(UserFile()));
        QCOMPARE(cfg.UserCfg().Devices.size(), 1);
        QCOMPARE(cfg.GetMyControlsSet().Elements.size(), 1);
        cfg.UserCfg().AddDevice(QStringLiteral("Tablet"), QStringLiteral("t2"), QStringLiteral("Kitchen"));
        cfg.UserCfg().CfgBase.insert(QStringLiteral("Language"), QStringLiteral("it"));
        QCOMPARE(cfg.SaveUserCfg(), QString());
        QCOMPARE(ReadAll(Backup()), before);
        QVERIFY(!QFile::exists(m_user + QStringLiteral("/userCfg.jso_")));

        DataCfg again;
        QVERIFY(again.LoadUserCfg(UserFile()));
        QCOMPARE(Language(again), QStringLiteral("it"));
        QCOMPARE(again.UserCfg().Devices.size(), 2);
        QCOMPARE(again.GetMyControlsSet().Elements.size(), 1);
        QCOMPARE(again.GetMyControlsSet().Elements[0].Control, QStringLiteral("Main:Knob"));
        // A second save keeps the first save's content as the backup.
        const QByteArray first = ReadAll(UserFile());
        QCOMPARE(again.SaveUserCfg(), QString());
        QCOMPARE(ReadAll(Backup()), first);
    }

    // The save at the program's end writes only a changed configuration: an unchanged one leaves the file and the
    // backup of its last change as they are.
    void anUnchangedConfigurationIsNotWrittenAgain() {
        DataCfg cfg;
        QVERIFY(cfg.LoadUserCfg(UserFile()));
        QCOMPARE(cfg.SaveUserCfg(), QString());
        const QByteArray saved = ReadAll(UserFile());
        QVERIFY(WriteAll(Backup(), "the backup of the last change"));
        QCOMPARE(cfg.SaveUserCfgIfChanged(), QString());
        QCOMPARE(ReadAll(UserFile()), saved);
        QCOMPARE(ReadAll(Backup()), QByteArray("the backup of the last change"));

        cfg.UserCfg().CfgBase.insert(QStringLiteral("Language"), QStringLiteral("pt"));
        QCOMPARE(cfg.SaveUserCfgIfChanged(), QString());
        QCOMPARE(ReadAll(Backup()), saved);
        DataCfg again;
        QVERIFY(again.LoadUserCfg(UserFile()));
        QCOMPARE(Language(again), QStringLiteral("pt"));
    }

    // Whatever name the file gives the user's own list (another program's, none), it loads as "@My Controls",
    // flagged as the user's, with the file's entries and folds, and is written back under that name.
    void ownListTakesItsOneName() {
        QFile file(UserFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVariantMap map = JsonParse(QString::fromUtf8(file.readAll())).toMap();
        file.close();
        QVariantMap list = map.value(QStringLiteral("ControlSet")).toMap();
        list.insert(QStringLiteral("Name"), QStringLiteral("Meine Steuerelemente"));
        list.insert(QStringLiteral("CollapseCategories"), QStringList{QStringLiteral("Old")});
        map.insert(QStringLiteral("ControlSet"), list);
        QString error;
        QVERIFY(WriteAll(UserFile(), JsonSerialize(map, error, 0)));

        DataCfg cfg;
        QVERIFY(cfg.LoadUserCfg(UserFile()));
        const DataCfg::TCtrlSet& mine = cfg.GetMyControlsSet();
        QCOMPARE(mine.Name, QStringLiteral("@My Controls"));
        QVERIFY(mine.UserList);
        QCOMPARE(mine.Elements.size(), 1);
        QCOMPARE(mine.CollapseCategories, QStringList{QStringLiteral("Old")});
        QCOMPARE(cfg.FindCtrlSet(QStringLiteral("@My Controls")).Elements.size(), 1);
        QCOMPARE(cfg.SaveUserCfg(), QString());
        QVERIFY(ReadAll(UserFile()).contains("@My Controls"));
    }

    void saveFailures() {
        DataCfg never;
        QCOMPARE(never.SaveUserCfg(), QStringLiteral("missing usercfg"));

        // The temporary file cannot be made: the save fails and neither file changes.
        const QByteArray file = ReadAll(UserFile());
        const QByteArray backup = ReadAll(Backup());
        DataCfg cfg;
        QVERIFY(cfg.LoadUserCfg(UserFile()));
        QVERIFY(QDir().mkpath(m_user + QStringLiteral("/userCfg.jso_/blocker")));
        const QString answer = cfg.SaveUserCfg();
        QVERIFY(answer.startsWith(QStringLiteral("Can't open File: ")));
        QCOMPARE(ReadAll(UserFile()), file);
        QCOMPARE(ReadAll(Backup()), backup);
    }

    // A user "folder" that cannot be read as one: the default loads, a save fails, nothing is lost.
    void unreadableUserFolder() {
        const QString notAFolder = m_tmp->path() + QStringLiteral("/plainfile");
        QVERIFY(WriteAll(notAFolder, "x"));
        DataCfg cfg;
        QVERIFY(cfg.LoadUserCfg(notAFolder + QStringLiteral("/userCfg.json")));
        QCOMPARE(Language(cfg), QStringLiteral("en"));
        QVERIFY(!cfg.SaveUserCfg().isEmpty());
        QCOMPARE(ReadAll(notAFolder), QByteArray("x"));

        QVERIFY(QFile::remove(m_data + QStringLiteral("/userCfg.json")));
        DataCfg none;
        QVERIFY(!none.LoadUserCfg(notAFolder + QStringLiteral("/userCfg.json")));
    }

    void customGridsLoad() {
        DataCfg cfg;
        QVERIFY(cfg.LoadUserCfg(UserFile()));
        DataCfg::TGrid shipped;
        shipped.Name = QStringLiteral("Shipped");
        shipped.Set = QStringLiteral("[MERVEX]");
        cfg.Grids().append(shipped);
        LogCapture log;
        cfg.LoadCustomGrids();
        QCOMPARE(cfg.Grids().size(), 3);
        QVERIFY(log.Has(QStringLiteral("parse")) || log.Has(QStringLiteral("incomplete")));
        const DataCfg::TGrid alpha = cfg.FindGrid(QStringLiteral("CustomGrid:Alpha"));
        QVERIFY(alpha.Custom);
        QCOMPARE(alpha.Set, QStringLiteral("CustomGrid"));
        QCOMPARE(alpha.File, Grids() + QStringLiteral("Alpha.json"));
        QCOMPARE(alpha.SavedFile, alpha.File);
        QCOMPARE(alpha.Author, QStringLiteral("anna"));
        QCOMPARE(alpha.Title, QStringLiteral("My alpha"));
        QCOMPARE(alpha.Date, QFileInfo(alpha.File).lastModified());

        // Reloading keeps one record per file, and a removed file's record goes.
        QVERIFY(cfg.LoadCustomGrid(alpha.File));
        QCOMPARE(cfg.Grids().size(), 3);
        QVERIFY(QFile::remove(Grids() + QStringLiteral("Beta.json")));
        cfg.LoadCustomGrids();
        QCOMPARE(cfg.Grids().size(), 2);
        QVERIFY(!cfg.LoadCustomGrid(Grids() + QStringLiteral("Nothing.json")));
    }

    // A grid read again from its file keeps the record id of each element it still holds (the same control on the same
    // cell), by which the grid editor knows the element the control editor edits; a moved or new element gets a fresh
    // one, and two elements of one place (a file from elsewhere) never share one.
    void aGridReadAgainKeepsItsElementsIds() {
        const QString path = Grids() + QStringLiteral("Kept.json");
        const auto write = [&path](const QList<QPair<QString, QPoint>>& elements) {
            QByteArray json = "{\"Name\":\"Kept\",\"Elements\":[";
            for (int i = 0; i < elements.size(); ++i)
                json += QStringLiteral("%1{\"Control\":\"S:%2\",\"Left\":%3,\"Top\":%4}")
                            .arg(i ? QStringLiteral(",") : QString(), elements[i].first)
                            .arg(elements[i].second.x())
                            .arg(elements[i].second.y())
                            .toUtf8();
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(json + "]}") > 0;
        };
        const auto ids = [](const DataCfg::TGrid& g) {
            QList<qint32> list;
            for (const DataCfg::TGridElem& e : g.Elements)
                list << e.id;
            return list;
        };
        QVERIFY(write({{"A", {0, 0}}, {"B", {1, 0}}, {"A", {2, 0}}, {"D", {3, 0}}, {"D", {3, 0}}}));
        DataCfg cfg;
        QVERIFY(cfg.LoadCustomGrid(path));
        const QList<qint32> before = ids(cfg.FindGrid(QStringLiteral("CustomGrid:Kept")));
        QCOMPARE(before.size(), 5);

        QVERIFY(write({{"C", {0, 2}}, {"A", {2, 0}}, {"B", {1, 1}}, {"D", {3, 0}}, {"A", {0, 0}}, {"D", {3, 0}}}));
        QVERIFY(cfg.LoadCustomGrid(path));
        const QList<qint32> after = ids(cfg.FindGrid(QStringLiteral("CustomGrid:Kept")));
        QCOMPARE(after.size(), 6);
        QCOMPARE(after.at(1), before.at(2));
        QCOMPARE(after.at(4), before.at(0));
        QCOMPARE(QSet<qint32>({after.at(3), after.at(5)}), QSet<qint32>({before.at(3), before.at(4)}));
        for (const int fresh : {0, 2})
            QVERIFY(!before.contains(after.at(fresh)));
        QCOMPARE(QSet<qint32>(after.cbegin(), after.cend()).size(), after.size());
    }

    // A grid whose file went from the folder (a refresh drops its record) and came back takes the element ids it had,
    // as a grid read again does, also when its file was moved under a new name before a refresh saw it back. Once a
    // grid of that path was written meanwhile, the ids are that grid's: a copy of its file that turns up later under
    // the old path gets fresh ones, and no two grids share an element's id.
    void aGridWhoseFileCameBackKeepsItsElementsIds() {
        const QString path = Grids() + QStringLiteral("Alpha.json");
        const QString away = m_tmp->path() + QStringLiteral("/Alpha.json");
        const auto ids = [](const DataCfg::TGrid& g) {
            QList<qint32> list;
            for (const DataCfg::TGridElem& e : g.Elements)
                list << e.id;
            return list;
        };
        DataCfg cfg;
        cfg.LoadCustomGrids();
        const DataCfg::TGrid before = cfg.FindGrid(QStringLiteral("CustomGrid:Alpha"));
        QVERIFY(!before.Elements.isEmpty());

        QVERIFY(QFile::rename(path, away));
        cfg.RefreshCustomGrids();
        QVERIFY(cfg.FindGrid(QStringLiteral("CustomGrid:Alpha")).Name.isEmpty());
        QVERIFY(QFile::rename(away, path));
        cfg.RefreshCustomGrids();
        QCOMPARE(ids(cfg.FindGrid(QStringLiteral("CustomGrid:Alpha"))), ids(before));

        // Gone again, then written back by the program and saved under another name; a copy of that file put back
        // under the old name is another grid.
        QVERIFY(QFile::rename(path, away));
        cfg.RefreshCustomGrids();
        cfg.Grids().append(before);
        QCOMPARE(cfg.SaveCustomGrid(QString(), QStringLiteral("Alpha")), QString());
        QCOMPARE(cfg.SaveCustomGrid(Grids() + QStringLiteral("Moved.json"), QStringLiteral("Alpha")), QString());
        QVERIFY(QFile::copy(Grids() + QStringLiteral("Moved.json"), path));
        cfg.RefreshCustomGrids();
        const QList<qint32> moved = ids(cfg.FindGrid(QStringLiteral("CustomGrid:Moved")));
        const QList<qint32> copy = ids(cfg.FindGrid(QStringLiteral("CustomGrid:Alpha")));
        QCOMPARE(moved, ids(before));
        QCOMPARE(copy.size(), moved.size());
        for (const qint32 id : copy)
            QVERIFY(!moved.contains(id));

        // Gone, back, and moved under a new name (the settings dialog's rename) before a refresh saw it back: the
        // grid read from the new path has the ids; a copy under the old path has fresh ones.
        const QString delta = Grids() + QStringLiteral("Delta.json");
        const QString renamed = Grids() + QStringLiteral("Renamed.json");
        const QString awayDelta = m_tmp->path() + QStringLiteral("/Delta.json");
        QVERIFY(WriteAll(delta, R"({"Elements": [{"Control": "Main:Knob", "Left": 1, "Top": 2}]})"));
        cfg.RefreshCustomGrids();
        const QList<qint32> deltaIds = ids(cfg.FindGrid(QStringLiteral("CustomGrid:Delta")));
        QCOMPARE(deltaIds.size(), 1);
        QVERIFY(QFile::rename(delta, awayDelta));
        cfg.RefreshCustomGrids();
        QVERIFY(QFile::rename(awayDelta, delta));
        QVERIFY(cfg.MoveCustomGridFile(delta, renamed));
        QVERIFY(QFile::copy(renamed, delta));
        cfg.RefreshCustomGrids();
        QCOMPARE(ids(cfg.FindGrid(QStringLiteral("CustomGrid:Renamed"))), deltaIds);
        const QList<qint32> copied = ids(cfg.FindGrid(QStringLiteral("CustomGrid:Delta")));
        QCOMPARE(copied.size(), 1);
        QVERIFY(!deltaIds.contains(copied.first()));

        // Gone, then DELETEd while away (after a save had put the grid back): the same file back is another grid, with
        // ids of its own.
        const DataCfg::TGrid deleted = cfg.FindGrid(QStringLiteral("CustomGrid:Renamed"));
        const QString awayRenamed = m_tmp->path() + QStringLiteral("/Renamed.json");
        QVERIFY(QFile::rename(deleted.File, awayRenamed));
        cfg.RefreshCustomGrids();
        cfg.Grids().append(deleted);
        cfg.ForgetCustomGrid(QStringLiteral("Renamed"), deleted.File);
        QVERIFY(cfg.FindGrid(QStringLiteral("CustomGrid:Renamed")).Name.isEmpty());
        QVERIFY(QFile::rename(awayRenamed, deleted.File));
        cfg.RefreshCustomGrids();
        const QList<qint32> later = ids(cfg.FindGrid(QStringLiteral("CustomGrid:Renamed")));
        QCOMPARE(later.size(), deltaIds.size());
        QVERIFY(!deltaIds.contains(later.first()));
    }

    // Only the grid files of the folder are read, by a full reading and by a refresh alike: hidden files (an
    // editor's swap file, a sync tool's lock or copy in progress, an archiver's resource fork) are no grids of
    // the user's, whatever their extension.
    void customGridFilesHiddenAreSkipped_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("read");
        QTest::newRow("grid") << "Delta.json" << true;
        QTest::newRow("extension in capitals") << "Delta.JSON" << true;
        QTest::newRow("hidden copy") << ".Delta.json" << false;
        QTest::newRow("sync tool's lock") << ".~lock.Delta.json" << false;
        QTest::newRow("resource fork") << "._Delta.json" << false;
        QTest::newRow("editor's swap file") << ".Delta.json.swp" << false;
    }
    void customGridFilesHiddenAreSkipped() {
        QFETCH(QString, file);
        QFETCH(bool, read);
        const QByteArray grid = "{ \"Title\": \"Outside\" }";
        const int fixtureGrids = 2; // Alpha and Beta; Gamma is broken
        auto customCount = [](DataCfg& cfg) {
            int n = 0;
            for (const DataCfg::TGrid& g : cfg.Grids())
                n += g.Custom ? 1 : 0;
            return n;
        };
        DataCfg refreshed;
        refreshed.LoadCustomGrids();
        QVERIFY(WriteAll(Grids() + file, grid));
        refreshed.RefreshCustomGrids();
        DataCfg loaded;
        loaded.LoadCustomGrids();
        for (DataCfg* cfg : {&refreshed, &loaded}) {
            QCOMPARE(customCount(*cfg), fixtureGrids + (read ? 1 : 0));
            QCOMPARE(cfg->FindGrid(QStringLiteral("CustomGrid:Delta")).Title,
                     read ? QStringLiteral("Outside") : QString());
        }
    }

    // What others do in the folder (add, edit, delete, break a file) reaches the model at the next refresh, and
    // only those files are read; the program's own saves, renames and deletes are nothing new to it.
    void customGridsRefresh() {
        DataCfg cfg;
        {
            LogCapture log;
            cfg.LoadCustomGrids();
            QCOMPARE(log.Count(QStringLiteral("Gamma.json")), 1);
        }
        QSignalSpy told(&cfg, &DataCfg::CustomGridFilesChanged);
        // A mark in the model that a reading of the file would undo.
        auto mark = [&cfg](const QString& name) {
            for (DataCfg::TGrid& g : cfg.Grids()) {
                if (g.Custom && g.Name == name)
                    g.Exe2 = QStringLiteral("marked");
            }
        };
        auto marked = [&cfg](const QString& name) {
            return cfg.FindGrid(CustomGridSet + QLatin1Char(':') + name).Exe2 == QLatin1String("marked");
        };
        auto refresh = [&]() -> QStringList {
            told.clear();
            const bool changed = cfg.RefreshCustomGrids();
            if (changed != !told.isEmpty() || told.size() > 1)
                return {QStringLiteral("answer and signal differ")};
            QStringList names = told.isEmpty() ? QStringList() : told.first().first().toStringList();
            names.sort();
            return names;
        };
        mark(QStringLiteral("Alpha"));
        mark(QStringLiteral("Beta"));

        // Nothing changed: nothing read, nothing told, the broken file not parsed (or logged) again.
        {
            LogCapture log;
            QCOMPARE(refresh(), QStringList());
            QVERIFY(!log.Has(QStringLiteral("Gamma.json")));
        }
        QVERIFY(marked(QStringLiteral("Alpha")) && marked(QStringLiteral("Beta")));

        // Added, edited in place (another size), replaced by a rename with the same size and the same
        // modification time to the millisecond (an editor's save, a sync tool keeping the time): each read alone.
        QVERIFY(WriteAll(Grids() + QStringLiteral("Delta.json"), "{ \"Title\": \"D\" }"));
        QCOMPARE(refresh(), QStringList{QStringLiteral("Delta")});
        QVERIFY(marked(QStringLiteral("Alpha")) && marked(QStringLiteral("Beta")));
        QVERIFY(WriteAll(Grids() + QStringLiteral("Beta.json"), "{ \"Title\": \"Beta, edited\" }"));
        QCOMPARE(refresh(), QStringList{QStringLiteral("Beta")});
        QCOMPARE(cfg.FindGrid(QStringLiteral("CustomGrid:Beta")).Title, QStringLiteral("Beta, edited"));
        QVERIFY(marked(QStringLiteral("Alpha")) && !marked(QStringLiteral("Beta")));
        const QString alpha = Grids() + QStringLiteral("Alpha.json");
        QByteArray same = ReadAll(alpha);
        same.replace("My alpha", "My ALPHA");
        const QDateTime modified = QFileInfo(alpha).lastModified();
        QVERIFY(WriteAll(alpha + QStringLiteral(".part"), same));
        {
            QFile part(alpha + QStringLiteral(".part"));
            QVERIFY(part.open(QIODevice::ReadWrite));
            QVERIFY(part.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        QVERIFY(std::rename(QFile::encodeName(alpha + QStringLiteral(".part")).constData(),
                            QFile::encodeName(alpha).constData()) == 0);
        QCOMPARE(refresh(), QStringList{QStringLiteral("Alpha")});
        QCOMPARE(cfg.FindGrid(QStringLiteral("CustomGrid:Alpha")).Title, QStringLiteral("My ALPHA"));

        // Deleted: its grid goes. Broken: its grid goes too, with a line naming the file, and comes back once
        // the file holds a grid again.
        QVERIFY(QFile::remove(Grids() + QStringLiteral("Delta.json")));
        QCOMPARE(refresh(), QStringList{QStringLiteral("Delta")});
        QVERIFY(cfg.FindGrid(QStringLiteral("CustomGrid:Delta")).Name.isEmpty());
        {
            LogCapture log;
            QVERIFY(WriteAll(Grids() + QStringLiteral("Beta.json"), "{ \"Title\": "));
            QCOMPARE(refresh(), QStringList{QStringLiteral("Beta")});
            QVERIFY(cfg.FindGrid(QStringLiteral("CustomGrid:Beta")).Name.isEmpty());
            QVERIFY(log.Has(QStringLiteral("Beta.json")));
        }
        QVERIFY(WriteAll(Grids() + QStringLiteral("Gamma.json"), "{ \"Title\": \"Gamma, mended\" }"));
        QCOMPARE(refresh(), QStringList{QStringLiteral("Gamma")});
        QCOMPARE(cfg.FindGrid(QStringLiteral("CustomGrid:Gamma")).Title, QStringLiteral("Gamma, mended"));

        // Two files of one name (the extension in other letters) make one grid, read once, not at every look.
        QVERIFY(WriteAll(Grids() + QStringLiteral("Twin.json"), "{ \"Title\": \"T\" }"));
        QVERIFY(WriteAll(Grids() + QStringLiteral("Twin.JSON"), "{ \"Title\": \"T\" }"));
        QCOMPARE(refresh(), QStringList{QStringLiteral("Twin")});
        QCOMPARE(refresh(), QStringList());

        // The program's own writes.
        mark(QStringLiteral("Gamma"));
        QCOMPARE(cfg.SaveCustomGrid(QString(), QStringLiteral("Gamma")), QString());
        QCOMPARE(cfg.SaveCustomGrid(Grids() + QStringLiteral("Omega.json"), QStringLiteral("Alpha")), QString());
        QVERIFY(cfg.MoveCustomGridFile(Grids() + QStringLiteral("Omega.json"), Grids() + QStringLiteral("Psi.json")));
        for (DataCfg::TGrid& g : cfg.Grids()) {
            if (g.Custom && g.Name == QLatin1String("Omega")) {
                g.Name = QStringLiteral("Psi");
                g.File = g.SavedFile = Grids() + QStringLiteral("Psi.json");
            }
        }
        QCOMPARE(cfg.DeleteCustomGrid(QStringLiteral("Gamma")), QString());
        QCOMPARE(refresh(), QStringList());
        QCOMPARE(cfg.FindGrid(QStringLiteral("CustomGrid:Psi")).Title, QStringLiteral("My ALPHA"));
        QVERIFY(cfg.FindGrid(QStringLiteral("CustomGrid:Omega")).Name.isEmpty());
    }

    void customGridSaveRename() {
        DataCfg cfg;
        cfg.LoadCustomGrids();
        const QString alphaFile = Grids() + QStringLiteral("Alpha.json");
        const QByteArray original = ReadAll(alphaFile);

        // Plain save: the old content in the backup, every value read back (also Exe1 and Height).
        for (auto& g : cfg.Grids()) {
            if (g.Name == QLatin1String("Alpha"))
                g.Title = QStringLiteral("Changed");
        }
        QCOMPARE(cfg.SaveCustomGrid(QString(), QStringLiteral("Alpha")), QString());
        QCOMPARE(ReadAll(Grids() + QStringLiteral("Alpha.jsbk")), original);
        QVERIFY(!QFile::exists(Grids() + QStringLiteral("Alpha.jso_")));
        {
            DataCfg again;
            again.LoadCustomGrids();
            const auto a = again.FindGrid(QStringLiteral("CustomGrid:Alpha"));
            QCOMPARE(a.Title, QStringLiteral("Changed"));
            QCOMPARE(a.Exe1, QStringLiteral("b.exe"));
            QCOMPARE(a.Height, 9);
        }

        // Rename: the new file holds the grid, the old file is gone, its content kept in its backup.
        const QByteArray saved = ReadAll(alphaFile);
        LogCapture log;
        QCOMPARE(cfg.SaveCustomGrid(Grids() + QStringLiteral("Omega.json"), QStringLiteral("Alpha")), QString());
        QVERIFY(log.Has(QStringLiteral("::FixName::")));
        QVERIFY(!QFile::exists(alphaFile));
        QCOMPARE(ReadAll(Grids() + QStringLiteral("Alpha.jsbk")), saved);
        const auto omega = cfg.FindGrid(QStringLiteral("CustomGrid:Omega"));
        QCOMPARE(omega.File, Grids() + QStringLiteral("Omega.json"));
        QCOMPARE(omega.SavedFile, omega.File);
        QVERIFY(cfg.FindGrid(QStringLiteral("Alpha")).Name.isEmpty());
    }

    void customGridSaveRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unknown grid") << ""
                                      << "Nope"
                                      << "Grid not found: Nope";
        QTest::newRow("name taken") << "Beta.json"
                                    << "Alpha"
                                    << "Grid Beta already exists!";
        QTest::newRow("name of another set") << "Shipped.json"
                                             << "Alpha"
                                             << "Grid Shipped already exists!";
        QTest::newRow("empty base name") << ".json"
                                         << "Alpha"
                                         << "invalid filename: ";
        QTest::newRow("hidden name") << ".Hid.json"
                                     << "Alpha"
                                     << "invalid filename: ";
        // Files in the folder that the model does not hold are other grids' all the same.
        QTest::newRow("a file no refresh read yet") << "Later.json"
                                                    << "Alpha"
                                                    << "Grid Later already exists!";
        QTest::newRow("a file that holds no grid") << "Broken.json"
                                                   << "Alpha"
                                                   << "Grid Broken already exists!";
        QTest::newRow("the extension in capitals") << "Upper.json"
                                                   << "Alpha"
                                                   << "Grid Upper already exists!";
    }
    void customGridSaveRefused() {
        QFETCH(QString, path);
        QFETCH(QString, grid);
        QFETCH(QString, answer);
        DataCfg cfg;
        ReadWithFilesOfOthers(cfg);
        const QDir folder(Grids());
        const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
        QMap<QString, QByteArray> bytes;
        for (const QString& file : files)
            bytes.insert(file, ReadAll(Grids() + file));
        QVERIFY(cfg.SaveCustomGrid(path.isEmpty() ? QString() : Grids() + path, grid).startsWith(answer));
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), files);
        for (const QString& file : files)
            QCOMPARE(ReadAll(Grids() + file), bytes.value(file));
    }

    // A new grid (no file read or written yet) is not written over a file of its name that lies in the folder.
    void aNewGridIsNotWrittenOverAFileOfItsName() {
        DataCfg cfg;
        cfg.LoadCustomGrids();
        const QString path = Grids() + QStringLiteral("Fresh.json");
        QVERIFY(WriteAll(path, "{ written by another program"));
        DataCfg::TGrid fresh;
        fresh.Name = QStringLiteral("Fresh");
        fresh.Set = CustomGridSet;
        fresh.Custom = true;
        fresh.File = path;
        cfg.Grids().append(fresh);
        QCOMPARE(cfg.SaveCustomGrid(QString(), QStringLiteral("Fresh")), QStringLiteral("Grid Fresh already exists!"));
        QCOMPARE(ReadAll(path), QByteArray("{ written by another program"));
        QVERIFY(!QFile::exists(Grids() + QStringLiteral("Fresh.jsbk")));
        // Once the file is gone the name is free, and the grid's own file after that is written as ever.
        QVERIFY(QFile::remove(path));
        QCOMPARE(cfg.SaveCustomGrid(QString(), QStringLiteral("Fresh")), QString());
        QCOMPARE(cfg.SaveCustomGrid(QString(), QStringLiteral("Fresh")), QString());
        QVERIFY(QFile::exists(Grids() + QStringLiteral("Fresh.jsbk")));
    }

    // Whether a custom grid may take a name: the folder listing must read it, and neither a grid of the model (of any
    // set, the named grid's own record aside) nor a file of the folder (read or not, the extension in any case) may
    // have it. A name the program picks also passes over the tabs kept for grids whose files are away.
    void customGridNameRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ownKey");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("picked");
        QTest::newRow("free") << "Delta"
                              << ""
                              << "" << true;
        QTest::newRow("a grid of the model") << "Beta"
                                             << ""
                                             << "Grid Beta already exists!" << false;
        // Its own file is no other grid's, whatever the case of its extension; another file of its name is.
        QTest::newRow("the grid named itself") << "Beta"
                                               << "CustomGrid:Beta"
                                               << "" << false;
        QTest::newRow("the grid named itself, read from a file in capitals") << "Upper"
                                                                             << "CustomGrid:Upper"
                                                                             << "" << false;
        QTest::newRow("the grid named itself, another file of its name") << "Alpha"
                                                                         << "CustomGrid:Alpha"
                                                                         << "Grid Alpha already exists!" << false;
        QTest::newRow("a preset's name") << "Shipped"
                                         << ""
                                         << "Grid Shipped already exists!" << false;
        QTest::newRow("the preset saved under its name") << "Shipped"
                                                         << "[MERVEX]:Shipped"
                                                         << "" << true;
        QTest::newRow("a file no refresh read yet") << "Later"
                                                    << ""
                                                    << "Grid Later already exists!" << false;
        QTest::newRow("a file that holds no grid") << "Broken"
                                                   << ""
                                                   << "Grid Broken already exists!" << false;
        QTest::newRow("the extension in capitals") << "Upper"
                                                   << ""
                                                   << "Grid Upper already exists!" << false;
        QTest::newRow("a dangling link") << "Link"
                                         << ""
                                         << "Grid Link already exists!" << false;
        QTest::newRow("another case is another name") << "later"
                                                      << ""
                                                      << "" << true;
        QTest::newRow("a tab kept for a grid away") << "Away"
                                                    << ""
                                                    << "" << false;
        QTest::newRow("a tab kept by name alone") << "Bare"
                                                  << ""
                                                  << "" << false;
        QTest::newRow("hidden") << ".Hid"
                                << ""
                                << "invalid filename: " << false;
        QTest::newRow("blank") << "  "
                               << ""
                               << "invalid filename: " << false;
        QTest::newRow("a control character") << "a\tb"
                                             << ""
                                             << "invalid filename: " << false;
        QTest::newRow("a separator") << "a/b"
                                     << ""
                                     << "invalid filename: " << false;
        QTest::newRow("a key's colon") << "a:b"
                                       << ""
                                       << "invalid filename: " << false;
    }
    void customGridNameRule() {
        QFETCH(QString, name);
        QFETCH(QString, ownKey);
        QFETCH(QString, refusal);
        QFETCH(bool, picked);
        QVERIFY(QFile::link(Grids() + QStringLiteral("nowhere"), Grids() + QStringLiteral("Link.json")));
        DataCfg cfg;
        ReadWithFilesOfOthers(cfg);
        QVERIFY(WriteAll(Grids() + QStringLiteral("Alpha.JSON"), "{}"));
        for (const char* key : {"CustomGrid:Away", "Bare", "[MERVEX]:Other"}) {
            DataCfg::TNamed tab;
            tab.Name = QLatin1String(key);
            cfg.UserCfg().Tabs << tab;
        }
        const QString said = cfg.CustomGridNameRefusal(name, ownKey);
        QVERIFY2(refusal.isEmpty() ? said.isEmpty() : said.startsWith(refusal), qPrintable(said));
        if (ownKey.isEmpty()) {
            QCOMPARE(cfg.FreeCustomGridName({name}), picked ? name : QString());
            QCOMPARE(cfg.FreeCustomGridName({name, QStringLiteral("Next")}), picked ? name : QStringLiteral("Next"));
        }
    }

    // A bar's list not applied yet keeps its tabs from a picked name as the stored list does.
    void aPickedNamePassesOverTheBarsList() {
        DataCfg cfg;
        cfg.LoadCustomGrids();
        QCOMPARE(cfg.FreeCustomGridName({QStringLiteral("Kept"), QStringLiteral("Next")},
                                        {QStringLiteral("CustomGrid:Kept")}),
                 QStringLiteral("Next"));
    }

    void customGridSaveFails() {
        DataCfg cfg;
        cfg.LoadCustomGrids();
        const QByteArray before = ReadAll(Grids() + QStringLiteral("Alpha.json"));
        QVERIFY(QDir().mkpath(Grids() + QStringLiteral("Alpha.jso_/blocker")));
        QVERIFY(cfg.SaveCustomGrid(QString(), QStringLiteral("Alpha")).startsWith(QStringLiteral("Can't open File: ")));
        QCOMPARE(ReadAll(Grids() + QStringLiteral("Alpha.json")), before);
        QVERIFY(!QFile::exists(Grids() + QStringLiteral("Alpha.jsbk")));
        QCOMPARE(cfg.FindGrid(QStringLiteral("CustomGrid:Alpha")).File, Grids() + QStringLiteral("Alpha.json"));
    }

    void customGridDelete() {
        DataCfg cfg;
        DataCfg::TGrid shipped;
        shipped.Name = QStringLiteral("Shipped");
        shipped.Set = QStringLiteral("[MERVEX]");
        cfg.Grids().append(shipped);
        cfg.LoadCustomGrids();
        const QByteArray beta = ReadAll(Grids() + QStringLiteral("Beta.json"));
        QCOMPARE(cfg.DeleteCustomGrid(QStringLiteral("Beta")), QString());
        QVERIFY(!QFile::exists(Grids() + QStringLiteral("Beta.json")));
        QCOMPARE(ReadAll(Grids() + QStringLiteral("Beta.jsbk")), beta);
        QVERIFY(cfg.FindGrid(QStringLiteral("Beta")).Name.isEmpty());

        QCOMPARE(cfg.DeleteCustomGrid(QStringLiteral("Beta")), QStringLiteral("Grid not found: Beta"));
        QCOMPARE(cfg.DeleteCustomGrid(QStringLiteral("Shipped")), QStringLiteral("Not a Custom Grid: Shipped"));
        // The file went away behind the program's back: the record stays.
        QVERIFY(QFile::remove(Grids() + QStringLiteral("Alpha.json")));
        QVERIFY(cfg.DeleteCustomGrid(QStringLiteral("Alpha")).startsWith(QStringLiteral("Can't delete File: ")));
        QCOMPARE(cfg.FindGrid(QStringLiteral("CustomGrid:Alpha")).Name, QStringLiteral("Alpha"));
    }

    // A first start: no user file yet, so the shipped default is read; its tabs name grids that load.
    void shippedDefault() {
        const QString data = QDir::cleanPath(QStringLiteral(MERVEX_TEST_SOURCE_DIR "/../../data"));
        PluginTools::SetDataPath(data);
        DataCfg cfg;
        cfg.LoadDataFolder(data);
        QVERIFY(cfg.LoadUserCfg(m_tmp->path() + QStringLiteral("/fresh/userCfg.json")));
        QVERIFY(!cfg.UserCfg().Tabs.isEmpty());
        for (const auto& tab : cfg.UserCfg().Tabs) {
            const auto grid = cfg.FindGrid(tab.Name);
            QVERIFY2(grid.GetKey() == tab.Name, qPrintable(tab.Name));
        }
    }

    void moveKeepsBackup() {
        const QString alpha = Grids() + QStringLiteral("Alpha.json");
        const QString beta = Grids() + QStringLiteral("Beta.json");
        const QByteArray a = ReadAll(alpha);
        const QByteArray b = ReadAll(beta);
        QVERIFY(!MoveJsonFileKeepBackup(Grids() + QStringLiteral("None.json"), beta));
        QVERIFY(MoveJsonFileKeepBackup(alpha, beta));
        QVERIFY(!QFile::exists(alpha));
        QCOMPARE(ReadAll(beta), a);
        QCOMPARE(ReadAll(Grids() + QStringLiteral("Beta.jsbk")), b);
    }
};

QTEST_MAIN(TestUserFiles)
#include "test_userfiles.moc"
