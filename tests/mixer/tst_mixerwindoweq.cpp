#include "SimulatedUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "mixer/MixerWindow.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "qcustomplot.h"
#include "sections/EQTabUiController.h"
#include "sections/EqPlotter.h"
#include "sections/EqUiController.h"
#include "store/ImageResources.h"
#include "store/SubjectStore.h"
#include "units/Device.h"
#include "units/DeviceManager.h"
#include "units/NetworkController.h"

#include "ui_MixerWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

using zortest::hexBytes;
using zortest::SimulatedUnit;

// The mixer window's EQ pages on a connected unit: an edit reaches the unit as a
// set-attribute frame, and the unit's values reach the pages.
class TestMixerWindowEq : public QObject
{
    Q_OBJECT

    SimulatedUnit m_unit;
    Device* m_device = nullptr;

private slots:
    void initTestCase()
    {
        initImageResources();
        AppContext::instance();
        QVERIFY(m_unit.listen());
        DeviceInfo info;
        info.mac = QStringLiteral("02:00:00:00:0E:01");
        info.name = QStringLiteral("EQ Rack");
        info.ip = SimulatedUnit::address();
        info.port = m_unit.port();
        info.deviceType = 2;
        m_device = DeviceManager::instance()->addDevice(info);
        m_device->networkController()->setHeartbeatInterval(600000);
        m_device->networkController()->setReceiveTimeout(600000);
        m_device->connectIfUnconnected();
        QVERIFY(m_unit.waitForConnected());
        QVERIFY(m_unit.waitForFrames(12));
        MixerWindow::instance()->showDevice(m_device);
        QVERIFY(m_unit.waitForFrames(14));
        m_unit.clearReceived();
    }

    void pagesAreRouted()
    {
        MixerWindow* window = MixerWindow::instance();
        QVERIFY(window->eqUiController());
        QCOMPARE(window->eqUiController()->tab(EqUiController::OutputEq1)->parameters(),
                 &window->mixerData()->eqTabParameters[2]);
    }

    // The user's band edits, as the unit receives them: Uid {8, 0, band, param} and the
    // value's bytes.
    void editSendsFrames_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QList<QByteArray>>("frames"); // uid + value
        QTest::newRow("frequency of band 3")
            << "frequency" << QList<QByteArray>{hexBytes("08000302 d2040000")};
        QTest::newRow("High Pass on band 3")
            << "type"
            << QList<QByteArray>{hexBytes("08000301 06000000"), hexBytes("08000304 0000003f"),
                                 hexBytes("08000303 00000000")};
    }
    void editSendsFrames()
    {
        QFETCH(QString, edit);
        QFETCH(QList<QByteArray>, frames);

        Ui_MixerWindow* ui = MixerWindow::instance()->ui();
        ui->inputEQ1Edit4Button->click();
        m_unit.clearReceived();
        if (edit == "frequency")
            ui->inputEQ1FrequencySpinBox->setValue(1234);
        else
            ui->inputEQ1TypeComboBox->setCurrentIndex(6);
        QVERIFY(m_unit.waitForFrames(frames.size()));
        QList<QByteArray> received;
        for (const zortest::SimulatedFrame& frame : m_unit.frames())
            received << frame.uidBytes() + frame.value();
        QCOMPARE(received, frames);
        // The unit's own store holds the sent value.
        const QString key = edit == "frequency" ? "InputEQ1Edit3frequency" : "InputEQ1Edit3filterType";
        QCOMPARE(m_device->subjectStore()->intValue(key), edit == "frequency" ? 1234 : 6);
    }

    // A band value from the unit lands on its page and plot; a gain on an off band
    // switches it on and sends that back.
    void unitValueReachesPage()
    {
        m_unit.clearReceived();
        m_unit.sendAttribute(Uid{14, 1, 7, 3}, hexBytes("00004040")); // OutputEQ2Edit7dBgain 3.0
        EQTabUiController* page = MixerWindow::instance()->eqUiController()->tab(EqUiController::OutputEq2);
        QTRY_COMPARE(page->parameters()->dBgain(7), 3.0);
        QCOMPARE(page->parameters()->selectedBand(), 7);
        QCOMPARE(page->plotter()->band(7).gain, 3.0f);
        QVERIFY(m_unit.waitForFrames(1));
        QCOMPARE(m_unit.frames().first().uidBytes() + m_unit.frames().first().value(),
                 hexBytes("0e010700 01000000"));
    }
};

ZOR_TEST_MAIN(TestMixerWindowEq)
#include "tst_mixerwindoweq.moc"
