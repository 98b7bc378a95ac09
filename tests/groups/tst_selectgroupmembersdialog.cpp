/*
 * Drives SelectGroupMembersDialog against the process-wide DeviceManager unit list, which
 * initTestCase fills with four units. Each test builds a dialog from a group's stored member
 * records and moves rows between the available and members tables with the dialog's buttons. It
 * then reads the table rows and members() back. Steps are short strings parsed by runStep. rows
 * renders each table row as "position mac=name", and anyRows builds the expected text with the
 * position "Any". The unit list only grows, so followsUnitList must run last, and the other tests
 * assume exactly the four units added in initTestCase.
 */
#include "DialogChecks.h"
#include "ModalDialogDriver.h"
#include "TestMain.h"
#include "groups/widgets/SelectGroupMembersDialog.h"
#include "units/Device.h"
#include "units/DeviceManager.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using zortest::execDriven;

namespace {

// Builds a unit record with a loopback IP; demo marks the record as a demo unit, which the dialog
// never lists as available.
DeviceInfo record(const QString& mac, const QString& name, bool demo = false)
{
    DeviceInfo info;
    info.mac = mac;
    info.name = name;
    info.ip = QStringLiteral("127.0.0.1");
    info.isDemo = demo;
    return info;
}

// "mac=name" entries; a bare "mac" means the name "Unit <mac>".
QList<DeviceInfo> records(const QStringList& entries)
{
    QList<DeviceInfo> out;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('='));
        // value(1, default) supplies "Unit <mac>" when there is no '='; for example, "x9=Stored
        // Name" gives the MAC x9 with the name Stored Name.
        DeviceInfo info = record(parts.at(0), parts.value(1, QStringLiteral("Unit ") + parts.at(0)));
        info.ip.clear(); // as stored in a group
        out << info;
    }
    return out;
}

// Aborts the run through qFatal when the table is absent, so callers use the pointer without
// checking it.
QTableWidget* table(QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<QTableWidget*>(QLatin1String(name));
    if (!widget)
        qFatal("missing table %s", name);
    return widget;
}

QTableWidget* available(QDialog& dialog)
{
    return table(dialog, "availableUnitsTableWidget");
}

QTableWidget* membersTable(QDialog& dialog)
{
    return table(dialog, "groupMembersTableWidget");
}

// Each row as "position mac=name".
QStringList rows(QTableWidget* table)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Joins columns 0, 1 and 2; for example, a row holding Any, m1 and Unit m1 reads "Any
        // m1=Unit m1".
        out << table->item(row, 0)->text() + QLatin1Char(' ') + table->item(row, 1)->text() +
                   QLatin1Char('=') + table->item(row, 2)->text();
    }
    return out;
}

