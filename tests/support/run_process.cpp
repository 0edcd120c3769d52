/*
 * Runs the game in a forked child, waits for it to end and returns its exit code and output.
 * Output goes to files, so a child that prints a lot cannot block on a full pipe while the parent
 * waits.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/engine_fixture.h"

namespace testing_support {

ProcessResult runGame(const std::vector<std::string>& args) {
  auto dir = makeTempDir("coachline-run");
  std::string outFile = (dir / "out").string(), errFile = (dir / "err").string();
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    // These pointers borrow from bin and copy, which must stay alive and unresized until execv.
    std::vector<char*> argv;
    std::string bin = COACHLINE_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers inherited from the test process.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const std::string& f) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  r.out = slurp(outFile);
  r.err = slurp(errFile);
  std::filesystem::remove_all(dir);
  return r;
}

}  // namespace testing_support
