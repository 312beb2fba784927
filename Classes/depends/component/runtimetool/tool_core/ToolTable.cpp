// Reading a tool table: the named columns found by name, points and numbers parsed, each row a tool record.
#include "depends/component/runtimetool/tool_core/ToolTable.h"

#include <cctype>
#include <climits>
#include <locale>
#include <sstream>

#include "depends/znlibrary/utils/CSVParse.h"

using engine::Vec2;

namespace {

// The code turns a parsed CSV table into tool records, using row 0 as the header and each later
// row as one tool. Reading by path parses the CSV and hands it to the table overload, which
// collects the configuration names once and then passes them to the reading of each row. Cells are
// fetched as text by column name; the page goes through a lenient integer parser and the three
// points through a strict one-pass reader. A malformed number or point becomes 0 or (0, 0) instead
// of failing the row, so only an unreadable table is reported to the caller.
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads the point grammar: spaces, "{", number, ",", number, "}", spaces, end.
class PointReader {
  public:
    explicit PointReader(const std::string& text) : _text(text) {}

    // Writes the point only when the whole text matches, so a partial match never leaks out. For
    // example "{ 12.5 , -3 }" gives (12.5, -3), while "{1,2}x" stops before the x and fails.
    bool read(Vec2* point) {
        float x = 0;
        float y = 0;
        if (!mark('{') || !number(&x) || !mark(',') || !number(&y) || !mark('}')) {
            return false;
        }
        skipSpaces();
        if (_at != _text.size()) {
            return false;
        }
        *point = Vec2(x, y);
        return true;
    }

  private:
    // The '\0' returned at the end is neither a digit nor one of the expected marks, so callers
    // can test it without a bounds check of their own.
    char peek() const { return _at < _text.size() ? _text[_at] : '\0'; }
    void skipSpaces() {
        while (_at < _text.size() && isSpace(_text[_at])) {
            ++_at;
        }
    }
    void skipDigits() {
        while (isDigit(peek())) {
            ++_at;
        }
    }
    bool mark(char c) {
        skipSpaces();
        if (peek() != c) {
            return false;
        }
        ++_at;
        return true;
    }
    // A decimal number: optional sign, digits with an optional fraction (at least one digit), an optional
    // exponent. Converted in the classic locale, whatever locale the process runs in.
    bool number(float* out) {
        skipSpaces();
        const size_t start = _at;
        if (peek() == '+' || peek() == '-') {
            ++_at;
        }
        const size_t mantissa = _at;
        skipDigits();
        // Digits on both sides of the dot are summed, so "5." and "-.5" pass, while "." and "-"
        // have a count of 0 and are rejected.
        size_t digits = _at - mantissa;
        if (peek() == '.') {
            ++_at;
            const size_t fraction = _at;
            skipDigits();
            digits += _at - fraction;
        }
        if (digits == 0) {
            return false;
        }
        // The exponent is consumed only if a digit follows it. In "{1e,2}" the position stays on
        // the e, the number reads as 1, and the search for the comma then fails the point.
        if (peek() == 'e' || peek() == 'E') {
            size_t exponent = _at + 1;
            if (exponent < _text.size() && (_text[exponent] == '+' || _text[exponent] == '-')) {
                ++exponent;
            }
            if (exponent < _text.size() && isDigit(_text[exponent])) {
                _at = exponent;
                skipDigits();
            }
        }
        std::istringstream stream(_text.substr(start, _at - start));
        stream.imbue(std::locale::classic());
        double value = 0;
        stream >> value;
        // The syntax is already checked here, but a value too large for a double, such as 1e999,
        // still fails the conversion.
        if (stream.fail()) {
            return false;
        }
        *out = static_cast<float>(value);
        return true;
    }

    const std::string& _text;
    size_t _at = 0;
};

}  // namespace

Vec2 ToolTable::parsePoint(const std::string& text) {
    Vec2 point;
    return PointReader(text).read(&point) ? point : Vec2::ZERO;
}

// Stops at the first character that is not a digit, so "3a" gives 3 and "-" gives 0.
int ToolTable::parseInteger(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        // Capping after each digit keeps a long run of digits from overflowing. The cap is one
        // above INT_MAX because that is the magnitude of INT_MIN: "-2147483650" is capped to
        // 2147483648 and negated to exactly INT_MIN, while the positive form is lowered to INT_MAX
        // below.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

// A table with only a header row still returns true, with no records.
bool ToolTable::read(const std::string& path, std::vector<ToolRecord>* records) {
    records->clear();
    CSVParse* table = CSVParse::create(path.c_str(), false);
    if (!table) {
        return false;
    }
    *records = read(*table);
    return true;
}

std::vector<ToolRecord> ToolTable::read(const CSVParse& table) {
    const std::vector<std::string> config = configurationColumns(table);
    std::vector<ToolRecord> records;
    for (uint64_t row = 1; row < table.getRows(); ++row) {
        records.push_back(readRow(table, static_cast<uint32_t>(row), config));
    }
    return records;
}

std::vector<std::string> ToolTable::configurationColumns(const CSVParse& table) {
    std::vector<std::string> names;
    for (uint64_t column = NAMED_COLUMNS; column < table.getCols(); ++column) {
        std::string name = table.getData(0, static_cast<uint32_t>(column));
        // The first empty name ends the list even if named columns follow: with "a", "" and "b" at
        // positions 20 to 22, only "a" is kept.
        if (name.empty()) {
            break;
        }
        names.push_back(std::move(name));
    }
    return names;
}

ToolRecord ToolTable::readRow(const CSVParse& table, uint32_t row, const std::vector<std::string>& config) {
    // Copies each cell into a string of its own, which the parsers and the record can use
    // independently of the table.
    auto cell = [&table, row](const char* name) { return std::string(table.getDatas(row, name)); };
    ToolRecord record;
    record.tag = cell("tag");
    record.page = parseInteger(cell("page"));
    record.defaultImg = cell("defaultImg");
    record.selectImg = cell("selectImg");
    record.useImg = cell("useImg");
    record.defaultEffect = cell("defaultEffect");
    record.beforeEffect = cell("beforeEffect");
    record.usingEffect = cell("usingEffect");
    record.afterEffect = cell("afterEffect");
    record.clickEffect = cell("clickEffect");
    record.logic = cell("logic");
    record.dragPoint = parsePoint(cell("dragPoint"));
    record.responsePoint = parsePoint(cell("responsePoint"));
    record.actionPoint = parsePoint(cell("actionPoint"));
    record.bean.boneName = cell("boneName");
    record.bean.brushPath = cell("brushPath");
    record.bean.targetPath = cell("targetPath");
    record.bean.particle = cell("particle");
    record.bean.soundLoop = cell("soundLoop");
    record.bean.soundClick = cell("soundClick");
    // Positions only served to collect the names; the values are looked up by name, like the fixed
    // columns.
    for (const std::string& name : config) {
        record.config.emplace_back(name, cell(name.c_str()));
    }
    return record;
}
