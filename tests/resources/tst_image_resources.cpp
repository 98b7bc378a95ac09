/*
 * Checks the picture collection under :/images. Every name in kImageNames must load as a non-empty
 * image, and the collection must hold those files and no others, within 2 MiB in total. Other rows
 * pin names that must not exist, exact pixel sizes, pairs that must be pixel-identical, Off/On
 * pairs that must differ, and groups whose members must all differ. initTestCase registers the
 * resources through initImageResources before any of this, and a last check reads the bytes of
 * :/ZORController.icns.
 */
#include "TestMain.h"
#include "store/ImageResources.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>

namespace {

// Every picture of the collection, as the forms, widgets and editors name it.
const char* const kImageNames[] = {
    // application
    "icon.png",
    // mixer window frames and tabs
    "headerFramBackground.png", "tabBackground.png", "inputMixerOff.png", "InputMixerOn.png", "levelsOff.png",
    "levelsOn.png", "inputEQ1Off.png", "inputEQ1On.png", "inputEQ2Off.png", "inputEQ2On.png", "xoverOff.png",
    "xoverOn.png", "outputEQ1Off.png", "outputEQ1On.png", "outputEQ2Off.png", "outputEQ2On.png",
    // disabled mixer window tabs
    "inputMixerDisabledOff.png", "inputMixerDisabledOn.png", "levelsDisabledOff.png", "levelsDisabledOn.png",
    "inputEQ1DisabledOff.png", "inputEQ1DisabledOn.png", "inputEQ2DisabledOff.png", "inputEQ2DisabledOn.png",
    "xoverDisabledOff.png", "xoverDisabledOn.png", "outputEQ1DisabledOff.png", "outputEQ1DisabledOn.png",
    "outputEQ2DisabledOff.png", "outputEQ2DisabledOn.png",
    // top panel
    "globalButton.png", "powerOn.png", "powerOff.png", "opUnmute1Button.png", "opMute1Button.png",
    "opUnute2Button.png", "opMute2Button.png", "deviceLabel.png", "storeOff.png", "storeOn.png",
    "recallButton.png",
    // input mixer page
    "analogBackground.png", "aesBackground.png", "aesInputMixer.png", "aes_description.png",
    "aesToAnalogOff.png", "aesToAnalogOn.png", "inputsLabel.png", "input1Label.png", "input2Label.png",
    "muteOff.png", "muteOn.png", "sliderHandle.png", "stereoOff.png", "stereoOn.png",
    // levels page
    "input1Background.png", "output1Background.png", "zorunitlimiter1Background.png",
    "limiter_description.png", "linkOff.png", "linkeOn.png", "EQDLYButtonOff.png", "buttonBackground.png",
    "phaseNormalButton.png", "phaseInverted.png", "toInputMixer.png", "relsease.png",
    // EQ pages
    "editButtonOff.png", "editButtonOn.png", "enableSumButton1Off.png", "enableSumButton1On.png",
    "enableSumButton2Off.png", "enableSumButton2On.png", "enableSumButton3Off.png", "enableSumButton3On.png",
    "enableSumButton4Off.png", "enableSumButton4On.png", "enableSumButton5Off.png", "enableSumButton5On.png",
    "enableSumButton6Off.png", "enableSumButton6On.png", "enableSumButton7Off.png", "enableSumButton7On.png",
    "enableSumButton8Off.png", "enableSumButton8On.png", "enableSumButton9Off.png", "enableSumButton9On.png",
    "enableSumButton10Off.png", "enableSumButton10On.png", "QButtonOff.png", "QButtonOn.png", "bandwidth.png",
    "delay.png", "frequency.png", "gain.png", "type.png", "typeBackground.png", "eqOutputBackground.png",
    "fillerBackground.png", "eqRizeButtonOff.png", "saveEQWindowButtonOff.png", "tracerButtonOff.png",
    "tracerButtonOn.png", "sliderHandleHorizontal.png",
    // crossover page
    "output1Filter.png", "output2Filter.png", "xoveroutput1.png", "xoveroutput2.png",
    "xoverFillBackground .png",
    // RMS limiter pages
    "developmentModeLimiter1Background.png", "attackBackground.png", "gainBackground.png",
    "holdBackground.png", "ratioBackground.png", "releaseBackground.png", "tresholdBackground.png",
    "Input1.png", "Input2.png", "Output1.png", "Output2.png",
    // EQ window
    "eqRizeButtonOn.png",
    // main window, group widgets, unit tiles, EQ filter types
    "globalBackground.png", "newGroupOff.png", "newGroupOn.png", "groupwidgetBackground.png",
    "dropdownOff.png", "dropdownOn.png", "globalMuteOff.png", "globalMuteOn.png", "setupButtonOff.png",
    "setupButtonOn.png", "deleteGroupButtonOff.png", "unitBackground.png", "unitLogol.png", "mixerOff.png",
    "mixerOn.png", "filterBell.png", "filterNotch.png", "filterAllPass.png", "filterLowShelf.png",
    "filterHighShelf.png", "filterBandPass.png", "filterHighPass.png", "filterLowPass.png",
    // in the collection, used by no code
    "filterBackground.png", "groupBackground.png", "leftTypeLabel.png", "rightTypeLabe.png",
    "rmsLimiterButton.png", "up.png"};

QString imagePath(const QString& name)
{
    // Every name is a flat file directly under this prefix, the same prefix the completeness check
    // cuts off.
    return QStringLiteral(":/images/") + name;
}

QImage load(const QString& name)
{
    // A missing or unreadable file gives a null image, which stays null after conversion; callers
    // check for that.
    QImage image(imagePath(name));
    // Converting to one format makes comparisons depend on pixels, not on the format each file
    // happens to be stored in.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestImageResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Registering twice must be harmless.
        initImageResources();
        // The second call must neither fail nor undo the first; every later slot reads through the
        // registered :/images paths.
        initImageResources();
    }

