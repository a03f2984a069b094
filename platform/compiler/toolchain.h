// What the compiler Zumc and the linker Vokl share: running the host compiler driver, the
// response file between them, and the names of the files they leave.
#pragma once
#include <string>
#include <vector>

namespace zumc {

// Runs a program found on the host PATH with these arguments (argv[0] included), without a
// shell, and waits. Returns its exit status, or -1 when it could not be started or was killed.
int runProgram(const std::vector<std::string>& argv);
// The same, with the program's standard output and error caught into `output` instead of shown,
// and LC_ALL=C in its environment so that its messages have one plain form.
int runProgramCaught(const std::vector<std::string>& argv, std::string& output);

// The host compiler's messages as the DOS compiler printed them, one line each:
//   "Error <file> <line>: <message>" / "Warning <file> <line>: <message>"
// with <file> the last component of the file named (the name the learner gave it), notes,
// context lines ("In function ...") and source quotes left out, and GB2312 bytes in UTF-8.
std::string compilerMessages(const std::string& hostOutput);
// The linker's messages in the same manner: "Error: Undefined symbol <name> in module <file>",
// other errors "Error: <text>"; the host library's warnings (gets...) left out.
std::string linkerMessages(const std::string& hostOutput);
// GB2312 bytes as UTF-8 (ASCII unchanged; a byte that pairs with nothing becomes '?').
std::string gbToUtf8(const std::string& text);
// The last component of a host path.
std::string baseName(const std::string& path);

// The host C compiler driver: QUIB_CC when set (one program name or path), else "gcc".
std::string hostCompiler();

// The link request that Zumc writes and Vokl reads, one entry a line:
//   obj <path>      an object file, in link order
//   lib <path>      a library
//   libdir <path>   the folder of the run-time library (the -L folder)
//   exe <path>      the executable to make
// Paths are host paths as they stand (blanks and all) up to the end of the line.
struct LinkRequest {
  std::vector<std::string> objects;
  std::vector<std::string> libraries;
  std::string libDir;
  std::string executable;
};
bool writeLinkRequest(const std::string& file, const LinkRequest& r, std::string& error);
bool readLinkRequest(const std::string& file, LinkRequest& r, std::string& error);

// The DOS name part of a file name: the last component before its last '.', at most eight
// characters ("MyProgram.c" -> "MyProgra"), as the run command cuts it.
std::string namePart(const std::string& path);

// folder + "/" + name, with the spelling of an existing entry that matches name without regard
// to case.
std::string entryIn(const std::string& folder, const std::string& name);

// A file name as an argument of the compiler driver: one that begins with '-' would be read as
// an option, so it gets "./" in front.
std::string asFile(const std::string& path);

// Whether a host path names an existing regular file / folder.
bool isFile(const std::string& path);
bool isFolder(const std::string& path);

}  // namespace zumc
