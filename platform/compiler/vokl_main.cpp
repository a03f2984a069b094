// Vokl: the linker. Reads the link request that Zumc wrote ("Vokl @turboc.$ln") and links the
// objects with the host compiler driver against the run-time library of the library folder
// (Quibrtl.lib, with its start-up object C0L.obj when there is one), the libraries named in the
// request (Graphics.lib...) and the host libraries that those need. The executable is linked
// under a temporary name and renamed over the old one only when the link succeeded, so a failed
// link leaves the previous executable as it was. Exit code 0 on success, 1 on any error.
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/dos_path.h"
#include "toolchain.h"
#include "toolchain_config.h"

namespace {

int fail(const std::string& message) {
  fprintf(stderr, "Error: %s\n", message.c_str());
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
  cmd.push_back("-Wl,--start-group");
  for (const std::string& l : r.libraries) cmd.push_back(zumc::asFile(l));
  cmd.push_back(zumc::asFile(rtl));
  cmd.push_back("-Wl,--end-group");
  for (const char* l : kHostLibraries) cmd.push_back(l);

  printf("%s\n", r.executable.c_str());
  fflush(stdout);
  int rc = zumc::runProgram(cmd);
  if (rc != 0) {
    unlink(temp.c_str());
    return fail(rc < 0 ? "cannot run the host compiler " + cmd[0] : "link failed");
  }
  if (rename(temp.c_str(), r.executable.c_str()) != 0) {
    unlink(temp.c_str());
    return fail("cannot write " + r.executable);
  }
  return 0;
}
