#include "MenuTestSupport.h"
#include "SimulatedUnit.h"
#include "TestMain.h"
#include "app/AppContext.h"
#include "mixer/LocalPresetFiles.h"
#include "mixer/data/CurrentDevice.h"
#include "mixer/data/MixerData.h"
#include "mixer/data/PresetFileApplier.h"
#include "presets/files/FileContainer.h"
#include "presets/files/FileContainerCodec.h"
#include "presets/files/PresetData.h"
#include "store/MixerGlobals.h"
#include "store/SubjectStore.h"
#include "units/Device.h"

#include "ui_MixerWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

using zortest::controlFrame;
using zortest::hexBytes;
using zortest::LiveUnit;
using zortest::ModalScript;
using zortest::setFrame;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList withPrefix(const QStringList& frames, const QString& prefix)
{
    QStringList out;
    for (const QString& f : frames) {
        if (f.startsWith(prefix))
            out << f;
    }
    return out;
}

} // namespace

// Preset files saved and opened from the mixer window.
class TestLocalPresetFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_unit.start(QStringLiteral("02:00:00:00:08:01"), QStringLiteral("Desk")));
    }

    void init()
    {
        m_host = std::make_unique<QMainWindow>();
        m_ui = std::make_unique<Ui_MixerWindow>();
        m_ui->setupUi(m_host.get());
        m_ui->presetComboBox->clear();
        for (int i = 1; i <= 100; ++i)
            m_ui->presetComboBox->addItem(QStringLiteral("%1: Empty").arg(i));
        m_data = std::make_unique<MixerData>();
        setCurrentDevice(m_unit.device, AppContext::instance()->uiDataController());
        LocalPresetFiles::Hooks hooks;
        hooks.refreshModeAndRights = [this] { ++m_refreshes; };
        hooks.showCurrentPresetIndex = [this] {
            m_shownIndex = m_data->mixerTopPanelData.currentPresetIndex;
        };
        hooks.chooseFile = [this](bool open, const QString& caption, const QString& dir,
                                  const QString& filter) {
            m_dialogs << QStringLiteral("%1 %2 %3").arg(open).arg(caption, filter);
            m_startFolders << dir;
            return m_chosen;
        };
        m_files = std::make_unique<LocalPresetFiles>(m_ui.get(), m_data.get(), hooks);
        m_refreshes = 0;
        m_shownIndex = -1;
        m_dialogs.clear();
        m_startFolders.clear();
        m_unit.framesSoFar();
    }

    void cleanup()
    {
        setCurrentDevice(nullptr, AppContext::instance()->uiDataController());
        m_files.reset();
        m_data.reset();
        m_ui.reset();
        m_host.reset();
    }

    // The record sent after a file was applied, against bytes written by hand.
    void presetInfoRecord_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("record");

        PresetData full;
        full[QStringLiteral("CurrentPresetName")].value =
            QStringLiteral("Main Stage Left Wing"); // 20 characters
        full[QStringLiteral("CurrentPresetIndex")].value = 7;
        full[QStringLiteral("PresetAdminPassword")].value = QStringLiteral("adm");
        full[QStringLiteral("PresetDeveloperPassword")].value = QStringLiteral("0123456789abcdefXYZ");
        full[QStringLiteral("PresetLockedAcessRights")].value = 1u;
        full[QStringLiteral("PresetUserAccessRights")].value = 2u;
        full[QStringLiteral("PresetAdminAccessRights")].value = 3u;
        QTest::newRow("names cut to their fields")
            << full.toBytes()
            << hexBytes("4d61696e205374616765204c65667420 07000000"
                        "61646d00000000000000000000000000 30313233343536373839616263646566"
                        "01000000 02000000 03000000 00000000");
        QTest::newRow("access keys missing") << QByteArray()
                                             << hexBytes("00000000000000000000000000000000 00000000"
                                                         "00000000000000000000000000000000"
                                                         "00000000000000000000000000000000"
                                                         "00000000 00000000 00000000 00000000");
    }
    void presetInfoRecord()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, record);
        PresetData preset;
        preset.fromBytes(payload);
        QCOMPARE(::presetInfoRecord(preset).toHex(), record.toHex());
    }

    // Save, change, open: the window, the store and the unit get the saved values back.
    void roundTripThroughAFile()
    {
        SubjectStore* store = AppContext::instance()->subjectStore();
        store->setFloatValue(QStringLiteral("Input1LevelControl"), -6.5f);
        store->setStringValue(QStringLiteral("PresetAdminPassword"), QStringLiteral("adm"));
        store->setUIntValue(QStringLiteral("PresetUserAccessRights"), 2);
        store->setUIntValue(QStringLiteral("PresetLockedAcessRights"), 255);
        store->setUIntValue(QStringLiteral("PresetAdminAccessRights"), 255);
        m_ui->presetComboBox->setCurrentIndex(4);
        m_ui->presetNameLineEdit->setText(QStringLiteral("Show A"));
        m_data->accessRightsResolver.setMode(DEVELOPER_MODE);

        m_chosen = m_dir.filePath(QStringLiteral("show.zorpreset"));
        m_files->saveLocalPresetFile();
        QCOMPARE(m_dialogs, QStringList{"0 Save Preset File Preset file(*.zorpreset);;All Files (*)"});
        const QByteArray bytes = readAll(m_chosen);
        QCOMPARE(bytes.left(16).toHex(), hexBytes("5a4f5200 00000001 01000000 03000000").toHex());
        QCOMPARE(m_data->mixerTopPanelData.currentPresetIndex, 4);
        QCOMPARE(m_unit.framesSoFar(), QStringList()); // saving sends nothing

        store->setFloatValue(QStringLiteral("Input1LevelControl"), 0.0f);
        store->setStringValue(QStringLiteral("PresetAdminPassword"), QString());
        m_data->mixerTopPanelData.currentPresetIndex = 0;

        ModalScript script;
        m_files->openLocalPresetFile();
        QCOMPARE(script.seen, QStringList{"Load Local Preset | Preset file successfully loaded."});
        QVERIFY(!isLoadingPreset);
        QCOMPARE(m_shownIndex, 4);
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(m_data->deviceSystemConfigData.presetAdminPassword, QStringLiteral("adm"));
        QCOMPARE(m_data->deviceSystemConfigData.presetUserAccessRights, 2u);

        const QStringList frames = m_unit.framesSoFar();
        QVERIFY(frames.contains(setFrame("Input1LevelControl", "0000d0c0")));
        QCOMPARE(frames.last(), controlFrame(22, "53686f77204100000000000000000000 04000000"
                                                 "61646d00000000000000000000000000"
                                                 "00000000000000000000000000000000"
                                                 "ff000000 02000000 ff000000 00000000"));
    }

    // A name typed without an extension is saved with ".zorpreset", so that Open, which
    // lists preset files by their extension, finds it; a name with any extension is kept.
    void saveAddsTheExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "mypreset"
                                      << "mypreset.zorpreset";
        QTest::newRow("trailing dot") << "mypreset."
                                      << "mypreset.zorpreset";
        QTest::newRow("preset extension") << "show.zorpreset"
                                          << "show.zorpreset";
        QTest::newRow("other extension") << "show.bak"
                                         << "show.bak";
        QTest::newRow("dotted folder") << "v1.2/mypreset"
                                       << "v1.2/mypreset.zorpreset";
    }
    void saveAddsTheExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("v1.2")));
        m_chosen = dir.filePath(typed);
        m_files->saveLocalPresetFile();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files) + QDir(dir.filePath("v1.2")).entryList(QDir::Files),
                 QStringList{QFileInfo(written).fileName()});
        QVERIFY(QFile::exists(dir.filePath(written)));
        QCOMPARE(readAll(dir.filePath(written)).left(16).toHex(),
                 hexBytes("5a4f5200 00000001 01000000 03000000").toHex());
    }

    // What Open says for each kind of file; only a preset file is applied.
    void openMessages_data()
    {
        QTest::addColumn<int>("kind"); // 0: garbage, -1: no file
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("applied");

        QTest::newRow("preset file") << 1 << "Load Local Preset | Preset file successfully loaded." << true;
        QTest::newRow("factory file") << 2 << "Load Local Preset | Invalid preset file." << false;
        QTest::newRow("group file") << 3 << "Load Local Preset | Invalid preset file." << false;
        QTest::newRow("garbage") << 0 << "Load Local Preset | Invalid preset file." << false;
        QTest::newRow("missing file") << -1 << "Unable to open file | " << false;
    }
    void openMessages()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, applied);

        PresetData preset;
        preset[QStringLiteral("CurrentPresetIndex")].value = 9;
        m_chosen = m_dir.filePath(QStringLiteral("kind%1.zorpreset").arg(kind));
        if (kind > 0) {
            QVERIFY(FileContainerCodec::instance()->writeEncryptedFile(m_chosen, preset.toBytes(), kind, 3,
                                                                       false));
        } else if (kind == 0) {
            QFile file(m_chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("ZOR not really a container");
        }
        ModalScript script;
        m_files->openLocalPresetFile();
        QCOMPARE(script.seen.size(), 1);
        QVERIFY2(script.seen.first().startsWith(message), qPrintable(script.seen.first()));
        const QStringList frames = m_unit.framesSoFar();
        QCOMPARE(!withPrefix(frames, QStringLiteral("ctl 22")).isEmpty(), applied);
        if (!applied)
            QCOMPARE(frames, QStringList());
        QCOMPARE(m_shownIndex, applied ? 9 : -1);
    }

    // A file never raises rights: its preset passwords and rights words count only in
    // developer mode, and keys a preset does not hold are never applied.
    void craftedFileCannotRaiseRights_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("user mode") << int(USER_MODE);
        QTest::newRow("admin mode") << int(ADMIN_MODE);
        QTest::newRow("developer mode") << int(DEVELOPER_MODE);
    }
    void craftedFileCannotRaiseRights()
    {
        QFETCH(int, mode);
        const bool developer = mode == DEVELOPER_MODE;
        m_data->accessRightsResolver.setMode(mode);
        m_data->deviceSystemConfigData.presetDeveloperPassword = QStringLiteral("keep");
        m_data->deviceSystemConfigData.presetUserAccessRights = 1;
        SubjectStore* store = AppContext::instance()->subjectStore();
        store->setStringValue(QStringLiteral("PresetDeveloperPassword"), QStringLiteral("keep"));
        store->setIntValue(QStringLiteral("CurrentModeTypeSubject"), 0);

        PresetData crafted;
        crafted[QStringLiteral("PresetDeveloperPassword")].value = QStringLiteral("evil");
        crafted[QStringLiteral("PresetUserAccessRights")].value = 3u;
        crafted[QStringLiteral("CurrentModeTypeSubject")] =
            PresetItem(QStringLiteral("CurrentModeTypeSubject"), QStringLiteral("int32_t"), 2);
        crafted[QStringLiteral("UserAccessRights")] =
            PresetItem(QStringLiteral("UserAccessRights"), QStringLiteral("uint32_t"), 0xFFFFFFFFu);
        PresetFileApplier applier(m_data.get());
        applier.applyPresetFileData(crafted.toBytes());

        QCOMPARE(m_data->deviceSystemConfigData.presetDeveloperPassword,
                 developer ? QStringLiteral("evil") : QStringLiteral("keep"));
        QCOMPARE(m_data->deviceSystemConfigData.presetUserAccessRights, developer ? 3u : 1u);
        QCOMPARE(store->stringValue(QStringLiteral("PresetDeveloperPassword")),
                 developer ? QStringLiteral("evil") : QStringLiteral("keep"));
        QCOMPARE(store->intValue(QStringLiteral("CurrentModeTypeSubject")), 0);

        const QStringList frames = m_unit.framesSoFar();
        QCOMPARE(withPrefix(frames, setFrame("CurrentModeTypeSubject", "")), QStringList());
        QCOMPARE(withPrefix(frames, setFrame("UserAccessRights", "")), QStringList());
        QCOMPARE(withPrefix(frames, setFrame("PresetDeveloperPassword", "")).isEmpty(), !developer);
        const char* record = developer ? "00000000000000000000000000000000 00000000"
                                         "00000000000000000000000000000000"
                                         "6576696c000000000000000000000000"
                                         "00000000 03000000 00000000 00000000"
                                       : "00000000000000000000000000000000 00000000"
                                         "00000000000000000000000000000000"
                                         "6b656570000000000000000000000000"
                                         "00000000 01000000 00000000 00000000";
        QCOMPARE(frames.last(), controlFrame(22, record));
        QVERIFY(!isLoadingPreset);
    }

    // "LastFilePath" only decides where the dialog starts; it is written even when the
    // dialog is cancelled.
    void lastFilePath()
    {
        QFile::remove(QStringLiteral("./Setting.ini"));
        m_chosen.clear();
        QCOMPARE(m_files->choosePresetFile(true), QString());
        QCOMPARE(m_startFolders.last(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QSettings settings(QStringLiteral("./Setting.ini"), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("LastFilePath")).toString(), QDir::currentPath());
        m_files->choosePresetFile(false);
        QCOMPARE(m_startFolders.last(), QDir::currentPath());
        QCOMPARE(m_dialogs.last(),
                 QStringLiteral("0 Save Preset File Preset file(*.zorpreset);;All Files (*)"));
    }

private:
    QTemporaryDir m_dir;
    LiveUnit m_unit;
    std::unique_ptr<QMainWindow> m_host;
    std::unique_ptr<Ui_MixerWindow> m_ui;
    std::unique_ptr<MixerData> m_data;
    std::unique_ptr<LocalPresetFiles> m_files;
    QString m_chosen;
    QStringList m_dialogs;
    QStringList m_startFolders;
    int m_refreshes = 0;
    int m_shownIndex = -1;
};

ZOR_TEST_MAIN(TestLocalPresetFiles)
#include "tst_localpresetfiles.moc"
