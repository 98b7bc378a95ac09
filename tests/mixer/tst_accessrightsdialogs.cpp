/*
 * Data-driven tests for the unit and preset access-rights dialogs. Each test builds its dialog
 * through makeDialog from a kind string. The unit forms are checked for layout and for which
 * rights bit each check box stands for; the preset forms are checked for layout and for their two
 * channel boxes. Further rows load a rights word, accept or reject the dialog through execDriven,
 * and compare what accessRights() hands back. The enable-mask test feeds the masks from
 * userRightsEnableMask and lockedRightsEnableMask into the dialogs and reads the enabled boxes
 * back through their label texts.
 */
#include "DialogChecks.h"
#include "ModalDialogDriver.h"
#include "TestMain.h"
#include "mixer/AccessRightsEnableMask.h"
#include "mixer/AdminAccessRightsDiag.h"
#include "mixer/LockedAcessRightsDiag.h"
#include "mixer/PresetAdminAccessRightsDialog.h"
#include "mixer/PresetLockedAccessRightsDialog.h"
#include "mixer/PresetUserAccessRightsDialog.h"
#include "mixer/UserAccessRightsDiag.h"
#include "store/AccessRights.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

using zortest::execDriven;

namespace {

// Maps a data-row kind string to a freshly built dialog that the caller owns. Any other string
// stops the run through qFatal, so callers never need to test the result for null.
std::unique_ptr<AccessRightsDialog> makeDialog(const QString& kind)
{
    if (kind == QLatin1String("admin"))
        return std::make_unique<AdminAccessRightsDiag>();
    if (kind == QLatin1String("user"))
        return std::make_unique<UserAccessRightsDiag>();
    if (kind == QLatin1String("locked"))
        return std::make_unique<LockedAcessRightsDiag>();
    if (kind == QLatin1String("preset admin"))
        return std::make_unique<PresetAdminAccessRightsDialog>();
    if (kind == QLatin1String("preset user"))
        return std::make_unique<PresetUserAccessRightsDialog>();
    if (kind == QLatin1String("preset locked"))
        return std::make_unique<PresetLockedAccessRightsDialog>();
    qFatal("unknown dialog %s", qPrintable(kind));
    // qFatal does not return; this return only keeps the compiler from warning about a missing
    // value.
    return nullptr;
}

// The check boxes in creation order.
QList<QCheckBox*> boxes(QDialog& dialog)
{
    // findChildren searches recursively, so boxes placed inside the form's layoutWidget are found
    // too.
    return dialog.findChildren<QCheckBox*>();
}

// Finds a check box by objectName; a missing one ends the run, so callers may dereference the
// result directly.
QCheckBox* box(QDialog& dialog, const char* name)
{
    auto* b = dialog.findChild<QCheckBox*>(QLatin1String(name));
    if (!b)
        qFatal("missing check box %s", name);
    return b;
}

// The bits whose boxes are enabled, read through the boxes' texts.
uint32_t enabledBits(QDialog& dialog)
{
    // Each box is matched against the label of every bit from 0 to BitCount-1, and the bit is set
    // only when that box is enabled. For example, an enabled box whose text is label(5) adds 0x20,
    // while a disabled box or one with an unknown text adds nothing.
    uint32_t bits = 0;
    for (QCheckBox* b : boxes(dialog)) {
        for (int bit = 0; bit < UnitAccessRights::BitCount; ++bit) {
            if (b->text() == UnitAccessRights::label(bit) && b->isEnabled())
                bits |= 1u << bit;
        }
    }
    return bits;
}

} // namespace

