// The table reader: cuts the whole content in one pass, in place, in the buffer the file was read into. Each
// cell's text is NUL-terminated by overwriting the byte that ends it (the comma, the closing quote or the
// row's line end), so loading allocates no memory per cell.
#include "depends/znlibrary/utils/CSVParse.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "depends/znlibrary/utils/SecretUtility.h"
#include "engine/base/Data.h"
#include "engine/platform/FileUtils.h"

namespace {
const char EMPTY[] = "";
}

CSVParse::CSVParse() = default;

CSVParse::~CSVParse() = default;

CSVParse* CSVParse::create(const char* fileName, bool scrambled) {
    CSVParse* reader = new CSVParse();
    if (!reader->loadFile(fileName, scrambled)) {
        delete reader;
        return nullptr;
    }
    reader->autorelease();
    return reader;
}

bool CSVParse::loadFile(const char* fileName, bool scrambled) {
    clear();
    if (fileName == nullptr || fileName[0] == '\0') {
        return false;
    }
    engine::Data content;
    if (scrambled) {
        content = SecretUtility::encryptFile(fileName);
    } else {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::string fullPath = files->fullPathForFilename(fileName);
        if (!fullPath.empty()) {
            content = files->getDataFromFile(fullPath);
        }
    }
    if (content.isNull() || content.getSize() == 0) {
        return false;
    }
    // The file's own buffer, grown by the byte that ends a row running to the very end (the reader leaves
    // a byte spare for it, so this moves nothing).
    size_t size = 0;
    uint8_t* taken = content.takeBuffer(&size);
    auto* bytes = static_cast<char*>(std::realloc(taken, size + 1));
    if (bytes == nullptr) {
        std::free(taken);
        return false;
    }
    cut(bytes, size);
    return true;
}

void CSVParse::FreeBytes::operator()(char* bytes) const {
    std::free(bytes);
}

void CSVParse::clear() {
    _widestRow = 0;
    _content.reset();
    _cells.clear();
    _rowStarts.assign(1, 0);
    _headerIndex.clear();
}

void CSVParse::loadData(const char* bytes, size_t size) {
    clear();
    if (bytes == nullptr || size == 0) {
        return;
    }
    auto* copy = static_cast<char*>(std::malloc(size + 1));
    if (copy == nullptr) {
        return;
    }
    std::memcpy(copy, bytes, size);
    cut(copy, size);
}

void CSVParse::cut(char* bytes, size_t size) {
    clear();
    _content.reset(bytes);
    bytes[size] = '\0';
    _cells.reserve(size / 8 + 1);
    if (std::memchr(bytes, '\r', size) == nullptr) {
        loadLineFeedRows(bytes, size);
    } else {
        loadCarriageReturnRows(bytes, size);
    }
    indexHeader();
}

void CSVParse::indexHeader() {
    if (getRows() == 0) {
        return;
    }
    const size_t count = _rowStarts[1];
    _headerIndex.reserve(count);
    for (size_t col = 0; col < count; ++col) {
        _headerIndex.emplace(_cells[col],
                             static_cast<int32_t>(col));  // a repeated name keeps its first column
    }
}

void CSVParse::addRow(char* line, size_t length) {
    split(line, length);
    _rowStarts.push_back(_cells.size());
    uint64_t cells = _rowStarts[_rowStarts.size() - 1] - _rowStarts[_rowStarts.size() - 2];
    if (cells > _widestRow) {
        _widestRow = cells;
    }
}

void CSVParse::loadCarriageReturnRows(char* data, size_t size) {
    size_t begin = 0;
    while (begin < size) {
        char* segment = data + begin;
        const void* cr = std::memchr(segment, '\r', size - begin);
        size_t length =
            cr != nullptr ? static_cast<size_t>(static_cast<const char*>(cr) - segment) : size - begin;
        const size_t next = begin + length + 1;
        // The segment's last LF goes (the LF of a CR LF pair starts the next segment); any other stays. The
        // shorter side moves over it: for a CR LF file that is nothing, the segment just starts after it.
        if (const void* found = memrchr(segment, '\n', length)) {
            const auto lf = static_cast<size_t>(static_cast<const char*>(found) - segment);
            if (lf < length - lf - 1) {
                std::memmove(segment + 1, segment, lf);
                ++segment;
            } else {
                std::memmove(segment + lf, segment + lf + 1, length - lf - 1);
            }
            --length;
        }
        if (length > 0) {
            addRow(segment, length);
        }
        begin = next;
    }
}

void CSVParse::loadLineFeedRows(char* data, size_t size) {
    size_t begin = 0;
    while (begin < size) {
        const void* lf = std::memchr(data + begin, '\n', size - begin);
        size_t end = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - data) : size;
        if (end > begin) {
            addRow(data + begin, end - begin);
        }
        begin = end + 1;
    }
}

void CSVParse::split(char* line, size_t length) {
    size_t position = 0;
    for (;;) {
        const char* cell = EMPTY;
        size_t end = 0;
        if (position < length && line[position] == '"') {
            end = advquoted(line, length, position + 1, &cell);
        } else {
            end = advplain(line, length, position, &cell);
        }
        _cells.push_back(cell);
        if (end >= length) {
            break;
        }
        position = end + 1;
    }
    // The byte after the row (its line end, or the closing NUL) ends a cell that runs to the row's end.
    line[length] = '\0';
}

size_t CSVParse::advquoted(char* line, size_t length, size_t start, const char** cell) {
    void* found = start < length ? std::memchr(line + start, '"', length - start) : nullptr;
    if (found == nullptr) {
        // No closing quote: an empty cell, and reading goes on right after the opening quote.
        *cell = EMPTY;
        return start - 1;
    }
    size_t quote = static_cast<size_t>(static_cast<char*>(found) - line);
    line[quote] = '\0';
    *cell = line + start;
    // Whatever follows the closing quote is taken as the separator.
    return quote + 1;
}

size_t CSVParse::advplain(char* line, size_t length, size_t start, const char** cell) {
    *cell = line + start;
    void* found = start < length ? std::memchr(line + start, _fieldSeparator, length - start) : nullptr;
    if (found == nullptr) {
        return length;
    }
    size_t comma = static_cast<size_t>(static_cast<char*>(found) - line);
    line[comma] = '\0';
    return comma;
}

const char* CSVParse::getData(uint32_t row, uint32_t col) const {
    if (row >= getRows()) {
        return EMPTY;
    }
    size_t first = _rowStarts[row];
    size_t count = _rowStarts[row + 1] - first;
    if (col >= count) {
        return EMPTY;
    }
    return _cells[first + col];
}

const char* CSVParse::getDatas(uint32_t row, const char* name) const {
    const int32_t col = findHeaderColumn(name);
    return col < 0 ? EMPTY : getData(row, static_cast<uint32_t>(col));
}

int32_t CSVParse::findHeaderColumn(const char* name) const {
    if (name == nullptr) {
        return -1;
    }
    auto found = _headerIndex.find(std::string_view(name));
    return found == _headerIndex.end() ? -1 : found->second;
}

int32_t CSVParse::findColsData(uint32_t row, const char* name) const {
    if (name == nullptr || row >= getRows()) {
        return -1;
    }
    if (row == 0) {
        return findHeaderColumn(name);
    }
    size_t first = _rowStarts[row];
    size_t count = _rowStarts[row + 1] - first;
    for (size_t col = 0; col < count; ++col) {
        if (std::strcmp(_cells[first + col], name) == 0) {
            return static_cast<int32_t>(col);
        }
    }
    return -1;
}
