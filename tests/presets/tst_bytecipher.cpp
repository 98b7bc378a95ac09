/*
 * Tests ByteCipher, which turns bytes into a block made of a version byte 0x03, a flags byte, and
 * a chained-XOR body over a random byte, an optional integrity prefix and the data, which may be
 * compressed first. The known vectors fix the exact output for each integrity mode. A grid of
 * compression modes, integrity modes and inputs checks the flag bits, the sizes and round trips.
 * decryptResults covers empty, truncated, tampered and oversized input and the lastError code each
 * leaves. The key tests cover a wrong key, no key and a zero key.
 */
#include "TestMain.h"
#include "presets/files/ByteCipher.h"

#include <QCryptographicHash>

namespace {

const quint64 TestKey = Q_UINT64_C(0x0123456789ABCDEF);
const QByteArray Plain("ZOR container");

// Ciphertexts of Plain under TestKey with the random byte 0x00, worked out by
// hand from the layout: 03, flags, chained XOR of {random, prefix, data}.
const QByteArray NoneVector = QByteArray::fromHex("0300ef789c4700266a059e32f0171522");
const QByteArray CrcVector = QByteArray::fromHex("0302ef50d90a22353654d477a8404e652350");
const QByteArray Sha1Vector =
    QByteArray::fromHex("0304efefe3b6940c4eff899b3b48cc971fe5e04d1853edf29ecd02ac688f9cb8"
                        "f29d17a8");

// Ten thousand repeated bytes, so the auto mode is expected to compress this input.
QByteArray compressible()
{
    return QByteArray(10000, 'a') + QByteArray("tail");
}

// Each SHA-1 digest is 20 bytes, so the loop stops after 200 digests, at exactly 4000 bytes.
QByteArray incompressible()
{
    // Digest chain: no repeats a deflater could use.
    QByteArray data;
    QByteArray digest("seed");
    while (data.size() < 4000) {
        digest = QCryptographicHash::hash(digest, QCryptographicHash::Sha1);
        data += digest;
    }
    return data;
}

// Takes its argument by value and flips the lowest bit of one byte of the copy.
QByteArray flipped(QByteArray bytes, int at)
{
    bytes[at] = char(bytes.at(at) ^ 0x01);
    return bytes;
}

} // namespace

class TestByteCipher : public QObject
{
    Q_OBJECT
private slots:
    void knownVectors_data()
    {
        QTest::addColumn<int>("integrity");
        QTest::addColumn<QByteArray>("vector");
        QTest::newRow("no prefix") << int(INTEGRITY_NONE) << NoneVector;
        QTest::newRow("crc-16 prefix 7222") << int(INTEGRITY_CHECKSUM) << CrcVector;
        QTest::newRow("sha-1 prefix") << int(INTEGRITY_SHA1) << Sha1Vector;
    }
    void knownVectors()
    {
        QFETCH(int, integrity);
        QFETCH(QByteArray, vector);

        ByteCipher cipher(TestKey);
        // Decryption is checked against the fixed vector first. Encryption draws a fresh random
        // byte, so its output can only be compared after removing that byte's effect.
        QCOMPARE(cipher.decrypt(vector), Plain);
        QCOMPARE(cipher.lastError(), CIPHER_OK);

        // The random byte r runs through the whole chain: every enciphered
        // byte is the r = 0 byte XOR r.
        cipher.setCompressionMode(COMPRESSION_NEVER);
        cipher.setIntegrityMode(CipherIntegrity(integrity));
        const QByteArray out = cipher.encrypt(Plain);
        QCOMPARE(cipher.lastError(), CIPHER_OK);
        QCOMPARE(out.size(), vector.size());
        // The version and flags bytes are not part of the chain, so they must match unmasked.
        QCOMPARE(out.left(2), vector.left(2));
        // The vector was made with a random byte of 0, so XOR-ing the two random-byte positions
        // recovers this run's random byte r.
        const char r = char(out.at(2) ^ vector.at(2));
        QByteArray unmasked = out;
        for (int i = 2; i < unmasked.size(); ++i)
            unmasked[i] = char(unmasked.at(i) ^ r);
        QCOMPARE(unmasked.toHex(), vector.toHex());
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("compression");
        QTest::addColumn<int>("integrity");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("flags");

        // The values 7 and 9 are outside the enums. The expected flags treat them like never and
        // none.
        const struct
        {
            const char* name;
            int mode;
        } compressions[] = {{"auto", COMPRESSION_AUTO},
                            {"always", COMPRESSION_ALWAYS},
                            {"never", COMPRESSION_NEVER},
                            {"unknown compression", 7}},
          integrities[] = {{"none", INTEGRITY_NONE},
                           {"crc", INTEGRITY_CHECKSUM},
                           {"sha1", INTEGRITY_SHA1},
                           {"unknown integrity", 9}};
        const struct
        {
            const char* name;
            QByteArray bytes;
            bool autoCompresses;
        } inputs[] = {{"empty", QByteArray(), false},
                      {"short", QByteArray("x"), false},
                      {"compressible", compressible(), true},
                      {"incompressible", incompressible(), false}};

        // Four compression modes, four integrity modes and four inputs give 64 rows.
        for (const auto& c : compressions) {
            for (const auto& i : integrities) {
                for (const auto& in : inputs) {
                    int flags = 0;
                    // Always sets the compressed flag even for empty or incompressible input. Auto
                    // sets it only for the compressible input.
                    if (c.mode == COMPRESSION_ALWAYS || (c.mode == COMPRESSION_AUTO && in.autoCompresses))
                        flags |= CIPHER_FLAG_COMPRESSED;
                    if (i.mode == INTEGRITY_CHECKSUM)
                        flags |= CIPHER_FLAG_CHECKSUM;
                    if (i.mode == INTEGRITY_SHA1)
                        flags |= CIPHER_FLAG_SHA1;
                    QTest::addRow("%s/%s/%s", c.name, i.name, in.name)
                        << c.mode << i.mode << in.bytes << flags;
                }
            }
        }
    }
    void roundTrip()
    {
        QFETCH(int, compression);
        QFETCH(int, integrity);
        QFETCH(QByteArray, data);
        QFETCH(int, flags);

        ByteCipher cipher(TestKey);
        cipher.setCompressionMode(CipherCompression(compression));
        cipher.setIntegrityMode(CipherIntegrity(integrity));
        const QByteArray out = cipher.encrypt(data);
        QCOMPARE(cipher.lastError(), CIPHER_OK);
        QCOMPARE(int(uchar(out.at(0))), 0x03);
        QCOMPARE(int(uchar(out.at(1))), flags);
        if (!(flags & CIPHER_FLAG_COMPRESSED)) {
            // Without compression the size is 2 header bytes, 1 random byte, the prefix (2 for
            // CRC, 20 for SHA-1) and the data. For example, "x" with SHA-1 gives 2 + 1 + 20 + 1 =
            // 24.
            const int prefix = (flags & CIPHER_FLAG_CHECKSUM) ? 2 : (flags & CIPHER_FLAG_SHA1) ? 20 : 0;
            QCOMPARE(out.size(), 2 + 1 + prefix + data.size());
        }

        // Deciphering takes its settings from the flags, not from the modes.
        ByteCipher other(TestKey);
        // The second cipher is given the opposite settings on purpose, so a correct result proves
        // decrypt reads the flags.
        other.setCompressionMode(COMPRESSION_NEVER);
        other.setIntegrityMode(INTEGRITY_NONE);
        QCOMPARE(other.decrypt(out), data);
        QCOMPARE(other.lastError(), CIPHER_OK);
    }

