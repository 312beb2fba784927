// Whole-file XOR scrambling with the program's key.
#include "depends/znlibrary/utils/SecretUtility.h"

#include "engine/platform/FileUtils.h"

// Loads a file through the engine's file utilities and XORs its bytes in place with one shared
// key. Whatever key is set at the time of the call is used, so a file reads back only under the
// key it was scrambled with.
SecretUtility::Key SecretUtility::_key = SecretUtility::DEFAULT_KEY;

engine::Data SecretUtility::encryptFile(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string fullPath = path.empty() ? std::string() : files->fullPathForFilename(path);
    if (fullPath.empty()) {
        return engine::Data();
    }
    engine::Data data = files->getDataFromFile(fullPath);
    if (!data.isNull()) {
        scramble(data.getBytes(), data.getSize());
    }
    return data;
}

engine::Data SecretUtility::decryptFile(const std::string& path) {
    return encryptFile(path);
}

void SecretUtility::scramble(uint8_t* bytes, size_t size) {
    if (bytes == nullptr) {
        return;
    }
    // The key repeats from its start every five bytes: byte 7 takes key value 2.
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(bytes[i] ^ _key[i % _key.size()]);
    }
}

const SecretUtility::Key& SecretUtility::getKey() {
    return _key;
}

void SecretUtility::setKey(const Key& key) {
    _key = key;
}
