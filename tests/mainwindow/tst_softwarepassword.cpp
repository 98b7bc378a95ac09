/*
 * Exercises the software password helpers and the three password dialogs against the real user
 * settings store. Each helper case writes a raw entry with setEntry, calls isSoftwarePasswordSet,
 * isSoftwarePasswordCorrect or storeSoftwarePassword, then reads the entry back with entry(). That
 * checks both the answer and what stays stored, including the rewrite of plain entries into
 * salt:hash form. The dialog cases type into the password field and press buttons, then follow the
 * old → set → confirm chain by looking for visible top-level dialogs. MessageBoxWatcher dismisses
 * and records any message box along the way, and init wipes the entry and closes every window
 * before each case.
 */
#include "MessageLog.h"
#include "TestMain.h"
#include "mainwindow/ConfirmSoftwarePasswordDialog.h"
#include "mainwindow/EnterOldSoftwarePasswordDialog.h"
#include "mainwindow/SetSoftwarePasswordActionDialog.h"
#include "mainwindow/SoftwarePassword.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Entries written out by hand: 16-byte salt, PBKDF2-HMAC-SHA256 with 200000
// iterations over the UTF-8 password.
const QString kSecretEntry = QStringLiteral(
    "000102030405060708090a0b0c0d0e0f:7f603e059e45d09fbf5ed2ba99f79aa06866c904ed1f95d56dd3c063b1e704fe");
// Shares its salt with kSecretEntry, so the two entries differ only in the password they were made
// from.
const QString kUmlautEntry = QStringLiteral(
    "000102030405060708090a0b0c0d0e0f:92a6267bd5b55bb4c2db65d479231d154194ed87b03f73eab994c91d7d5b0908");
// A second salt. The chain tests expect the typed password "lower" to match this entry.
const QString kLowerEntry = QStringLiteral(
    "f0e1d2c3b4a5968778695a4b3c2d1e0f:39619546be0962a2bc764b8c6c9ced0d50e5a993b6716d3ab4007e7c7ea89757");

// Exactly 32 lowercase hex digits (16 salt bytes), a colon, then 64 lowercase hex digits (a
// 32-byte SHA-256 result). Upper-case hex fails this pattern, which is why the upper-cased
// kSecretEntry rows treat that string as a plain-text password.
const QRegularExpression kHashForm(QStringLiteral("^[0-9a-f]{32}:[0-9a-f]{64}$"));

// Stands for "any entry in hashed form" in the tables.
const QString kAnyHash = QStringLiteral("<hash>");

// Each call opens a fresh QSettings on the same native user-scope location. Values written through
// one are therefore seen by the next, and the tests rely on the password helpers reading the same
// "Authentication/ZOR" key.
QSettings entryStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "ZOR", "Authentication");
}
// An invalid QVariant removes the key instead of storing it. This keeps "absent" and "stored empty
// string" as two distinct starting states in the tables.
void setEntry(const QVariant& value)
{
    auto settings = entryStore();
    if (value.isValid())
        settings.setValue("Authentication/ZOR", value);
    else
        settings.remove("Authentication/ZOR");
}
// Returns an invalid QVariant when the key is absent. Its toString() is an empty QString, which is
// why the "absent" rows expect QString() afterwards.
QVariant entry()
{
    return entryStore().value("Authentication/ZOR");
}

// Answers every message box that comes up, remembering title and text.
class MessageBoxWatcher : public QObject
{
public:
    // Polls every 5 ms because a QMessageBox opened by a dialog runs its own modal loop inside the
    // press() call. The timer keeps firing in that loop, reads the active modal box, stores "title
    // | text" and clicks Ok to end it. The timer is a member, so polling stops when the watcher
    // goes out of scope at the end of the case.
    MessageBoxWatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen << box->windowTitle() + QStringLiteral(" | ") + box->text();
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(5);
    }
    QStringList seen;

private:
    QTimer m_timer;
};

// Only visible top-level dialogs of the given type are counted. A dialog that has closed but not
// yet been deleted is skipped, so a count of zero means "closed" even before flushDeletes runs.
template <class Dialog>
QList<Dialog*> openDialogs()
{
    QList<Dialog*> found;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            found << dialog;
    }
    return found;
}