    void decryptResults_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("plain");

        // Empty input and any version other than 3 give CIPHER_BAD_VERSION with empty output.
        QTest::newRow("empty input") << QByteArray() << int(CIPHER_BAD_VERSION) << QByteArray();
        QTest::newRow("version 2") << QByteArray::fromHex("0204ef") << int(CIPHER_BAD_VERSION)
                                   << QByteArray();
        QTest::newRow("version byte only") << QByteArray::fromHex("03") << int(CIPHER_OK) << QByteArray();
        QTest::newRow("no flags, random byte only")
            << QByteArray::fromHex("0300ff") << int(CIPHER_OK) << QByteArray();
        // 03 00 aa bb: one plain byte bb ^ key[1] ^ aa, no integrity test.
        QTest::newRow("no flags, any bytes pass")
            << QByteArray::fromHex("0300aabb") << int(CIPHER_OK) << QByteArray::fromHex("dc");
        // The CRC flag needs two prefix bytes after the random byte, but only one follows.
        QTest::newRow("crc prefix cut short")
            << QByteArray::fromHex("0302efcd") << int(CIPHER_INTEGRITY_FAILED) << QByteArray();
        // Only 19 of the 20 SHA-1 prefix bytes are present.
        QTest::newRow("sha-1 prefix cut short")
            << Sha1Vector.left(2 + 1 + 19) << int(CIPHER_INTEGRITY_FAILED) << QByteArray();
        // Even the random byte is missing, and with the SHA-1 flag set that counts as an integrity
        // failure, not a success.
        QTest::newRow("sha-1 bare header")
            << QByteArray::fromHex("0304") << int(CIPHER_INTEGRITY_FAILED) << QByteArray();
        QTest::newRow("crc data byte changed")
            << flipped(CrcVector, CrcVector.size() - 1) << int(CIPHER_INTEGRITY_FAILED) << QByteArray();
        QTest::newRow("crc prefix byte changed")
            << flipped(CrcVector, 3) << int(CIPHER_INTEGRITY_FAILED) << QByteArray();
        QTest::newRow("sha-1 data byte changed")
            << flipped(Sha1Vector, 30) << int(CIPHER_INTEGRITY_FAILED) << QByteArray();
        // A changed byte at i changes plain bytes i and i + 1.
        QByteArray damaged = Plain;
        damaged[1] = char(damaged.at(1) ^ 0x01);
        damaged[2] = char(damaged.at(2) ^ 0x01);
        QTest::newRow("no prefix, damage spreads one byte")
            << flipped(NoneVector, 4) << int(CIPHER_OK) << damaged;
        // Both integrity bits: only the CRC is tested and the digest stays.
        QTest::newRow("crc and sha-1 bits")
            << QByteArray::fromHex(
                   "0306b36fa3e727bed8048af7c593ff40809fdbedac45dc5ba1fa5ac54ea4ac87d0b036955ba0")
            << int(CIPHER_OK)
            << QByteArray::fromHex("cda7dc45dd61b099df0bfae31eabfbea60fec2d95a4f5220636f6e7461696e6572");
        // Compressed flag, no integrity, size field 0x7ffff000 in front of
        // three bytes: refused before anything is allocated.
        QByteArray bomb = QByteArray::fromHex("7ffff000789c03");
        // The block to chain is a zero random byte followed by the oversized-size bytes.
        QByteArray block = QByteArray(1, '\0') + bomb;
        QByteArray chained = QByteArray::fromHex("0301");
        // The key bytes are TestKey taken low byte first.
        const QByteArray key = QByteArray::fromHex("efcdab8967452301");
        char previous = 0;
        for (int i = 0; i < block.size(); ++i) {
            // Each output byte is the plain byte XOR the key byte at i mod 8 XOR the previous
            // output byte, starting from 0. The first step gives 0x00 ^ 0xef ^ 0 = 0xef.
            previous = char(block.at(i) ^ key.at(i % 8) ^ previous);
            chained.append(previous);
        }
        // The refused block returns empty output while lastError stays CIPHER_OK.
        QTest::newRow("compressed size field far too large") << chained << int(CIPHER_OK) << QByteArray();
    }
    void decryptResults()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, error);
        QFETCH(QByteArray, plain);
        ByteCipher cipher(TestKey);
        // Comparing hex strings makes a mismatch print readable bytes.
        QCOMPARE(cipher.decrypt(input).toHex(), plain.toHex());
        QCOMPARE(int(cipher.lastError()), error);
    }

    void wrongKeyFailsIntegrity_data()
    {
        QTest::addColumn<QByteArray>("vector");
        QTest::newRow("crc") << CrcVector;
        QTest::newRow("sha-1") << Sha1Vector;
    }
    void wrongKeyFailsIntegrity()
    {
        QFETCH(QByteArray, vector);
        // TestKey + 1 changes only the lowest key byte, yet both integrity modes reject it. setKey
        // then restores the right key on the same object.
        ByteCipher cipher(TestKey + 1);
        QVERIFY(cipher.decrypt(vector).isEmpty());
        QCOMPARE(cipher.lastError(), CIPHER_INTEGRITY_FAILED);

        cipher.setKey(TestKey);
        QCOMPARE(cipher.decrypt(vector), Plain);
        QCOMPARE(cipher.lastError(), CIPHER_OK);
    }

    void noKey()
    {
        // A default-built cipher has no key. Both directions return empty output and report
        // CIPHER_NO_KEY.
        ByteCipher cipher;
        QVERIFY(cipher.encrypt(Plain).isEmpty());
        QCOMPARE(cipher.lastError(), CIPHER_NO_KEY);
        QVERIFY(cipher.decrypt(CrcVector).isEmpty());
        QCOMPARE(cipher.lastError(), CIPHER_NO_KEY);
    }

    void zeroKeyIsRunningXor()
    {
        ByteCipher cipher(0);
        cipher.setCompressionMode(COMPRESSION_NEVER);
        cipher.setIntegrityMode(INTEGRITY_NONE);
        // With a zero key each byte is the plain byte XOR the previous output byte, starting from
        // r: r^01, then r^01^02 = r^03, then r^03^04 = r^07.
        const QByteArray out = cipher.encrypt(QByteArray::fromHex("010204"));
        QCOMPARE(cipher.lastError(), CIPHER_OK);
        const char r = out.at(2);
        QByteArray expected;
        expected.append(char(r ^ 0x01)).append(char(r ^ 0x03)).append(char(r ^ 0x07));
        QCOMPARE(out.mid(3).toHex(), expected.toHex());
    }

    void emptyPlainWithContainerSettings()
    {
        ByteCipher cipher(TestKey);
        cipher.setCompressionMode(COMPRESSION_NEVER);
        cipher.setIntegrityMode(INTEGRITY_SHA1);
        const QByteArray out = cipher.encrypt(QByteArray());
        // 23 bytes = 2 header bytes + 1 random byte + 20 SHA-1 prefix bytes + no data.
        QCOMPARE(out.size(), 23);
        QCOMPARE(out.left(2), QByteArray::fromHex("0304"));
        const QByteArray back = cipher.decrypt(out);
        // An empty result with CIPHER_OK differs from a failure only through lastError, so callers
        // must check it.
        QVERIFY(back.isEmpty());
        QCOMPARE(cipher.lastError(), CIPHER_OK);
    }
};

ZOR_TEST_MAIN(TestByteCipher)
#include "tst_bytecipher.moc"