// Covers the six access-rights dialogs: three unit forms and three preset forms.
class TestAccessRightsDialogs : public QObject
{
    Q_OBJECT
private slots:
    // The bits column lists, box by box in creation order, which bit each box sets. Summing the
    // lists gives the masks used below: locked {0,1,2,5,7,8,9} is 0x3A7, user 0..9 is 0x3FF, and
    // admin adds bit 10 for 0x7FF.
    void unitForms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("layoutGeometry");
        QTest::addColumn<QString>("label");
        // Bits of the boxes, top to bottom.
        QTest::addColumn<QList<int>>("bits");
        // In the admin form, bit 10 is the fifth box, between bits 3 and 4, so box order is not
        // bit order.
        QTest::newRow("admin")
            << "admin"
            << "AdminAccessRightsDialog" << QSize(571, 381) << "30,20,511,340"
            << "Administrator Access Rights: Enable access for the administrator by checking "
               "the checkbox per function."
            << QList<int>{0, 1, 2, 3, 10, 4, 5, 6, 7, 8, 9};
        QTest::newRow("user") << "user"
                              << "UserAccessRightsDialog" << QSize(565, 370) << "30,18,502,331"
                              << "End User Access Rights: Enable access for the end user by checking the "
                                 "checkbox per function."
                              << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // The locked form has only seven boxes, so bits 3, 4, 6 and 10 cannot be set from it.
        QTest::newRow("locked")
            << "locked"
            << "LockedAccessRightsDialog" << QSize(563, 317) << "30,23,502,271"
            << "Locked State Access Rights: Enable access for the end use AFTER locking the "
               "unit (Hardware - Lock Unit or via LCD display) by checking the checkbox per "
               "function."
            << QList<int>{0, 1, 2, 5, 7, 8, 9};
    }

    // Title, size, label and the boxes with the text of the bit each one sets.
    void unitForms()
    {
        QFETCH(QString, kind);
        QFETCH(QString, objectName);
        QFETCH(QSize, size);
        QFETCH(QString, layoutGeometry);
        QFETCH(QString, label);
        QFETCH(QList<int>, bits);

        // Unit forms are told apart by objectName, because all three share the same window title.
        std::unique_ptr<AccessRightsDialog> dialog = makeDialog(kind);
        QCOMPARE(dialog->objectName(), objectName);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Access Rights"));
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(zortest::hasCloseButtonOnly(*dialog));
        auto* layoutWidget = dialog->findChild<QWidget*>(QStringLiteral("layoutWidget"));
        QVERIFY(layoutWidget);
        QCOMPARE(zortest::geometryText(layoutWidget), layoutGeometry);
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("label"));
        QCOMPARE(text->text(), label);
        QVERIFY(text->wordWrap());

        const QList<QCheckBox*> all = boxes(*dialog);
        QCOMPARE(all.size(), bits.size());
        for (int i = 0; i < all.size(); ++i) {
            // Each box's text must equal the label of the bit it is meant to set, which is how
            // enabledBits finds boxes later.
            QCOMPARE(all[i]->text(), UnitAccessRights::label(bits[i]));
            QVERIFY(!all[i]->isChecked());
            QVERIFY(all[i]->isEnabled());
            // Each box stands for exactly its bit.
            dialog->setAccessRights(1u << bits[i]);
            // Only the current box may be checked. This shows that setAccessRights replaces the
            // whole word rather than adding to it, since the box set in the previous round is
            // cleared.
            for (QCheckBox* other : all)
                QCOMPARE(other->isChecked(), other == all[i]);
            // Reading the word back gives exactly the single bit, so no box sets a second bit.
            QCOMPARE(dialog->accessRights(), 1u << bits[i]);
        }
    }

    // Each preset dialog has the same two boxes but lays them out differently, and the widget list
    // pins both order and geometry.
    void presetForms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("widgets"); // objectName|geometry, creation order
        QTest::addColumn<QString>("label");
        QTest::newRow("admin")
            << "preset admin"
            << "Preset Admin Access Rights" << QSize(395, 195)
            << QStringList{"buttonBox|50,150,321,32", "label|24,20,341,51",
                           "outputChannelCheckBox|20,110,211,20", "inputChannelCheckBox|20,80,211,20"}
            << "Preset Administrator Access Rights: Enable access for the administrator by "
               "checking the checkbox per function. ";
        // Here the input box is created before the label, unlike the other two preset forms.
        QTest::newRow("locked")
            << "preset locked"
            << "Preset Locked Access Rights" << QSize(430, 228)
            << QStringList{"buttonBox|90,180,321,32", "inputChannelCheckBox|20,100,211,20",
                           "label|20,10,381,71", "outputChannelCheckBox|20,140,211,20"}
            << "Preset Locked State Access Rights: Enable access for the end user AFTER "
               "locking the unit (Hardware - Lock Uint or via LCD display) by checking the "
               "checkbox per function. ";
        QTest::newRow("user")
            << "preset user"
            << "Preset User Access Rights" << QSize(370, 181)
            << QStringList{"buttonBox|60,140,291,32", "label|20,20,331,41",
                           "outputChannelCheckBox|20,100,211,20", "inputChannelCheckBox|20,70,211,20"}
            << "Preset End User Access Rights: Enable access for the end user by checking the "
               "checkbox per function.";
    }

    void presetForms()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QStringList, widgets);
        QFETCH(QString, label);

        std::unique_ptr<AccessRightsDialog> dialog = makeDialog(kind);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(zortest::hasCloseButtonOnly(*dialog));
        // Label texts are left out of the layout list because the label is compared in full on the
        // next lines.
        QCOMPARE(zortest::childWidgetLayout(*dialog, zortest::LabelTexts::Omitted), widgets);
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("label"));
        QCOMPARE(text->text(), label);
        QVERIFY(text->wordWrap());
        QCOMPARE(text->alignment(), Qt::AlignJustify | Qt::AlignTop);
        QCOMPARE(box(*dialog, "inputChannelCheckBox")->text(), QStringLiteral("Access Input Channel"));
        QCOMPARE(box(*dialog, "outputChannelCheckBox")->text(), QStringLiteral("Access Output Channel"));
    }

    // given is loaded into the dialog, and returned is what accessRights() must report after Ok
    // with no clicks.
    void acceptedUnchanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<uint>("given");
        QTest::addColumn<uint>("returned");
        // 0xFFFFFFFF keeps only the locked form's seven bits, 0x3A7.
        QTest::newRow("locked, every bit") << "locked" << 0xFFFFFFFFu << 0x3A7u;
        QTest::newRow("user, every bit") << "user" << 0xFFFFFFFFu << 0x3FFu;
        QTest::newRow("admin, every bit") << "admin" << 0xFFFFFFFFu << 0x7FFu;
        // 0x411 is bits 0, 4 and 10, whose boxes are spread out of bit order in the admin form,
        // and all three survive.
        QTest::newRow("admin, bits not in bit order") << "admin" << 0x411u << 0x411u;
        // 0x403 is bits 0, 1 and 10; the user form has no bit-10 box, so only 0x003 comes back.
        QTest::newRow("user drops bit 10") << "user" << 0x403u << 0x003u;
        // 0x07D is bits 0, 2, 3, 4, 5 and 6; dropping 3, 4 and 6 leaves bits 0, 2 and 5, which is
        // 0x025.
        QTest::newRow("locked drops 3, 4, 6") << "locked" << 0x07Du << 0x025u;
        QTest::newRow("nothing") << "user" << 0u << 0u;
        for (const char* kind : {"preset admin", "preset user", "preset locked"}) {
            // A preset form has boxes only for bit 0 (input) and bit 1 (output), so 255 comes back
            // as 3.
            QTest::addRow("%s, 255", kind) << kind << 255u << 3u;
            QTest::addRow("%s, output only", kind) << kind << 2u << 2u;
            QTest::addRow("%s, input only", kind) << kind << 1u << 1u;
        }
    }

    // Ok without a change returns the shown bits of the word only.
    void acceptedUnchanged()
    {
        QFETCH(QString, kind);
        QFETCH(uint, given);
        QFETCH(uint, returned);
        std::unique_ptr<AccessRightsDialog> dialog = makeDialog(kind);
        dialog->setAccessRights(given);
        // execDriven runs the modal dialog, performs the closing action while it is shown, and
        // returns the exec() result.
        QCOMPARE(execDriven(*dialog, zortest::closingAction(QStringLiteral("Ok"))), int(QDialog::Accepted));
        QCOMPARE(dialog->accessRights(), uint32_t(returned));
    }

    void presetBoxesToggled()
    {
        // The word 2 checks only the output box, which shows that output is bit 1 and input is bit
        // 0.
        PresetUserAccessRightsDialog dialog;
        dialog.setAccessRights(2);
        QVERIFY(!box(dialog, "inputChannelCheckBox")->isChecked());
        QVERIFY(box(dialog, "outputChannelCheckBox")->isChecked());
        const int answer = execDriven(dialog, [](QDialog& d) {
            // Both clicks toggle their box, turning output off and input on, so the accepted word
            // becomes 1.
            QTest::mouseClick(box(d, "outputChannelCheckBox"), Qt::LeftButton);
            QTest::mouseClick(box(d, "inputChannelCheckBox"), Qt::LeftButton);
            zortest::clickStandardButton(d, QDialogButtonBox::Ok);
        });
        QCOMPARE(answer, int(QDialog::Accepted));
        QCOMPARE(dialog.accessRights(), 1u);
    }

    // Six kinds times three ways to close gives eighteen rows, and every one of them must end
    // rejected.
    void rejected_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        for (const char* kind : {"admin", "user", "locked", "preset admin", "preset user", "preset locked"}) {
            for (const char* how : {"Cancel", "Escape", "Close"})
                QTest::addRow("%s %s", kind, how) << kind << how;
        }
    }

    void rejected()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        std::unique_ptr<AccessRightsDialog> dialog = makeDialog(kind);
        QCOMPARE(execDriven(*dialog, zortest::closingAction(how)), int(QDialog::Rejected));
    }

    // userWord and adminWord are the inputs to the mask functions; enabled is the set of bits
    // whose boxes stay clickable.
    void enableMasks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("userWord");
        QTest::addColumn<uint>("adminWord");
        // Which bits' boxes end up enabled.
        QTest::addColumn<uint>("enabled");
        QTest::newRow("user dialog, admin mode: the admin word")
            << "user" << int(ADMIN_MODE) << 0x3FFu << 0x003u << 0x003u;
        QTest::newRow("user dialog, developer mode: every box")
            << "user" << int(DEVELOPER_MODE) << 0u << 0u << 0x3FFu;
        QTest::newRow("user dialog, user mode: every box") << "user" << int(USER_MODE) << 0u << 0u << 0x3FFu;
        // In user mode the locked dialog is limited by the user word: 0x021 leaves bits 0 and 5
        // enabled.
        QTest::newRow("locked dialog, user mode: the user word")
            << "locked" << int(USER_MODE) << 0x021u << 0x7FFu << 0x021u;
        QTest::newRow("locked dialog, admin mode: the admin word")
            << "locked" << int(ADMIN_MODE) << 0x7FFu << 0x282u << 0x282u;
        QTest::newRow("locked dialog, developer mode: every box")
            << "locked" << int(DEVELOPER_MODE) << 0u << 0u << 0x3A7u;
        // Mode 7 is none of the named modes, and the locked dialog then leaves all seven boxes
        // enabled.
        QTest::newRow("locked dialog, another mode: every box") << "locked" << 7 << 0u << 0u << 0x3A7u;
    }

    // A mode grants only the rights it holds; disabled boxes keep their state.
    void enableMasks()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(uint, userWord);
        QFETCH(uint, adminWord);
        QFETCH(uint, enabled);

        // The user dialog shows the user word, while the locked dialog always shows all of its
        // bits, 0x3A7. That way any disabled box that lost its check would show up in the returned
        // word.
        const uint32_t shown = kind == QLatin1String("user") ? userWord : 0x3A7u;
        std::optional<uint32_t> mask;
        uint32_t returned = 0;
        if (kind == QLatin1String("user")) {
            UserAccessRightsDiag dialog;
            dialog.setAccessRights(shown);
            mask = userRightsEnableMask(mode, adminWord);
            // The mask is optional. When none is given, setEnableMask is not called and the boxes
            // keep their default enabled state, which unitForms checks is enabled.
            if (mask)
                dialog.setEnableMask(*mask);
            QCOMPARE(enabledBits(dialog), uint32_t(enabled));
            QCOMPARE(execDriven(dialog, zortest::closingAction(QStringLiteral("Ok"))),
                     int(QDialog::Accepted));
            returned = dialog.accessRights();
        } else {
            LockedAcessRightsDiag dialog;
            dialog.setAccessRights(shown);
            mask = lockedRightsEnableMask(mode, userWord, adminWord);
            if (mask)
                dialog.setEnableMask(*mask);
            QCOMPARE(enabledBits(dialog), uint32_t(enabled));
            QCOMPARE(execDriven(dialog, zortest::closingAction(QStringLiteral("Ok"))),
                     int(QDialog::Accepted));
            returned = dialog.accessRights();
        }
        // Disabled boxes are sent as shown.
        QCOMPARE(returned, shown & (kind == QLatin1String("user") ? 0x3FFu : 0x3A7u));
    }

    // label() maps a bit index to its box text, and the labels of bits 0, 7 and 10 are pinned
    // exactly.
    void labels()
    {
        QCOMPARE(
            UnitAccessRights::label(0),
            QStringLiteral("Load Presets (Attention: Disabling leads to severe restrictions for the user!)"));
        QCOMPARE(UnitAccessRights::label(7),
                 QStringLiteral("Change Unit Configuration (Network, AutoStandby, Startup Preset)"));
        QCOMPARE(UnitAccessRights::label(10), QStringLiteral("Change User Access Rights"));
        // Indices past bit 10, or negative ones, give an empty text, so enabledBits never matches
        // a box to them.
        QVERIFY(UnitAccessRights::label(11).isEmpty());
        QVERIFY(UnitAccessRights::label(-1).isEmpty());
        // AllUsed is bits 0 through 10, the same set as the admin form's boxes.
        QCOMPARE(UnitAccessRights::AllUsed, 0x7FFu);
    }
};

ZOR_TEST_MAIN(TestAccessRightsDialogs)
#include "tst_accessrightsdialogs.moc"
