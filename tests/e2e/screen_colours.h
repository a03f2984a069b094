// Colours read off an escaped capture (TmuxSession::captureEscaped): each row as tmux shows it,
// with the SGR sequences that set the colours of the cells after them.
#pragma once
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// The SGR parameters in force where text first stands on a row of an escaped capture.
inline std::vector<std::string> paramsAt(const std::string& row, const std::string& text) {
  const std::size_t at = row.find(text);
  std::vector<std::string> params;
  if (at == std::string::npos) return params;
  for (std::size_t p = 0; p < at;) {
    const std::size_t esc = row.find("\x1b[", p);
    if (esc == std::string::npos || esc >= at) break;
    const std::size_t end = row.find('m', esc);
    if (end == std::string::npos || end >= at) break;
    std::stringstream list(row.substr(esc + 2, end - esc - 2));
    std::string param;
    while (std::getline(list, param, ';')) {
      if (param.empty() || param == "0") params.clear();
      else params.push_back(param);
    }
    p = end + 1;
  }
  return params;
}

// The row of an escaped capture that holds text, or an empty string.
inline std::string rowWith(const std::string& screen, const std::string& text) {
  std::istringstream in(screen);
  std::string row;
  while (std::getline(in, row))
    if (row.find(text) != std::string::npos) return row;
  return {};
}

// The colours in force where text stands on the screen, as their last SGR codes ("93", "46",
// "38;5;11", "48;5;9"); "" for the terminal's own.
struct Colours {
  std::string fg, bg;
};

inline Colours coloursAt(const std::string& screen, const std::string& text) {
  const std::vector<std::string> params = paramsAt(rowWith(screen, text), text);
  Colours c;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int code = std::atoi(params[i].c_str());
    if ((code == 38 || code == 48) && i + 2 < params.size() && params[i + 1] == "5") {
      (code == 38 ? c.fg : c.bg) = params[i] + ";5;" + params[i + 2];
      i += 2;
    } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
      c.fg = params[i];
    } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
      c.bg = params[i];
    } else if (code == 39) {
      c.fg.clear();
    } else if (code == 49) {
      c.bg.clear();
    }
  }
  return c;
}

}  // namespace e2e