void click(QDialog& dialog, const char* button)
{
    auto* widget = dialog.findChild<QPushButton*>(QLatin1String(button));
    if (!widget)
        qFatal("missing button %s", button);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Selects the rows the way an extended selection does with Ctrl held.
void selectRows(QTableWidget* table, const QList<int>& rowsToSelect)
{
    // Clearing first leaves only the listed rows selected, since Select with Rows adds whole rows
    // without deselecting others.
    table->clearSelection();
    for (int row : rowsToSelect)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// One step: ">>", "<<", ">" or "<", the last two followed by the rows to
// select (">0,2").
void runStep(QDialog& dialog, const QString& step)
{
    // ">>" and "<<" press the move-all buttons without touching the selection.
    if (step == QLatin1String(">>")) {
        click(dialog, "addAllUnitsButton");
        return;
    }
    if (step == QLatin1String("<<")) {
        click(dialog, "removeAllUnitsButton");
        return;
    }
    QList<int> selection;
    // mid(1) drops the arrow, and SkipEmptyParts turns a bare ">" into an empty selection; ">0,2"
    // gives rows 0 and 2.
    const QStringList numbers = step.mid(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& number : numbers)
        selection << number.toInt();
    // Any step not starting with '>' is treated as a remove.
    if (step.startsWith(QLatin1Char('>'))) {
        selectRows(available(dialog), selection);
        click(dialog, "addSelectedUnitButton");
    } else {
        selectRows(membersTable(dialog), selection);
        click(dialog, "removeSelectedUnitButton");
    }
}

QStringList macsOf(const QList<DeviceInfo>& list)
{
    QStringList out;
    for (const DeviceInfo& info : list)
        out << info.mac;
    return out;
}

// A bare "m1" becomes "Any m1=Unit m1", while entries that already carry '=' keep their name.
QStringList anyRows(const QStringList& entries)
{
    QStringList out;
    for (const QString& entry : entries)
        out << QStringLiteral("Any ") + (entry.contains(QLatin1Char('=')) ? entry : entry + "=Unit " + entry);
    return out;
}

} // namespace

// The unit list is the process-wide one and never shrinks. Before the last
// test it holds, in this order: m1 (real), d1 (demo), m2, m3 (real), all
// offline.
class TestSelectGroupMembersDialog : public QObject
{
    Q_OBJECT
private slots:
    // The order of these calls sets the list order m1, d1, m2, m3, which the row indexes in later
    // tests rely on.
    void initTestCase()
    {
        DeviceManager* manager = DeviceManager::instance();
        manager->addDevice(record(QStringLiteral("m1"), QStringLiteral("Unit m1")));
        manager->addDevice(record(QStringLiteral("d1"), QStringLiteral("Demo"), true));
        manager->addDevice(record(QStringLiteral("m2"), QStringLiteral("Unit m2")));
        manager->addDevice(record(QStringLiteral("m3"), QStringLiteral("Unit m3")));
    }

    void form()
    {
        SelectGroupMembersDialog dialog({});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Group Members"));
        // The dialog opens at exactly 898 by 586.
        QCOMPARE(dialog.size(), QSize(898, 586));
        QVERIFY(zortest::hasCloseButtonOnly(dialog));
        for (QTableWidget* t : {available(dialog), membersTable(dialog)}) {
            QCOMPARE(t->columnCount(), 3);
            QStringList headers;
            for (int c = 0; c < 3; ++c)
                headers << t->horizontalHeaderItem(c)->text();
            QCOMPARE(headers, (QStringList{"Position", "MAC", "Name"}));
            QCOMPARE(t->selectionMode(), QAbstractItemView::ExtendedSelection);
            QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(t->horizontalHeader()->stretchLastSection());
        }
        const QTableWidget* t = available(dialog);
        // Three rows, because the demo unit d1 is left out and there are no members.
        QCOMPARE(t->rowCount(), 3);
        for (int c = 0; c < 3; ++c) {
            const Qt::ItemFlags flags = t->item(0, c)->flags();
            QVERIFY(!(flags & Qt::ItemIsEditable));
            QVERIFY(flags & Qt::ItemIsSelectable);
        }
    }

    // A whole MAC address fits its column in both tables.
    void macColumnFitsAnAddress()
    {
        const QString mac = QStringLiteral("02:5A:4F:52:00:01");
        DeviceInfo member;
        member.mac = mac;
        member.name = QStringLiteral("Amp");
        SelectGroupMembersDialog dialog({member});
        for (const char* name : {"availableUnitsTableWidget", "groupMembersTableWidget"}) {
            auto* table = dialog.findChild<QTableWidget*>(QLatin1String(name));
            QVERIFY(table);
            // An 8-pixel margin on top of the MAC's advance width in the table's own font.
            const int needed = table->fontMetrics().horizontalAdvance(mac) + 8;
            QVERIFY2(
                table->columnWidth(1) >= needed,
                qPrintable(QStringLiteral("%1: %2 < %3").arg(name).arg(table->columnWidth(1)).arg(needed)));
            QVERIFY(!table->wordWrap());
        }
    }

    // Given members are records built by records(). Expected rows use the "mac" or "mac=name" form
    // that anyRows expands.
    void moves_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("availableRows");
        QTest::addColumn<QStringList>("memberRows");

        const QStringList all{"m1", "m2", "m3"};
        QTest::newRow("no members, demo unit never available")
            << QStringList() << QStringList() << all << QStringList();
        QTest::newRow(">> takes all in list order")
            << QStringList() << QStringList{">>"} << QStringList() << all;
        // m2 stays first and ">>" appends the other units in list order; the second ">>" finds
        // nothing left to move.
        QTest::newRow(">> after a member adds only the others, twice the same")
            << QStringList{"m2"} << QStringList{">>", ">>"} << QStringList() << QStringList{"m2", "m1", "m3"};
        QTest::newRow("> adds the selected rows")
            << QStringList() << QStringList{">0,2"} << QStringList{"m2"} << QStringList{"m1", "m3"};
        // The order of the selection does not matter: rows are added in table order.
        QTest::newRow("> adds in table order whatever the selection order")
            << QStringList() << QStringList{">2,0"} << QStringList{"m2"} << QStringList{"m1", "m3"};
        QTest::newRow("> without a selection adds nothing")
            << QStringList() << QStringList{">"} << all << QStringList();
        // The first ">1" takes m2 from m1, m2, m3; the table is then m1, m3, so the second ">1"
        // takes m3.
        QTest::newRow("> on rows left after an earlier move")
            << QStringList() << QStringList{">1", ">1"} << QStringList{"m1"} << QStringList{"m2", "m3"};
        QTest::newRow("< removes each selected member")
            << QStringList() << QStringList{">>", "<0,2"} << QStringList{"m1", "m3"} << QStringList{"m2"};
        QTest::newRow("<< then >> gives the list order")
            << QStringList{"m3", "m1"} << QStringList{"<<", ">>"} << QStringList() << all;
        // A member absent from the unit list is shown with its stored name and stays ahead of the
        // units added after it.
        QTest::newRow("a member the list lacks keeps its stored name")
            << QStringList{"x9=Stored Name"} << QStringList{">>"} << QStringList()
            << QStringList{"x9=Stored Name", "m1", "m2", "m3"};
        // Once removed, x9 is not offered as available because the unit list lacks it.
        QTest::newRow("<< drops a member the list lacks for good")
            << QStringList{"x9=Stored Name"} << QStringList{"<<"} << all << QStringList();
        QTest::newRow("a demo unit given as member stays a member")
            << QStringList{"d1=Demo"} << QStringList() << all << QStringList{"d1=Demo"};
        QTest::newRow("duplicate members show twice")
            << QStringList{"m1", "m1"} << QStringList() << QStringList{"m2", "m3"} << QStringList{"m1", "m1"};
        // With members m1, m2, m1, selecting row 2 removes row 0, the first entry with that MAC,
        // leaving m2, m1. m1 is still a member, so it is not available.
        QTest::newRow("< on a duplicate removes the first entry of its MAC")
            << QStringList{"m1", "m2", "m1"} << QStringList{"<2"} << QStringList{"m3"}
            << QStringList{"m2", "m1"};
        QTest::newRow("< on both duplicates removes both")
            << QStringList{"m1", "m1"} << QStringList{"<0,1"} << all << QStringList();
        // "M1" is not treated as m1, so ">>" still adds m1.
        QTest::newRow("MAC compared exactly")
            << QStringList{"M1"} << QStringList{">>"} << QStringList() << QStringList{"M1", "m1", "m2", "m3"};
    }

    void moves()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, availableRows);
        QFETCH(QStringList, memberRows);

        SelectGroupMembersDialog dialog(records(given));
        for (const QString& step : steps)
            runStep(dialog, step);

        QCOMPARE(rows(available(dialog)), anyRows(availableRows));
        QCOMPARE(rows(membersTable(dialog)), anyRows(memberRows));
        QStringList expectedMacs;
        // section before '=' yields the MAC alone.
        for (const QString& entry : memberRows)
            expectedMacs << entry.section(QLatin1Char('='), 0, 0);
        QCOMPARE(macsOf(dialog.members()), expectedMacs);
        // Moving clears the selections.
        if (!steps.isEmpty()) {
            QVERIFY(!available(dialog)->selectionModel()->hasSelection());
            QVERIFY(!membersTable(dialog)->selectionModel()->hasSelection());
        }
    }

    // An added member carries the unit's whole record, not just MAC and name.
    void addedMemberIsWholeRecord()
    {
        // Row 1 of the available table is m2, because d1 is not shown.
        SelectGroupMembersDialog dialog({});
        runStep(dialog, QStringLiteral(">1"));
        const QList<DeviceInfo> members = dialog.members();
        QCOMPARE(members.size(), 1);
        QCOMPARE(members.at(0).mac, QStringLiteral("m2"));
        QCOMPARE(members.at(0).ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(members.at(0).isDemo, false);
    }

    // Fills the "how" and "result" columns that closing() fetches.
    void closing_data() { zortest::addClosingRows(); }

    // The way a group dialog runs it: members taken only from an accepted dialog.
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);

        QList<DeviceInfo> groupMembers = records({"m3"});
        SelectGroupMembersDialog dialog(groupMembers);
        // Inside the run, "<<" removes m3 and ">0" adds m1, the first available row, before the
        // closing action chosen by how ends the dialog.
        const int answer = execDriven(dialog, [how](QDialog& d) {
            runStep(d, QStringLiteral("<<"));
            runStep(d, QStringLiteral(">0"));
            zortest::closingAction(how)(d);
        });
        QCOMPARE(answer, result);
        // Members are copied back only from an accepted dialog; otherwise the group keeps m3.
        if (answer == QDialog::Accepted)
            groupMembers = dialog.members();
        QCOMPARE(macsOf(groupMembers), answer == QDialog::Accepted ? QStringList{"m1"} : QStringList{"m3"});
    }

    // Runs last: it adds units to the process-wide list.
    void followsUnitList()
    {
        DeviceManager* manager = DeviceManager::instance();
        {
            // A dialog gone before the list changes is no longer told.
            SelectGroupMembersDialog gone({});
        }
        // Starting from member m2, ">0" moves m1.
        SelectGroupMembersDialog dialog(records({"m2"}));
        runStep(dialog, QStringLiteral(">0")); // m1
        // A selection is made so the test can check that the refresh after addDevice clears it.
        selectRows(available(dialog), {0});

        // Adding m4 refreshes the open dialog: m4 joins the available table after m3, and the
        // members are left unchanged.
        manager->addDevice(record(QStringLiteral("m4"), QStringLiteral("Unit m4")));
        QCOMPARE(rows(available(dialog)), anyRows({"m3", "m4"}));
        QCOMPARE(rows(membersTable(dialog)), anyRows({"m2", "m1"}));
        QVERIFY(!available(dialog)->selectionModel()->hasSelection());

        // A demo unit added later also stays out of the available table.
        manager->addDevice(record(QStringLiteral("d2"), QStringLiteral("Demo 2"), true));
        QCOMPARE(rows(available(dialog)), anyRows({"m3", "m4"}));

        // The new unit can be moved like any other.
        runStep(dialog, QStringLiteral(">1"));
        // ">1" picked m4, row 1 of m3, m4, and appended it after m1.
        QCOMPARE(macsOf(dialog.members()), (QStringList{"m2", "m1", "m4"}));
    }
};

ZOR_TEST_MAIN(TestSelectGroupMembersDialog)
#include "tst_selectgroupmembersdialog.moc"
