/*
 * Exercises the mixer's password dialogs and helpers through Qt Test: which mode a typed password
 * opens, the order of the password-change checks, how the change dialog reacts to Ok, field length
 * limits, each dialog's fixed layout, and the modeless result dialog. Pure functions such as
 * ModePasswords::modeFor and checkPasswordChange are fed directly from data rows. Dialogs are
 * built in place, or through makeDialog by class name, and run with execDriven, whose callback
 * types into fields and presses buttons while the dialog's exec loop runs. A modal warning box
 * raised inside that loop is answered by a whenModalShown handler registered before the key press
 * that opens it. MessageLog lets tests check what was logged and that no password text was.
 */
#include "DialogChecks.h"
#include "MessageLog.h"
#include "ModalDialogDriver.h"
#include "TestMain.h"
#include "mixer/ChangePasswordFailDialog.h"
#include "mixer/ChangePasswordResult.h"
#include "mixer/ChangePasswordSuccessDialog.h"
#include "mixer/EnterOldPasswordDialog.h"
#include "mixer/EnterPasswordDialog.h"
#include "mixer/PasswordChangeCheck.h"
#include "mixer/PresetPasswordDialog.h"
#include "mixer/UserModeDialog.h"
#include "mixer/UserModePasswords.h"
#include "store/SubjectStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>

using zortest::child;
using zortest::execDriven;
using zortest::MessageLog;

namespace {

// Maps a class name from a data row to a new dialog of that class, so data-driven tests can share
// one body; the caller owns the result. An unknown name stops the run through qFatal, so a
// mistyped kind in a row fails loudly instead of handing back null; the return after it is never
// reached.
std::unique_ptr<QDialog> makeDialog(const QString& kind)
{
    if (kind == QLatin1String("EnterPasswordDialog"))
        return std::make_unique<EnterPasswordDialog>();
    if (kind == QLatin1String("UserModeDialog"))
        return std::make_unique<UserModeDialog>();
    if (kind == QLatin1String("EnterOldPasswordDialog"))
        return std::make_unique<EnterOldPasswordDialog>();
    if (kind == QLatin1String("PresetPasswordDialog"))
        return std::make_unique<PresetPasswordDialog>();
    if (kind == QLatin1String("ChangePasswordFailDialog"))
        return std::make_unique<ChangePasswordFailDialog>();
    if (kind == QLatin1String("ChangePasswordSuccessDialog"))
        return std::make_unique<ChangePasswordSuccessDialog>();
    qFatal("unknown dialog %s", qPrintable(kind));
    return nullptr;
}

// Replaces a named line edit's text by clearing it first and then sending one key click per
// character. The text therefore goes through the same key path as real typing, so the field's own
// input limits apply.
void type(QDialog& dialog, const char* field, const QString& text)
{
    auto* edit = child<QLineEdit>(dialog, field);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// The buttons column value for dialogs that have both Ok and Cancel; looks() compares a row's text
// against it to pick the expected standard buttons.
const QString okCancel = QStringLiteral("Ok|Cancel");

} // namespace

class TestPasswordDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a typed password, the five stored passwords in the order noted below, and the
    // expected mode name. The rows fix the matching rules: the comparison is exact and
    // case-sensitive, the user password is tried before admin and admin before developer, and a
    // non-empty preset admin or developer password takes the place of that mode's own password
    // instead of adding a second one.
    void modeChoice_data()
    {
        QTest::addColumn<QString>("typed");
        // user, admin, developer, preset admin, preset developer
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<QString>("mode");
        // Both presets are empty here, so the admin and developer modes use their own passwords,
        // and typing empty text matches nothing because every mode has a password.
        const QStringList plain{"u1", "a1", "d1", "", ""};
        QTest::newRow("user password") << "u1" << plain << "USER_MODE";
        QTest::newRow("admin password") << "a1" << plain << "ADMIN_MODE";
        QTest::newRow("developer password") << "d1" << plain << "DEVELOPER_MODE";
        QTest::newRow("wrong password") << "x" << plain << "NONE";
        QTest::newRow("case differs") << "A1" << plain << "NONE";
        QTest::newRow("user before admin")
            << "same" << QStringList{"same", "same", "d1", "", ""} << "USER_MODE";
        QTest::newRow("admin before developer")
            << "same" << QStringList{"u1", "same", "same", "", ""} << "ADMIN_MODE";
        QTest::newRow("preset admin password opens admin mode")
            << "pa" << QStringList{"u1", "a1", "d1", "pa", ""} << "ADMIN_MODE";
        QTest::newRow("preset admin password shuts out the admin password")
            << "a1" << QStringList{"u1", "a1", "d1", "pa", ""} << "NONE";
        QTest::newRow("preset developer password opens developer mode")
            << "pd" << QStringList{"u1", "a1", "d1", "", "pd"} << "DEVELOPER_MODE";
        QTest::newRow("preset developer password shuts out the developer password")
            << "d1" << QStringList{"u1", "a1", "d1", "", "pd"} << "NONE";
        // Trace: d1 is tried against the user password u1, then against admin, whose password in
        // force is the preset d1, so admin wins before the developer password d1 is reached.
        QTest::newRow("preset admin equal to the developer password")
            << "d1" << QStringList{"u1", "a1", "d1", "d1", ""} << "ADMIN_MODE";
        QTest::newRow("user password even with preset passwords")
            << "u1" << QStringList{"u1", "a1", "d1", "pa", "pd"} << "USER_MODE";
        QTest::newRow("empty text, empty user password")
            << "" << QStringList{"", "a1", "d1", "", ""} << "USER_MODE";
        QTest::newRow("empty text, every password set") << "" << plain << "NONE";
        // A single space against an empty user password gives NONE, so the typed text is not
        // trimmed before it is compared.
        QTest::newRow("blank is not empty") << " " << QStringList{"", "a1", "d1", "", ""} << "NONE";
    }

