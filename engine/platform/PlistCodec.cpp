// The plist reader (tinyxml2 with whitespace kept) and writer (tab-indented, keys sorted).
#include "engine/platform/PlistCodec.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <tinyxml2.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// ---- plist reading ----

bool isSpace(char c) {
    // These are the four characters XML itself counts as white space. Vertical tab and form feed
    // are left out on purpose of the rule, which is why isAllSpace adds them for itself.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Narrows a begin/end window from both sides: for two spaces, "7" and a line feed, begin stops at
// 2 and end at 3, giving "7". For a text of white space alone begin runs up to end, the second
// loop does not start, and the result is empty.
std::string trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// The text of an element that may hold only text (and comments). False when it holds an element.
bool textOf(const tinyxml2::XMLElement* element, std::string& out) {
    out.clear();
    // A comment or a CDATA section splits the text into several nodes, so the pieces are joined in
    // document order. White space is kept; callers that do not want it trim it themselves.
    for (const tinyxml2::XMLNode* child = element->FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (const tinyxml2::XMLText* text = child->ToText()) {
            out += text->Value();
        } else if (child->ToElement() != nullptr) {
            return false;
        }
    }
    return true;
}

// Turns an element tree into a Value by recursion: read() picks the conversion by element name,
// and arrays and dictionaries call read() again one level deeper. The innermost failure sets `why`
// and the outer calls pass false up without touching it. Each level builds its result in a local
// and assigns `out` only on success, so a refused document leaves the caller's Value as it was.
class PlistReader {
  public:
    explicit PlistReader(int maxDepth) : _maxDepth(maxDepth) {}

    bool read(const tinyxml2::XMLElement* element, int depth, Value& out) {
        // Checked before the element is looked at, so the limit also bounds the recursion. Scalars
        // count as a level too: with a limit of 2, an array at level 1 may hold numbers or empty
        // arrays, but nothing may stand inside those inner arrays.
        if (depth > _maxDepth) {
            why = "it is nested deeper than " + std::to_string(_maxDepth) + " levels";
            return false;
        }
        const std::string name = element->Name();
        if (name == "dict") {
            return readDict(element, depth, out);
        }
        if (name == "array") {
            ValueVector items;
            // Stepping by element skips the indentation text and comments between items, which the
            // document keeps as nodes of their own.
            for (const auto* child = element->FirstChildElement(); child != nullptr;
                 child = child->NextSiblingElement()) {
                Value item;
                if (!read(child, depth + 1, item)) {
                    return false;
                }
                items.push_back(std::move(item));
            }
            out = Value(std::move(items));
            return true;
        }
        // From here on the element is a scalar, or unknown. The text check comes first, so an
        // unknown element that has a child element is reported for the child, not for its name.
        std::string text;
        if (!textOf(element, text)) {
            why = "<" + name + "> holds an element";
            return false;
        }
        // The text is taken untrimmed, since spaces at either end belong to the string. A date is
        // not interpreted; it becomes plain text, and writing it again gives a string element.
        if (name == "string" || name == "date") {
            out = Value(std::move(text));
            return true;
        }
        if (name == "data") {
            // The base64 text is usually wrapped and indented, so white space is removed from its
            // middle as well as its ends. It stays encoded: the Value holds the base64 characters,
            // not the bytes they stand for.
            text.erase(std::remove_if(text.begin(), text.end(), isSpace), text.end());
            out = Value(std::move(text));
            return true;
        }
        if (name == "true" || name == "false") {
            // White space between the opening and closing tag is tolerated; any other text is
            // refused, because the element name alone carries the value.
            if (!trimmed(text).empty()) {
                why = "<" + name + "> is not empty";
                return false;
            }
            out = Value(name == "true");
            return true;
        }
        if (name == "integer") {
            return readInteger(trimmed(text), out);
        }
        if (name == "real") {
            return readReal(trimmed(text), out);
        }
        why = "it has an unknown element <" + name + ">";
        return false;
    }

    std::string why;

  private:
    int _maxDepth;

    // Keys and values are siblings that alternate, so each turn of the loop consumes two elements:
    // the key, then whatever element follows it. An empty dictionary gives an empty map.
    bool readDict(const tinyxml2::XMLElement* element, int depth, Value& out) {
        ValueMap map;
        const auto* child = element->FirstChildElement();
        while (child != nullptr) {
            std::string key;
            // The name is tested first, so textOf only runs on a real key element. The key's text
            // is not trimmed.
            if (std::strcmp(child->Name(), "key") != 0 || !textOf(child, key)) {
                why = "a <dict> entry does not start with a <key>";
                return false;
            }
            const auto* valueElement = child->NextSiblingElement();
            if (valueElement == nullptr) {
                why = "the key \"" + key + "\" has no value";
                return false;
            }
            Value value;
            if (!read(valueElement, depth + 1, value)) {
                return false;
            }
            // A key that occurs twice keeps its last value.
            map[key] = std::move(value);
            child = valueElement->NextSiblingElement();
        }
        out = Value(std::move(map));
        return true;
    }

    bool readInteger(const std::string& text, Value& out) {
        // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE from
        // an earlier call would refuse a good number.
        errno = 0;
        char* end = nullptr;
        long long number = std::strtoll(text.c_str(), &end, 10);
        // All of the text must be consumed: "12a" stops at the "a", and "0x1F" stops at the "x"
        // because the base is 10. The empty text needs its own test, since there strtoll stops at
        // the very end and would pass as 0.
        if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE) {
            why = "the integer \"" + text + "\" is not a number in range";
            return false;
        }
        // A number outside 32 bits becomes a double instead of being cut: 2147483647 stays an int,
        // while 2147483648 turns into a double. Above 2 to the power 53 a double no longer holds
        // every integer exactly.
        if (number >= INT32_MIN && number <= INT32_MAX) {
            out = Value(static_cast<int>(number));
        } else {
            out = Value(static_cast<double>(number));
        }
        return true;
    }

    // Unlike readInteger this does not look at ERANGE, so a number too large for a double becomes
    // infinity. strtod also accepts "inf", "-inf" and "nan", the words that appendNumber writes.
    bool readReal(const std::string& text, Value& out) {
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size()) {
            why = "the real \"" + text + "\" is not a number";
            return false;
        }
        out = Value(number);
        return true;
    }
};

