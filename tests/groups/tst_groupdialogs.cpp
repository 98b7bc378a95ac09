/*
 * Tests three small group dialogs: GroupNewDialog, DeleteGroupDialog and DeleteGroupMemberDialog.
 * makeDialog builds one by class name, so data rows can choose the dialog, and looks checks each
 * one's title, size, modality and child layout. GroupNewDialog's name field is checked by typing
 * key by key and by pasting, with OK usable only while the name is non-empty. answers checks the
 * result of every way to close each dialog.
 */
#include "DialogChecks.h"
#include "ModalDialogDriver.h"
#include "TestMain.h"
#include "groups/widgets/DeleteGroupDialog.h"
#include "groups/widgets/DeleteGroupMemberDialog.h"
#include "groups/widgets/GroupNewDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

using zortest::execDriven;

namespace {

std::unique_ptr<QDialog> makeDialog(const QString& kind)
{
    if (kind == QLatin1String("GroupNewDialog"))
        return std::make_unique<GroupNewDialog>();
    if (kind == QLatin1String("DeleteGroupDialog"))
        return std::make_unique<DeleteGroupDialog>();
    if (kind == QLatin1String("DeleteGroupMemberDialog"))
        return std::make_unique<DeleteGroupMemberDialog>();
    // qFatal ends the run, so the null return is never reached.
    qFatal("unknown dialog %s", qPrintable(kind));
    return nullptr;
}

QLineEdit* nameEdit(QDialog& dialog)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameLineEdit"));
    if (!edit)
        qFatal("missing nameLineEdit");
    return edit;
}

