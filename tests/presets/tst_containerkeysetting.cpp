/*
 * Checks that FileContainerCodec's shared instance takes its cipher key from QSettings the first
 * time it is used, and then keeps it. initTestCase stores the key text before any slot calls
 * instance(). The remaining slots then read a hand-enciphered container, check what the codec
 * writes against both keys, and change the setting afterwards. Qt Test runs the slots in
 * declaration order, which keeps these steps in sequence.
 */
#include "TestHelpers.h"
#include "TestMain.h"
#include "presets/files/ByteCipher.h"
#include "presets/files/FileContainerCodec.h"

using zortest::withContainerChecksum;

namespace {

// Same value as the text stored in initTestCase, so the codec must read the 0x-prefixed hex
// setting into this number.
const quint64 ConfiguredKey = Q_UINT64_C(0x0123456789ABCDEF);

// Kind 1, model 3, payload "ZOR container" enciphered by hand with
// ConfiguredKey (random byte 0x00, SHA-1 prefix).
const QByteArray Container =
    QByteArray::fromHex("5a4f5200000000010100000003000000240000000304efefe3b6940c4eff899b3b48cc"
                        "971fe5e04d1853edf29ecd02ac688f9cb8f29d17a8");

} // namespace

// The codec takes its key from the settings when it is first used.
class TestContainerKeySetting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QSettings settings(QString::fromLatin1(FileContainerCodec::KeyOrganisation),
                           QString::fromLatin1(FileContainerCodec::KeyApplication));
        // Has to happen before the first instance() call, because the key is read only then;
        // sync() flushes it so the codec's own QSettings sees it.
        settings.setValue(QString::fromLatin1(FileContainerCodec::KeySetting),
                          QStringLiteral("0x0123456789abcdef"));
        settings.sync();
    }

    void readsWithConfiguredKey()
    {
        const FileContainerContent content =
            FileContainerCodec::instance()->parseContainer(withContainerChecksum(Container));
        QVERIFY(content.valid);
        QCOMPARE(content.payload, QByteArray("ZOR container"));
    }

    void writesWithConfiguredKey()
    {
        const QByteArray enciphered = FileContainerCodec::instance()->encrypt(QByteArray("payload"));
        ByteCipher cipher(ConfiguredKey);
        QCOMPARE(cipher.decrypt(enciphered), QByteArray("payload"));
        ByteCipher builtIn(FileContainerCodec::DefaultKey);
        // Decrypting under the built-in key must fail its integrity check, which shows the codec
        // did not fall back to DefaultKey.
        QVERIFY(builtIn.decrypt(enciphered).isEmpty());
        QCOMPARE(builtIn.lastError(), CIPHER_INTEGRITY_FAILED);
    }

    void keyIsReadOnce()
    {
        QSettings settings(QString::fromLatin1(FileContainerCodec::KeyOrganisation),
                           QString::fromLatin1(FileContainerCodec::KeyApplication));
        // The codec already exists from the earlier slots, so writing "7" here must not change its
        // key; output still opens with ConfiguredKey.
        settings.setValue(QString::fromLatin1(FileContainerCodec::KeySetting), QStringLiteral("7"));
        settings.sync();
        const QByteArray enciphered = FileContainerCodec::instance()->encrypt(QByteArray("payload"));
        QCOMPARE(ByteCipher(ConfiguredKey).decrypt(enciphered), QByteArray("payload"));
    }
};

ZOR_TEST_MAIN(TestContainerKeySetting)
#include "tst_containerkeysetting.moc"
