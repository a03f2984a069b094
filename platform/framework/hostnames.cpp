/*
 * Converts names between GB2312 and UTF-8, pair by pair, and passes through whatever has no
 * counterpart. hostNameText and quibName do the conversion in the two directions. hostName adds a
 * look at the file system, so that a name kept raw can still be found. typedPathIn converts to
 * host form, resolves there and converts back.
 */
#include "hostnames.h"

#include <sys/stat.h>
#include <unistd.h>

#include "dos/dos_path.h"
#include "terminal/gb2312.h"
#include "terminal/utf8.h"

namespace {

// lstat doesn't follow links, so a link whose target is missing still counts as existing.
bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string hostNameText(std::string_view quibText) {
  std::string out;
  // Two GB2312 bytes usually become three in UTF-8, hence the factor.
  out.reserve(quibText.size() * 3 / 2);
  for (std::size_t i = 0; i < quibText.size(); ++i) {
    const auto lead = static_cast<unsigned char>(quibText[i]);
    // A last byte without a partner is copied as it is.
    if (i + 1 < quibText.size()) {
      const auto trail = static_cast<unsigned char>(quibText[i + 1]);
      if (char32_t cp = term::gbToUnicode(lead, trail)) {
        term::appendUtf8(out, cp);
        ++i;
        continue;
      }
    }
    out += char(lead);
  }
  return out;
}

std::string hostName(std::string_view quibPath) {
  std::string host = hostNameText(quibPath);
  // Plain ASCII converts to itself, so such a path costs no file system call.
  if (host != quibPath) {
    std::string raw(quibPath);
    if (!exists(host) && exists(raw)) return raw;
  }
  return host;
}

std::string typedPathIn(const std::string& quibFolder, const std::string& typed) {
  const std::string host = dos::hostPathIn(hostNameText(quibFolder), hostNameText(typed));
  return host.empty() ? host : quibName(host);
}

std::string quibCurrentDirectory() {
  char cwd[4096];
  return ::getcwd(cwd, sizeof cwd) ? quibName(cwd) : std::string("/");
}

std::string quibName(std::string_view hostPath) {
  std::string out;
  out.reserve(hostPath.size());
  for (std::size_t i = 0; i < hostPath.size();) {
    const auto b = static_cast<unsigned char>(hostPath[i]);
    char32_t cp = 0;
    std::size_t n = b < 0x80 ? 0 : term::decodeUtf8(hostPath, i, cp);
    std::uint8_t lead, trail;
    if (n > 0 && term::unicodeToGb(cp, lead, trail)) {
      out += char(lead);
      out += char(trail);
      i += n;
    } else {
      // ASCII, a character that GB2312 lacks, or a byte that is no UTF-8: as it is.
      std::size_t keep = n > 0 ? n : 1;
      out.append(hostPath.substr(i, keep));
      i += keep;
    }
  }
  return out;
}
