#include "presets/files/ByteCipher.h"

#include "presets/files/Logging.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtDebug>
#include <QtEndian>
#include <cstring>

namespace {

constexpr int KeySize = 8;
constexpr int ChecksumSize = 2;
constexpr int Sha1Size = 20;

// Largest output one byte of deflate data can expand to, with room to spare;
// a declared size beyond it cannot be honest.
constexpr qint64 MaxInflateRatio = 1032;

quint16 checksumOf(const char* data, int length)
{
    return qChecksum(data, uint(length));
}

QByteArray sha1Of(const char* data, int length)
{
    return QCryptographicHash::hash(QByteArray::fromRawData(data, length), QCryptographicHash::Sha1);
}

// The key bytes from `phase` on, eight of them, as a little-endian word.
quint64 keyWord(const uchar* key, int phase)
{
    quint64 word = 0;
    for (int j = 0; j < KeySize; ++j)
        word |= quint64(key[(phase + j) & (KeySize - 1)]) << (8 * j);
    return word;
}

// out[i] = in[i] ^ key[(position + i) % 8] ^ out[i - 1], with out[-1] =
// previous; returns the last output byte. Eight bytes at a time: the running
// XOR inside a word is three shifts.
uchar chain(const uchar* in, uchar* out, int length, const uchar* key, int position, uchar previous)
{
    const quint64 k = keyWord(key, position & (KeySize - 1));
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 x = qFromLittleEndian<quint64>(in + i) ^ k;
        x ^= x << 8;
        x ^= x << 16;
        x ^= x << 32;
        x ^= quint64(previous) * Q_UINT64_C(0x0101010101010101);
        qToLittleEndian(x, out + i);
        previous = uchar(x >> 56);
    }
    for (; i < length; ++i) {
        previous = uchar(in[i] ^ key[(position + i) & (KeySize - 1)] ^ previous);
        out[i] = previous;
    }
    return previous;
}

// out[i] = in[i] ^ key[(position + i) % 8] ^ in[i - 1]; in[-1] must exist.
void unchain(const uchar* in, uchar* out, int length, const uchar* key, int position)
{
    const quint64 k = keyWord(key, position & (KeySize - 1));
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        const quint64 x = qFromLittleEndian<quint64>(in + i) ^ qFromLittleEndian<quint64>(in + i - 1) ^ k;
        qToLittleEndian(x, out + i);
    }
    for (; i < length; ++i)
        out[i] = uchar(in[i] ^ key[(position + i) & (KeySize - 1)] ^ in[i - 1]);
}

// qUncompress trusts the 4-byte size in front of the zlib data and allocates
// that much at once; refuse sizes no real stream of this length could reach.
QByteArray boundedUncompress(const QByteArray& data)
{
    if (data.size() < 4)
        return qUncompress(data);
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const quint32 declared =
        (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    const qint64 limit = qint64(data.size() - 4) * MaxInflateRatio + 1024;
    if (qint64(declared) > limit) {
        qCDebug(lcFiles) << "ByteCipher::decrypt(): compressed size field too large:" << declared << "for"
                         << data.size() << "bytes";
        return QByteArray();
    }
    return qUncompress(data);
}

} // namespace

ByteCipher::ByteCipher() {}

ByteCipher::ByteCipher(quint64 key)
    : m_key(key)
{
    splitKey();
}

void ByteCipher::setKey(quint64 key)
{
    m_key = key;
    splitKey();
}

void ByteCipher::splitKey()
{
    m_keyBytes.clear();
    m_keyBytes.resize(KeySize);
    for (int i = 0; i < KeySize; ++i)
        m_keyBytes[i] = char((m_key >> (8 * i)) & 0xFF);
}

