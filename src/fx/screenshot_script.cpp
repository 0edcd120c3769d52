/*
 * Saves numbered screenshots when the key goes down or the registered operation is called. The
 * start loads the last number; TakeScreenshot raises and stores it, picks the folder and hands the
 * path to the capture hook or the window. Problems on the way collect in one error string, logged
 * at the end.
 */
#include "fx/screenshot_script.h"

#include <system_error>

#include "game_state/settings_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/type_registry.h"
#include "platform/input/input.h"
#include "platform/render/window.h"

namespace game {
namespace {

// An empty result means there is no settings file to sit beside, which TakeScreenshot reports as
// an error.
std::filesystem::path ScreenshotFolder() {
  if (!ScreenShotScript::folder.empty()) return ScreenShotScript::folder;
  const std::filesystem::path settingsFile = engine::settings().filePath();
  return settingsFile.empty() ? std::filesystem::path()
                              : settingsFile.parent_path() / "screenshots";
}

bool CaptureWithWindow(const std::filesystem::path& file, int scale, std::string* error) {
  return render::Window::current()->saveScreenshot(file.string(), scale, error);
}

}  // namespace

void ScreenShotScript::onStart() {
  imageName = engine::settings().getInt(keys::ImageName, 0);
}

void ScreenShotScript::onFrame() {
  if (input::getKeyDown(input::kScreenshotKey)) TakeScreenshot();
}

void ScreenShotScript::TakeScreenshot() {
  imageName = imageName + 1;
  // Stored before the capture is tried, so a failure still uses up its number: after 7, a failed
  // attempt takes 8 and the next picture is Image9.png.
  engine::settings().setInt(keys::ImageName, imageName);
  engine::log("meknvlkefnvldknv");
  const std::string file = "Image" + std::to_string(imageName) + ".png";
  const std::filesystem::path dir = ScreenshotFolder();
  std::string error;
  // The window matters only without a hook; this check keeps CaptureWithWindow from dereferencing
  // a null window.
  if (!capture && !render::Window::current()) {
    error = "there is no window to capture (headless)";
  } else if (dir.empty()) {
    error = "the settings live in memory only, so there is no screenshots folder";
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) error = "cannot make " + dir.string() + ": " + ec.message();
  }
  if (error.empty()) {
    // The conditional makes a temporary either way, and the const reference keeps it alive through
    // the call.
    const Capture& take = capture ? capture : Capture(CaptureWithWindow);
    if (take(dir / file, resolutionX, &error)) {
      engine::log("Screenshot saved: " + (dir / file).string());
      return;
    }
  }
  engine::log("Screenshot " + file + " not saved: " + error);
}

void ScreenShotScript::describe() {
  engine::describeType<ScreenShotScript>("ScreenShotScript")
      .field("imageName", &ScreenShotScript::imageName)
      .field("resolutionX", &ScreenShotScript::resolutionX)
      .op("TakeScreenshot", &ScreenShotScript::TakeScreenshot);
}

}  // namespace game
