#pragma once
// The developer screenshot key: F saves "Image" + number + ".png" in the data folder's
// "screenshots" folder at `resolutionX` times the screen size. The number is stored under
// "ImageName", so it carries on across launches.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/component.h"

namespace game {

class ScreenShotScript : public engine::Behaviour {
 public:
  int imageName = 0;    // number of the last screenshot
  int resolutionX = 2;  // size factor relative to the screen

  // What takes the picture; unset: the open window (headless has none and says so in the log).
  using Capture =
      std::function<bool(const std::filesystem::path& file, int scale, std::string* error)>;
  static inline Capture capture;
  // Where pictures go; empty: "screenshots" beside the settings file.
  static inline std::filesystem::path folder;

  void onStart() override;
  void onFrame() override;
  void TakeScreenshot();  // what F does
  static void describe();
};

}  // namespace game