QByteArray ByteCipher::encrypt(const QByteArray& plain)
{
    if (m_keyBytes.isEmpty()) {
        qCWarning(lcFiles) << "No key set.";
        m_lastError = CIPHER_NO_KEY;
        return QByteArray();
    }

    QByteArray compressed;
    const QByteArray* data = &plain;
    char flags = 0;
    if (m_compressionMode == COMPRESSION_ALWAYS) {
        compressed = qCompress(plain, 9);
        data = &compressed;
        flags |= CIPHER_FLAG_COMPRESSED;
    } else if (m_compressionMode == COMPRESSION_AUTO) {
        compressed = qCompress(plain, 9);
        if (compressed.size() < plain.size()) {
            data = &compressed;
            flags |= CIPHER_FLAG_COMPRESSED;
        }
    }

    QByteArray prefix;
    if (m_integrityMode == INTEGRITY_CHECKSUM) {
        flags |= CIPHER_FLAG_CHECKSUM;
        const quint16 sum = checksumOf(data->constData(), data->size());
        prefix.append(char(sum >> 8)).append(char(sum & 0xFF));
    } else if (m_integrityMode == INTEGRITY_SHA1) {
        flags |= CIPHER_FLAG_SHA1;
        prefix = sha1Of(data->constData(), data->size());
    }

    // Header, then the block {random byte, prefix, data}, enciphered on the way.
    const int blockSize = 1 + prefix.size() + data->size();
    QByteArray result(2 + blockSize, Qt::Uninitialized);
    result[0] = Version;
    result[1] = flags;
    uchar* out = reinterpret_cast<uchar*>(result.data()) + 2;
    const auto* key = reinterpret_cast<const uchar*>(m_keyBytes.constData());
    const uchar randomByte = uchar(QRandomGenerator::global()->generate() & 0xFF);
    uchar previous = chain(&randomByte, out, 1, key, 0, 0);
    previous =
        chain(reinterpret_cast<const uchar*>(prefix.constData()), out + 1, prefix.size(), key, 1, previous);
    chain(reinterpret_cast<const uchar*>(data->constData()), out + 1 + prefix.size(), data->size(), key,
          1 + prefix.size(), previous);

    m_lastError = CIPHER_OK;
    return result;
}

QByteArray ByteCipher::decrypt(const QByteArray& cipher)
{
    if (m_keyBytes.isEmpty()) {
        qCWarning(lcFiles) << "No key set.";
        m_lastError = CIPHER_NO_KEY;
        return QByteArray();
    }
    if (cipher.isEmpty()) {
        m_lastError = CIPHER_BAD_VERSION;
        return QByteArray();
    }
    if (cipher.at(0) != Version) {
        qCWarning(lcFiles) << "Invalid version or not a cyphertext.";
        m_lastError = CIPHER_BAD_VERSION;
        return QByteArray();
    }
    const int flags = cipher.size() > 1 ? uchar(cipher.at(1)) : 0;

    // The block starts at offset 2: one random byte (dropped), the integrity
    // prefix, the data. The checksum bit wins over the SHA-1 bit.
    const int blockSize = qMax(0, cipher.size() - 2);
    const int plainSize = qMax(0, blockSize - 1);
    const int prefixSize = (flags & CIPHER_FLAG_CHECKSUM) ? ChecksumSize
                           : (flags & CIPHER_FLAG_SHA1)   ? Sha1Size
                                                          : 0;
    if (plainSize < prefixSize) {
        m_lastError = CIPHER_INTEGRITY_FAILED;
        return QByteArray();
    }

    if (plainSize == 0) {
        m_lastError = CIPHER_OK;
        return QByteArray();
    }

    // Undo the chain: plain[i] = block[i] ^ key[i % 8] ^ block[i - 1].
    const auto* block = reinterpret_cast<const uchar*>(cipher.constData()) + 2;
    const auto* key = reinterpret_cast<const uchar*>(m_keyBytes.constData());
    uchar prefix[Sha1Size];
    unchain(block + 1, prefix, prefixSize, key, 1);
    QByteArray data(plainSize - prefixSize, Qt::Uninitialized);
    unchain(block + 1 + prefixSize, reinterpret_cast<uchar*>(data.data()), data.size(), key, 1 + prefixSize);

    if (prefixSize == ChecksumSize) {
        const quint16 stored = quint16((prefix[0] << 8) | prefix[1]);
        if (stored != checksumOf(data.constData(), data.size())) {
            m_lastError = CIPHER_INTEGRITY_FAILED;
            return QByteArray();
        }
    } else if (prefixSize == Sha1Size) {
        if (sha1Of(data.constData(), data.size()) !=
            QByteArray::fromRawData(reinterpret_cast<char*>(prefix), Sha1Size)) {
            m_lastError = CIPHER_INTEGRITY_FAILED;
            return QByteArray();
        }
    }

    if (flags & CIPHER_FLAG_COMPRESSED)
        data = boundedUncompress(data);

    m_lastError = CIPHER_OK;
    return data;
}
