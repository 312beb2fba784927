// The scene helper's text splitting (part of NodeHelper). Engine thread only.
#pragma once

#include <string>
#include <vector>

class NodeHelperText {
  public:
    // The parts between occurrences of separator, empty parts kept: "a,,b" gives a, "", b; "" gives one
    // empty part. An empty separator cannot cut: the whole text is the one part, and the mistake is logged.
    std::vector<std::string> split(std::string text, std::string separator);
    // From after the first character of `open` found in text, (b - a - the close's length) characters, where
    // a is that character's position and b the next occurrence of close after it: with a one-character close
    // the text between the marks ("x{1,2}y" with "{" and "}" gives "1,2"). Empty when either is missing or
    // that length would be negative.
    std::string splitEdges(const std::string& text, const std::string& open, const std::string& close);

  protected:
    NodeHelperText() = default;
    ~NodeHelperText() = default;
};
