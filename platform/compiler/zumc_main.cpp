// Zumc: a command-line C compiler in the manner of the DOS compilers, over the host C compiler.
//
//   Zumc [options] file.c ... [file.obj ...] [file.lib ...]
//     -Idirs   include folders (';' between several)   -Ldir  library folder
//     -ndir    output folder of objects and executable   -ename executable name
//     -mX      memory model (s, c, m, l, h, t)           -c     compile only
//     -Dname[=value], -Uname                             other options are ignored with a warning
//
// DOS paths ("\Quib\Obj", "C:\x") are mapped to host paths. Each source is compiled by the host
// compiler in a dialect that takes a beginner's Turbo C program (implicit int, main without a
// type, void main, old-style declarations, calls without prototypes); the objects go into the
// output folder. Unless -c is given, the link request goes into "turboc.$ln" in the current
// folder and the linker Vokl is run from there with "@turboc.$ln". Exit code 0 on success, 1 on
// any error.
#include <limits.h>
#include <stdlib.h>
#include <stdio.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/dos_path.h"
#include "dos/dos_system.h"
#include "toolchain.h"
#include "toolchain_config.h"

namespace {

struct Options {
  std::vector<std::string> includeDirs, defines, sources, objects, libraries;
  std::string libDir, outDir, exeName;
  char model = 'l';
  bool compileOnly = false;
};

std::string mapped(const std::string& dosPath) {
  std::string host = dos::hostPath(dosPath);
  return host.empty() ? dosPath : host;
}

bool endsWithNoCase(const std::string& s, const char* ext) {
  size_t n = std::char_traits<char>::length(ext);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; i++)
    if (tolower((unsigned char)s[s.size() - n + i]) != tolower((unsigned char)ext[i])) return false;
  return true;
}

bool hasExtension(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

bool parse(int argc, char** argv, Options& o) {
  bool ok = true;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a.find('\n') != std::string::npos) {
      fprintf(stderr, "Error: file name holds a line break: not supported\n");
      ok = false;
      continue;
    }
    if (a.size() > 1 && a[0] == '-') {
      char opt = a[1];
      std::string v = a.substr(2);
      switch (opt) {
        case 'I':
          for (size_t start = 0; start <= v.size();) {
            size_t semi = v.find(';', start);
            std::string dir = v.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
            if (!dir.empty()) o.includeDirs.push_back(mapped(dir));
            if (semi == std::string::npos) break;
            start = semi + 1;
          }
          break;
        case 'L': o.libDir = mapped(v); break;
        case 'n': o.outDir = mapped(v); break;
        case 'e': o.exeName = v; break;
        case 'm':
          if (v.size() == 1 && std::string("scmlht").find(v[0]) != std::string::npos) o.model = v[0];
          else fprintf(stderr, "Warning: unknown memory model '%s' ignored\n", a.c_str());
          break;
        case 'c': o.compileOnly = true; break;
        case 'D': o.defines.push_back("-D" + v); break;
        case 'U': o.defines.push_back("-U" + v); break;
        case 'O': case 'G': case 'Z': case 'a': case 'f': case 'N': case 'r': case 'v': case 'y': case 'k':
        case 'w': case 'p': case 'K': case 'j': case 'g': case 'A':
          break;  // code generation and message choices that mean nothing on this host
        default: fprintf(stderr, "Warning: option '%s' ignored\n", a.c_str());
      }
      continue;
    }
    if (endsWithNoCase(a, ".obj")) o.objects.push_back(mapped(a));
    else if (endsWithNoCase(a, ".lib")) o.libraries.push_back(mapped(a));
    else o.sources.push_back(mapped(hasExtension(a) ? a : a + ".c"));
  }
  if (o.includeDirs.empty()) o.includeDirs.push_back(mapped("\\Quib\\Include"));
  if (o.libDir.empty()) o.libDir = mapped("\\Quib\\Lib");
  if (o.outDir.empty()) o.outDir = ".";
  return ok;
}

const char* modelMacro(char model) {
  switch (model) {
    case 't': return "-D__TINY__=1";
    case 's': return "-D__SMALL__=1";
    case 'c': return "-D__COMPACT__=1";
    case 'm': return "-D__MEDIUM__=1";
    case 'h': return "-D__HUGE__=1";
    default: return "-D__LARGE__=1";
  }
}

