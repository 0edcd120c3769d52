#pragma once
// The game inside a web page: the browser's frame loop, its storage and its events. Web only.
#include <functional>
#include <memory>

#include "platform/engine/file_layer.h"

namespace platform::web {

// The page's (in-memory) file system, where every folder sync also copies the data folder into
// the browser's storage.
std::shared_ptr<engine::FileLayer> persistentFileLayer();

// Hands the frame loop to the browser; never returns. `frame` gets the frame's seconds
// (1/60 each with `fixedFrames`, as headless runs, else the real time clamped) and returns false
// to quit. `flushStore` saves the settings when the page is hidden or the game quits.
void runInBrowser(std::function<bool(double)> frame, std::function<bool()> flushStore,
                  bool fixedFrames);

}  // namespace platform::web
