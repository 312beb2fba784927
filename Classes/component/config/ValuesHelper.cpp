// The values reader over tinyxml2. Files are read through the engine's file utilities (so the assets may live
// anywhere the search paths reach) and parsed from memory.
#include "component/config/ValuesHelper.h"

#include <tinyxml2.h>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

// Loads two name-to-text tables once, at construction, and then answers lookups from memory. The
// default constructor asks the application for its language and hands the code to the other one,
// which picks the strings file and runs parseXML for each table. Colours stay as text in their
// table; getColor converts them at each call through stringToColor4B and hex_to_decimal.
ValuesHelper::ValuesHelper() : ValuesHelper(currentLanguage()) {}

ValuesHelper::ValuesHelper(int languageCode) {
    const char* locale = languageCode == LANGUAGE_CHINESE ? "zh_CN" : "en_US";
    std::string strings = std::string("values/strings") + "_" + locale + ".xml";
    std::string colors = std::string("values/colors") + ".xml";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string stringsPath = files->fullPathForFilename(strings);
    std::string colorsPath = files->fullPathForFilename(colors);
    // When the search gives an empty path, the relative name is used instead, so a failure log
    // from parseXML still names the file.
    parseXML(stringsPath.empty() ? strings : stringsPath, _strings);
    parseXML(colorsPath.empty() ? colors : colorsPath, _colors);
}

int ValuesHelper::currentLanguage() {
    return static_cast<int>(engine::Application::getCurrentLanguage());
}

void ValuesHelper::parseXML(const std::string& path, std::map<std::string, std::string>& table) {
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = nullptr;
    if (!data.isNull() && document.Parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize()) ==
                              tinyxml2::XML_SUCCESS) {
        root = document.RootElement();
    }
    if (root == nullptr) {
        engine::log("%s : <%s> file parse failed.", "parseXML", path.c_str());
        return;
    }
    // Cleared only once a root element exists: a failed read keeps the old entries, while a good
    // file replaces them instead of adding to them.
    table.clear();
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const char* key = entry->Attribute("name");
        if (key == nullptr) {
            // Every entry is expected to carry a name; one without can be looked up by nothing.
            engine::log("%s : an entry <%s> without a name was skipped.", "parseXML", entry->Name());
            continue;
        }
        const char* text = entry->GetText();
        // GetText gives null for an empty element, and a std::string cannot be built from null;
        // such an entry is stored as empty text.
        std::string value = text != nullptr ? text : "";
        table.emplace(key, value);
        engine::log("%s : %s\t\t-\t\t%s", "parseXML", key, value.c_str());
    }
    engine::log("%s : %s", "parseXML", "XML Parse Finished.");
}

std::string ValuesHelper::getString(const std::string& key) const {
    auto found = _strings.find(key);
    return found == _strings.end() ? std::string() : found->second;
}

engine::Color4B ValuesHelper::getColor(const std::string& key) const {
    auto found = _colors.find(key);
    return found == _colors.end() ? engine::Color4B(0, 0, 0, 255) : stringToColor4B(found->second);
}

engine::Color4B ValuesHelper::stringToColor4B(const std::string& text) {
    int components[4] = {0, 0, 0, 255};
    // substr(1) on an empty string would throw, so empty text is kept as it is; the loop then does
    // nothing and the result is opaque black.
    std::string digits = text.empty() ? text : text.substr(1);
    // "#FF8000" leaves "FF8000", read as 255, 128 and 0 with alpha still 255; "#FF80C" ends in a
    // lone digit, read as 12.
    for (size_t i = 0; i < 4 && i * 2 < digits.size(); ++i) {
        components[i] = hex_to_decimal(digits.substr(i * 2, 2));
    }
    return engine::Color4B(
        static_cast<uint8_t>(components[0] & 0xFF), static_cast<uint8_t>(components[1] & 0xFF),
        static_cast<uint8_t>(components[2] & 0xFF), static_cast<uint8_t>(components[3] & 0xFF));
}

int ValuesHelper::hex_to_decimal(const std::string& text) {
    uint32_t result = 0;
    for (char c : text) {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        }
        // Each digit moves the earlier ones up four bits: "1F" gives 1, then 16 + 15 = 31.
        result = (result << 4) | digit;
    }
    return static_cast<int>(result);
}
