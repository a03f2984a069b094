// The programming environment's child programs: their command lines, the example table, and the
// two calls through which every child is started (replaceable, so that tests can see exactly
// what would run and where).
#pragma once
#include <functional>
#include <string>

// Fixed paths and names of the programming environment (DOS form, on the current drive).
inline constexpr const char kBinDirectory[] = "\\Quib\\Bin";
inline constexpr const char kUserDirectory[] = "\\Quib\\User";
inline constexpr const char kExploreDirectory[] = "\\Quib\\Explore\\";
inline constexpr const char kCompilerStored[] = "\\Quib\\Bin\\VarnoIns.Cfg";
inline constexpr const char kCompilerRunName[] = "\\Quib\\Bin\\Zumc.Exe";
inline constexpr const char kLinkerStored[] = "\\Quib\\Bin\\VarnoLoa.cfg";
inline constexpr const char kLinkerRunName[] = "\\Quib\\Bin\\Vokl.exe";
inline constexpr const char kReadmeCommand[] = "\\Quib\\Readme.exe";
inline constexpr const char kHelpFilePath[] = "\\Quib\\Book\\CLibBrow.Hlp";
// Below this much free memory the compiler is not started.
inline constexpr long kCompileMemoryNeeded = 280000;

// One example of the examples menu: the program entry (with its arguments) and the source
// entry, both relative to kExploreDirectory.
struct ExampleEntry {
  const char* program;
  const char* source;
};
inline constexpr int kExampleCount = 6;
extern const ExampleEntry exampleTable[kExampleCount];

// "Zumc -L\Quib\Lib -I\Quib\Include -ml -n\Quib\Obj <program> \Quib\Lib\Graphics.lib". The
// program's path goes in as it stands, in quotes only when it holds a blank, a tab or a quote.
std::string compileCommandLine(const char* program);
// "\Quib\Obj\<name>", the name part of the program's path (quoted as above when needed).
std::string runCommandLine(const char* program);
// "\Quib\Explore\" + the program entry of example n (0 to 5).
std::string exampleCommandLine(int n);
// "\Quib\Explore\" + the source entry of example n, as a DOS path.
std::string exampleSourcePath(int n);

// How children are started: a command line through the command interpreter, and the command
// interpreter itself for the DOS shell. Both wait for the child and return its status.
struct ChildLauncher {
  std::function<int(const char* commandLine)> system;
  std::function<int()> shell;
};
// The launcher in use; dos_system and dos_shell unless a test installed others.
ChildLauncher& childLauncher();

// Set while the help window runs, so that it is never opened twice.
extern short helpBusy;
