/*
 * Tests ConfigureGroupDialog, which edits a working copy of a GroupData and checks a new name
 * against the other groups' names. Each test builds the dialog from record() and kOtherGroups,
 * then checks the working copy through groupData() and the widgets through child() by object name.
 * Tests that need the dialog running go through execDriven, whose lambda acts on the shown dialog
 * and whose int result is compared with QDialog codes. Nested dialogs and warning boxes are
 * answered by handlers registered with whenModalShown before the click that opens them. The two
 * units added in initTestCase stay in the process-wide list for every later test.
 */
#include "DialogChecks.h"
#include "ModalDialogDriver.h"
#include "TestMain.h"
#include "groups/widgets/ConfigureGroupDialog.h"
#include "units/DeviceManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

using zortest::execDriven;

namespace {

// Looks up a descendant by object name; qFatal ends the run when it is missing, so callers never
// get a null pointer.
template <typename W>
W* child(const QWidget& parent, const char* name)
{
    auto* widget = parent.findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("child %s missing", name);
    return widget;
}

// Any button kind works here because the lookup is by QAbstractButton; the click is a real left
// mouse click, so disabled buttons do not react.
void click(const QWidget& dialog, const char* name)
{
    QTest::mouseClick(child<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// The mac is also used as the display name, so a member can be found by either.
DeviceInfo member(const QString& mac)
{
    DeviceInfo info;
    info.mac = mac;
    info.name = mac;
    info.ip = QStringLiteral("127.0.0.1");
    return info;
}

// Defaults give an enabled carbon-copy group with one member, cfg-a; each key list holds two
// entries, so the inner-dialog rows can see one entry removed and one kept.
GroupData record(bool enabled = true, bool carbonCopy = true)
{
    GroupData data;
    data.name = QStringLiteral("Delay");
    data.enabled = enabled;
    data.carbonCopy = carbonCopy;
    data.description = QStringLiteral("Under the balcony");
    data.deviceInfos = {member("cfg-a")};
    data.m_exceptionSubjectLinkMap = QStringList{"Output1Mute", "NotACatalogueKey"};
    data.m_activeSubjectLinkMap = QStringList{"Input1Mute", "AlsoNotACatalogueKey"};
    return data;
}

// Reduces members to their macs so whole lists compare as QStringList.
QStringList macsOf(const QList<DeviceInfo>& infos)
{
    QStringList macs;
    for (const DeviceInfo& info : infos)
        macs << info.mac;
    return macs;
}

// The names the rename check compares against; the dialog's own name "Delay" is not among them.
const QStringList kOtherGroups{"Stage", "Front Fill"};

} // namespace

class TestConfigureGroupDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The member dialog offers the units of the process-wide list.
        DeviceManager::instance()->addDevice(member("cfg-a"));
        // cfg-a is also the member in record(); cfg-b is only in the global list.
        DeviceManager::instance()->addDevice(member("cfg-b"));
    }

    void looks()
    {
        ConfigureGroupDialog dialog(record(), kOtherGroups);
        QCOMPARE(dialog.objectName(), QStringLiteral("ConfigureGroupDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Configure Group"));
        // The dialog keeps this exact size from its form.
        QCOMPARE(dialog.size(), QSize(596, 422));
        QVERIFY(zortest::hasCloseButtonOnly(dialog));
    }

    // Buttons follow two rules: the disable button is always usable and is checked while the group
    // is disabled; the exceptions button needs enabled plus carbon copy and the links button needs
    // enabled plus advanced. Example: "enabled, advanced" gives exceptions false and links true,
    // and any disabled row gives both false.
    void refreshRules_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("carbonCopy");
        QTest::addColumn<QString>("disableText");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("exceptionsEnabled");
        QTest::addColumn<bool>("linksEnabled");

