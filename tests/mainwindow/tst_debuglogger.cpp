/*
 * Tests DebugLogger, the dialog that shows log text in a read-only edit with a button that clears
 * it. The data-driven test appends lines through append(), checks the plain text and the paragraph
 * count, clicks the clear button, and appends again. form() checks the dialog's fixed title, size,
 * modality and the edit's and button's settings and geometry.
 */
#include "TestMain.h"
#include "mainwindow/DebugLogger.h"

#include <QPushButton>
#include <QTextEdit>

class TestDebugLogger : public QObject
{
    Q_OBJECT
private slots:
    void appendAndClear_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("shown");

        QTest::newRow("one") << QStringList{"first"} << "first";
        QTest::newRow("paragraph each") << QStringList{"first", "second", "third"} << "first\nsecond\nthird";
        // Tags and ampersands must come back unchanged in the plain text, so append() does not
        // interpret them as rich text.
        QTest::newRow("markup stays text") << QStringList{"a <b>bold</b> & more"} << "a <b>bold</b> & more";
        QTest::newRow("long line not wrapped") << QStringList{QString(400, 'x')} << QString(400, 'x');
    }
    void appendAndClear()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, shown);

        DebugLogger logger;
        auto* view = logger.findChild<QTextEdit*>("receivedMessagesEdit");
        auto* clear = logger.findChild<QPushButton*>("clearLogButton");
        QVERIFY(view && clear);
        for (const QString& line : lines)
            logger.append(line);
        QCOMPARE(view->toPlainText(), shown);
        // One block per appended line: three appends give two newlines and three blocks.
        QCOMPARE(view->document()->blockCount(), shown.count('\n') + 1);

        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(view->toPlainText().isEmpty());

        // After a clear, the next line must be the only text, with no empty paragraph left before
        // it.
        logger.append("after");
        QCOMPARE(view->toPlainText(), QString("after"));
    }

    void form()
    {
        DebugLogger logger;
        QCOMPARE(logger.windowTitle(), QString("DebugLogger"));
        QCOMPARE(logger.size(), QSize(620, 500));
        QVERIFY(!logger.isModal());
        QCOMPARE(logger.windowModality(), Qt::NonModal);
        auto* view = logger.findChild<QTextEdit*>("receivedMessagesEdit");
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->lineWrapMode(), QTextEdit::NoWrap);
        QVERIFY(!view->isUndoRedoEnabled());
        QCOMPARE(view->geometry(), QRect(10, 90, 571, 361));
        auto* clear = logger.findChild<QPushButton*>("clearLogButton");
        QCOMPARE(clear->text(), QString("Clear Log"));
        QCOMPARE(clear->geometry(), QRect(60, 30, 113, 32));
    }
};

ZOR_TEST_MAIN(TestDebugLogger)
#include "tst_debuglogger.moc"