// All three dialogs name their field "passwordLineEdit" and their buttons "buttonBox". findChild
// returns null if a dialog lacks one, and the following call would then crash rather than fail
// cleanly.
QLineEdit* lineEditOf(QDialog* dialog)
{
    return dialog->findChild<QLineEdit*>("passwordLineEdit");
}

// Sends real keystrokes into the field, so the field's length limit and input handling apply just
// as for a user.
void type(QDialog* dialog, const QString& text)
{
    QTest::keyClicks(lineEditOf(dialog), text);
}

void press(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("buttonBox")->button(which), Qt::LeftButton);
}

// Objects queued with deleteLater are destroyed only when DeferredDelete events are dispatched.
// Sending them here lets the QPointer checks observe whether a dialog destroyed itself.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Any kind other than "old" or "set" gives a confirm dialog constructed with "x". The caller holds
// the raw pointer until the dialog deletes itself on close.
QDialog* makeDialog(const QString& kind)
{
    if (kind == "old")
        return new EnterOldSoftwarePasswordDialog;
    if (kind == "set")
        return new SetSoftwarePasswordActionDialog;
    return new ConfirmSoftwarePasswordDialog(QStringLiteral("x"));
}

} // namespace

class TestSoftwarePassword : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every data row. Closing all leftover top-level widgets and flushing deletions
    // keeps dialogs left open by an earlier case (for example the set dialog opened by
    // chainFromOldPassword) out of later openDialogs and topLevelWidgets counts.
    void init()
    {
        setEntry(QVariant());
        const auto widgets = QApplication::topLevelWidgets();
        for (QWidget* widget : widgets)
            widget->close();
        flushDeletes();
    }

    // Columns are: the raw stored value, the typed text, the expected isSoftwarePasswordSet, the
    // expected isSoftwarePasswordCorrect, and the stored value afterwards (kAnyHash accepts any
    // salt:hash). An empty or absent entry counts as not set and accepts only empty input. A plain
    // entry is compared exactly, case and whitespace included, and is rewritten only on a match.
    void entryOperations_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("set");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("after");

        QTest::newRow("absent, empty typed") << QVariant() << "" << false << true << QString();
        QTest::newRow("absent, text typed") << QVariant() << "a" << false << false << QString();
        QTest::newRow("empty, empty typed") << QVariant("") << "" << false << true << "";
        QTest::newRow("empty, text typed") << QVariant("") << "a" << false << false << "";
        QTest::newRow("hash, right") << QVariant(kSecretEntry) << "secret" << true << true << kSecretEntry;
        QTest::newRow("hash, other case")
            << QVariant(kSecretEntry) << "Secret" << true << false << kSecretEntry;
        QTest::newRow("hash, trailing blank")
            << QVariant(kSecretEntry) << "secret " << true << false << kSecretEntry;
        QTest::newRow("hash, prefix") << QVariant(kSecretEntry) << "secre" << true << false << kSecretEntry;
        QTest::newRow("hash, empty typed") << QVariant(kSecretEntry) << "" << true << false << kSecretEntry;
        QTest::newRow("hash, utf-8 password")
            << QVariant(kUmlautEntry) << QString::fromUtf8("pässwörd") << true << true << kUmlautEntry;
        QTest::newRow("hash, latin-1 lookalike")
            << QVariant(kUmlautEntry) << "p\xe4ssw\xf6rd" << true << false << kUmlautEntry;
        // For example, stored "legacy1" and typed "legacy1" is correct, and the entry must
        // afterwards be a salted hash rather than "legacy1".
        QTest::newRow("plain, right, migrated")
            << QVariant("legacy1") << "legacy1" << true << true << kAnyHash;
        QTest::newRow("plain, other case") << QVariant("legacy1") << "Legacy1" << true << false << "legacy1";
        QTest::newRow("plain, prefix") << QVariant("legacy1") << "legacy" << true << false << "legacy1";
        // The upper-cased hash fails kHashForm, so it is treated as a plain password. Typing
        // "secret" fails and leaves it untouched, while typing the upper-cased string itself
        // succeeds and triggers the rewrite.
        QTest::newRow("plain that looks like hex")
            << QVariant(kSecretEntry.toUpper()) << "secret" << true << false << kSecretEntry.toUpper();
        QTest::newRow("plain upper-case hex, typed")
            << QVariant(kSecretEntry.toUpper()) << kSecretEntry.toUpper() << true << true << kAnyHash;
    }
    // The entry is read only after isSoftwarePasswordCorrect, because that call may rewrite a
    // plain entry.
    void entryOperations()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, set);
        QFETCH(bool, correct);
        QFETCH(QString, after);

        setEntry(stored);
        QCOMPARE(isSoftwarePasswordSet(), set);
        QCOMPARE(isSoftwarePasswordCorrect(typed), correct);

        const QString now = entry().toString();
        // A rewritten entry gets a fresh random salt, so it cannot be compared literally. Instead
        // the check is that it has hash form, still accepts the typed text, and rejects the same
        // text with one character appended.
        if (after == kAnyHash) {
            QVERIFY2(kHashForm.match(now).hasMatch(), qPrintable(now));
            QVERIFY(isSoftwarePasswordCorrect(typed));
            QVERIFY(!isSoftwarePasswordCorrect(typed + "x"));
        } else {
            QCOMPARE(now, after);
        }
    }

    // Storing the same password twice must produce a different salt (the first 32 hex characters).
    // Restoring the first entry must still verify, which shows verification takes the salt from
    // the stored entry. Storing a null password writes an empty string rather than removing the
    // key; that reads as not set and accepts only empty input.
    void storeWritesFreshSaltedHash()
    {
        storeSoftwarePassword("abc");
        const QString first = entry().toString();
        QVERIFY2(kHashForm.match(first).hasMatch(), qPrintable(first));
        QVERIFY(isSoftwarePasswordSet());
        QVERIFY(isSoftwarePasswordCorrect("abc"));
        QVERIFY(!isSoftwarePasswordCorrect("abd"));
        QVERIFY(!isSoftwarePasswordCorrect("ABC"));

        storeSoftwarePassword("abc");
        const QString second = entry().toString();
        QVERIFY(kHashForm.match(second).hasMatch());
        QVERIFY(second != first);
        QVERIFY(second.left(32) != first.left(32));
        QVERIFY(isSoftwarePasswordCorrect("abc"));
        setEntry(first);
        QVERIFY(isSoftwarePasswordCorrect("abc"));

        storeSoftwarePassword(QString());
        QCOMPARE(entry(), QVariant(QString("")));
        QVERIFY(!isSoftwarePasswordSet());
        QVERIFY(isSoftwarePasswordCorrect(QString()));
    }

    // Neither the password itself nor the hex encoding of its bytes may appear anywhere in the
    // stored entry.
    void storedEntryNeverHoldsThePassword()
    {
        storeSoftwarePassword("topsecret");
        const QString stored = entry().toString();
        QVERIFY(!stored.contains("topsecret"));
        QVERIFY(!stored.contains(QString::fromLatin1(QByteArray("topsecret").toHex())));
    }

    // Expected object name, title, label text and label width per dialog. The confirm label is
    // wider (145 vs 130) to fit its longer text.
    void form_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("labelWidth");
        QTest::newRow("old") << "old"
                             << "EnterOldSoftwarePasswordDialog"
                             << "Enter Old Software Password"
                             << "Enter old password:" << 130;
        QTest::newRow("set") << "set"
                             << "SetSoftwarePasswordActionDialog"
                             << "Set Password"
                             << "Enter new password:" << 130;
        QTest::newRow("confirm") << "confirm"
                                 << "ConfirmSoftwarePasswordDialog"
                                 << "Set Password"
                                 << "Confirm new password:" << 145;
    }
    // Checks the fixed layout, application modality, close button without help button, and initial
    // focus on the empty password field.
    void form()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(int, labelWidth);

        QPointer<QDialog> dialog = makeDialog(kind);
        QCOMPARE(dialog->objectName(), name);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->size(), QSize(285, 130));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog->isWindow());

        auto* text = dialog->findChild<QLabel*>("label");
        QCOMPARE(text->text(), label);
        QCOMPARE(text->geometry(), QRect(30, 20, labelWidth, 20));
        QLineEdit* edit = lineEditOf(dialog);
        QCOMPARE(edit->geometry(), QRect(30, 50, 140, 25));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->maxLength(), 15);
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(dialog->focusWidget(), edit);
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QCOMPARE(buttons->geometry(), QRect(20, 90, 160, 35));
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

        // Typing 18 characters keeps only the first 15 because of the length limit:
        // "0123456789abcdefgh" becomes "0123456789abcde".
        dialog->show();
        type(dialog, "0123456789abcdefgh");
        QCOMPARE(edit->text(), QString("0123456789abcde"));
        // Closing followed by flushing deferred deletions must null the QPointer, so closing alone
        // makes the dialog delete itself.
        dialog->close();
        flushDeletes();
        QVERIFY(dialog.isNull());
    }

    // An empty message column means no message box may appear and the new password must be stored.
    void chainFromNewPassword_data()
    {
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("message");

        QTest::newRow("same") << "n3w!Pass"
                              << "n3w!Pass" << QString();
        QTest::newRow("one character differs") << "n3w!Pass"
                                               << "n3w!Pasz"
                                               << "Password not match!";
        QTest::newRow("differs in case") << "abc"
                                         << "ABC"
                                         << "Password not match!";
        QTest::newRow("repeat empty") << "abc"
                                      << ""
                                      << "Password not match!";
        // Confirming an empty password stores an empty entry, which reads as not set and so turns
        // the password off.
        QTest::newRow("both empty removes guard") << ""
                                                  << "" << QString();
    }
    // Ok on the set dialog only closes it and opens one confirm dialog; the entry is written only
    // by the confirm dialog's Ok when both texts match. A mismatch shows "Software Password |
    // Password not match!" and keeps the old entry.
    void chainFromNewPassword()
    {
        QFETCH(QString, newPassword);
        QFETCH(QString, repeated);
        QFETCH(QString, message);
        setEntry(kSecretEntry);
        MessageBoxWatcher boxes;

        auto* first = new SetSoftwarePasswordActionDialog;
        first->show();
        type(first, newPassword);
        press(first, QDialogButtonBox::Ok);
        QCOMPARE(openDialogs<SetSoftwarePasswordActionDialog>().size(), 0);
        // Still the old entry here, so the set step alone must never store anything.
        QCOMPARE(entry().toString(), kSecretEntry);

        const auto confirms = openDialogs<ConfirmSoftwarePasswordDialog>();
        QCOMPARE(confirms.size(), 1);
        type(confirms.first(), repeated);
        press(confirms.first(), QDialogButtonBox::Ok);
        QCOMPARE(openDialogs<ConfirmSoftwarePasswordDialog>().size(), 0);

        if (message.isEmpty()) {
            QVERIFY(boxes.seen.isEmpty());
            if (newPassword.isEmpty()) {
                QCOMPARE(entry(), QVariant(QString("")));
                QVERIFY(!isSoftwarePasswordSet());
            } else {
                QVERIFY(kHashForm.match(entry().toString()).hasMatch());
                QVERIFY(isSoftwarePasswordCorrect(newPassword));
            }
        } else {
            QCOMPARE(boxes.seen, QStringList{"Software Password | " + message});
            QCOMPARE(entry().toString(), kSecretEntry);
        }

        // The confirm dialog must delete itself after Ok on both the match and the mismatch path.
        QPointer<QDialog> gone = confirms.first();
        flushDeletes();
        QVERIFY(gone.isNull());
    }

    // passes means the set dialog opens next. A matching plain entry is also rewritten to hash
    // form during the check. The "removed meanwhile" rows start from an empty entry, which only an
    // empty typed password passes.
    void chainFromOldPassword_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("after");

        QTest::newRow("hash, right") << QVariant(kLowerEntry) << "lower" << true << kLowerEntry;
        QTest::newRow("hash, upper case") << QVariant(kLowerEntry) << "LOWER" << false << kLowerEntry;
        QTest::newRow("plain, right") << QVariant("legacy1") << "legacy1" << true << kAnyHash;
        QTest::newRow("plain, wrong") << QVariant("legacy1") << "legacy2" << false << "legacy1";
        QTest::newRow("removed meanwhile, empty") << QVariant("") << "" << true << "";
        QTest::newRow("removed meanwhile, text") << QVariant("") << "lower" << false << "";
    }
    // After Ok the old-password dialog is always closed. The set dialog opens only on a pass; a
    // failure instead shows exactly one "Old password was incorrect!" box.
    void chainFromOldPassword()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        QFETCH(QString, after);
        setEntry(stored);
        MessageBoxWatcher boxes;

        auto* old = new EnterOldSoftwarePasswordDialog;
        old->show();
        type(old, typed);
        press(old, QDialogButtonBox::Ok);

        QCOMPARE(openDialogs<EnterOldSoftwarePasswordDialog>().size(), 0);
        QCOMPARE(openDialogs<SetSoftwarePasswordActionDialog>().size(), passes ? 1 : 0);
        QCOMPARE(boxes.seen,
                 passes ? QStringList() : QStringList{"Software Password | Old password was incorrect!"});
        if (after == kAnyHash) {
            QVERIFY(kHashForm.match(entry().toString()).hasMatch());
            QVERIFY(isSoftwarePasswordCorrect(typed));
        } else {
            QCOMPARE(entry().toString(), after);
        }
    }

    // Runs the whole chain, old → set → confirm, with correct input while MessageLog collects log
    // lines. At least one line must be logged, yet none may contain the old or new password or the
    // hex of the new one. Afterwards every dialog in the chain must have deleted itself, leaving
    // no top-level widget.
    void wholeChainChangesPassword()
    {
        setEntry(kLowerEntry);
        MessageBoxWatcher boxes;
        zortest::MessageLog log;
        auto* old = new EnterOldSoftwarePasswordDialog;
        old->show();
        type(old, "lower");
        press(old, QDialogButtonBox::Ok);
        // value(0) gives nullptr when no such dialog is open, so a step that fails to open the
        // next dialog fails at the QVERIFY.
        auto* set = openDialogs<SetSoftwarePasswordActionDialog>().value(0);
        QVERIFY(set);
        type(set, "Changed#2");
        press(set, QDialogButtonBox::Ok);
        auto* confirm = openDialogs<ConfirmSoftwarePasswordDialog>().value(0);
        QVERIFY(confirm);
        type(confirm, "Changed#2");
        press(confirm, QDialogButtonBox::Ok);

        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(isSoftwarePasswordCorrect("Changed#2"));
        QVERIFY(!isSoftwarePasswordCorrect("lower"));
        QVERIFY(!log.lines().isEmpty());
        for (const QString& line : log.lines()) {
            QVERIFY2(!line.contains("Changed#2") && !line.contains("lower"), qPrintable(line));
            QVERIFY2(!line.contains(QByteArray("Changed#2").toHex()), qPrintable(line));
        }
        flushDeletes();
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    // Nine rows: each dialog kind paired with each of the three ways to dismiss it.
    void cancelEndsChain_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        for (const char* kind : {"old", "set", "confirm"}) {
            QTest::newRow(qPrintable(QString("%1 cancel").arg(kind))) << kind << "cancel";
            QTest::newRow(qPrintable(QString("%1 escape").arg(kind))) << kind << "escape";
            QTest::newRow(qPrintable(QString("%1 close").arg(kind))) << kind << "close";
        }
    }
    // The old and set dialogs get "secret", which matches the stored entry. Dismissing must still
    // not advance the chain: no dialog opens, no box appears, the entry is unchanged and the
    // dialog deletes itself.
    void cancelEndsChain()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        setEntry(kSecretEntry);
        MessageBoxWatcher boxes;

        QPointer<QDialog> dialog = makeDialog(kind);
        dialog->show();
        type(dialog, kind == "confirm" ? "x" : "secret");
        if (how == "cancel")
            press(dialog, QDialogButtonBox::Cancel);
        else if (how == "escape")
            QTest::keyClick(lineEditOf(dialog), Qt::Key_Escape);
        else
            dialog->close();

        QVERIFY(!dialog->isVisible());
        flushDeletes();
        QVERIFY(dialog.isNull());
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(entry().toString(), kSecretEntry);
    }
};

ZOR_TEST_MAIN(TestSoftwarePassword)
#include "tst_softwarepassword.moc"
