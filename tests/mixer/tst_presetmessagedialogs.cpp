/*
 * Tests three Qt preset dialogs: their fixed look, the result code each way of closing gives, and
 * the read-only range combo box. The looks and answers tests are data-driven. A local factory
 * builds each dialog from its object-name string, so one row can name the dialog to build and the
 * name to expect. rangeBox finds the combo box by object name for the range tests. Modal runs go
 * through execDriven, which is handed an action to perform on the open dialog and returns the exec
 * result that each test compares.
 */
#include "DialogChecks.h"
#include "ModalDialogDriver.h"
#include "TestMain.h"
#include "mixer/ReadOnlyPresetRangeDialog.h"
#include "mixer/RecallOnDeviceDialog.h"
#include "mixer/StoreOnDeviceDialog.h"

#include <QComboBox>
#include <QLabel>
#include <memory>

using zortest::execDriven;

namespace {

// Maps a row's kind string to a new dialog. An unknown kind ends the whole run, since qFatal does
// not return; the trailing return only satisfies the return type.
std::unique_ptr<QDialog> makeDialog(const QString& kind)
{
    if (kind == QLatin1String("ReadOnlyPresetRangeDialog"))
        return std::make_unique<ReadOnlyPresetRangeDialog>();
    if (kind == QLatin1String("StoreOnDeviceDialog"))
        return std::make_unique<StoreOnDeviceDialog>();
    if (kind == QLatin1String("RecallOnDeviceDialog"))
        return std::make_unique<RecallOnDeviceDialog>();
    qFatal("unknown dialog %s", qPrintable(kind));
    return nullptr;
}

// Returns null if no child has this object name. The callers dereference it directly, so renaming
// the combo box in the dialog crashes the test instead of failing it.
QComboBox* rangeBox(QDialog& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("readOnlyPresetRangeComboBox"));
}

} // namespace

class TestPresetMessageDialogs : public QObject
{
    Q_OBJECT
private slots:
    void looks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("widgets"); // objectName|x,y,w,h|label text
        // Geometry and label texts must match exactly, so any layout change in a dialog's form
        // means updating these rows.
        QTest::newRow("read-only range")
            << "ReadOnlyPresetRangeDialog"
            << "Set Read-Only Range" << QSize(367, 200)
            << QStringList{
                   "buttonBox|50,150,291,32|",
                   "label|30,10,331,81|Set the range of presets that are read-only for normal users and for "
                   "administrators. Presets with a number lower than or equal to this setting can only be "
                   "written with developer access.",
                   "readOnlyPresetRangeComboBox|30,110,104,26|"};
        QTest::newRow("store") << "StoreOnDeviceDialog"
                               << "Store on Device" << QSize(315, 120)
                               << QStringList{
                                      "buttonBox|120,80,180,30|",
                                      "storeInfoLabel|12,20,295,40|Do you want to store this preset on "
                                      "the device?"};
        // This label text ends in a newline, and the comparison keeps it, so dropping it from the
        // dialog fails the row.
        QTest::newRow("recall") << "RecallOnDeviceDialog"
                                << "Recall from Device" << QSize(331, 131)
                                << QStringList{
                                       "buttonBox|140,90,171,32|",
                                       "label|10,30,301,31|Do you want to recall this preset from the "
                                       "device?\n"};
    }

    void looks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QStringList, widgets);
        std::unique_ptr<QDialog> dialog = makeDialog(kind);
        // The object name must equal the kind string, so the factory keys also serve as the
        // expected names.
        QCOMPARE(dialog->objectName(), kind);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(zortest::hasCloseButtonOnly(*dialog));
        // Only direct child button boxes are checked, so a box nested deeper is not held to Ok and
        // Cancel.
        for (auto* box : dialog->findChildren<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly))
            QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // The helper renders each child in the same objectName|geometry|text form as the data
        // column, and the lists are compared in full, so order and count matter too.
        QCOMPARE(zortest::childWidgetLayout(*dialog, zortest::LabelTexts::Appended), widgets);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // Four rows for each of the three dialogs, twelve in all. Only Ok accepts; Cancel, Escape
        // and the close button all reject.
        for (const char* kind :
             {"ReadOnlyPresetRangeDialog", "StoreOnDeviceDialog", "RecallOnDeviceDialog"}) {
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
        // closingAction turns the row's word into the action that execDriven performs while the
        // dialog is open.
        QCOMPARE(execDriven(*dialog, zortest::closingAction(how)), result);
    }

    void rangeItems()
    {
        ReadOnlyPresetRangeDialog dialog;
        QComboBox* box = rangeBox(dialog);
        // 101 items hold the numbers 0 through 100. Each item's text equals its index and it
        // carries no item data.
        QCOMPARE(box->count(), 101);
        for (int i = 0; i < box->count(); ++i) {
            QCOMPARE(box->itemText(i), QString::number(i));
            QVERIFY(!box->itemData(i).isValid());
        }
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(dialog.readOnlyPresetRange(), 0);
    }

    void range_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("returned");
        QTest::newRow("0") << 0 << "0" << 0;
        QTest::newRow("42") << 42 << "42" << 42;
        QTest::newRow("100 is the last item") << 100 << "100" << 100;
        // A value with no matching item leaves the box with empty current text, and the getter
        // then reads 0, the same as for a negative value.
        QTest::newRow("above 100: no item, reads 0") << 101 << "" << 0;
        QTest::newRow("negative: no item, reads 0") << -1 << "" << 0;
    }

    void range()
    {
        QFETCH(int, given);
        QFETCH(QString, shown);
        QFETCH(int, returned);
        ReadOnlyPresetRangeDialog dialog;
        dialog.setReadOnlyPresetRange(given);
        QCOMPARE(rangeBox(dialog)->currentText(), shown);
        QCOMPARE(dialog.readOnlyPresetRange(), returned);
    }

    // Choosing an item and pressing Ok hands it back.
    void rangeChosen()
    {
        ReadOnlyPresetRangeDialog dialog;
        // It starts at 5 and the action picks index 17 before pressing Ok, so the returned 17
        // shows that the value is read from the combo box when the dialog is accepted, not from
        // the earlier setter.
        dialog.setReadOnlyPresetRange(5);
        const int answer = execDriven(dialog, [](QDialog& d) {
            rangeBox(d)->setCurrentIndex(17);
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
        });
        QCOMPARE(answer, int(QDialog::Accepted));
        QCOMPARE(dialog.readOnlyPresetRange(), 17);
    }
};

ZOR_TEST_MAIN(TestPresetMessageDialogs)
#include "tst_presetmessagedialogs.moc"
