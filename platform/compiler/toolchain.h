// What the compiler Zumc and the linker Vokl share: running the host compiler driver, the
// response file between them, and the names of the files they leave.
#pragma once
#include <string>
#include <vector>

namespace zumc {

// Runs a program found on the host PATH with these arguments (argv[0] included), without a
// shell, and waits. Returns its exit status, or -1 when it could not be started or was killed.
int runProgram(const std::vector<std::string>& argv);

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
