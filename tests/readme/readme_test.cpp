// The read-me program in a pseudo-terminal: paging keys, the wrap of long lines, GB2312 shown as
// UTF-8, and the terminal given back on every way out.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class Readme : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/quibreadme.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    fs::create_directories(root / "Quib");
    fs::copy(README_PROGRAM, root / "Quib/Readme.exe");
    // 30 lines: two pages. Line 1 holds "中文" in GB2312; line 2 is 100 characters long.
    std::string text = "\xd6\xd0\xce\xc4 line1\r\n" + std::string(90, 'a') + "0123456789\r\n";
    for (int i = 3; i <= 30; i++) text += "line" + std::to_string(i) + "\r\n";
    std::ofstream(root / "Quib/ReadMe.txt", std::ios::binary) << text;
  }
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void start() {
    struct winsize ws = {25, 80, 0, 0};
    pid = forkpty(&master, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv("QUIB_DRIVE", root.c_str(), 1);
      std::string prog = (root / "Quib/Readme.exe").string();
      execl(prog.c_str(), prog.c_str(), (char*)nullptr);
      _exit(127);
    }
  }
  // Reads what the program writes until `want` has appeared (or two seconds pass).
  bool readUntil(const std::string& want) {
    for (int i = 0; i < 40; i++) {
      if (screen.find(want) != std::string::npos) return true;
      struct pollfd p = {master, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        char buf[4096];
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) screen.append(buf, (size_t)n);
      }
    }
    return screen.find(want) != std::string::npos;
  }
  void send(const std::string& keys) { ASSERT_EQ(write(master, keys.data(), keys.size()), (ssize_t)keys.size()); }
  int finish() {
    int status = 0;
    for (int i = 0; i < 100; i++) {
      readUntil("\x01");  // drain
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return status;
      }
    }
    return -1;
  }
  bool terminalGivenBack() {
    struct termios now;
    if (tcgetattr(master, &now) != 0) return false;
    // A new pseudo-terminal starts in the normal mode: line editing and echo.
    return (now.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO) &&
           screen.rfind("\033[?1049l") != std::string::npos;
  }

  fs::path root;
  pid_t pid = -1;
  int master = -1;
  std::string screen;
};

TEST_F(Readme, PagesForwardAndBackAndQuitsWithEsc) {
  start();
  ASSERT_TRUE(readUntil("1/2")) << screen;
  EXPECT_NE(screen.find("中文 line1"), std::string::npos);
  EXPECT_NE(screen.find(std::string(80, 'a')), std::string::npos);
  EXPECT_NE(screen.find("aaaaaaaaaa0123456789"), std::string::npos);  // the rest of the long line wrapped
  EXPECT_EQ(screen.find("line24"), std::string::npos);  // a page holds 24 screen lines
  screen.clear();
  send("\033[6~");  // PgDn
  ASSERT_TRUE(readUntil("2/2")) << screen;
  EXPECT_NE(screen.find("line24"), std::string::npos);
  screen.clear();
  send("\033[5~");  // PgUp
  ASSERT_TRUE(readUntil("1/2")) << screen;
  send("\033");
  int status = finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(terminalGivenBack());
}

TEST_F(Readme, SpaceAndEnterPageOnAndEndAfterTheLastPage) {
  start();
  ASSERT_TRUE(readUntil("1/2"));
  send(" ");
  ASSERT_TRUE(readUntil("2/2"));
  send("\r");
  int status = finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(terminalGivenBack());
}

TEST_F(Readme, CtrlCGivesTheTerminalBack) {
  start();
  ASSERT_TRUE(readUntil("1/2"));
  send("\003");
  int status = finish();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(terminalGivenBack());
}

TEST_F(Readme, MissingTextIsReported) {
  fs::remove(root / "Quib/ReadMe.txt");
  start();
  int status = finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(screen.find("\\Quib\\ReadMe.txt"), std::string::npos) << screen;
}

}  // namespace

// The staged read-me describes the menu bar as it is: one line per menu, led by its title.
TEST(ReadmeText, DescribesEveryMenuOfTheMenuBar) {
  std::ifstream in(fs::path(QUIB_DRIVE_DIR) / "Quib/ReadMe.txt", std::ios::binary);
  if (!in) GTEST_SKIP() << "no staged ReadMe.txt";
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const char* titles[] = {
      "\xce\xc4\xbc\xfe",                  // 文件
      "Sukro",                             //
      "\xb8\xdf\xbc\xb6\xc2\xdb\xcc\xe2",  // 高级论题
      "\xd3\xa6\xd3\xc3\xb7\xb6\xc0\xfd",  // 应用范例
      "\xb1\xe0\xb3\xcc\xbb\xb7\xbe\xb3",  // 编程环境
      "\xb1\xe0\xbc\xad\xbf\xd8\xd6\xc6",  // 编辑控制
      "\xcf\xb5\xcd\xb3",                  // 系统
  };
  for (const char* title : titles)
    EXPECT_NE(text.find("\n    " + std::string(title) + " "), std::string::npos) << title;
}