QPushButton* okButton(QDialog& dialog)
{
    // OK is taken from the box named buttonBox, which looks() checks every dialog has.
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

// Types the text key by key; '\b' is a backspace.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(widget, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestGroupDialogs : public QObject
{
    Q_OBJECT
private slots:
    void looks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("applicationModal");
        // "objectName|x,y,w,h|text" for every child widget, in creation order.
        QTest::addColumn<QStringList>("widgets");

        // Only the new-group dialog is non-modal; the two delete dialogs are application modal.
        QTest::newRow("new") << "GroupNewDialog"
                             << "New Group" << QSize(285, 130) << false
                             << QStringList{"buttonBox|40,90,170,35|", "nameLineEdit|30,50,180,25|",
                                            "label|30,20,211,20|Enter the name of the new group:"};
        QTest::newRow("delete") << "DeleteGroupDialog"
                                << "Delete Group" << QSize(304, 104) << true
                                << QStringList{
                                       "buttonBox|100,60,181,32|",
                                       "label|20,30,311,16|This group will be deleted. Are you sure?"};
        QTest::newRow("delete with members")
            << "DeleteGroupMemberDialog"
            << "Delete Group" << QSize(567, 106) << true
            << QStringList{"buttonBox|380,70,171,32|",
                           "label|30,20,521,41|This group is not empty!  All group members will be set to "
                           "''Not grouped''. Continue?"};
    }

    void looks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(bool, applicationModal);
        QFETCH(QStringList, widgets);

        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        QCOMPARE(dialog->objectName(), kind);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->windowModality(), applicationModal ? Qt::ApplicationModal : Qt::NonModal);
        QVERIFY(zortest::hasCloseButtonOnly(*dialog));

        // Appended puts a label's text after the last bar; other widgets end with an empty text
        // part.
        QCOMPARE(zortest::childWidgetLayout(*dialog, zortest::LabelTexts::Appended), widgets);

        const auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QCOMPARE(box->orientation(), Qt::Horizontal);
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    }

    void newGroupEdit()
    {
        GroupNewDialog dialog;
        QCOMPARE(dialog.minimumSize(), QSize(55, 0));
        // 32767 is QLineEdit's default maximum.
        QCOMPARE(nameEdit(dialog)->maxLength(), 32767); // no limit of its own
        QWidget* focused = nullptr;
        // Focus is read while the dialog runs, since focus is only given once it is shown.
        execDriven(dialog, [&focused](QDialog& d) {
            focused = d.focusWidget();
            d.reject();
        });
        QCOMPARE(focused, nameEdit(dialog));
    }

    void nameTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("one letter") << "A"
                                    << "A";
        QTest::newRow("blank and digits") << "Hall 12"
                                          << "Hall 12";
        // All these signs are kept, in this order.
        const QString signs = QStringLiteral("@\"'!#%_/&<>$^*|()+.?,;-[]{}\\");
        QTest::newRow("every accepted sign") << signs << signs;
        QTest::newRow("tab refused") << "a\tb"
                                     << "ab";
        // "ü" and "Ω" are each dropped and the blank stays, giving "Zrich ".
        QTest::newRow("non-ASCII letters refused") << QString::fromUtf8("Zürich Ω") << "Zrich ";
        QTest::newRow("signs outside the pattern refused") << "a~b=c`d:e"
                                                           << "abcde";
        // Deleting the last letter must disable OK again.
        QTest::newRow("back to empty") << "A\b"
                                       << "";
        QTest::newRow("long name") << QString(300, QLatin1Char('x')) << QString(300, QLatin1Char('x'));
    }

    void nameTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);

        GroupNewDialog dialog;
        // OK starts disabled because the name starts empty.
        QVERIFY(!okButton(dialog)->isEnabled());
        typeText(nameEdit(dialog), typed);
        QCOMPARE(nameEdit(dialog)->text(), shown);
        QCOMPARE(dialog.groupName(), shown);
        QCOMPARE(okButton(dialog)->isEnabled(), !shown.isEmpty());
    }

    // Pasting goes through the same check as typing.
    void namePaste_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Front Fills"
                               << "Front Fills";
        QTest::newRow("with a tab") << "Front\tFills"
                                    << "";
        QTest::newRow("with a line break") << "Front\nFills"
                                           << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Bühne") << "";
    }

    void namePaste()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        GroupNewDialog dialog;
        nameEdit(dialog)->insert(pasted);
        QCOMPARE(dialog.groupName(), shown);
        QCOMPARE(okButton(dialog)->isEnabled(), !shown.isEmpty());
    }

    void answers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // Three dialogs times four ways of closing give twelve rows.
        for (const char* kind : {"GroupNewDialog", "DeleteGroupDialog", "DeleteGroupMemberDialog"}) {
            QTest::addRow("%s Ok", kind) << kind << "Ok" << int(QDialog::Accepted);
            QTest::addRow("%s Cancel", kind) << kind << "Cancel" << int(QDialog::Rejected);
            QTest::addRow("%s Escape", kind) << kind << "Escape" << int(QDialog::Rejected);
            QTest::addRow("%s close button", kind) << kind << "Close" << int(QDialog::Rejected);
        }
    }

    void answers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(int, result);

        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        const auto close = zortest::closingAction(how);
        const int answer = execDriven(*dialog, [&](QDialog& d) {
            // Only GroupNewDialog has the line edit; typing a name there is needed because its OK
            // is disabled while empty.
            if (auto* edit = d.findChild<QLineEdit*>(QStringLiteral("nameLineEdit")))
                typeText(edit, QStringLiteral("Stage"));
            close(d);
        });
        QCOMPARE(answer, result);
        if (auto* newGroup = qobject_cast<GroupNewDialog*>(dialog.get()))
            QCOMPARE(newGroup->groupName(), QStringLiteral("Stage"));
    }

    // With an empty name OK does nothing; the dialog stays open.
    void emptyNameCannotBeAccepted()
    {
        GroupNewDialog dialog;
        bool clicked = true;
        bool stillOpen = false;
        const int answer = execDriven(dialog, [&](QDialog& d) {
            // Expected false, since OK is disabled while the name is empty.
            clicked = zortest::clickStandardButton(d, QDialogButtonBox::Ok);
            // A real click on the disabled button must not accept either.
            QTest::mouseClick(okButton(d), Qt::LeftButton);
            stillOpen = d.isVisible();
            // Rejecting ends the run; only a result of Rejected shows OK did not accept.
            d.reject();
        });
        QVERIFY(!clicked);
        QVERIFY(stillOpen);
        QCOMPARE(answer, int(QDialog::Rejected));
    }
};

ZOR_TEST_MAIN(TestGroupDialogs)
#include "tst_groupdialogs.moc"