    // Checks the mode twice: once from passwords built directly and once from the same five values
    // read back through SubjectStore. The store keys used here must therefore be the ones
    // fromStore reads. userModeEnumName turns the resulting mode into the names used in the data
    // column.
    void modeChoice()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, passwords);
        QFETCH(QString, mode);
        // ModePasswords takes the five passwords by position, in the same order as the data
        // column.
        const ModePasswords p{passwords[0], passwords[1], passwords[2], passwords[3], passwords[4]};
        QCOMPARE(QString::fromLatin1(userModeEnumName(p.modeFor(typed))), mode);

        // The same passwords read from a unit's store choose the same mode.
        SubjectStore store;
        // Listed in the same order as the passwords column, so keys[i] stores passwords[i].
        const char* keys[] = {"UserModePassword", "AdminModePassword", "DeveloperModePassword",
                              "PresetAdminPassword", "PresetDeveloperPassword"};
        for (int i = 0; i < 5; ++i)
            store.setStringValue(QLatin1String(keys[i]), passwords[i]);
        QCOMPARE(QString::fromLatin1(userModeEnumName(ModePasswords::fromStore(store).modeFor(typed))), mode);
    }

    // ofMode and modePasswordKey both fall back to the developer entry for a mode number past the
    // known ones, as 9 and 5 show. In the cases checked, isOldPasswordKnown is true only when a
    // developer changes the user or admin password. A developer changing their own password, an
    // admin changing the user's, or a user changing their own must still type the old one.
    void modeHelpers()
    {
        const ModePasswords p{"u", "a", "d", "pa", "pd"};
        QCOMPARE(p.ofMode(USER_MODE), QStringLiteral("u"));
        QCOMPARE(p.ofMode(ADMIN_MODE), QStringLiteral("a"));
        QCOMPARE(p.ofMode(DEVELOPER_MODE), QStringLiteral("d"));
        QCOMPARE(p.ofMode(9), QStringLiteral("d"));
        QCOMPARE(modePasswordKey(USER_MODE), QStringLiteral("UserModePassword"));
        QCOMPARE(modePasswordKey(ADMIN_MODE), QStringLiteral("AdminModePassword"));
        QCOMPARE(modePasswordKey(DEVELOPER_MODE), QStringLiteral("DeveloperModePassword"));
        QCOMPARE(modePasswordKey(5), QStringLiteral("DeveloperModePassword"));
        // A developer changes the user and admin passwords without the old one.
        QVERIFY(isOldPasswordKnown(DEVELOPER_MODE, USER_MODE));
        QVERIFY(isOldPasswordKnown(DEVELOPER_MODE, ADMIN_MODE));
        QVERIFY(!isOldPasswordKnown(DEVELOPER_MODE, DEVELOPER_MODE));
        QVERIFY(!isOldPasswordKnown(ADMIN_MODE, USER_MODE));
        QVERIFY(!isOldPasswordKnown(USER_MODE, USER_MODE));
    }

    // Each row gives the three typed fields, the mode's current password and the expected message,
    // which is empty when the change passes. The first rows are built in pairs that trip two
    // checks at once, so each pins which check comes first: empty old, empty new, empty confirm,
    // mismatch, wrong old, then new equal to old.
    void checks_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirmText");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty: old first") << ""
                                              << ""
                                              << ""
                                              << "cur"
                                              << "Old password cannot be empty";
        QTest::newRow("new empty before confirm empty") << "cur"
                                                        << ""
                                                        << ""
                                                        << "cur"
                                                        << "New password cannot be empty";
        QTest::newRow("confirm empty") << "cur"
                                       << "n"
                                       << ""
                                       << "cur"
                                       << "Confirm password cannot be empty";
        QTest::newRow("mismatch before wrong old") << "wrong"
                                                   << "n1"
                                                   << "n2"
                                                   << "cur"
                                                   << "New password and confirm password don't match!";
        QTest::newRow("wrong old") << "wrong"
                                   << "n"
                                   << "n"
                                   << "cur"
                                   << "Old password is incorrect!";
        QTest::newRow("old differs in case") << "Cur"
                                             << "n"
                                             << "n"
                                             << "cur"
                                             << "Old password is incorrect!";
        // The apostrophe in this message is the typographic U+2019, not ASCII, so the expected
        // text must keep that character.
        QTest::newRow("new same as old") << "cur"
                                         << "cur"
                                         << "cur"
                                         << "cur"
                                         << "New password can\u2019t be same as old password!";
        // Spaces count as characters: a blank old field matches a blank current password, and two
        // spaces are not empty, so the change passes untrimmed.
        QTest::newRow("blanks are not empty") << " "
                                              << "  "
                                              << "  "
                                              << " "
                                              << "";
        QTest::newRow("passes") << "cur"
                                << "new"
                                << "new"
                                << "cur"
                                << "";
        // A mode without a password takes its first one with the old field empty.
        QTest::newRow("first password") << ""
                                        << "new"
                                        << "new"
                                        << ""
                                        << "";
        // With no current password, anything typed as old is wrong, since x does not equal the
        // empty current password.
        QTest::newRow("first password, old typed") << "x"
                                                   << "new"
                                                   << "new"
                                                   << ""
                                                   << "Old password is incorrect!";
        // With an empty current password the empty old field is allowed, so the first failure is
        // the empty new password.
        QTest::newRow("first password, all empty") << ""
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "New password cannot be empty";
    }

    // The six checks, first failing one wins.
    void checks()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confirmText);
        QFETCH(QString, current);
        QFETCH(QString, message);
        // checkPasswordChange returns a result that passwordChangeMessage turns into text; the
        // rows expect empty text for a change that passes.
        QCOMPARE(passwordChangeMessage(checkPasswordChange(oldText, newText, confirmText, current)), message);
    }

    // The current password is secret in every row, so the rows that pass type a different new
    // password and the same-as-old rows type secret. The expected focus depends on the failing
    // check: the old, new or confirm field for the three empty checks, and the new field for a
    // mismatch or a new password equal to the old one.
    void changeDialog_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("oldText"); // typed; ignored when known
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirmText");
        QTest::addColumn<QString>("message"); // empty: accepted at once
        QTest::addColumn<QString>("focus");   // where the focus is after the warning
        QTest::newRow("all empty") << false << ""
                                   << ""
                                   << ""
                                   << "Old password cannot be empty"
                                   << "oldPasswordLineEdit";
        QTest::newRow("new empty") << false << "secret"
                                   << ""
                                   << "x"
                                   << "New password cannot be empty"
                                   << "newPasswordLineEdit";
        QTest::newRow("confirm empty") << false << "secret"
                                       << "x"
                                       << ""
                                       << "Confirm password cannot be empty"
                                       << "confirmPasswordLineEdit";
        // Return is pressed from the new field, so after a mismatch the focus is expected to stay
        // on that field.
        QTest::newRow("mismatch, focus stays") << false << "wrong"
                                               << "n1"
                                               << "n2"
                                               << "New password and confirm password don't match!"
                                               << "newPasswordLineEdit";
        QTest::newRow("same as old") << false << "secret"
                                     << "secret"
                                     << "secret"
                                     << "New password can\u2019t be same as old password!"
                                     << "newPasswordLineEdit";
        QTest::newRow("typed old, passes") << false << "secret"
                                           << "fresh"
                                           << "fresh"
                                           << ""
                                           << "";
        QTest::newRow("known old, passes") << true << ""
                                           << "fresh"
                                           << "fresh"
                                           << ""
                                           << "";
        // With the old password known, the read-only old field already holds secret, so typing
        // secret as the new password fails the same-as-old check.
        QTest::newRow("known old, same as old") << true << ""
                                                << "secret"
                                                << "secret"
                                                << "New password can\u2019t be same as old password!"
                                                << "newPasswordLineEdit";
    }

    // Ok runs the checks: a failure warns, moves the focus and keeps the dialog open.
    void changeDialog()
    {
        QFETCH(bool, known);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confirmText);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        // Kept alive for the whole test so the log checks after exec can see what the dialog's
        // accept() wrote.
        MessageLog log(MessageLog::Quiet);
        EnterOldPasswordDialog dialog;
        dialog.setCurrentPassword(QStringLiteral("secret"));
        // Set before the field checks: a known old password puts the current password into a
        // read-only old field and moves the initial focus to the new field.
        dialog.setOldPasswordKnown(known);
        auto* oldEdit = child<QLineEdit>(dialog, "oldPasswordLineEdit");
        QCOMPARE(oldEdit->isReadOnly(), known);
        QCOMPARE(oldEdit->text(), known ? QStringLiteral("secret") : QString());
        for (const char* name : {"oldPasswordLineEdit", "newPasswordLineEdit", "confirmPasswordLineEdit"})
            QCOMPARE(child<QLineEdit>(dialog, name)->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.focusWidget()->objectName(),
                 known ? QStringLiteral("newPasswordLineEdit") : QStringLiteral("oldPasswordLineEdit"));

        QStringList warnings;
        bool openAfterWarning = false;
        QString focusAfterWarning;
        // execDriven runs the dialog's exec loop and calls the lambda inside it; the int it
        // returns is the dialog's result code. The warning handler is registered before Return is
        // pressed, so it is in place when accept() opens its box.
        const int answer = execDriven(dialog, [&](QDialog& d) {
            // A known old password is already filled in and read-only, so only an unknown one is
            // typed.
            if (!known)
                type(d, "oldPasswordLineEdit", oldText);
            type(d, "newPasswordLineEdit", newText);
            type(d, "confirmPasswordLineEdit", confirmText);
            // Each warning is recorded as title|text and checked to be a warning icon parented to
            // the password dialog. It is then dismissed with Ok so the key press can return.
            zortest::whenModalShown(QStringLiteral("QMessageBox"), [&](QDialog& box) {
                auto& messageBox = static_cast<QMessageBox&>(box);
                warnings << messageBox.windowTitle() + QLatin1Char('|') + messageBox.text();
                QCOMPARE(messageBox.icon(), QMessageBox::Warning);
                QCOMPARE(messageBox.parentWidget(), &d);
                messageBox.button(QMessageBox::Ok)->click();
            });
            // Return in the new-password field presses Ok; a check that moves no focus
            // leaves it there.
            auto* newEdit = child<QLineEdit>(d, "newPasswordLineEdit");
            newEdit->setFocus();
            QTest::keyClick(newEdit, Qt::Key_Return);
            // A dialog still visible here means accept() refused. The focus is read now, after the
            // warning has closed, and the dialog is rejected so execDriven returns. An accepted
            // dialog is already hidden and skips this block.
            if (d.isVisible()) {
                openAfterWarning = true;
                focusAfterWarning = d.focusWidget() ? d.focusWidget()->objectName() : QString();
                d.reject();
            }
        });
        // With an empty message the dialog must accept without any warning and hand back the typed
        // new text. Otherwise it must have stayed open, shown exactly one warning titled Enter
        // Password, and moved the focus as the row expects.
        if (message.isEmpty()) {
            QCOMPARE(answer, int(QDialog::Accepted));
            QVERIFY(warnings.isEmpty());
            QCOMPARE(dialog.newPassword(), newText);
        } else {
            QCOMPARE(answer, int(QDialog::Rejected));
            QVERIFY(openAfterWarning);
            QCOMPARE(warnings, QStringList{QStringLiteral("Enter Password|") + message});
            QCOMPARE(focusAfterWarning, focus);
        }
        // accept() logs its own name in every row, pass or fail, but neither password used in
        // these rows may appear anywhere in the log.
        QVERIFY(MessageLog::contains(QStringLiteral("EnterOldPasswordDialog::accept()")));
        // No password reaches the log.
        for (const QString& secret : {QStringLiteral("secret"), QStringLiteral("fresh")})
            QVERIFY2(!MessageLog::contains(secret), qPrintable(secret));
    }

    // The close button runs no check.
    void changeDialogClosed()
    {
        MessageLog log(MessageLog::Quiet);
        EnterOldPasswordDialog dialog;
        dialog.setCurrentPassword(QStringLiteral("secret"));
        dialog.setOldPasswordKnown(false);
        // closingAction with Close shuts the dialog through its window's close button. The result
        // is Rejected and accept() never runs, so no check or warning takes place.
        QCOMPARE(execDriven(dialog, zortest::closingAction(QStringLiteral("Close"))), int(QDialog::Rejected));
        QVERIFY(!MessageLog::contains(QStringLiteral("EnterOldPasswordDialog::accept()")));
    }

    // Each row names a dialog, one of its password fields, the text typed one key at a time, and
    // the text the field should end up holding. Plain letters stop at 15 characters. The 10
    // umlauts at two UTF-8 bytes each stop at 7, because 7 × 2 = 14 bytes fits in 15 and an 8th
    // would make 16, so those fields limit UTF-8 bytes, not characters.
    void maxLength_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        // Two UTF-8 bytes each.
        const QString umlauts =
            QStringLiteral("\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4");
        // The enter-password and old-password fields are only checked with ASCII, so their rows
        // fix a 15-character limit and say nothing about bytes.
        QTest::newRow("enter password") << "EnterPasswordDialog"
                                        << "passwordLineEdit" << letters << letters.left(15);
        QTest::newRow("old password") << "EnterOldPasswordDialog"
                                      << "oldPasswordLineEdit" << letters << letters.left(15);
        QTest::newRow("new password") << "EnterOldPasswordDialog"
                                      << "newPasswordLineEdit" << letters << letters.left(15);
        QTest::newRow("confirm password") << "EnterOldPasswordDialog"
                                          << "confirmPasswordLineEdit" << letters << letters.left(15);
        // The unit keeps 15 bytes of a preset password; a 16th would be cut off unseen.
        QTest::newRow("preset password") << "PresetPasswordDialog"
                                         << "passwordLineEdit" << letters << letters.left(15);
        QTest::newRow("new password, 15 bytes of UTF-8")
            << "EnterOldPasswordDialog"
            << "newPasswordLineEdit" << umlauts << umlauts.left(7);
        QTest::newRow("confirm password, 15 bytes of UTF-8")
            << "EnterOldPasswordDialog"
            << "confirmPasswordLineEdit" << umlauts << umlauts.left(7);
        QTest::newRow("preset password, 15 bytes of UTF-8")
            << "PresetPasswordDialog"
            << "passwordLineEdit" << umlauts << umlauts.left(7);
    }

    // Every password field is masked and takes no more than its unit can keep.
    void maxLength()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Owned here, so the dialog is freed at the end of each row.
        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        auto* edit = child<QLineEdit>(*dialog, qPrintable(field));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // One key press per character, also for characters outside ASCII.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The field must hold only the characters it accepted; every key after the limit leaves
        // the text unchanged.
        QCOMPARE(edit->text(), shown);
    }

    // The field starts empty and holds the focus, and it asks input methods to hide the text,
    // treat it as sensitive, and skip auto-capitals and prediction. Pressing the Ok button accepts
    // and returns the text exactly as typed, with its space and capital kept.
    void enterPassword()
    {
        EnterPasswordDialog dialog;
        auto* edit = child<QLineEdit>(dialog, "passwordLineEdit");
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(dialog.focusWidget(), edit);
        QCOMPARE(edit->inputMethodHints(),
                 Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        const int answer = execDriven(dialog, [](QDialog& d) {
            QTest::keyClicks(child<QLineEdit>(d, "passwordLineEdit"), QStringLiteral("Pass 1"));
            auto* box = child<QDialogButtonBox>(d, "enterPasswordButtonBox");
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QCOMPARE(answer, int(QDialog::Accepted));
        QCOMPARE(dialog.password(), QStringLiteral("Pass 1"));
    }

    // Without setPrompt the label asks for the preset developer password. setPrompt replaces the
    // label text and preloads the field with its second argument, which password() then returns.
    // Clearing the field and pressing Ok accepts with an empty password, which the mode rows above
    // treat as no preset.
    void presetPassword()
    {
        PresetPasswordDialog dialog;
        QCOMPARE(child<QLabel>(dialog, "newPasswordLabel")->text(),
                 QStringLiteral("Enter preset developer password:"));
        dialog.setPrompt(QStringLiteral("Enter preset admin password:"), QStringLiteral("old"));
        QCOMPARE(child<QLabel>(dialog, "newPasswordLabel")->text(),
                 QStringLiteral("Enter preset admin password:"));
        auto* edit = child<QLineEdit>(dialog, "passwordLineEdit");
        QCOMPARE(dialog.focusWidget(), edit);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.password(), QStringLiteral("old"));
        // Cleared and accepted: an empty password.
        const int answer = execDriven(dialog, [](QDialog& d) {
            child<QLineEdit>(d, "passwordLineEdit")->clear();
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
        });
        QCOMPARE(answer, int(QDialog::Accepted));
        QVERIFY(dialog.password().isEmpty());
    }

    // Mode numbers 0 to 2 give a matching title and question. Any other number, 7 here, gives an
    // empty title and a question with the mode name left out, hence the two spaces before the
    // question mark.
    void userMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::newRow("user") << 0 << "User Mode"
                              << "Do you want to enter User Mode ?";
        QTest::newRow("admin") << 1 << "Admin Mode"
                               << "Do you want to enter Admin Mode ?";
        QTest::newRow("developer") << 2 << "Developer Mode"
                                   << "Do you want to enter Developer Mode ?";
        QTest::newRow("other") << 7 << ""
                               << "Do you want to enter  ?";
    }

    void userMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, question);
        UserModeDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("User Mode"));
        // The label text before setUserMode has no space before the question mark, unlike the text
        // setUserMode writes, so the two differ even for User Mode.
        QCOMPARE(child<QLabel>(dialog, "alterLabelText")->text(),
                 QStringLiteral("Do you want to enter User Mode?"));
        dialog.setUserMode(mode);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(child<QLabel>(dialog, "alterLabelText")->text(), question);
        // userMode() returns the number passed to setUserMode, including a number outside the
        // known modes.
        QCOMPARE(dialog.userMode(), mode);
    }

    // Each row fixes a dialog's object name, title, size, modality and buttons, plus its child
    // widgets as name|geometry|label text in creation order, with the text part empty for line
    // edits and button boxes. Titles and object names are compared exactly as they stand, trailing
    // spaces included. The two result dialogs are non-modal with only Ok; the rest are
    // application-modal with Ok and Cancel.
    void looks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("buttons");
        // objectName|x,y,w,h|label text, creation order
        QTest::addColumn<QStringList>("widgets");
        QTest::newRow("enter password") << "EnterPasswordDialog"
                                        << "EnterPasswordDialog"
                                        << "Enter Your Password" << QSize(223, 132) << true << okCancel
                                        << QStringList{"passwordLineEdit|30,50,160,25|",
                                                       "enterPasswordLabel|30,20,140,20|Enter your password",
                                                       "enterPasswordButtonBox|20,90,160,35|"};
        QTest::newRow("user mode") << "UserModeDialog"
                                   << "UserModeDialog"
                                   << "User Mode" << QSize(292, 119) << true << okCancel
                                   << QStringList{
                                          "buttonBox|70,70,181,32|",
                                          "alterLabelText|30,20,241,41|Do you want to enter User Mode?"};
        QTest::newRow("change password")
            << "EnterOldPasswordDialog"
            << "EnterOldPasswordDialog"
            << "Change Password " << QSize(350, 219) << true << okCancel
            << QStringList{"buttonBox|40,170,261,35|",
                           "enterOldPasswordLabel|10,30,91,20|Old password:",
                           "oldPasswordLineEdit|130,28,181,25|",
                           "newPasswordLineEdit|130,78,181,25|",
                           "enterOldPasswordLabel_2|10,80,91,20|New password:",
                           "confirmPasswordLineEdit|130,128,181,25|",
                           "enterOldPasswordLabel_3|10,130,121,21|Confirm password:"};
        // This dialog's object name differs from its class name, which is why the rows keep kind
        // and objectName as separate columns.
        QTest::newRow("preset password")
            << "PresetPasswordDialog"
            << "PresetDeveloperPasswordDialog"
            << "Change Password" << QSize(285, 130) << true << okCancel
            << QStringList{"buttonBox|20,90,160,35|", "passwordLineEdit|30,50,161,25|",
                           "newPasswordLabel|30,20,221,20|Enter preset developer password:"};
        QTest::newRow("change failed")
            << "ChangePasswordFailDialog"
            << "ChangePassworFailDialog"
            << "Change Password " << QSize(300, 95) << false << "Ok"
            << QStringList{"buttonBox|210,60,81,32|", "label|30,30,240,20|Password not match!"};
        QTest::newRow("change succeeded")
            << "ChangePasswordSuccessDialog"
            << "ChangePasswordSucessDialog"
            << "Change Password " << QSize(300, 95) << false << "Ok"
            << QStringList{"buttonBox|20,60,261,32|",
                           "label|20,30,261,20|<html><head/><body><p>Password has been changed "
                           "successfully.</p></body></html>"};
    }

    void looks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, objectName);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(bool, modal);
        QFETCH(QString, buttons);
        QFETCH(QStringList, widgets);

        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        QCOMPARE(dialog->objectName(), objectName);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->windowModality(), modal ? Qt::ApplicationModal : Qt::NonModal);
        QVERIFY(zortest::hasCloseButtonOnly(*dialog));
        // Only button boxes that are direct children are checked; each must carry exactly Ok and
        // Cancel, or Ok alone, as the row's buttons text says.
        for (auto* box : dialog->findChildren<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly))
            QCOMPARE(box->standardButtons(), buttons == okCancel
                                                 ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                                 : QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        // Compares the whole child list at once, so adding, removing, moving, resizing or
        // reordering a widget fails the row.
        QCOMPARE(zortest::childWidgetLayout(*dialog, zortest::LabelTexts::Appended), widgets);
    }

    // Status 0 shows the success dialog, and every other status in these rows, positive or
    // negative, shows the failure dialog. The how column names the way the dialog is closed: its
    // Ok button or the window's close button.
    void result_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("how");
        QTest::newRow("success, Ok") << 0 << "ChangePasswordSucessDialog"
                                     << "Ok";
        QTest::newRow("failure, Ok") << 1 << "ChangePassworFailDialog"
                                     << "Ok";
        QTest::newRow("negative failure, close button") << -3 << "ChangePassworFailDialog"
                                                        << "Close";
    }

    // The outcome shows modeless and is freed once closed.
    void result()
    {
        QFETCH(int, status);
        QFETCH(QString, objectName);
        QFETCH(QString, how);
        // showChangePasswordResult returns once the dialog is shown: it has no parent, is not
        // modal, and no modal widget is active, so the caller is not blocked. A QPointer is used
        // because the dialog frees itself after closing, and QTRY_VERIFY keeps processing events
        // until the pointer turns null.
        QPointer<QDialog> dialog = showChangePasswordResult(status);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), objectName);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QVERIFY(!dialog->parentWidget());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        zortest::closingAction(how)(*dialog);
        QTRY_VERIFY(dialog.isNull());
    }
};

// ZOR_TEST_MAIN supplies main for this test class; the moc include brings in the meta-object code
// that Q_OBJECT in this source needs.
ZOR_TEST_MAIN(TestPasswordDialogs)
#include "tst_passworddialogs.moc"
