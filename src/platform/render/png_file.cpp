/*
 * Encodes RGBA pixels as PNG straight into a file it has just created, and turns pictures upside
 * down in memory. writeNewPng checks its input, creates the file, lets the stb encoder push bytes
 * through writeToFile and then forces them to disk. Once the file exists, a failure removes it
 * again.
 */
#include "platform/render/png_file.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace render {
namespace {

// The callback returns nothing, so a short write shows only in the stream's error flag, which
// writeNewPng reads with ferror.
void writeToFile(void* context, void* data, int size) {
  auto* f = static_cast<std::FILE*>(context);
  std::fwrite(data, 1, static_cast<std::size_t>(size), f);
}

}  // namespace

void flipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  if (rgba.size() < row * static_cast<std::size_t>(height)) return;
  // With height 5, rows 0 and 4 and then 1 and 3 change places; the middle row stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
}

bool writeNewPng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgba, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (path.empty()) return fail("no file name given");
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return fail("no picture to save");
  // O_CREAT with O_EXCL tests and creates in one step, so no file can appear between a check and
  // the creation.
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int e = errno;
    if (e == EEXIST) return fail(path + ": already exists (screenshots never replace a file)");
    if (e == ELOOP) return fail(path + ": is a symbolic link (not followed)");
    return fail(path + ": " + std::strerror(e));
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    const int e = errno;
    ::close(fd);
    ::unlink(path.c_str());
    return fail(path + ": " + std::strerror(e));
  }
  const int ok = stbi_write_png_to_func(writeToFile, f, width, height, 4, rgba.data(), width * 4);
  // fflush comes before fsync, which sees only what has left the stdio buffer. errno is copied
  // next because fclose can change it.
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f) && ::fsync(fd) == 0;
  const int e = errno;
  const bool closed = std::fclose(f) == 0;
  if (!ok || !flushed || !closed) {
    ::unlink(path.c_str());
    return fail(path + ": could not write the picture" +
                (flushed ? "" : std::string(": ") + std::strerror(e)));
  }
  return true;
}

}  // namespace render
