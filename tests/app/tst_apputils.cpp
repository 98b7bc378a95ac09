/*
 * Tests utility functions of the application: version normalisation, the input regular
 * expressions, the log line format, raising the open-file limit and the info message box. Each
 * test stands alone. The logging test installs handlers and afterwards puts back the previous
 * handler and a message pattern. The limit test sets the original limit back at its end.
 */
#include "TestMain.h"
#include "app/Startup.h"
#include "store/AppUtils.h"
#include "store/ImageResources.h"
#include "store/RegExps.h"

#include <QMessageBox>
#include <QTimer>

class TestAppUtils : public QObject
{
    Q_OBJECT
private slots:
    void normalizeVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The rows fix the rule. Segments lose leading zeros. Trailing zero segments are dropped,
        // but two segments remain ("2" gives "2.0", "2.0.0" gives "2.0"). A suffix such as "-beta"
        // is cut. An all-zero, letter-first or empty text gives an empty string.
        QTest::newRow("two segments") << "1.4"
                                      << "1.4";
        QTest::newRow("single") << "2"
                                << "2.0";
        QTest::newRow("trailing zeros") << "2.0.0"
                                        << "2.0";
        QTest::newRow("one trailing zero") << "1.2.0"
                                           << "1.2";
        QTest::newRow("leading zeros") << "01.02"
                                       << "1.2";
        QTest::newRow("suffix") << "1.2.3-beta"
                                << "1.2.3";
        QTest::newRow("all zero") << "0.0"
                                  << "";
        QTest::newRow("letter first") << "V1.2"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("3.1.0") << "3.1.0"
                               << "3.1";
        QTest::newRow("1.02.3") << "1.02.3"
                                << "1.2.3";
    }
    void normalizeVersion()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(normalizeVersionString(text), expected);
    }

    void regExps_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeMatch");
        // Each row says whether the whole text, not just part of it, must match the chosen
        // expression.
        QTest::newRow("name plain") << "name"
                                    << "Amp (Left) 2" << true;
        QTest::newRow("name empty") << "name"
                                    << "" << true;
        QTest::newRow("name slash") << "name"
                                    << "a/b" << false;
        QTest::newRow("name quote") << "name"
                                    << "a\"b" << false;
        QTest::newRow("name brackets") << "name"
                                       << "[x]{y}-z" << true;
        QTest::newRow("text slash quote backslash") << "text"
                                                    << "a/\"b\\c" << true;
        QTest::newRow("text question") << "text"
                                       << "ok? <yes>" << true;
        QTest::newRow("text tab") << "text"
                                  << "a\tb" << false;
        QTest::newRow("ip 255") << "ip"
                                << "192.168.1.255" << true;
        QTest::newRow("ip 256") << "ip"
                                << "192.168.1.256" << false;
        QTest::newRow("ip short") << "ip"
                                  << "192.168.1" << false;
        QTest::newRow("format 999") << "format"
                                    << "999.1.1.1" << true;
        QTest::newRow("format letters") << "format"
                                        << "a.1.1.1" << false;
    }
    void regExps()
    {
        QFETCH(QString, which);
        QFETCH(QString, text);
        QFETCH(bool, wholeMatch);
        // Any name other than name, text and ip selects the format expression.
        const QRegularExpression& re = which == "name"   ? nameRegExp
                                       : which == "text" ? textRegExp
                                       : which == "ip"   ? ipAddressRegExp
                                                         : ipAddressFormatRegExp;
        QVERIFY(re.isValid());
        // anchoredPattern wraps the pattern so only a match of the entire text counts; the stored
        // expressions could match a substring.
        const QRegularExpression whole(QRegularExpression::anchoredPattern(re.pattern()));
        QCOMPARE(whole.match(text).hasMatch(), wholeMatch);
    }

    void regExpLengths()
    {
        // Pins each pattern's exact length, so any edit to an expression fails here until the
        // number is updated.
        QCOMPARE(nameRegExp.pattern().size(), 40);
        QCOMPARE(textRegExp.pattern().size(), 49);
        QCOMPARE(ipAddressRegExp.pattern().size(), 109);
        QCOMPARE(ipAddressFormatRegExp.pattern().size(), 36);
    }

    // A log line names its source file without the folders it lies in.
    void logLineNamesNoFolders()
    {
        // Static because the lambda must capture nothing to convert to the QtMessageHandler
        // function pointer; clear() empties it if the test runs again.
        static QStringList shown;
        shown.clear();
        // qInstallMessageHandler returns the handler it replaces, so testsHandler is the one in
        // place before the test, restored below.
        const QtMessageHandler testsHandler = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                shown << qFormatLogMessage(type, context, message);
            });
        // The program's handler goes on top of the recording one, as on top of Qt's own.
        setUpLogging();
        qDebug("hello");
        // The line of the qDebug call above, which must appear in the formatted message.
        const int line = __LINE__ - 1;
        qInstallMessageHandler(testsHandler);
        // Once recording is done, later messages get a pattern of only category and text.
        qSetMessagePattern(QStringLiteral("%{if-category}%{category}: %{endif}%{message}"));

        QCOMPARE(shown, QStringList{QStringLiteral("[debug] (tst_apputils.cpp:%1) - hello").arg(line)});
        // __FILE__ itself has folders, so the bare file name expected above shows they were
        // stripped.
        QVERIFY(QByteArray(__FILE__).contains('/'));
    }

    // The soft open-file limit rises to what a full unit list needs, never above the hard
    // limit and never down.
    void openFileLimit()
    {
        rlimit original{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &original), 0);
        // The test raises the soft limit to 200, which a hard limit below 256 rules out.
        if (original.rlim_max != RLIM_INFINITY && original.rlim_max < 256)
            QSKIP("hard limit too low");
        rlimit low = original;
        low.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &low), 0);

        // From 64 the limit rises to 200; asking for 100 afterwards leaves it at 200, since it
        // never goes down.
        QCOMPARE(raiseOpenFileLimit(200), rlim_t(200));
        QCOMPARE(raiseOpenFileLimit(100), rlim_t(200));
        rlimit now{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &now), 0);
        QCOMPARE(now.rlim_cur, rlim_t(200));
        // Asking above a finite hard limit returns the hard limit itself.
        if (original.rlim_max != RLIM_INFINITY)
            QCOMPARE(raiseOpenFileLimit(original.rlim_max + 1), original.rlim_max);

        QCOMPARE(setrlimit(RLIMIT_NOFILE, &original), 0);
    }

    void infoMessage()
    {
        initImageResources();
        QString title, text;
        bool hasIcon = false;
        // The zero timer fires inside the box's own modal loop, since showInfoMessage blocks until
        // the box closes; it reads the box, then accepts it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            // The icon must be present and exactly 64 by 64.
            hasIcon = !box->iconPixmap().isNull() && box->iconPixmap().size() == QSize(64, 64);
            box->accept();
        });
        showInfoMessage("Done", "Preset stored.");
        QCOMPARE(title, QString("Done"));
        QCOMPARE(text, QString("Preset stored."));
        QVERIFY(hasIcon);
    }
};

ZOR_TEST_MAIN(TestAppUtils)
#include "tst_apputils.moc"
