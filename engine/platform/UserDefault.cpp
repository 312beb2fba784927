// Stored settings and their file. The file is XML: <settings version="1"> holding one
// <entry type="..." key="..." value="..."/> per key, sorted by key. Keys and values pass through a
// backslash escape (\\, \xHH for control bytes and bytes that are not UTF-8) before XML escaping, so any
// byte string survives the round trip. A file that cannot be understood is set aside, never overwritten.
#include "engine/platform/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Guarded by instanceMutex(); null until the first getInstance() and again after
// destroyInstance().
UserDefault* s_instance = nullptr;
// 67108864 bytes. load() stops reading beyond this and sets the file aside, so a huge file cannot
// fill the memory.
constexpr size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;
constexpr const char* TEMPORARY_MARK = ".tmp-";

// Length of the well-formed UTF-8 sequence at `text[i]`, or 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t utf8Length(const std::string& text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    // The ranges leave out bytes that can never start a valid sequence: 0x80 to 0xBF are
    // continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and up would lie
    // past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits. For E2 82 AC the code goes 0x2, 0x82, 0x20AC; that
        // is at least 0x800, so the length 3 stands. E0 80 80 gives 0, below the minimum, and is
        // refused as overlong.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Backslash escape first (so the XML holds printable UTF-8 only), then XML attribute escaping.
void appendField(std::string& out, const std::string& text) {
    static const char* HEX = "0123456789ABCDEF";
    // There is no step in the loop header because a valid UTF-8 sequence advances by its whole
    // length, while everything else advances by one byte at the bottom. After an invalid byte the
    // scan resumes at the very next one, so a good sequence behind it is still recognised.
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = utf8Length(text, i);
            if (length > 0) {
                out.append(text, i, length);
                i += length;
                continue;
            }
        }
        // Control bytes must not reach the XML raw: NUL cannot be written there at all, and line
        // breaks in an attribute may be changed by a parser. A line feed becomes \x0A, a stray
        // 0xFF becomes \xFF.
        if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Undoes only the backslash layer of appendField; tinyxml2 has already decoded the XML layer.
// Anything that appendField could not have written after a backslash makes it return false, which
// parseSettings treats as damage.
bool unescape(const char* text, std::string& out) {
    out.clear();
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '\\') {
            out += *p;
            continue;
        }
        if (p[1] == '\\') {
            out += '\\';
            // The loop's own ++p consumes one more character, so the skips are one less than the
            // length of the escape: 1 for a doubled backslash, 3 for \x0A.
            p += 1;
        } else if (p[1] == 'x' && hexDigit(p[2]) >= 0 && hexDigit(p[3]) >= 0) {
            out += static_cast<char>(hexDigit(p[2]) * 16 + hexDigit(p[3]));
            p += 3;
        } else {
            return false;
        }
    }
    return true;
}

// These names are the file format: parseValue must know each of them, or a saved file would count
// as damaged at the next load. Types without a name of their own are stored as strings.
const char* typeName(Value::Type type) {
    switch (type) {
        case Value::Type::BOOLEAN:
            return "bool";
        case Value::Type::INTEGER:
            return "integer";
        case Value::Type::FLOAT:
            return "float";
        case Value::Type::DOUBLE:
            return "double";
        default:
            return "string";
    }
}

// With 9 digits a float and with 17 digits a double comes back unchanged: 0.1f is written as
// 0.100000001, which narrows to the same float again. The words for non-finite numbers are ones
// that strtod accepts in parseValue.
std::string numberText(double number, int digits) {
    if (std::isnan(number)) {
        return "nan";
    }
    if (std::isinf(number)) {
        return number > 0 ? "inf" : "-inf";
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, number);
    return buffer;
}

std::string valueText(const Value& value) {
    switch (value.getType()) {
        case Value::Type::BOOLEAN:
            return value.asBool() ? "true" : "false";
        case Value::Type::INTEGER:
            return std::to_string(value.asInt());
        case Value::Type::FLOAT:
            return numberText(static_cast<double>(value.asFloat()), 9);
        case Value::Type::DOUBLE:
            return numberText(value.asDouble(), 17);
        default:
            return value.asString();
    }
}

