// Arbitrary bytes into the container parser and the cipher in memory, and through one
// file into the size-bounded reading of a container.
#include "FuzzSupport.h"
#include "presets/files/BoundedFileReader.h"
#include "presets/files/ByteCipher.h"
#include "presets/files/FileContainerCodec.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <vector>

using fuzzsupport::check;

namespace {

// The bytes as a file, read back with a bound just below, at or above their size.
void readThroughFile(const QByteArray& bytes, const FileContainerContent& parsed)
{
    static QTemporaryFile file;
    static const bool opened = file.open();
    check(opened);
    // Written over and then cut to size: cutting a file to nothing first makes some file
    // systems write it out at every close.
    check(file.seek(0) && file.write(bytes) == bytes.size() && file.flush() && file.resize(bytes.size()));
    const qint64 bound = qMax<qint64>(0, bytes.size() - 1 + bytes.size() % 3);
    const BoundedFileReader::Result read = BoundedFileReader::read(file.fileName(), bound);
    const FileContainerContent content = FileContainerCodec::instance()->readFile(file.fileName(), bound);
    if (bytes.size() <= bound) {
        check(read.status == BoundedFileReader::Status::Ok && read.bytes == bytes);
        check(content.valid == parsed.valid && content.kind == parsed.kind &&
              content.payload == parsed.payload);
    } else {
        check(read.status == BoundedFileReader::Status::TooLarge && read.bytes.isEmpty());
        check(!content.valid && content.payload.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::silenceLog();
    // Any single allocation above this is a size taken from the input
    // without a check; let the fuzzer report it.
    static std::vector<char*> args(*argv, *argv + *argc);
    bool limited = false;
    for (char* arg : args)
        limited = limited || std::strncmp(arg, "-malloc_limit_mb=", 17) == 0;
    if (!limited) {
        static char limit[] = "-malloc_limit_mb=128";
        args.insert(args.begin() + 1, limit);
        *argc = int(args.size());
        args.push_back(nullptr);
        *argv = args.data();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const FileContainerCodec* codec = FileContainerCodec::instance();

    // As a whole container.
    const FileContainerContent content = codec->parseContainer(bytes);
    if (!content.valid)
        check(content.payload.isEmpty() && content.kind == 0 && content.model == 0 && content.version == 0);
    else
        check(content.payload.size() <= bytes.size());
    // Through a file for one input in eight: file traffic is slow next to the rest.
    if (size % 8 == 0)
        readThroughFile(bytes, content);

    // As a payload: wrapped and parsed back it keeps kind and model, and the
    // payload is either the bytes themselves or what they decipher to.
    const QByteArray container = codec->buildContainer(bytes, 2, 1);
    const FileContainerContent wrapped = codec->parseContainer(container);
    check(wrapped.valid && wrapped.kind == 2 && wrapped.model == 1);
    const QByteArray plain = codec->decrypt(bytes);
    check(wrapped.payload == (plain.isEmpty() ? bytes : plain));

    // As a ciphertext under another key, and as plain text for a round trip.
    ByteCipher cipher(Q_UINT64_C(0x0123456789ABCDEF));
    cipher.decrypt(bytes);
    cipher.setCompressionMode(size % 2 ? COMPRESSION_AUTO : COMPRESSION_NEVER);
    cipher.setIntegrityMode(CipherIntegrity(size % 3));
    const QByteArray enciphered = cipher.encrypt(bytes);
    check(cipher.decrypt(enciphered) == bytes && cipher.lastError() == CIPHER_OK);
    return 0;
}