        QTest::newRow("enabled, carbon copy") << true << true << "Disable"
                                              << "Enabled" << true << false;
        QTest::newRow("enabled, advanced") << true << false << "Disable"
                                           << "Enabled" << false << true;
        QTest::newRow("disabled, carbon copy") << false << true << "Enable"
                                               << "Disabled" << false << false;
        QTest::newRow("disabled, advanced") << false << false << "Enable"
                                            << "Disabled" << false << false;
    }
    void refreshRules()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, carbonCopy);
        QFETCH(QString, disableText);
        QFETCH(QString, status);
        QFETCH(bool, exceptionsEnabled);
        QFETCH(bool, linksEnabled);

        ConfigureGroupDialog dialog(record(enabled, carbonCopy), kOtherGroups);
        auto* disable = child<QPushButton>(dialog, "disableButton");
        // Checked means disabled, so the check state is the inverse of the record's enabled flag.
        QCOMPARE(disable->isChecked(), !enabled);
        QCOMPARE(disable->text(), disableText);
        QVERIFY(disable->isEnabled());
        QCOMPARE(child<QLabel>(dialog, "statusLabel")->text(), status);
        QCOMPARE(child<QLineEdit>(dialog, "nameLineEdit")->text(), QStringLiteral("Delay"));
        // Every editing widget follows the enabled flag, while the two mode radio buttons keep
        // showing the stored mode.
        QCOMPARE(child<QLineEdit>(dialog, "nameLineEdit")->isEnabled(), enabled);
        QCOMPARE(child<QRadioButton>(dialog, "carbonCopyButton")->isChecked(), carbonCopy);
        QCOMPARE(child<QRadioButton>(dialog, "carbonCopyButton")->isEnabled(), enabled);
        QCOMPARE(child<QRadioButton>(dialog, "advancedConfigButton")->isChecked(), !carbonCopy);
        QCOMPARE(child<QRadioButton>(dialog, "advancedConfigButton")->isEnabled(), enabled);
        QCOMPARE(child<QPushButton>(dialog, "exceptionsButton")->isEnabled(), exceptionsEnabled);
        QCOMPARE(child<QPushButton>(dialog, "setupLinksButton")->isEnabled(), linksEnabled);
        QCOMPARE(child<QPushButton>(dialog, "selectMembersButton")->isEnabled(), enabled);
        QCOMPARE(child<QTextEdit>(dialog, "descriptionTextEdit")->isEnabled(), enabled);
        QCOMPARE(child<QTextEdit>(dialog, "descriptionTextEdit")->toPlainText(),
                 QStringLiteral("Under the balcony"));
    }

    // The disable button flips the working copy both ways.
    void disableAndEnable()
    {
        ConfigureGroupDialog dialog(record(), kOtherGroups);
        // The click changes groupData() right away, before any OK, and refreshes every dependent
        // widget.
        click(dialog, "disableButton");
        QVERIFY(!dialog.groupData().enabled);
        QCOMPARE(child<QPushButton>(dialog, "disableButton")->text(), QStringLiteral("Enable"));
        QCOMPARE(child<QLabel>(dialog, "statusLabel")->text(), QStringLiteral("Disabled"));
        QVERIFY(!child<QLineEdit>(dialog, "nameLineEdit")->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "selectMembersButton")->isEnabled());

        click(dialog, "disableButton");
        QVERIFY(dialog.groupData().enabled);
        QCOMPARE(child<QPushButton>(dialog, "disableButton")->text(), QStringLiteral("Disable"));
        // The exceptions button comes back because record() is in carbon-copy mode.
        QVERIFY(child<QPushButton>(dialog, "exceptionsButton")->isEnabled());
    }

    // Switching the mode there and back keeps both key lists.
    void modeSwitchKeepsKeyLists()
    {
        const GroupData original = record();
        ConfigureGroupDialog dialog(original, kOtherGroups);
        // Clicking the radio button writes the mode into the working copy and swaps which of the
        // two key buttons is usable.
        click(dialog, "advancedConfigButton");
        QVERIFY(!dialog.groupData().carbonCopy);
        QVERIFY(!child<QPushButton>(dialog, "exceptionsButton")->isEnabled());
        QVERIFY(child<QPushButton>(dialog, "setupLinksButton")->isEnabled());
        click(dialog, "carbonCopyButton");
        QVERIFY(dialog.groupData().carbonCopy);
        // Neither list is cleared by the mode that does not use it.
        QCOMPARE(dialog.groupData().m_exceptionSubjectLinkMap, original.m_exceptionSubjectLinkMap);
        QCOMPARE(dialog.groupData().m_activeSubjectLinkMap, original.m_activeSubjectLinkMap);
    }

    void textEdits()
    {
        GroupData data = record();
        data.description = QString(); // never edited
        ConfigureGroupDialog dialog(data, kOtherGroups);
        // A null description must stay null, not become an empty string, while the text edit is
        // untouched.
        QVERIFY(dialog.groupData().description.isNull());

        auto* name = child<QLineEdit>(dialog, "nameLineEdit");
        name->setCursorPosition(2);
        // "Delay" with the cursor after "De" becomes "DeXlay", which shows the working copy
        // follows every keystroke without rewriting the line edit.
        QTest::keyClick(name, 'X');
        QCOMPARE(dialog.groupData().name, QStringLiteral("DeXlay"));
        QCOMPARE(name->cursorPosition(), 3); // typing goes on where it was

        // The description follows the text edit's changes, line break included.
        child<QTextEdit>(dialog, "descriptionTextEdit")->setPlainText(QStringLiteral("Line 1\nLine 2"));
        QCOMPARE(dialog.groupData().description, QStringLiteral("Line 1\nLine 2"));
    }

    // The member and link dialogs: their result is taken only when they are accepted.
    void innerDialogs_data()
    {
        QTest::addColumn<bool>("carbonCopy");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("innerButton");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("exceptions");
        QTest::addColumn<QStringList>("links");

        // Expected lists start from record(); only the list the row's inner dialog edits changes,
        // and only on Ok.
        const GroupData r = record();
        const QStringList members = macsOf(r.deviceInfos);
        const QStringList exceptions = r.m_exceptionSubjectLinkMap;
        const QStringList links = r.m_activeSubjectLinkMap;
        // Links rows use carbonCopy false because the links button is usable only in advanced
        // mode.
        QTest::newRow("members, Ok") << true << "selectMembersButton"
                                     << "SelectGroupMembersDialog"
                                     << "removeAllUnitsButton"
                                     << "Ok" << QStringList() << exceptions << links;
        QTest::newRow("members, Cancel") << true << "selectMembersButton"
                                         << "SelectGroupMembersDialog"
                                         << "removeAllUnitsButton"
                                         << "Cancel" << members << exceptions << links;
        // The expected list keeps NotACatalogueKey but not Output1Mute after removeButton and Ok.
        QTest::newRow("exceptions, Ok") << true << "exceptionsButton"
                                        << "SelectExceptionsDialog"
                                        << "removeButton"
                                        << "Ok" << members << QStringList{"NotACatalogueKey"} << links;
        QTest::newRow("exceptions, Cancel") << true << "exceptionsButton"
                                            << "SelectExceptionsDialog"
                                            << "removeButton"
                                            << "Cancel" << members << exceptions << links;
        QTest::newRow("links, Ok") << false << "setupLinksButton"
                                   << "SelectLinkedItemsDialog"
                                   << "removeButton"
                                   << "Ok" << members << exceptions << QStringList{"AlsoNotACatalogueKey"};
        // Closing by the title bar counts as not accepting, like Cancel.
        QTest::newRow("links, closed") << false << "setupLinksButton"
                                       << "SelectLinkedItemsDialog"
                                       << "removeButton"
                                       << "Close" << members << exceptions << links;
    }
    void innerDialogs()
    {
        QFETCH(bool, carbonCopy);
        QFETCH(QString, button);
        QFETCH(QString, inner);
        QFETCH(QString, innerButton);
        QFETCH(QString, answer);
        QFETCH(QStringList, members);
        QFETCH(QStringList, exceptions);
        QFETCH(QStringList, links);

        ConfigureGroupDialog dialog(record(true, carbonCopy), kOtherGroups);
        // Proves the inner dialog really appeared; without it the Cancel rows would pass even if
        // the button opened nothing.
        bool shown = false;
        const int result = execDriven(dialog, [&](QDialog& d) {
            // Registered before the click, because the inner dialog blocks inside that click until
            // answered.
            zortest::whenModalShown(inner, [&](QDialog& innerDialog) {
                shown = true;
                // qPrintable is safe here since innerButton outlives the call.
                click(innerDialog, qPrintable(innerButton));
                zortest::closingAction(answer)(innerDialog);
            });
            click(d, qPrintable(button));
            // The outer dialog is accepted in every row, so any difference in the lists comes from
            // the inner answer alone.
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
        });
        QVERIFY(shown);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(macsOf(dialog.groupData().deviceInfos), members);
        QCOMPARE(dialog.groupData().m_exceptionSubjectLinkMap, exceptions);
        QCOMPARE(dialog.groupData().m_activeSubjectLinkMap, links);
    }

    // The rows come with a "how" column and the expected "result" code.
    void closing_data() { zortest::addClosingRows(); }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        ConfigureGroupDialog dialog(record(), kOtherGroups);
        QCOMPARE(execDriven(dialog, zortest::closingAction(how)), result);
    }

    // A group must not take the name of another group (in any letter case) nor an empty
    // one: OK warns and the dialog stays open.
    void rename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning"); // empty: accepted

        // A name counts as taken only when it matches a whole other name, ignoring case: "stage"
        // is refused, "Stage 2" is allowed.
        const QString taken = "This name is already in use. Please choose another group name!";
        const QString empty = "The group name must not be empty. Please enter a group name!";
        QTest::newRow("another group's name") << "Stage" << taken;
        QTest::newRow("another group's name, other case") << "stage" << taken;
        QTest::newRow("another group's name with a blank") << "FRONT FILL" << taken;
        QTest::newRow("empty") << "" << empty;
        QTest::newRow("own name kept") << "Delay" << QString();
        // Accepted because "Delay" is not in kOtherGroups; the dialog's own name never blocks it.
        QTest::newRow("own name in other case") << "DELAY" << QString();
        QTest::newRow("new name") << "Balcony" << QString();
        QTest::newRow("another group's name and more") << "Stage 2" << QString();
    }
    void rename()
    {
        QFETCH(QString, name);
        QFETCH(QString, warning);

        ConfigureGroupDialog dialog(record(), kOtherGroups);
        QString title;
        QString text;
        bool openAfterOk = false;
        // Records the warning and closes it, so the OK click that raised it can return.
        QPointer<QObject> watcher = zortest::whenModalShown("QMessageBox", [&](QDialog& box) {
            title = box.windowTitle();
            text = static_cast<QMessageBox&>(box).text();
            box.accept();
        });
        const int result = execDriven(dialog, [&](QDialog& d) {
            child<QLineEdit>(d, "nameLineEdit")->setText(name);
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
            // A refused name leaves the dialog open; the reject ends the run so execDriven returns
            // Rejected.
            openAfterOk = d.isVisible();
            if (openAfterOk)
                d.reject();
        });
        // Stops the handler from catching boxes of later rows; through QPointer this is a no-op if
        // it is already gone.
        delete watcher;

        QCOMPARE(text, warning);
        // An accepted name shows no box, so title and text stay null.
        QCOMPARE(title, warning.isEmpty() ? QString() : QStringLiteral("Warning"));
        QCOMPARE(openAfterOk, !warning.isEmpty());
        QCOMPARE(result, int(warning.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        // The name is only written back when OK is accepted.
        if (warning.isEmpty())
            QCOMPARE(dialog.groupData().name, name);
    }

    // After a refused name the user can correct it and accept.
    void renameCorrected()
    {
        ConfigureGroupDialog dialog(record(), kOtherGroups);
        int warnings = 0;
        // Counts every warning; exactly one proves the second OK passed the check.
        zortest::whenModalShown("QMessageBox", [&](QDialog& box) {
            ++warnings;
            box.accept();
        });
        const int result = execDriven(dialog, [&](QDialog& d) {
            auto* edit = child<QLineEdit>(d, "nameLineEdit");
            // Refused because it matches "Front Fill" in another letter case.
            edit->setText(QStringLiteral("front fill"));
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
            edit->setText(QStringLiteral("Front Fill 2"));
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
        });
        QCOMPARE(warnings, 1);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialog.groupData().name, QStringLiteral("Front Fill 2"));
    }
};

ZOR_TEST_MAIN(TestConfigureGroupDialog)
#include "tst_configuregroupdialog.moc"
