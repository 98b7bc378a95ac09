/*
 * Checks, row by row, that a Qt logging filter rule turning off one zor category hides only that
 * area's debug line. A device-name request through CmdSender is expected to log under
 * zor.protocol. A setSubjectInt call with no data path is expected to log under zor.store.
 * Whatever the rule, the frame is still recorded on the RecordingLink.
 */
#include "MessageLog.h"
#include "RecordingLink.h"
#include "TestMain.h"
#include "protocol/CmdSender.h"
#include "store/SubjectSetters.h"
#include "store/UidTable.h"

#include <QLoggingCategory>

using zortest::MessageLog;
using zortest::RecordingLink;

// Each layer logs under its own category, so a logging rule silences one area only.
class TestLogCategories : public QObject
{
    Q_OBJECT
private slots:
    // Clears the filter rules after each run, so a rule set by one data row does not silence lines
    // in the next.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void rulesFilterOneArea_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("protocolLine");
        QTest::addColumn<bool>("storeLine");

        QTest::newRow("no rule") << QString() << true << true;
        QTest::newRow("protocol off") << "zor.protocol.debug=false" << false << true;
        QTest::newRow("store off") << "zor.store.debug=false" << true << false;
        // The link category is off, but neither checked line comes from it, so both must still
        // appear.
        QTest::newRow("link off") << "zor.link.debug=false" << true << true;
        // The wildcard rule matches every zor category at once, so both lines disappear.
        QTest::newRow("all off") << "zor.*.debug=false" << false << false;
    }
    void rulesFilterOneArea()
    {
        QFETCH(QString, rules);
        QFETCH(bool, protocolLine);
        QFETCH(bool, storeLine);
        QLoggingCategory::setFilterRules(rules);

        RecordingLink link;
        CmdSender sender(&link, UidTable::instance());
        MessageLog log(MessageLog::Quiet);
        sender.sendGetDeviceName();
        // No data path is installed in this program.
        setSubjectInt(QStringLiteral("CurrentModeTypeSubject"), 1);

        // The expected result comes from the row, so this checks both that the line appears and
        // that the rule hides it.
        QCOMPARE(MessageLog::contains(QStringLiteral("CmdSender::sendGetDeviceName()")), protocolLine);
        QCOMPARE(MessageLog::contains(QStringLiteral("setSubjectInt(): no user-interface data path")),
                 storeLine);
        // The frame goes out whatever the log shows.
        QVERIFY(!link.sent.isEmpty());
    }
};

ZOR_TEST_MAIN(TestLogCategories)
#include "tst_logcategories.moc"
