#include "app/settings_flush.h"

#include "platform/engine/settings_store.h"
#include "platform/input/input.h"
#include "platform/native_dialog/toast.h"

namespace game {

namespace {
// One failure may be a hiccup that the retry a second later mends; two in a row are not.
constexpr int kFailuresBeforeTelling = 2;
}  // namespace

std::string SaveFailureText(std::error_code error) {
  std::string why;
  if (error == std::errc::no_space_on_device || error.value() == EDQUOT)
    why = "the disk is full";
  else if (error == std::errc::read_only_file_system)
    why = "the disk is read-only";
  else if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
    why = "the data folder cannot be written";
  else
    why = "the disk reports an error (" + error.message() + ")";
  return "Progress can't be saved: " + why;
}

void SettingsFlush::sceneChanging(engine::Engine&) {
  engine::settings().handOver();
}

void SettingsFlush::endOfFrame(engine::Engine&) {
  engine::SettingsStore& store = engine::settings();
  // At once when the game leaves the front: a phone may end a background app unasked.
  if (input::wentToBackground()) store.flushNow();
  store.endOfFrame();
  const int failed = store.failedSaves();
  if (failed == 0) {
    told_ = false;
  } else if (failed >= kFailuresBeforeTelling && !told_) {
    told_ = true;
    native_dialog::showToast(SaveFailureText(store.lastSaveError()),
                             native_dialog::ToastLength::Long);
  }
}

}  // namespace game