// Parses one stored value of the named type. False when the text does not fit the type.
bool parseValue(const std::string& type, const std::string& text, Value& out) {
    if (type == "string") {
        out = Value(text);
        return true;
    }
    if (type == "bool") {
        if (text != "true" && text != "false") {
            return false;
        }
        out = Value(text == "true");
        return true;
    }
    // An empty text must be refused here, because strtol and strtod would stop at its terminator
    // and it would pass as 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    if (type == "integer") {
        long number = std::strtol(text.c_str(), &end, 10);
        // The comparison with the 32-bit limits catches large numbers where long has 64 bits.
        // Where long has only 32 bits it cannot fail, and ERANGE does the work instead.
        if (*end != '\0' || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
            return false;
        }
        out = Value(static_cast<int>(number));
        return true;
    }
    // ERANGE is not checked here, so a number too large for a double is read as infinity. An
    // unknown type name also comes this far and is refused at the end, whatever its text.
    double number = std::strtod(text.c_str(), &end);
    if (*end != '\0') {
        return false;
    }
    if (type == "float") {
        out = Value(static_cast<float>(number));
        return true;
    }
    if (type == "double") {
        out = Value(number);
        return true;
    }
    return false;
}

// Reads the settings document. False (with `why`) when it is not a complete settings file.
bool parseSettings(const char* bytes, size_t size, std::map<std::string, Value>& values, std::string& why) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (size == 0) {
        why = "it is empty";
        return false;
    }
    if (document.Parse(bytes, size) != tinyxml2::XML_SUCCESS) {
        why = std::string("it is not well-formed XML (") + document.ErrorName() + ")";
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "settings") != 0) {
        why = "it has no <settings> root";
        return false;
    }
    for (const auto* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const char* type = entry->Attribute("type");
        const char* key = entry->Attribute("key");
        const char* text = entry->Attribute("value");
        std::string keyText;
        std::string valueString;
        Value value;
        // The null tests stand before the unescape calls that use the pointers. One bad entry
        // fails the whole document, so a half-understood file is never taken over and later
        // written back without its other entries.
        if (std::strcmp(entry->Name(), "entry") != 0 || type == nullptr || key == nullptr ||
            text == nullptr || !unescape(key, keyText) || !unescape(text, valueString) ||
            !parseValue(type, valueString, value)) {
            why = "an entry is damaged";
            return false;
        }
        // A repeated key keeps its last value. Entries before a damaged one are already in
        // `values` when this function fails, so the caller has to clear the map.
        values[keyText] = std::move(value);
    }
    return true;
}

// Removes temporary files a killed flush left behind next to `path`.
void removeLeftovers(const std::string& path) {
    const std::string folder = FileUtils::getFolderOf(path);
    // The folder must be a literal prefix of the path that keeps its trailing slash, since names
    // are appended to it directly. For UserDefault.xml a name such as UserDefault.xml.tmp-7
    // matches, while UserDefault.xml and UserDefault.xml.corrupt-1 do not.
    const std::string prefix = path.substr(folder.size()) + TEMPORARY_MARK;
    DIR* handle = ::opendir(folder.empty() ? "." : folder.c_str());
    if (handle == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(handle)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
            ::unlink((folder + entry->d_name).c_str());
        }
    }
    ::closedir(handle);
}

bool exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as taken.
    // Otherwise setAside would pick that name and the rename would replace the link.
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

// Guards the instance pointer, so that threads asking for the store at the same moment share one.
std::mutex& instanceMutex() {
    // Built on first use and thread-safe by the language, so it is ready even for a static
    // initialiser that asks for the store before main.
    static std::mutex mutex;
    return mutex;
}

UserDefault* UserDefault::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (s_instance == nullptr) {
        s_instance = new UserDefault();
    }
    return s_instance;
}

