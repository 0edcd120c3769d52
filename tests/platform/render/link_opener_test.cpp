/*
 * Checks which addresses openLink hands to an external program and which it turns away. The
 * fixture points the opener at a shell script that records its arguments, so a test learns the
 * outcome from that record or from the captured log. The program path and the headless flag are
 * set through free functions and would carry over into later tests, so the fixture puts both back
 * when it is destroyed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/engine/log.h"
#include "platform/render/headless.h"
#include "platform/render/link_opener.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// A stand-in for xdg-open that writes its argument count and arguments to a file.
class RenderLinks : public ::testing::Test {
 protected:
  RenderLinks() : dir(testing_support::makeTempDir("coachline-links")) {
    engine::setLogToStdout(false);
    record = dir / "argv.txt";
    const fs::path script = dir / "opener.sh";
    // Writing to argv.txt.tmp and renaming it means recorded() cannot read a half-written file.
    // The argument count comes first, so a leading 1 shows that the address was not split.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                          << ".tmp' && mv '" << record.string() << ".tmp' '" << record.string()
                          << "'\n";
    ::chmod(script.c_str(), 0755);
    render::setLinkProgramForTests(script.string());
    render::setHeadless(false);
  }
  ~RenderLinks() override {
    render::setLinkProgramForTests("");
    render::setHeadless(false);
    fs::remove_all(dir);
  }

  std::string recorded() {
    // Waits up to 500 x 10 ms = 5 s for the script. If no record appears, the stream fails to open
    // and the result is an empty string.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir, record;
  engine::LogCapture logs;
};

TEST_F(RenderLinks, AnHttpsAddressGoesToTheOpenerAsOneArgumentWithNoShell) {
  const std::string url = "https://coachline.example/terms?a=1&b=$(touch%20x);'q'|cat";
  EXPECT_TRUE(render::openLink(url));
  EXPECT_EQ(recorded(), "1\n" + url + "\n");
}

TEST_F(RenderLinks, AnythingElseIsRefusedWithALogLine) {
  for (const std::string url : {"http://coachline.example/", "ftp://x", "javascript:alert(1)", "",
                                "https://", "https://a b", "https://a\nOpen URL: x",
                                "file:///etc/passwd", " https://lead.space", "HTTPS://upper"}) {
    SCOPED_TRACE(url);
    // Without this, the line logged for an earlier address would satisfy the check for this one.
    logs.clear();
    EXPECT_FALSE(render::openLink(url));
    EXPECT_TRUE(logs.containsText("Refused to open")) << "no line for a refusal";
    for (const std::string& line : logs.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(RenderLinks, HeadlessOnlyLogsTheAddress) {
  render::setHeadless(true);
  EXPECT_TRUE(render::openLink("https://coachline.example/privacy"));
  EXPECT_TRUE(logs.contains("Open URL: https://coachline.example/privacy"));
  // Gives a wrongly started opener time to write its record, as absence right after the call would
  // prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(RenderLinks, AMissingOpenerIsALogLineNotACrash) {
  render::setLinkProgramForTests((dir / "no-such-opener").string());
  EXPECT_FALSE(render::openLink("https://coachline.example/"));
  EXPECT_TRUE(logs.containsText("Could not open https://coachline.example/"));
}

}  // namespace
