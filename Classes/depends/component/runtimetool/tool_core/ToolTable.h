// The tool table of an activity: a CSV table (the game's dialect, read as plain text) with one row per tool
// after the header row. Twenty named columns (found by name; they belong in the first 20 positions) give a
// tool's pictures, shelf page, five animations, logic, bean and three points; from position 20 on, the header
// names configuration columns up to the first empty name, which every tool receives as keys. The format is
// described in docs/game/tools.md. Reading only: building the tools is ToolTableLoader's job.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "engine/base/Geometry.h"

class CSVParse;

// One row of a tool table, as read.
struct ToolRecord {
    std::string tag;
    // The 1-based shelf page as written (0 when the cell holds no number).
    int page = 0;
    std::string defaultImg;
    std::string selectImg;
    std::string useImg;
    std::string defaultEffect;
    std::string beforeEffect;
    std::string usingEffect;
    std::string afterEffect;
    std::string clickEffect;
    std::string logic;
    engine::Vec2 dragPoint;
    engine::Vec2 responsePoint;
    engine::Vec2 actionPoint;
    // The bean's texts (the model is the loading layer's).
    ToolBean bean;
    // The configuration columns in header order, each with this row's cell ("" when empty or absent).
    std::vector<std::pair<std::string, std::string>> config;
};

class ToolTable {
  public:
    // Header positions before the configuration columns.
    static constexpr int NAMED_COLUMNS = 20;

    // Reads the table at `path` (through the search paths) into `records`, one per row after the header, in
    // row order. False when the table cannot be read (`records` is then left empty).
    static bool read(const std::string& path, std::vector<ToolRecord>* records);
    // The same from a table already parsed.
    static std::vector<ToolRecord> read(const CSVParse& table);

    // "{x,y}" with decimal numbers, spaces allowed around every part; anything else (an empty text
    // included) is (0, 0).
    static engine::Vec2 parsePoint(const std::string& text);
    // A leading decimal integer: optional spaces, an optional sign, digits; 0 when the text does not begin
    // with one; clamped to the range of int.
    static int parseInteger(const std::string& text);

  private:
    // The configuration column names: from position 20 of the header up to the first empty name.
    static std::vector<std::string> configurationColumns(const CSVParse& table);
    static ToolRecord readRow(const CSVParse& table, uint32_t row, const std::vector<std::string>& config);
};
