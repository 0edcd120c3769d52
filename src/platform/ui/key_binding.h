#pragma once
// Holds an on-screen control from the keyboard or a gamepad. While `key` or `key2` is held, the
// control on this object (or its nearest parent with one) is held exactly as a pointer holds it:
// EventTrigger press and Button pressed look, then release and Button click. New presses wait
// while a full-screen ad or the terms dialog is up, and do nothing on a control that a finger
// could not press now (covered by another element, or switched off). A key bound to several
// controls presses only the topmost one it can, as a tap would. Key names and gamepad mapping:
// key_names.h.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace ui {

class Button;
class EventTrigger;

inline constexpr int kKeyPointer = -1;  // the pointer id key presses report

class KeyBinding : public engine::Behaviour {
 public:
  std::string key;
  std::string key2;  // optional

  bool held() const { return held_; }
  ~KeyBinding() override;
  void onEnabled() override;
  void onStart() override;     // an unknown or missing key name is logged
  void onDisabled() override;  // lets go of the control (no click)

  // Once per frame, by the UI's input feed: presses and releases from the keys' states.
  static void updateAll(bool modalOverlayUp);

 private:
  bool keysHeld() const;
  bool canPress() const;  // a finger could press its control now
  bool sharesHeldKey(const KeyBinding& other) const;
  static void refuseCovered(const std::vector<engine::Ref<KeyBinding>>& pressing);
  void press();
  void release(bool click);

  bool held_ = false;
  bool buttonHeld_ = false;
  engine::Ref<Button> button_;
  engine::Ref<EventTrigger> trigger_;
};

}  // namespace ui
