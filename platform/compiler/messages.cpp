// The host compiler's and linker's messages, put in the DOS compiler's one-line form.
#include <regex>
#include <sstream>

#include "terminal/gb2312.h"
#include "terminal/utf8.h"
#include "toolchain.h"

namespace zumc {

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string gbToUtf8(const std::string& text) {
  // The host's own texts and the learner's file names (passed in their host form) are UTF-8
  // already; only GB2312 bytes from the learner's source need converting.
  if (term::isUtf8(text)) return text;
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const auto d = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (const char32_t cp = term::gbToUnicode(c, static_cast<std::uint8_t>(d))) {
      term::appendUtf8(out, cp);
      i++;
      continue;
    }
    out += '?';
  }
  return out;
}

namespace {

// gcc writes its quotes as ' in the C locale; octal escapes of stray bytes ('\304') stay.
std::string trimOption(std::string message) {
  // " [-Wsomething]" at the end names the host compiler's switch: not the learner's concern.
  static const std::regex option(R"( \[-W[^\]]*\]$)");
  return std::regex_replace(message, option, "");
}

}  // namespace

std::string compilerMessages(const std::string& hostOutput) {
  static const std::regex diag(R"(^(.*?):(\d+)(?::\d+)?: (fatal error|error|warning): (.*)$)");
  // A Chinese character outside a string or comment: the host compiler names each of its two
  // bytes in octal, one message each. The learner sees one message with the character itself.
  static const std::regex stray(R"(^stray '\\([0-7]{3})' in program$)");
  std::istringstream in(hostOutput);
  std::string line, out;
  std::string strayAt;      // "file line" of the last message, when it named a stray lead byte
  unsigned strayLead = 0;
  std::size_t strayStart = 0;  // where that message begins in out
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, diag)) continue;  // notes, "In function", quotes of the source
    const std::string kind = m[3] == "warning" ? "Warning" : "Error";
    const std::string where = gbToUtf8(baseName(m[1])) + " " + m[2].str();
    const std::string message = trimOption(m[4]);
    std::smatch b;
    if (std::regex_match(message, b, stray)) {
      const unsigned byte = std::stoul(b[1], nullptr, 8);
      if (!strayAt.empty() && strayAt == where) {
        if (const char32_t cp = term::gbToUnicode(static_cast<std::uint8_t>(strayLead), static_cast<std::uint8_t>(byte))) {
          std::string character;
          term::appendUtf8(character, cp);
          out.resize(strayStart);
          out += kind + " " + where + ": stray '" + character + "' in program\n";
          strayAt.clear();
          continue;
        }
      }
      strayAt = where;
      strayLead = byte;
      strayStart = out.size();
    } else {
      strayAt.clear();
    }
    out += kind + " " + where + ": " + gbToUtf8(message) + "\n";
  }
  return out;
}

std::string linkerMessages(const std::string& hostOutput) {
  static const std::regex undefined(R"(^(.*?):(?:\(.*\))?(?:[^:]*:\d+:)? ?undefined reference to [`'](.*)'$)");
  static const std::regex ldError(R"(^(?:.*/)?(?:ld|collect2)(?:\.\w+)?: (?:error: )?(.*)$)");
  static const std::regex ldPrefix(R"(^(?:.*/)?ld(?:\.\w+)?: (.*)$)");
  std::istringstream in(hostOutput);
  std::string line, out, seen;
  while (std::getline(in, line)) {
    std::smatch m;
    if (line.find("warning:") != std::string::npos || line.find(": in function") != std::string::npos) continue;
    if (line.find("ld returned") != std::string::npos) continue;
    // After the first, ld puts its own name in front of each reference ("/usr/bin/ld: Prog.c:...").
    if (std::smatch p; std::regex_match(line, p, ldPrefix) && p[1].str().find("undefined reference") != std::string::npos)
      line = p[1].str();
    if (std::regex_match(line, m, undefined)) {
      std::string module = baseName(m[1]);
      if (size_t colon = module.find(':'); colon != std::string::npos) module.resize(colon);
      std::string text = "Error: Undefined symbol " + m[2].str() + " in module " + gbToUtf8(module) + "\n";
      if (seen.find(text) == std::string::npos) out += text;  // once per symbol and module
      seen += text;
      continue;
    }
    if (std::regex_match(line, m, ldError)) {
      out += "Error: " + gbToUtf8(m[1]) + "\n";
      continue;
    }
    if (!line.empty()) out += "Error: " + gbToUtf8(line) + "\n";
  }
  return out;
}

}  // namespace zumc
