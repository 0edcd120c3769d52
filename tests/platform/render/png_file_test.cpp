/*
 * Checks that writeNewPng stores RGBA pixels faithfully, creates only new files and explains each
 * refusal it is asked about, and that flipRows reverses the row order. The fixture gives each test
 * its own temporary directory and a picture of 2 x 3 pixels, and removes the directory afterwards.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/png_file.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

class RenderPngFile : public ::testing::Test {
 protected:
  RenderPngFile() : dir(testing_support::makeTempDir("coachline-png")) {}
  ~RenderPngFile() override { fs::remove_all(dir); }

  // Reads the raw bytes. A file that cannot be opened gives an empty string, not an error.
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir;
  // 2 x 3: red, green / blue, white / black, grey; top row first.
  std::vector<std::uint8_t> pixels{255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                   255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 255};
};

TEST_F(RenderPngFile, WritesAPictureThatReadsBackTheSame) {
  const fs::path file = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(render::writeNewPng(file.string(), 2, 3, pixels, &error)) << error;
  const std::string bytes = slurp(file);
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds, so the result has 2 x 3 x 4 = 24 bytes, the
  // same as pixels. The buffer belongs to stb_image and has to go back through stbi_image_free.
  unsigned char* back = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + pixels.size()), pixels);
  stbi_image_free(back);
}

TEST_F(RenderPngFile, NeverReplacesAFileNorFollowsALink) {
  const fs::path existing = dir / "mine.png";
  std::ofstream(existing) << "keep me";
  const fs::path target = dir / "target.txt";
  std::ofstream(target) << "keep me too";
  const fs::path link = dir / "link.png";
  fs::create_symlink(target, link);
  const fs::path dangling = dir / "dangling.png";
  // fs::exists follows links and says false for this one, so a check built on it alone would let
  // the write through and create nowhere.png.
  fs::create_symlink(dir / "nowhere.png", dangling);

  for (const fs::path& p : {existing, link, dangling}) {
    std::string error;
    EXPECT_FALSE(render::writeNewPng(p.string(), 2, 3, pixels, &error)) << p;
    EXPECT_NE(error.find(p.string()), std::string::npos) << error;
  }
  EXPECT_EQ(slurp(existing), "keep me");
  EXPECT_EQ(slurp(target), "keep me too");
  EXPECT_FALSE(fs::exists(dir / "nowhere.png"));
}

TEST_F(RenderPngFile, BadRequestsLeaveNoFile) {
  std::string error;
  EXPECT_FALSE(
      render::writeNewPng((dir / "no" / "such" / "dir.png").string(), 2, 3, pixels, &error));
  // A 4 x 4 picture needs 64 bytes and the buffer holds 24, so the size mismatch is refused and no
  // file stays behind.
  EXPECT_FALSE(render::writeNewPng((dir / "short.png").string(), 4, 4, pixels, &error));
  EXPECT_EQ(error, "no picture to save");
  EXPECT_FALSE(render::writeNewPng("", 2, 3, pixels, &error));
  EXPECT_FALSE(fs::exists(dir / "short.png"));
}

TEST(RenderPngRows, FlipTurnsRowsUpsideDown) {
  std::vector<std::uint8_t> rows;
  // Each row is one pixel filled with its own row number, so the expected order 2, 1, 0 can be
  // read straight from the bytes. With three rows the middle one stays in place.
  for (std::uint8_t r = 0; r < 3; ++r) rows.insert(rows.end(), {r, r, r, r});
  render::flipRows(rows, 1, 3);
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0}));
}

}  // namespace