// The pointer is detached under the lock but deleted after it is released, so the destructor does
// not run with the instance mutex held. Pointers handed out by getInstance() dangle from then on,
// and the next getInstance() creates a new store.
void UserDefault::destroyInstance() {
    UserDefault* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        old = s_instance;
        s_instance = nullptr;
    }
    delete old;
}

// An empty result means that there is no writable folder, which ensureLoaded and flushLocked take
// as settings held in memory only. The folder has to end in a slash, since the name is appended
// directly.
std::string UserDefault::defaultFilePath() const {
    const std::string& folder = FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? std::string() : folder + "UserDefault.xml";
}

// Loads lazily at the first access, with _mutex already held by the caller. setFilePath and
// followWritablePath clear _loaded to make the next access read again.
void UserDefault::ensureLoaded() {
    if (_loaded) {
        return;
    }
    // Set before the attempt, so a failed load is not repeated at every access; the store then
    // simply works on with empty settings.
    _loaded = true;
    if (!_filePathSet) {
        _filePath = defaultFilePath();
    }
    _values.clear();
    _deletedInMemory.clear();
    _dirty = false;
    _writeBlocked = false;
    if (_filePath.empty()) {
        log("UserDefault: no writable folder is set, so settings live in memory only and cannot be flushed.");
        return;
    }
    load();
}

void UserDefault::load() {
    removeLeftovers(_filePath);
    // A FIFO, device or socket would block the read or never end: judged by its kind, without opening it.
    // (A folder fails to read below, and is kept.)
    struct stat kind {};
    // stat follows links, so a link to a regular file is accepted. When stat fails, for instance
    // because nothing is there, the open below decides by its errno.
    if (::stat(_filePath.c_str(), &kind) == 0 && !S_ISREG(kind.st_mode) && !S_ISDIR(kind.st_mode)) {
        setAside("it is not a regular file");
        return;
    }
    // Non-blocking, in case the entry was swapped for a FIFO since: checked again on the open file.
    int fd = ::open(_filePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0 && (::fstat(fd, &kind) != 0 || (!S_ISREG(kind.st_mode) && !S_ISDIR(kind.st_mode)))) {
        ::close(fd);
        setAside("it is not a regular file");
        return;
    }
    if (fd < 0) {
        // A missing file is the normal first run: the settings start empty and a flush may create
        // it. With another error, such as a denied permission, a file may well exist, so flushes
        // are blocked to keep it from being replaced by empty settings.
        if (errno != ENOENT) {
            log("UserDefault: cannot open the settings file \"%s\" (%s); flushes are refused so it is kept.",
                _filePath.c_str(), std::strerror(errno));
            _writeBlocked = true;
        }
        return;
    }
    std::string bytes;
    std::string why;
    // Two kinds of failure are told apart: readOk turns false on a read error, where the file
    // stays in place and flushes are blocked, while a `why` with readOk still true means the
    // content is unusable and the file is moved aside.
    bool readOk = true;
    char buffer[65536];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            readOk = false;
            why = std::strerror(errno);
            break;
        }
        if (got == 0) {
            break;
        }
        // Tested before appending, so `bytes` never grows past the limit.
        if (bytes.size() + static_cast<size_t>(got) > MAX_FILE_BYTES) {
            why = "it is larger than 64 MiB";
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    if (!readOk) {
        log("UserDefault: cannot read the settings file \"%s\" (%s); flushes are refused so it is kept.",
            _filePath.c_str(), why.c_str());
        _writeBlocked = true;
        return;
    }
    // An oversized file arrives here with `why` already set and skips the parser. An empty file is
    // refused by parseSettings, so it is set aside too.
    if (why.empty() && parseSettings(bytes.data(), bytes.size(), _values, why)) {
        return;
    }
    // parseSettings may have stored the entries in front of the damaged one; without this the
    // store would start with a part of the settings.
    _values.clear();
    setAside(why);
}

