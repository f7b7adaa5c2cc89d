// The language a start shows while the user has chosen none comes from the system's locale: a Chinese system
// starts in the offered Chinese language of its script, any other in its own language, the "C" locale in
// English. The process runs with the system locale of Hong Kong (CTest sets LC_ALL=zh_HK.UTF-8 for it).

#include "shell/languageswitcher.h"
#include "shell/mervexwnd.h"
#include "tests/common/wiredprogram.h"

#include <QtTest>

class TestStartLanguage : public QObject {
    Q_OBJECT

private slots:
    void languageOfTheSystemLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("China") << "zh_CN"
                               << "cn";
        QTest::newRow("Singapore") << "zh_SG"
                                   << "cn";
        QTest::newRow("Chinese alone") << "zh"
                                       << "cn";
        QTest::newRow("Simplified in Hong Kong") << "zh_Hans_HK"
                                                 << "cn";
        QTest::newRow("Taiwan") << "zh_TW"
                                << "tw";
        QTest::newRow("Hong Kong") << "zh_HK"
                                   << "tw";
        QTest::newRow("Macao") << "zh_MO"
                               << "tw";
        QTest::newRow("Traditional in China") << "zh_Hant_CN"
                                              << "tw";
        QTest::newRow("German") << "de_DE"
                                << "de_DE";
        QTest::newRow("Brazil") << "pt_BR"
                                << "pt_BR";
        QTest::newRow("C") << "C"
                           << "en_US";
        QTest::newRow("POSIX") << "POSIX"
                               << "en_US";
    }
    void languageOfTheSystemLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(LanguageOfLocale(QLocale(locale)), language);
    }

    void aChineseSystemStartsInChinese() {
        QVERIFY2(QLocale::system().name() == QLatin1String("zh_HK"), "run with LC_ALL=zh_HK.UTF-8 and no LANGUAGE");
        WiredProgram program;
        QVERIFY(program.Started());
        QCOMPARE(program.Window()->CurrentLanguage(), QStringLiteral("tw"));
        // The program's texts are the Traditional Chinese ones.
        QCOMPARE(QCoreApplication::translate("MervexWnd", "Save settings"), QString::fromUtf8("儲存設定"));
    }
};

QTEST_MAIN(TestStartLanguage)

#include "test_startlanguage.moc"