    void everyPictureLoads_data()
    {
        QTest::addColumn<QString>("name");
        // Row names are the file names, so a failing row names its picture.
        for (const char* name : kImageNames)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyPictureLoads()
    {
        QFETCH(QString, name);
        // Existence is checked apart from decoding, so a missing file and an unreadable one fail
        // with different messages.
        QVERIFY2(QFile::exists(imagePath(name)), qPrintable(imagePath(name)));
        const QImage image(imagePath(name));
        QVERIFY2(!image.isNull(), qPrintable(name + QStringLiteral(" is not a readable picture")));
        QVERIFY(image.width() > 0 && image.height() > 0);
    }

    // The collection holds exactly the named pictures under ":/images", nothing more or less.
    void collectionIsComplete()
    {
        QSet<QString> expected;
        for (const char* name : kImageNames)
            expected.insert(QString::fromLatin1(name));
        // 151 distinct names; a duplicate entry in kImageNames would shrink the set and fail here.
        QCOMPARE(expected.size(), 151);

        QSet<QString> found;
        qint64 bytes = 0;
        // Subdirectories are walked too. A file in one keeps its subpath after the prefix is cut,
        // so it matches no flat name and shows up in found - expected.
        QDirIterator it(QStringLiteral(":/images"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            found.insert(it.filePath().mid(QStringLiteral(":/images/").size()));
            bytes += it.fileInfo().size();
        }
        // Files present but not listed.
        QCOMPARE(found - expected, QSet<QString>());
        // Listed names with no file.
        QCOMPARE(expected - found, QSet<QString>());
        // The whole collection stays small.
        QVERIFY2(bytes < 2 * 1024 * 1024, qPrintable(QString::number(bytes)));
    }

    void absentPaths_data()
    {
        QTest::addColumn<QString>("path");
        // Named by the levels page as an On picture, but not part of the collection.
        QTest::newRow("eqDLYButtonOn") << ":/images/eqDLYButtonOn.png";
        QTest::newRow("EQDLYButtonOn") << ":/images/EQDLYButtonOn.png";
        // Names are exact: the blank before the dot and the letter case matter.
        QTest::newRow("xoverFill without blank") << ":/images/xoverFillBackground.png";
        QTest::newRow("inputMixerOn lower case") << ":/images/inputMixerOn.png";
        QTest::newRow("eqDLYButtonOff lower case") << ":/images/eqDLYButtonOff.png";
        QTest::newRow("icns under images") << ":/images/ZORController.icns";
    }
    void absentPaths()
    {
        QFETCH(QString, path);
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    }

    void fixedSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // All fourteen tab pictures, normal and checked, share one 76 × 44 size.
        const char* const tabs[] = {
            "inputMixerOff.png", "InputMixerOn.png", "levelsOff.png",    "levelsOn.png",   "inputEQ1Off.png",
            "inputEQ1On.png",    "inputEQ2Off.png",  "inputEQ2On.png",   "xoverOff.png",   "xoverOn.png",
            "outputEQ1Off.png",  "outputEQ1On.png",  "outputEQ2Off.png", "outputEQ2On.png"};
        for (const char* name : tabs)
            QTest::newRow(name) << QString::fromLatin1(name) << QSize(76, 44);
        QTest::newRow("headerFramBackground") << "headerFramBackground.png" << QSize(1024, 61);
        QTest::newRow("tabBackground") << "tabBackground.png" << QSize(1024, 691);
        QTest::newRow("globalBackground") << "globalBackground.png" << QSize(1024, 768);
        QTest::newRow("icon") << "icon.png" << QSize(512, 512);
        const char* const filters[] = {"filterBell.png",     "filterNotch.png",     "filterAllPass.png",
                                       "filterLowShelf.png", "filterHighShelf.png", "filterBandPass.png",
                                       "filterHighPass.png", "filterLowPass.png"};
        for (const char* name : filters)
            QTest::newRow(name) << QString::fromLatin1(name) << QSize(131, 48);
        const char* const panelButtons[] = {"powerOn.png",       "powerOff.png",       "opUnmute1Button.png",
                                            "opMute1Button.png", "opUnute2Button.png", "opMute2Button.png"};
        for (const char* name : panelButtons)
            QTest::newRow(name) << QString::fromLatin1(name) << QSize(56, 56);
        QTest::newRow("deviceLabel") << "deviceLabel.png" << QSize(158, 17);
    }
    void fixedSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(QImage(imagePath(name)).size(), size);
    }