// ---- plist writing ----

void appendNumber(std::string& out, double number, int digits) {
    // Non-finite numbers get fixed words, because what printf prints for them can differ between
    // platforms.
    if (std::isnan(number)) {
        out += "nan";
    } else if (std::isinf(number)) {
        out += number > 0 ? "inf" : "-inf";
    } else {
        // The longest result at 17 digits has 24 characters, as in -1.7976931348623157e+308, so
        // the buffer has room to spare. 17 significant digits identify any double and 9 identify
        // any float.
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, number);
        out += buffer;
    }
}

void appendIndent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth), '\t');
}

// True for a text that the XML reader would drop as white space: made only of spaces, tabs, line feeds,
// carriage returns, vertical tabs and form feeds.
bool isAllSpace(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return isSpace(c) || c == '\v' || c == '\f'; });
}

// Writes a value so that it reads back the same, or refuses it (with `why` set) before anything is written.
class PlistWriter {
  public:
    PlistWriter(std::string& out, int maxDepth) : _out(out), _maxDepth(maxDepth) {}

    bool write(const Value& value, int depth) {
        // Counts levels the way PlistReader does, starting at 1 for the root, so a value accepted
        // here is not refused for its depth when it is read under the same limit.
        if (depth > _maxDepth) {
            why = "it is nested deeper than " + std::to_string(_maxDepth) + " levels";
            return false;
        }
        switch (value.getType()) {
            case Value::Type::VECTOR:
                return writeArray(value.asValueVector(), depth);
            case Value::Type::MAP: {
                Entries entries;
                for (const auto& entry : value.asValueMap()) {
                    // An entry copies the key but only points at the value, so the map must stay
                    // alive and unchanged until writeEntries returns.
                    entries.emplace_back(entry.first, &entry.second);
                }
                return writeEntries(entries, depth);
            }
            case Value::Type::INT_KEY_MAP: {
                Entries entries;
                for (const auto& entry : value.asIntKeyMap()) {
                    // Integer keys become decimal text, so the dictionary reads back as a map with
                    // string keys. They are then sorted as text: 10 comes before 2.
                    entries.emplace_back(std::to_string(entry.first), &entry.second);
                }
                return writeEntries(entries, depth);
            }
            default:
                return writeScalar(value, depth);
        }
    }

    std::string why;

  private:
    using Entries = std::vector<std::pair<std::string, const Value*>>;

    bool writeArray(const ValueVector& items, int depth) {
        appendIndent(_out, depth);
        _out += "<array>\n";
        for (const Value& item : items) {
            if (!write(item, depth + 1)) {
                return false;
            }
        }
        appendIndent(_out, depth);
        _out += "</array>\n";
        return true;
    }

    bool writeEntries(Entries& entries, int depth) {
        // Sorting makes the output independent of the order in which the map is walked, so equal
        // maps give the same bytes.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        appendIndent(_out, depth);
        _out += "<dict>\n";
        for (const auto& entry : entries) {
            appendIndent(_out, depth + 1);
            _out += "<key>";
            if (!writeText(entry.first, "key")) {
                return false;
            }
            _out += "</key>\n";
            if (!write(*entry.second, depth + 1)) {
                return false;
            }
        }
        appendIndent(_out, depth);
        _out += "</dict>\n";
        return true;
    }