// After a successful move the path is free and _writeBlocked stays false, so the next flush
// creates a new file there. With .corrupt-1 and .corrupt-2 present, the file goes to .corrupt-3.
void UserDefault::setAside(const std::string& why) {
    // Keep the damaged file for inspection under the first free ".corrupt-<n>" name.
    for (int n = 1; n < 10000; ++n) {
        std::string aside = _filePath + ".corrupt-" + std::to_string(n);
        if (exists(aside)) {
            continue;
        }
        if (::rename(_filePath.c_str(), aside.c_str()) == 0) {
            log("UserDefault: the settings file \"%s\" is damaged (%s); it was moved to \"%s\" and the "
                "settings "
                "start empty.",
                _filePath.c_str(), why.c_str(), aside.c_str());
            return;
        }
        // Only a taken name leads to another try. A failed rename would most likely fail for the
        // next number as well, so the loop ends and flushes are blocked.
        break;
    }
    log("UserDefault: the settings file \"%s\" is damaged (%s) and cannot be set aside; the settings start "
        "empty and flushes are refused so it is kept.",
        _filePath.c_str(), why.c_str());
    _writeBlocked = true;
}

// The caller holds _mutex and must keep it while using the result, which points into _values and
// is invalidated when the entry is erased or the map is cleared.
const Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void UserDefault::setValue(const std::string& key, Value value) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ensureLoaded();
        auto found = _values.find(key);
        if (found != _values.end()) {
            // Storing an equal value changes nothing: the store does not become dirty, so no flush
            // is needed, and the observer is not called.
            if (found->second == value) {
                return;
            }
            found->second = value;
        } else {
            _values.emplace(key, value);
        }
        _dirty = true;
    }
    // Called after _mutex is released, because the mutex is not recursive and an observer that
    // reads a setting would otherwise deadlock. It gets the address of the local copy, not of the
    // map's entry, which another thread may be changing by now.
    notifyChange(key, &value);
}

namespace {

std::mutex& observerMutex() {
    static std::mutex mutex;
    return mutex;
}

// One slot serves the whole process and is not part of an instance, so the observer stays
// registered across destroyInstance().
UserDefault::ChangeObserver& observerSlot() {
    static UserDefault::ChangeObserver observer;
    return observer;
}

}  // namespace

void UserDefault::setChangeObserver(ChangeObserver observer) {
    std::lock_guard<std::mutex> lock(observerMutex());
    observerSlot() = std::move(observer);
}

// The observer is copied under its mutex and called outside it, so it may itself call
// setChangeObserver. It also means that an old observer can still be running on another thread
// just after it was replaced. A null `value` tells it that the key was deleted.
void UserDefault::notifyChange(const std::string& key, const Value* value) {
    ChangeObserver observer;
    {
        std::lock_guard<std::mutex> lock(observerMutex());
        observer = observerSlot();
    }
    if (observer) {
        observer(key, value);
    }
}

