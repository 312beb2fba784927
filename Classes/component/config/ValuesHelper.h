// Display texts for the device's language and named colours, read from two XML tables of the assets when the
// helper is constructed ("values/strings_<locale>.xml", "values/colors.xml"). Lookups never change the
// tables. A plain value object; engine thread only (it reads through the engine's file utilities).
#pragma once

#include <map>
#include <string>

#include "engine/base/Color.h"

class ValuesHelper {
  public:
    // The engine's code for the Chinese language; every other code reads the English texts.
    static constexpr int LANGUAGE_CHINESE = 1;

    // Reads the tables for the language the application reports.
    ValuesHelper();
    // Reads the tables for the given engine language code.
    explicit ValuesHelper(int languageCode);

    // Fills `table` from the XML file at `path` (first entry of a key wins); a file that cannot be read or
    // parsed is logged and leaves the table as it was.
    void parseXML(const std::string& path, std::map<std::string, std::string>& table);

    // The text stored under the key, or "".
    std::string getString(const std::string& key) const;
    // The colour stored under the key, or opaque black.
    engine::Color4B getColor(const std::string& key) const;

    // "#RRGGBB" or "#RRGGBBAA" (alpha 255 when absent); pairs of hex digits after the first character, a last
    // single digit read alone, anything past the fourth pair ignored.
    static engine::Color4B stringToColor4B(const std::string& text);
    // The text's hexadecimal value; characters that are not hex digits count as 0. Worked in 32 unsigned
    // bits, so digits past the eighth shift the first ones out instead of overflowing.
    static int hex_to_decimal(const std::string& text);

  private:
    // The engine's code for the language the application reports (Application::getCurrentLanguage).
    static int currentLanguage();

    std::map<std::string, std::string> _strings;
    std::map<std::string, std::string> _colors;
};