    bool writeScalar(const Value& value, int depth) {
        appendIndent(_out, depth);
        switch (value.getType()) {
            case Value::Type::BOOLEAN:
                _out += value.asBool() ? "<true/>" : "<false/>";
                break;
            case Value::Type::INTEGER:
                _out += "<integer>" + std::to_string(value.asInt()) + "</integer>";
                break;
            case Value::Type::FLOAT:
                _out += "<real>";
                appendNumber(_out, static_cast<double>(value.asFloat()), 9);
                _out += "</real>";
                break;
            case Value::Type::DOUBLE:
                _out += "<real>";
                appendNumber(_out, value.asDouble(), 17);
                _out += "</real>";
                break;
            default:  // text, and null written as an empty text
                _out += "<string>";
                if (!writeText(value.asString(), "text")) {
                    return false;
                }
                _out += "</string>";
                break;
        }
        _out += '\n';
        return true;
    }

    // XML cannot hold NUL at all, a carriage return is read as a line feed, and a text of white space alone
    // is read as empty: NUL is refused, the others are written as character references.
    bool writeText(const std::string& text, const char* what) {
        if (text.find('\0') != std::string::npos) {
            why = std::string("a ") + what + " holds a NUL character, which a plist cannot hold";
            return false;
        }
        // In a text of white space alone each character is written as a reference: a space and a
        // line feed become references 32 and 10. In any other text only carriage returns are, so
        // "a", carriage return, line feed is written as "a", reference 13 and a plain line feed.
        const bool allSpace = isAllSpace(text);
        for (char c : text) {
            if (allSpace || c == '\r') {
                _out += "&#" + std::to_string(static_cast<int>(c)) + ';';
                continue;
            }
            switch (c) {
                case '&':
                    _out += "&amp;";
                    break;
                case '<':
                    _out += "&lt;";
                    break;
                // XML forbids the sequence of two closing brackets and a greater-than sign in
                // plain text; escaping each such sign rules it out.
                case '>':
                    _out += "&gt;";
                    break;
                default:
                    _out += c;
                    break;
            }
        }
        return true;
    }

    std::string& _out;
    int _maxDepth;
};

}  // namespace

namespace plist {

bool parse(const char* bytes, size_t size, const std::string& source, Value::Type kind, const Limits& limits,
           Value& out) {
    if (bytes == nullptr || size == 0) {
        log("FileUtils: the plist %s is empty.", source.c_str());
        return false;
    }
    // Tested before parsing, so an oversized input never costs the memory of a document tree. An
    // input of exactly maxBytes is accepted.
    if (size > limits.maxBytes) {
        log("FileUtils: the plist %s is refused: it is larger than %zu bytes.", source.c_str(),
            limits.maxBytes);
        return false;
    }
    // The first argument makes tinyxml2 decode entities and character references. Keeping white
    // space matters for string elements, whose leading and trailing spaces would otherwise be at
    // risk.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(bytes, size) != tinyxml2::XML_SUCCESS) {
        log("FileUtils: the plist %s is not well-formed XML (%s).", source.c_str(), document.ErrorName());
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // The order matters: each test relies on the ones before it having found a root and a first
    // child. A second element beside the first is refused, not ignored.
    if (root == nullptr || std::strcmp(root->Name(), "plist") != 0 || root->FirstChildElement() == nullptr ||
        root->FirstChildElement()->NextSiblingElement() != nullptr) {
        log("FileUtils: the plist %s does not hold one value inside a <plist> element.", source.c_str());
        return false;
    }
    PlistReader reader(limits.maxDepth);
    if (!reader.read(root->FirstChildElement(), 1, out)) {
        log("FileUtils: the plist %s is refused: %s.", source.c_str(), reader.why.c_str());
        return false;
    }
    // The reader has already assigned `out` at this point, so on a mismatch it holds a value of
    // the wrong kind. Callers may rely on `out` only after true.
    if (out.getType() != kind) {
        log("FileUtils: the plist %s does not hold %s.", source.c_str(),
            kind == Value::Type::MAP ? "a dictionary" : "an array");
        return false;
    }
    return true;
}

bool encode(const Value& value, const Limits& limits, std::string& out, std::string& why) {
    out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    PlistWriter writer(out, limits.maxDepth);
    // The writer appends as it goes and can refuse in the middle of a document, for instance at
    // the NUL in the third key. The unfinished text is therefore cleared here.
    if (!writer.write(value, 1)) {
        why = writer.why;
        out.clear();
        return false;
    }
    out += "</plist>\n";
    return true;
}

}  // namespace plist
}  // namespace engine