    void identicalPictures_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Each pair must match pixel for pixel after load brings both to one format.
        QTest::newRow("store") << "storeOff.png"
                               << "storeOn.png";
        QTest::newRow("type") << "type.png"
                              << "filterBackground.png";
    }
    void identicalPictures()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QImage a = load(first);
        // Two null images compare equal, so a missing first file must fail here rather than pass
        // the comparison.
        QVERIFY(!a.isNull());
        QCOMPARE(a, load(second));
    }

    // The checked or selected look must differ from the normal one.
    void offOnPicturesDiffer_data()
    {
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("checked");
        // Order within a pair does not matter to the test, which only asks for the same size and
        // different pixels.
        const struct
        {
            const char* normal;
            const char* checked;
        } pairs[] = {{"inputMixerOff.png", "InputMixerOn.png"},
                     {"levelsOff.png", "levelsOn.png"},
                     {"inputEQ1Off.png", "inputEQ1On.png"},
                     {"inputEQ2Off.png", "inputEQ2On.png"},
                     {"xoverOff.png", "xoverOn.png"},
                     {"outputEQ1Off.png", "outputEQ1On.png"},
                     {"outputEQ2Off.png", "outputEQ2On.png"},
                     {"aesToAnalogOff.png", "aesToAnalogOn.png"},
                     {"editButtonOff.png", "editButtonOn.png"},
                     {"linkOff.png", "linkeOn.png"},
                     {"muteOff.png", "muteOn.png"},
                     {"stereoOff.png", "stereoOn.png"},
                     {"tracerButtonOff.png", "tracerButtonOn.png"},
                     {"powerOn.png", "powerOff.png"},
                     {"opUnmute1Button.png", "opMute1Button.png"},
                     {"opUnute2Button.png", "opMute2Button.png"},
                     {"phaseNormalButton.png", "phaseInverted.png"},
                     {"QButtonOn.png", "QButtonOff.png"},
                     {"dropdownOff.png", "dropdownOn.png"},
                     {"globalMuteOff.png", "globalMuteOn.png"},
                     {"mixerOff.png", "mixerOn.png"},
                     {"newGroupOff.png", "newGroupOn.png"},
                     {"setupButtonOff.png", "setupButtonOn.png"}};
        for (const auto& pair : pairs)
            QTest::newRow(pair.normal)
                << QString::fromLatin1(pair.normal) << QString::fromLatin1(pair.checked);
        // Adds the ten band buttons, enableSumButton1Off/On through enableSumButton10Off/On.
        for (int n = 1; n <= 10; ++n) {
            const QString off = QStringLiteral("enableSumButton%1Off.png").arg(n);
            QTest::newRow(qPrintable(off)) << off << QStringLiteral("enableSumButton%1On.png").arg(n);
        }
    }
    void offOnPicturesDiffer()
    {
        QFETCH(QString, normal);
        QFETCH(QString, checked);
        const QImage a = load(normal);
        const QImage b = load(checked);
        QVERIFY(!a.isNull() && !b.isNull());
        // Same size is required first, so any difference found comes from the pixels, not the
        // dimensions.
        QCOMPARE(a.size(), b.size());
        QVERIFY2(a != b,
                 qPrintable(normal + QStringLiteral(" and ") + checked + QStringLiteral(" look the same")));
    }

    // Pictures that stand for different things side by side must tell them apart.
    void distinctPictures_data()
    {
        // Each row lists pictures that must all differ from one another.
        QTest::addColumn<QStringList>("names");
        QStringList bandsOff, bandsOn;
        for (int n = 1; n <= 10; ++n) {
            bandsOff << QStringLiteral("enableSumButton%1Off.png").arg(n);
            bandsOn << QStringLiteral("enableSumButton%1On.png").arg(n);
        }
        QTest::newRow("band buttons off") << bandsOff;
        QTest::newRow("band buttons on") << bandsOn;
        QTest::newRow("filter types") << QStringList{
            "filterBell.png",      "filterNotch.png",    "filterAllPass.png",  "filterLowShelf.png",
            "filterHighShelf.png", "filterBandPass.png", "filterHighPass.png", "filterLowPass.png"};
        QTest::newRow("tabs") << QStringList{"inputMixerOff.png", "levelsOff.png", "inputEQ1Off.png",
                                             "inputEQ2Off.png",   "xoverOff.png",  "outputEQ1Off.png",
                                             "outputEQ2Off.png"};
        QTest::newRow("output mutes") << QStringList{"opUnmute1Button.png", "opUnute2Button.png",
                                                     "opMute1Button.png", "opMute2Button.png"};
    }
    void distinctPictures()
    {
        QFETCH(QStringList, names);
        QVector<QImage> seen;
        for (const QString& name : names) {
            const QImage image = load(name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            // Each picture is compared with all earlier ones in its row, n × (n - 1) / 2
            // comparisons, which is 45 for the ten band buttons.
            QVERIFY2(!seen.contains(image), qPrintable(name + QStringLiteral(" repeats an earlier picture")));
            seen << image;
        }
    }

    void emptyIconContainer()
    {
        // The icon container sits at the resource root, not under :/images, which absentPaths also
        // checks.
        QFile file(QStringLiteral(":/ZORController.icns"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Its content must be exactly these eight bytes and nothing more.
        QCOMPARE(file.readAll(), QByteArray::fromHex("69636e7300000008"));
    }
};

ZOR_TEST_MAIN(TestImageResources)
#include "tst_image_resources.moc"