// The source as the host compiler gets it: up to its first Ctrl+Z (DOS editors ended a text
// with one, and DOS compilers stopped there), after a #line that gives it the learner's name.
bool prepareSource(const std::string& source, const std::string& copy) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (size_t eof = text.find('\x1A'); eof != std::string::npos) text.resize(eof);
  std::string name;
  for (char c : zumc::baseName(source)) {
    if (c == '"' || c == '\\') name += '\\';
    name += c;
  }
  std::ofstream out(copy, std::ios::binary | std::ios::trunc);
  out << "#line 1 \"" << name << "\"\n" << text;
  if (!text.empty() && text.back() != '\n') out << '\n';
  out.close();
  return static_cast<bool>(out);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The copy lies in a folder of its own under the learner's name, so that the object records
// that name (the linker's messages name the module by it).
bool compile(const Options& o, const std::string& source, const std::string& object) {
  std::string folder = object + ".zumcXXXXXX";
  if (!mkdtemp(folder.data())) {
    printf("Error: cannot write into %s\n", folderOf(object).c_str());
    return false;
  }
  const std::string copy = folder + "/" + zumc::baseName(source);
  struct Cleanup {
    const std::string &file, &dir;
    ~Cleanup() {
      unlink(file.c_str());
      rmdir(dir.c_str());
    }
  } cleanup{copy, folder};
  if (!prepareSource(source, copy)) {
    printf("Error: cannot write %s\n", copy.c_str());
    return false;
  }
  std::vector<std::string> argv = {zumc::hostCompiler(), "-c"};
  for (const char* f : kDialectFlags) argv.push_back(f);
  argv.push_back(modelMacro(o.model));
  // #include "x.h" looks beside the learner's source first, as it did beside the original.
  argv.insert(argv.end(), {"-iquote", folderOf(source)});
  for (const std::string& d : o.includeDirs) argv.push_back("-I" + d);
  // The library's true declarations and the DOS names, whatever the program includes.
  argv.insert(argv.end(), {"-include", "quibdefs.h"});
  for (const std::string& d : o.defines) argv.push_back(d);
  argv.insert(argv.end(), {"-o", zumc::asFile(object), "-x", "c", zumc::asFile(copy)});
  std::string output;
  int rc = zumc::runProgramCaught(argv, output);
  if (rc < 0) {
    printf("Error: cannot run the host compiler '%s'\n", argv[0].c_str());
    return false;
  }
  std::string messages = zumc::compilerMessages(output);
  if (rc != 0 && messages.find("Error ") == std::string::npos)
    messages += "Error " + zumc::baseName(source) + " 1: compile failed\n";
  fputs(messages.c_str(), stdout);
  fflush(stdout);
  return rc == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  printf("Zumc C compiler (Quib)\n");
  fflush(stdout);
  if (!parse(argc, argv, o)) return 1;
  if (o.sources.empty() && o.objects.empty()) {
    fprintf(stderr, "Error: no source files\n");
    return 1;
  }
  if (!zumc::isFolder(o.outDir)) {
    fprintf(stderr, "Error: output folder %s not found\n", o.outDir.c_str());
    return 1;
  }
  zumc::LinkRequest link;
  link.libDir = o.libDir;
  std::string first = !o.sources.empty() ? o.sources.front() : o.objects.front();
  std::string exe = o.exeName.empty() ? zumc::namePart(first) : zumc::namePart(o.exeName);
  if (exe.empty()) exe = "noname";
  link.executable = zumc::entryIn(o.outDir, exe + ".exe");
  // A failed build leaves no program of that name, so that a run cannot start an old one as if
  // the new one had built.
  auto failed = [&] {
    if (!o.compileOnly) unlink(link.executable.c_str());
    return 1;
  };
  int errors = 0;
  for (const std::string& src : o.sources) {
    printf("%s:\n", zumc::baseName(src).c_str());
    fflush(stdout);
    if (!zumc::isFile(src)) {
      printf("Error: unable to open source file %s\n", zumc::baseName(src).c_str());
      errors++;
      continue;
    }
    std::string object = zumc::entryIn(o.outDir, zumc::namePart(src) + ".obj");
    if (!compile(o, src, object)) errors++;
    link.objects.push_back(object);
  }
  if (errors) {
    printf("Compile failed: %d file%s with errors\n", errors, errors == 1 ? "" : "s");
    return failed();
  }
  if (o.compileOnly) return 0;

  link.objects.insert(link.objects.end(), o.objects.begin(), o.objects.end());
  link.libraries = o.libraries;

  const char* response = "turboc.$ln";
  std::string error;
  if (!zumc::writeLinkRequest(response, link, error)) {
    printf("Error: %s\n", error.c_str());
    return failed();
  }
  char linker[PATH_MAX];
  if (dos_find_program("Vokl", linker, sizeof linker, nullptr) != 1) {
    printf("Error: cannot find the linker Vokl.exe\n");
    return failed();
  }
  return zumc::runProgram({linker, std::string("@") + response}) == 0 ? 0 : failed();
}
