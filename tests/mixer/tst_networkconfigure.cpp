/*
 * Tests the network configuration dialog and its helpers: the static address and mask checks, the
 * 88-byte record built by networkConfigRecord, the dialog's starting form and closing answers, the
 * parameters it returns after Ok, and how its line edits react to the radio buttons and to typed
 * keys. Each _data method feeds the same-named test, which fetches its columns by name, so column
 * names and types must match on both sides. Each dialog test builds its own NetworkConfigure, so
 * no state passes between tests. result and manualToggle call setData before they read or drive
 * the fields.
 */
#include "DialogChecks.h"
#include "ModalDialogDriver.h"
#include "TestHelpers.h"
#include "TestMain.h"
#include "mixer/NetworkConfigRecord.h"
#include "mixer/NetworkConfigure.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using zortest::child;
using zortest::execDriven;
using zortest::RecordBytes;

class TestNetworkConfigure : public QObject
{
    Q_OBJECT
private slots:
    void ipAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("private address") << "192.168.1.10" << true;
        QTest::newRow("multicast") << "224.0.0.1" << false;
        QTest::newRow("reserved") << "240.1.2.3" << false;
        QTest::newRow("last class C") << "223.255.254.1" << true;
        QTest::newRow("network x.0.0.0") << "10.0.0.0" << false;
        QTest::newRow("first host") << "10.0.0.1" << true;
        QTest::newRow("broadcast x.y.255.255") << "10.1.255.255" << false;
        QTest::newRow("x.255.255.254") << "10.255.255.254" << true;
        QTest::newRow("first number 0") << "0.1.2.3" << true;
        QTest::newRow("leading zeros") << "192.168.001.10" << false;
        QTest::newRow("unset address") << "0.0.0.0" << false;
        QTest::newRow("number above 255") << "192.168.1.256" << false;
        QTest::newRow("three numbers") << "192.168.1" << false;
        QTest::newRow("trailing dot") << "192.168.1." << false;
        QTest::newRow("five numbers") << "1.2.3.4.5" << false;
        QTest::newRow("blank around") << " 192.168.1.10" << false;
        QTest::newRow("empty") << "" << false;
    }

    void ipAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(NetworkConfigure::isValidIpAddress(text), valid);
    }

    void subnetMask_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("class C") << "255.255.255.0" << true;
        QTest::newRow("all ones") << "255.255.255.255" << false;
        QTest::newRow("all zeros") << "0.0.0.0" << false;
        QTest::newRow("holes") << "255.0.255.0" << false;
        QTest::newRow("two partial numbers") << "255.128.128.0" << false;
        QTest::newRow("not a mask number") << "255.255.253.0" << false;
        QTest::newRow("longest") << "255.255.255.254" << true;
        QTest::newRow("shortest") << "128.0.0.0" << true;
        QTest::newRow("/20") << "255.255.240.0" << true;
        QTest::newRow("rising") << "255.255.0.128" << false;
        QTest::newRow("four digits") << "255.255.255.0000" << false;
        QTest::newRow("three numbers") << "255.255.255" << false;
        QTest::newRow("trailing dot") << "255.255.255." << false;
        QTest::newRow("empty") << "" << false;
    }

    void subnetMask()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(NetworkConfigure::isValidSubnetMask(text), valid);
    }

    // Expected records are 88 bytes built with RecordBytes: offset 0 holds the mode word, offset 8
    // the address text and offset 24 the mask text. Automatic rows put 01 at offset 0, and manual
    // rows write 00 there or leave it unset.
    void record_data()
    {
        QTest::addColumn<bool>("manually");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("manual") << true << "192.168.1.10"
                                << "255.255.255.0"
                                << RecordBytes(88)
                                       .hex(0, "00 00 00 00")
                                       .hex(8, "31 39 32 2e 31 36 38 2e 31 2e 31 30")
                                       .hex(24, "32 35 35 2e 32 35 35 2e 32 35 35 2e 30")
                                       .bytes();
        // Choosing automatic changes only the word at offset 0; both texts are still written into
        // the record.
        QTest::newRow("automatic keeps the texts") << false << "192.168.1.10"
                                                   << "255.255.255.0"
                                                   << RecordBytes(88)
                                                          .hex(0, "01 00 00 00")
                                                          .hex(8, "31 39 32 2e 31 36 38 2e 31 2e 31 30")
                                                          .hex(24, "32 35 35 2e 32 35 35 2e 32 35 35 2e 30")
                                                          .bytes();
        QTest::newRow("15 characters fill bytes 8 to 22")
            << true << "223.255.254.100"
            << "255.255.255.254"
            << RecordBytes(88)
                   .hex(8, "32 32 33 2e 32 35 35 2e 32 35 34 2e 31 30 30")
                   .hex(24, "32 35 35 2e 32 35 35 2e 32 35 35 2e 32 35 34")
                   .bytes();
        // The 19-character texts keep only their first 15 bytes. The address at offset 8 therefore
        // ends before the mask's offset 24, and neither field runs into the next.
        QTest::newRow("longer texts are cut to 15 bytes")
            << false << "0123456789abcdefXYZ"
            << "ABCDEFGHIJKLMNOPQRS"
            << RecordBytes(88)
                   .hex(0, "01")
                   .hex(8, "30 31 32 33 34 35 36 37 38 39 61 62 63 64 65")
                   .hex(24, "41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f")
                   .bytes();
    }

    void record()
    {
        QFETCH(bool, manually);
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        QFETCH(QByteArray, bytes);
        // Guards the expected data itself, so a wrong RecordBytes length fails here rather than as
        // a byte mismatch.
        QCOMPARE(bytes.size(), 88);
        // Comparing space-separated hex makes a failure print readable bytes instead of raw
        // binary.
        QCOMPARE(networkConfigRecord(manually, ip, mask).toHex(' '), bytes.toHex(' '));
    }

    // Before the owner fills it: automatic chosen, both fields "0.0.0.0" and enabled.
    void form()
    {
        NetworkConfigure dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("NetworkConfigure"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Network  Configuration"));
        QCOMPARE(dialog.size(), QSize(420, 318));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QVERIFY(zortest::hasCloseButtonOnly(dialog));
        // Each entry is name|x,y,w,h with label texts left out, so moving, resizing or renaming
        // any child widget changes this list.
        QCOMPARE(zortest::childWidgetLayout(dialog, zortest::LabelTexts::Omitted),
                 (QStringList{"automaticallyButton|80,130,231,20", "manuallyButton|80,160,231,20",
                              "ipAddressLabel|70,210,71,16", "subnetMaskLabel|60,240,91,20",
                              "ipAddressLineEdit|170,210,113,21", "subnetMaskLineEdit|170,240,113,21",
                              "buttonBox|220,280,164,32", "helpLabel|40,20,361,111"}));
        QVERIFY(child<QRadioButton>(dialog, "automaticallyButton")->isChecked());
        QCOMPARE(child<QRadioButton>(dialog, "automaticallyButton")->text(),
                 QStringLiteral("Configure Network Automatically"));
        QCOMPARE(child<QRadioButton>(dialog, "manuallyButton")->text(),
                 QStringLiteral("Configure Network Manually"));
        QCOMPARE(child<QLabel>(dialog, "ipAddressLabel")->text(), QStringLiteral("IP Address:"));
        QCOMPARE(child<QLabel>(dialog, "subnetMaskLabel")->text(), QStringLiteral("Subnet Mask:"));
        // Only the start and end of the help text are pinned, so its middle can be reworded
        // without touching this test.
        QVERIFY(
            child<QLabel>(dialog, "helpLabel")->text().startsWith(QStringLiteral("You can get IP settings")));
        QVERIFY(child<QLabel>(dialog, "helpLabel")
                    ->text()
                    .endsWith(QStringLiteral("set fix IP and subnet mask.")));
        for (const char* name : {"ipAddressLineEdit", "subnetMaskLineEdit"}) {
            auto* edit = child<QLineEdit>(dialog, name);
            QCOMPARE(edit->text(), QStringLiteral("0.0.0.0"));
            QVERIFY(edit->isEnabled());
            QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        }
    }

    // addClosingRows supplies the how and result columns that answers fetches: one row per way of
    // closing the dialog, each with the exec result it should give.
    void answers_data() { zortest::addClosingRows(); }

    void answers()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        NetworkConfigure dialog;
        QCOMPARE(execDriven(dialog, zortest::closingAction(how)), result);
    }

    // valid says whether networkParameters should give a result. resultIp is the address that
    // result carries; it is left empty in refused rows, where it is never read.
    void result_data()
    {
        QTest::addColumn<bool>("manually");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        // Typed over the given texts after setData; empty: nothing typed.
        QTest::addColumn<QString>("typedIp");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("resultIp");
        QTest::newRow("manual, valid") << true << "192.168.1.10"
                                       << "255.255.255.0"
                                       << "" << true << "192.168.1.10";
        QTest::newRow("automatic, valid texts") << false << "192.168.1.10"
                                                << "255.255.255.0"
                                                << "" << true << "192.168.1.10";
        QTest::newRow("automatic with an unset address is refused") << false << "0.0.0.0"
                                                                    << "255.255.255.0"
                                                                    << "" << false << "";
        QTest::newRow("manual, bad mask") << true << "192.168.1.10"
                                          << "255.255.253.0"
                                          << "" << false << "";
        QTest::newRow("typed multicast address") << true << "192.168.1.10"
                                                 << "255.255.255.0"
                                                 << "224.0.0.1" << false << "";
        // 10.1.2. can still become a dotted quad, so the validator lets every key through; the
        // entry is refused only when the parameters are asked for.
        QTest::newRow("typed incomplete address") << true << "192.168.1.10"
                                                  << "255.255.255.0"
                                                  << "10.1.2." << false << "";
        QTest::newRow("typed new address") << true << "192.168.1.10"
                                           << "255.255.255.0"
                                           << "10.0.0.1" << true << "10.0.0.1";
    }

    // A refused entry gives no result and puts the given texts back.
    void result()
    {
        QFETCH(bool, manually);
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        QFETCH(QString, typedIp);
        QFETCH(bool, valid);
        QFETCH(QString, resultIp);

        NetworkConfigure dialog;
        dialog.setData(manually, ip, mask);
        auto* ipEdit = child<QLineEdit>(dialog, "ipAddressLineEdit");
        auto* maskEdit = child<QLineEdit>(dialog, "subnetMaskLineEdit");
        QCOMPARE(child<QRadioButton>(dialog, "manuallyButton")->isChecked(), manually);
        QCOMPARE(child<QRadioButton>(dialog, "automaticallyButton")->isChecked(), !manually);
        QCOMPARE(ipEdit->isEnabled(), manually);
        QCOMPARE(maskEdit->isEnabled(), manually);
        QCOMPARE(ipEdit->text(), ip);
        QCOMPARE(maskEdit->text(), mask);
        // The edit is cleared first so that keyClicks replaces the given text instead of appending
        // to it. The compare then proves that no key was refused.
        if (!typedIp.isEmpty()) {
            ipEdit->clear();
            QTest::keyClicks(ipEdit, typedIp);
            QCOMPARE(ipEdit->text(), typedIp);
        }
        // Ok accepts the dialog even for entries that fail the checks; the refusal shows only in
        // networkParameters.
        QCOMPARE(execDriven(dialog, zortest::closingAction(QStringLiteral("Ok"))), int(QDialog::Accepted));

        // The caller owns the returned parameters. The pointer is null when the texts fail the
        // checks.
        const std::unique_ptr<NetworkParameterResult> params = dialog.networkParameters();
        QCOMPARE(bool(params), valid);
        if (!valid) {
            QCOMPARE(ipEdit->text(), ip);
            QCOMPARE(maskEdit->text(), mask);
            return;
        }
        QCOMPARE(params->name, QStringLiteral("NetworkConfigure"));
        // isManually mirrors setData's flag as 1 or 0, and the address comes back as typed or as
        // given when nothing was typed.
        QCOMPARE(params->isManually->value, manually ? 1u : 0u);
        QCOMPARE(params->ipAddress->value, resultIp);
        QCOMPARE(params->subnetMask->value, mask);
        QCOMPARE(params->ipAddress->maxLength, 32);
        // isSendToDevice is 1 in every accepted row, manual or automatic.
        QCOMPARE(params->isSendToDevice->value, 1u);
    }

    // The fields follow the manual button; their texts stay.
    void manualToggle()
    {
        NetworkConfigure dialog;
        dialog.setData(true, QStringLiteral("10.0.0.1"), QStringLiteral("255.0.0.0"));
        auto* ipEdit = child<QLineEdit>(dialog, "ipAddressLineEdit");
        auto* maskEdit = child<QLineEdit>(dialog, "subnetMaskLineEdit");
        // Switching to automatic disables both edits but leaves their texts as they were, so
        // switching back restores the same values.
        child<QRadioButton>(dialog, "automaticallyButton")->setChecked(true);
        QVERIFY(!ipEdit->isEnabled());
        QVERIFY(!maskEdit->isEnabled());
        QCOMPARE(ipEdit->text(), QStringLiteral("10.0.0.1"));
        child<QRadioButton>(dialog, "manuallyButton")->setChecked(true);
        QVERIFY(ipEdit->isEnabled());
        QVERIFY(maskEdit->isEnabled());
    }

    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "192.168.1.10"
                               << "192.168.1.10";
        // Typing 001 keeps the first 0, then refuses the next 0 and the 1 because they would form
        // a leading zero, leaving 192.168.0.10.
        QTest::newRow("leading zeros refused") << "192.168.001.10"
                                               << "192.168.0.10";
        // Each letter is dropped and the digits around it are kept, so 1a0.0.x0.1 becomes
        // 10.0.0.1.
        QTest::newRow("letters refused") << "1a0.0.x0.1"
                                         << "10.0.0.1";
        // The third digit of 300 would exceed 255, so it is refused and the text reads 30.1.1.1.
        QTest::newRow("numbers above 255 refused") << "300.1.1.1"
                                                   << "30.1.1.1";
    }

    // The validators refuse keystrokes that can no longer make a dotted quad.
    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        NetworkConfigure dialog;
        // The mask edit gets the same keys and, for these rows, shows the same text, so both
        // validators refuse the same keys here.
        for (const char* name : {"ipAddressLineEdit", "subnetMaskLineEdit"}) {
            auto* edit = child<QLineEdit>(dialog, name);
            edit->clear();
            QTest::keyClicks(edit, typed);
            QCOMPARE(edit->text(), shown);
        }
    }
};

ZOR_TEST_MAIN(TestNetworkConfigure)
#include "tst_networkconfigure.moc"
