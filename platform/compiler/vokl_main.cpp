// Vokl: the linker. Reads the link request that Zumc wrote ("Vokl @turboc.$ln") and links the
// objects with the host compiler driver against the run-time library of the library folder
// (Quibrtl.lib, with its start-up object C0L.obj when there is one), the libraries named in the
// request (Graphics.lib...) and the host libraries that those need. The executable is linked
// under a temporary name and renamed into place when the link succeeded; a failed link removes
// the old executable of that name, so that nothing runs in place of the program that failed.
// The program's file calls and system() are bound to the run-time library's DOS forms (paths
// through the drive, the command interpreter stand-in). Messages one line each, as the DOS
// linker gave them. Exit code 0 on success, 1 on any error.
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/dos_path.h"
#include "toolchain.h"
#include "toolchain_config.h"

namespace {

// The learner's calls that take DOS paths, or a DOS command line, reach the run-time library's
// __wrap_ forms, which map them and call the host's.
const char kDosCallsWrap[] =
    "-Wl,--wrap=fopen,--wrap=freopen,--wrap=open,--wrap=creat,--wrap=remove,--wrap=rename,"
    "--wrap=unlink,--wrap=access,--wrap=chdir,--wrap=mkdir,--wrap=rmdir,--wrap=system,--wrap=clock";

int fail(const std::string& message) {
  printf("Error: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  printf("Vokl linker (Quib)\n");
  fflush(stdout);
  if (argc != 2 || argv[1][0] != '@') return fail("usage: Vokl @responsefile");
  zumc::LinkRequest r;
  std::string error;
  if (!zumc::readLinkRequest(argv[1] + 1, r, error)) return fail(error);
  if (r.libDir.empty()) r.libDir = dos::hostPath("\\Quib\\Lib");

  for (const std::string& o : r.objects)
    if (!zumc::isFile(o)) return fail("unable to open object file " + o);
  for (const std::string& l : r.libraries)
    if (!zumc::isFile(l)) return fail("unable to open library " + l);
  std::string rtl = zumc::entryIn(r.libDir, "Quibrtl.lib");
  if (!zumc::isFile(rtl)) return fail("unable to open the run-time library " + rtl);
  std::string startup = zumc::entryIn(r.libDir, "C0L.obj");

  std::string temp = r.executable + ".vokl" + std::to_string(getpid());
  std::vector<std::string> cmd = {zumc::hostCompiler(), "-o", temp};
  if (zumc::isFile(startup)) cmd.push_back(zumc::asFile(startup));
  for (const std::string& o : r.objects) cmd.push_back(zumc::asFile(o));
  cmd.push_back(kDosCallsWrap);
  cmd.push_back("-Wl,--start-group");
  for (const std::string& l : r.libraries) cmd.push_back(zumc::asFile(l));
  cmd.push_back(zumc::asFile(rtl));
  cmd.push_back("-Wl,--end-group");
  for (const char* l : kHostLibraries) cmd.push_back(l);

  std::string output;
  int rc = zumc::runProgramCaught(cmd, output);
  if (rc != 0) {
    unlink(temp.c_str());
    unlink(r.executable.c_str());  // no old program stands in for the one that failed to link
    if (rc < 0) return fail("cannot run the host compiler " + cmd[0]);
    fputs(zumc::linkerMessages(output).c_str(), stdout);
    return fail("link failed");
  }
  if (rename(temp.c_str(), r.executable.c_str()) != 0) {
    unlink(temp.c_str());
    return fail("cannot write " + r.executable);
  }
  printf("%s\n", zumc::baseName(r.executable).c_str());  // named only once it is there
  return 0;
}
