#pragma once

#include <QByteArray>
#include <QtGlobal>

// How encrypt() treats the data before enciphering.
enum CipherCompression : int
{
    COMPRESSION_AUTO = 0,   // keep the compressed form only when it is strictly shorter
    COMPRESSION_ALWAYS = 1, // always compress
    COMPRESSION_NEVER = 2,  // never compress (any other value acts so too)
};

// Integrity prefix that encrypt() puts before the data.
enum CipherIntegrity : int
{
    INTEGRITY_NONE = 0,     // no prefix (any other value acts so too)
    INTEGRITY_CHECKSUM = 1, // 16-bit CRC, big-endian
    INTEGRITY_SHA1 = 2,     // 20-byte SHA-1 digest
};

enum CipherError : int
{
    CIPHER_OK = 0,
    CIPHER_NO_KEY = 1,
    CIPHER_BAD_VERSION = 2,
    CIPHER_INTEGRITY_FAILED = 3,
};

// Bits of the ciphertext's flags byte.
enum CipherFlag
{
    CIPHER_FLAG_COMPRESSED = 0x01,
    CIPHER_FLAG_CHECKSUM = 0x02,
    CIPHER_FLAG_SHA1 = 0x04,
};

// Small keyed byte scrambler with an integrity prefix.
//
// Ciphertext: version byte 0x03, flags byte, then the chained-XOR encoding of
// the block {one random byte, integrity prefix, data (compressed or not)}:
// out[i] = block[i] ^ key[i % 8] ^ out[i - 1], out[-1] = 0, key bytes least
// significant first.
class ByteCipher
{
public:
    ByteCipher();
    explicit ByteCipher(quint64 key);

    void setKey(quint64 key);
    void setCompressionMode(CipherCompression mode) { m_compressionMode = mode; }
    void setIntegrityMode(CipherIntegrity mode) { m_integrityMode = mode; }

    // The ciphertext, or an empty array with CIPHER_NO_KEY.
    QByteArray encrypt(const QByteArray& plain);
    // The plain data, or an empty array with an error. Compression and
    // integrity come from the flags byte, never from the two modes. An empty
    // result with CIPHER_OK is valid (empty plain data).
    QByteArray decrypt(const QByteArray& cipher);

    CipherError lastError() const { return m_lastError; }

    static constexpr char Version = 0x03;

private:
    void splitKey();

    quint64 m_key = 0;
    QByteArray m_keyBytes; // 8 bytes, least significant first; empty when no key
    CipherCompression m_compressionMode = COMPRESSION_AUTO;
    CipherIntegrity m_integrityMode = INTEGRITY_CHECKSUM;
    CipherError m_lastError = CIPHER_OK;
};