// The default is used only when the key is absent; a value stored under another type goes through
// Value's own conversion. The other getters work the same way.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* value = find(key);
    return value != nullptr ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* value = find(key);
    return value != nullptr ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* value = find(key);
    return value != nullptr ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* value = find(key);
    return value != nullptr ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* value = find(key);
    // The returned string is built before the lock is released, so the caller's copy does not
    // depend on later changes.
    return value != nullptr ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setValue(key, Value(value));
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    setValue(key, Value(value));
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    setValue(key, Value(value));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    setValue(key, Value(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    setValue(key, Value(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ensureLoaded();
        if (_values.erase(key) == 0) {
            return;
        }
        // Without a file the store cannot know whether one found later holds this key. The
        // deletion is remembered so that followWritablePath can apply it to the settings it loads.
        if (inMemoryOnly()) {
            _deletedInMemory.insert(key);
        }
        _dirty = true;
    }
    notifyChange(key, nullptr);
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(_mutex);
    return flushLocked();
}

// The body of flush() for callers that already hold _mutex, such as setFilePath; calling flush()
// from there would lock the same mutex twice.
bool UserDefault::flushLocked() {
    ensureLoaded();
    // An unchanged store reports success without touching the disk, even if it has no file or
    // writing is blocked.
    if (!_dirty) {
        return true;
    }
    if (_filePath.empty()) {
        log("UserDefault: cannot flush the settings: no writable folder is set.");
        return false;
    }
    if (_writeBlocked) {
        log("UserDefault: not flushing the settings to \"%s\": the existing file could not be read or set "
            "aside.",
            _filePath.c_str());
        return false;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"1\">\n";
    for (const auto& [key, value] : _values) {
        out += "<entry type=\"";
        out += typeName(value.getType());
        out += "\" key=\"";
        appendField(out, key);
        out += "\" value=\"";
        // Key and value both pass through appendField, so neither can break out of its attribute.
        // The type name is one of the fixed words of typeName and needs no escaping.
        appendField(out, valueText(value));
        out += "\"/>\n";
    }
    out += "</settings>\n";
    if (!FileUtils::writeBytesAtomically(out.data(), out.size(), _filePath)) {
        log("UserDefault: the settings were not saved; they stay in memory and the next flush tries again.");
        return false;
    }
    // Cleared only after the write succeeded; a failed flush leaves the store dirty, which is what
    // makes the next one try again.
    _dirty = false;
    return true;
}

void UserDefault::setFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Pending changes belong to the old file, so they are written before _filePath changes.
    // Setting the same path again does not flush: unsaved changes are dropped and the file is read
    // afresh at the next access.
    if (_loaded && _dirty && path != _filePath) {
        flushLocked();
    }
    _filePath = path;
    _filePathSet = true;
    // The new file is not read here. The next access goes through ensureLoaded, which also resets
    // _writeBlocked, so a block on the old file does not carry over.
    _loaded = false;
    _values.clear();
    _deletedInMemory.clear();
    _dirty = false;
}

void UserDefault::writablePathChanged() {
    // The lock is held during the whole call, so destroyInstance cannot delete the store
    // meanwhile. The instance mutex is taken before the store's _mutex; code that needs both must
    // keep this order. No store is created here, since a new one finds the folder by itself.
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (s_instance != nullptr) {
        s_instance->followWritablePath();
    }
}

void UserDefault::followWritablePath() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_filePathSet || !_loaded) {
        return;  // a file chosen by setFilePath stays; an unread store reads the new folder's at first use
    }
    const std::string path = defaultFilePath();
    if (path == _filePath) {
        return;
    }
    // A store that already had a file does not carry its settings to the new folder: changes are
    // saved to the old file, and the next access loads the new one. _filePath still names the old
    // file during the flush; ensureLoaded works out the new path.
    if (!inMemoryOnly()) {
        if (_dirty) {
            flushLocked();
        }
        _loaded = false;
        _values.clear();
        _deletedInMemory.clear();
        _dirty = false;
        return;
    }
    // What was changed in memory goes on top of the file's settings, and stays to be flushed.
    std::map<std::string, Value> changed;
    // The changes are moved out first because load() fills _values and clears it when the file is
    // damaged.
    changed.swap(_values);
    std::set<std::string> deleted;
    deleted.swap(_deletedInMemory);
    _filePath = path;
    // load() only ever sets this flag, so it has to be reset before the new file is tried.
    _writeBlocked = false;
    load();
    // Deletions go before changes, so a key that was deleted and then set again survives. With a=1
    // and b=2 in the file, b deleted and a=5 and c=3 set in memory, the result is a=5 and c=3.
    for (const std::string& key : deleted) {
        _values.erase(key);
    }
    for (auto& [key, value] : changed) {
        _values[key] = std::move(value);
    }
    // Moving the values out leaves the keys in `changed`, so empty() still tells whether there was
    // anything to merge. If there was not, the store equals its file and needs no flush.
    _dirty = !changed.empty() || !deleted.empty();
    log("UserDefault: the writable folder is set: the settings kept in memory until now join those of \"%s\" "
        "and are saved at the next flush.",
        _filePath.c_str());
}

std::string UserDefault::getFilePath() {
    std::lock_guard<std::mutex> lock(_mutex);
    // The default path is worked out anew because _filePath is not filled in before the first
    // access; asking for the path does not load the settings.
    return _filePathSet ? _filePath : defaultFilePath();
}

}  // namespace engine
