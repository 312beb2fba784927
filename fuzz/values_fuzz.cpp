// libFuzzer target for the per-locale values reader: any bytes, as a values file, are read into a table or
// refused; every entry read goes through the colour and hexadecimal readers.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "component/config/ValuesHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    static ValuesHelper* const values = new ValuesHelper(0);  // its own files are missing: empty tables
    const std::string path = fuzz::scratchFolder() + "values.xml";
    fuzz::writeInput(path, data, size);
    std::map<std::string, std::string> table;
    values->parseXML(path, table);
    for (const auto& [key, value] : table) {
        ValuesHelper::stringToColor4B(value);
        ValuesHelper::hex_to_decimal(key);
    }
    return 0;
}
