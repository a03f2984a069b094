/*
 * Starts host programs and waits for them, carries the link request between Zumc and Vokl as a
 * text file, and settles file names. Both run functions build a null-ended argument array and
 * finish in the same wait, so -1 covers a failed start as well as a killed child. Zumc fills a
 * LinkRequest, writes it and runs Vokl, which reads it back and checks that the files exist before
 * linking. Nothing is kept between calls.
 */
#include "toolchain.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

#include "dos/dos_dir.h"

extern char** environ;

namespace zumc {

namespace {

// The arguments as posix_spawn takes them, ending in a null.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers borrow the strings' own storage, so args must outlive the array and stay
  // unchanged until the spawn has returned.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Waits for the child: its exit status, or -1 when it was killed or cannot be waited for.
int exitStatusOf(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv = argvOf(args);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return exitStatusOf(pid);
}

int runProgramCaught(const std::vector<std::string>& args, std::string& output) {
  std::vector<char*> argv = argvOf(args);
  std::vector<std::string> env;
  for (char** e = environ; *e; e++)
    if (strncmp(*e, "LC_ALL=", 7) != 0 && strncmp(*e, "LANG=", 5) != 0) env.push_back(*e);
  env.push_back("LC_ALL=C");
  // Pointers are taken only once env is complete, because a later push_back could move the strings
  // and leave them dangling.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int pipeFd[2];
  // Close-on-exec keeps the child from holding the pipe's original ends; the copies that dup2
  // makes on stdout and stderr lack the flag and survive the exec.
  if (pipe2(pipeFd, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDERR_FILENO);
  pid_t pid;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop would never see end of file.
  close(pipeFd[1]);
  if (spawned != 0) {
    close(pipeFd[0]);
    return -1;
  }
  char buf[4096];
  for (;;) {
    ssize_t n = read(pipeFd[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buf, static_cast<size_t>(n));
  }
  close(pipeFd[0]);
  // Waiting comes after the pipe is drained: a child with more output than the pipe holds would
  // block in write and never exit.
  return exitStatusOf(pid);
}

std::string hostCompiler() {
  const char* cc = getenv("QUIB_CC");
  return cc && *cc ? cc : "gcc";
}

bool writeLinkRequest(const std::string& file, const LinkRequest& r, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + file;
    return false;
  }
  for (const std::string& o : r.objects) out << "obj " << o << '\n';
  for (const std::string& l : r.libraries) out << "lib " << l << '\n';
  if (!r.libDir.empty()) out << "libdir " << r.libDir << '\n';
  out << "exe " << r.executable << '\n';
  out.close();
  // Buffered text may reach the disk only at close, so a full disk can first show here.
  if (!out) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

bool readLinkRequest(const std::string& file, LinkRequest& r, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open response file " + file;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    number++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    // Only the first blank separates, so "exe /a/My Prog.exe" gives key "exe" and value "/a/My
    // Prog.exe". A line without a blank has an empty value and is refused below, whatever its key.
    size_t sp = line.find(' ');
    std::string key = line.substr(0, sp);
    std::string value = sp == std::string::npos ? "" : line.substr(sp + 1);
    if (value.empty()) {
      error = file + "(" + std::to_string(number) + "): missing file name";
      return false;
    }
    if (key == "obj") r.objects.push_back(value);
    else if (key == "lib") r.libraries.push_back(value);
    else if (key == "libdir") r.libDir = value;
    else if (key == "exe") r.executable = value;
    else {
      error = file + "(" + std::to_string(number) + "): unknown entry '" + key + "'";
      return false;
    }
  }
  if (r.objects.empty()) {
    error = file + ": no object files";
    return false;
  }
  if (r.executable.empty()) {
    error = file + ": no executable name";
    return false;
  }
  return true;
}

std::string namePart(const std::string& path) {
  char name[4 * MAXFILE];
  dos_program_name(path.c_str(), name, sizeof name);
  return name;
}

std::string entryIn(const std::string& folder, const std::string& name) {
  char real[NAME_MAX + 1];
  std::string spelled = name;
  if (dos_find_entry(folder.c_str(), name.c_str(), real, sizeof real) >= 0) spelled = real;
  return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + spelled;
}

std::string asFile(const std::string& path) { return !path.empty() && path[0] == '-' ? "./" + path : path; }

bool isFile(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts; a failing stat gives false.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace zumc
