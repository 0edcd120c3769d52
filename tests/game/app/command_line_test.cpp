/*
 * Runs the game's binary as a child process with various command lines and judges it from outside,
 * by its exit status, its two output streams and the files it leaves. Launches that are given the
 * same data folder share one store, which is how a test follows a player from one launch to the
 * next. Trace lines are looked for on the error stream, the game's plain log lines on the output
 * stream and in log.txt. One test forks a copy of its own to have two running at once, and another
 * points COACHLINE_ASSETS at an altered copy of the assets.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

#include "support/engine_fixture.h"
#include "support/run_process.h"

using namespace testing_support;

namespace {

class CommandLine : public ::testing::Test {
 protected:
  CommandLine() : dir(makeTempDir("coachline-cli")) {}
  // GoogleTest builds and destroys a fixture for each test, even after a failed ASSERT, so the
  // saves and logs of one test don't reach the next.
  ~CommandLine() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(CommandLine, BadOptionsPrintTheUsageAndExitWithStatus2) {
  // "nan" has rows of its own because number parsers commonly accept it, and a check such as x < 0
  // is false for it. The last row is well formed and fails only on the scene's name, so it also
  // gets the options of a real run.
  const std::vector<std::vector<std::string>> cases = {
      {"--no-such-option"},
      {"--seconds", "soon"},
      {"--seconds", "-3"},
      {"--seconds", "nan"},
      {"--benchmark", "--warm-up", "-1"},
      {"--benchmark", "--warm-up", "nan"},
      {"--warm-up", "3"},  // only a benchmark warms up
      {"--data-dir"},
      {"--window-size", "1280"},
      {"--window-size", "0x720"},
      {"--window-size", "12x-5"},
      {"--window-size", "99999x100"},
      {"--headless", "--scene", "NoSuchScene", "--data-dir", dir.string()}};
  for (const auto& args : cases) {
    ProcessResult r = runGame(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_FALSE(r.err.empty()) << args[0];
  }
  // The rows above need only some message on the error stream; the usage text itself is asked for
  // after an unknown option.
  EXPECT_NE(runGame({"--no-such-option"}).err.find("Usage"), std::string::npos);
}

TEST_F(CommandLine, AWindowSizeSetsTheHeadlessScreenToo) {
  ProcessResult r = runGame(
      {"--headless", "--window-size", "720x1280", "--seconds", "0.2", "--data-dir", dir.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(CommandLine, HelpAndVersionExitCleanly) {
  // Requested text is expected on the output stream, unlike the usage after a bad option, which
  // goes to the error stream.
  ProcessResult help = runGame({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--autopilot"), std::string::npos);
  ProcessResult version = runGame({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.out.find("coachline"), std::string::npos);
}

TEST_F(CommandLine, QuittingAtTheTermsDialogShowsItAgainAtTheNextLaunch) {
  const std::string d = dir.string();
  // Without the autopilot nobody answers, so each run ends with the dialog still open. The second
  // launch uses the folder the first one left: having been shown the terms must not count as
  // having accepted them.
  for (int launch = 1; launch <= 2; ++launch) {
    ProcessResult run = runGame({"--headless", "--seconds", "0.5", "--data-dir", d, "--trace"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("dialog: terms of service shown"), std::string::npos) << launch;
    EXPECT_EQ(run.out.find("Accepted Terms of Service"), std::string::npos) << launch;
  }
}

TEST_F(CommandLine, FirstLaunchAcceptsTheTermsThenLaterLaunchesGoStraightOn) {
  const std::string d = dir.string();
  // An empty store prints nothing, which proves that the launches below start fresh.
  EXPECT_EQ(runGame({"--print-settings", "--data-dir", d}).out, "");

  // Without the autopilot nobody answers: no acceptance, no splash.
  ProcessResult waiting = runGame({"--headless", "--seconds", "3", "--data-dir", d, "--trace"});
  EXPECT_EQ(waiting.exitCode, 0);
  EXPECT_EQ(waiting.out.find("Accepted Terms of Service"), std::string::npos);
  EXPECT_NE(waiting.err.find("dialog: terms of service shown"), std::string::npos);
  EXPECT_NE(runGame({"--print-settings", "--data-dir", d}).out.find("GDPRShown int 1"),
            std::string::npos)
      << "stored when the dialog was shown";

  // Drops the store of the waiting run, so that the autopilot's run is a first launch again. The
  // game has to make the folder anew, as the log is read from it below.
  std::filesystem::remove_all(dir);
  ProcessResult first =
      runGame({"--headless", "--autopilot", "--seconds", "8", "--data-dir", d, "--trace"});
  EXPECT_EQ(first.exitCode, 0) << first.err;
  auto accepted = first.err.find("autopilot: accepts the terms of service");
  ASSERT_NE(accepted, std::string::npos);
  EXPECT_NE(first.out.find("Accepted Terms of Service"), std::string::npos);
  EXPECT_NE(first.err.find("scene: MainMenu active"), std::string::npos) << first.err;

  // No autopilot this time: only the acceptance stored by the launch before can get past the
  // terms.
  ProcessResult second = runGame({"--headless", "--seconds", "1", "--data-dir", d, "--trace"});
  EXPECT_EQ(second.err.find("dialog: terms of service shown"), std::string::npos);
  // rfind with position 0 tries a match at the very start only, so a result of 0 means the output
  // begins with this text; find would also accept it further down.
  EXPECT_EQ(second.out.rfind("Accepted Terms of Service", 0), 0u) << "the first line, at once";
  EXPECT_NE(runGame({"--print-settings", "--data-dir", d}).out.find("GDPRShown int 1\n"),
            std::string::npos);

  std::ifstream log(dir / "log.txt");
  std::string firstLine;
  std::getline(log, firstLine);
  // The whole line is compared, so a time or level in front of the text would fail here.
  EXPECT_EQ(firstLine, "Accepted Terms of Service") << "the log file holds the same plain lines";
}

TEST_F(CommandLine, SceneOptionOpensThatSceneAfterTheStartScene) {
  // The autopilot is needed because the fresh folder brings up the terms dialog first. Intro then
  // takes the place of Splash, which otherwise follows Start.
  ProcessResult r = runGame({"--headless", "--autopilot", "--seconds", "3", "--scene", "Intro",
                             "--data-dir", dir.string(), "--trace"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find("scene: Intro active"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("scene: Splash active"), std::string::npos);
}

TEST_F(CommandLine, ASecondCopyOnTheSameDataDirectoryRefusesToRun) {
  // The first copy runs in the background for a while.
  std::string d = dir.string();
  // Forked by hand because runGame gives back an exit code and so has to wait for its process to
  // end, while this copy must still be running when the second one starts.
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::string bin = COACHLINE_BINARY;
    execl(bin.c_str(), bin.c_str(), "--headless", "--data-dir", d.c_str(), "--seconds", "100000",
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit ends the child at once, without running the test
    // program's exit handlers or flushing its copied buffers.
    _exit(127);
  }
  // Wait until the first copy holds the lock (its log file appears once it has).
  for (int i = 0; i < 400 && !std::filesystem::exists(dir / "log.txt"); ++i) usleep(10000);
  // The wait above gives up after 400 sleeps of 10 ms, about 4 seconds, and the second copy is
  // started either way.
  ProcessResult second = runGame({"--headless", "--seconds", "1", "--data-dir", d});
  // The first copy is stopped and reaped before anything is checked, so a failed check leaves no
  // process behind.
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_NE(second.exitCode, 0);
  EXPECT_FALSE(second.err.empty());
  // WIFEXITED is false for a process killed by the signal itself, so the game has to catch SIGTERM
  // and return 0 on its own.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGTERM quits cleanly";
}

}  // namespace

namespace {

TEST_F(CommandLine, ABrokenStartSceneStopsTheLaunchWithOneLineNamingTheFile) {
  auto assets = dir / "assets";
  // The whole folder is copied so that Start.json is the one difference, and the real assets stay
  // as they are.
  std::filesystem::copy(COACHLINE_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
  std::ofstream(assets / "scenes" / "Start.json") << R"({"objects": [{"name": "AdsManager",
      "components": [{"type": "AdsPluginScript", "privacyPolicyLinc": "x"}]}]})";
  // The child inherits the variable; it is unset right after the run so that later tests in this
  // process see the usual assets.
  setenv("COACHLINE_ASSETS", assets.c_str(), 1);
  ProcessResult r =
      runGame({"--headless", "--seconds", "1", "--data-dir", (dir / "data").string()});
  unsetenv("COACHLINE_ASSETS");
  // A launch that fails on its assets gives 1, a bad option 2.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Start.json: /AdsManager: unknown field AdsPluginScript.privacyPolicyLinc"),
            std::string::npos)
      << r.err;
}

}  // namespace

namespace {

// From a first launch the autopilot goes through every menu into Level1, wins it, presses next
// and starts Level2, as a new player would.
TEST_F(CommandLine, TheAutopilotPlaysFromLaunchThroughTheMenusIntoTheSecondLevel) {
  const std::string d = dir.string();
  ProcessResult run =
      runGame({"--headless", "--autopilot", "--seconds", "100", "--data-dir", d, "--trace"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::size_t at = 0;
  for (const char* scene :
       {"Start", "Splash", "MainMenu", "LevelSelection", "BusSelection", "Level1", "Level2"}) {
    // Each search starts where the last scene was found, so the scenes must come in this order,
    // though others may lie between them.
    at = run.err.find(std::string("scene: ") + scene + " active", at);
    ASSERT_NE(at, std::string::npos) << scene << " in order\n" << run.err;
  }
  EXPECT_NE(run.out.find("final......"), std::string::npos);
  const std::string settings = runGame({"--print-settings", "--data-dir", d}).out;
  // The newline in the text pins the whole number: "int 500" alone would also match 5000.
  EXPECT_NE(settings.find("UserCash int 500\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("totalLevels int 2\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("CurrentLevel int 2\n"), std::string::npos) << settings;
}

}  // namespace
