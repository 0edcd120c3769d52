#pragma once
// The menu screens' music. The first menu screen starts it and it survives the moves between
// menus, so it runs on without a restart; a later menu screen's copy leaves at once. In a level it
// fades out as the engine comes in, then goes; a menu shown again starts it anew.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace audio {
class AudioSource;
}

namespace game {

class MenuMusic : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 1.f;  // real time: a level may start frozen

  float volume = 0.7f;  // scene field

  float fade() const { return fade_; }  // 0 silent .. 1 full
  static MenuMusic* instance() { return instance_.get(); }

  void onCreated() override;
  void onStart() override;
  void onFrame() override;
  void onDestroyed() override;
  static void describe();

 private:
  static inline engine::Ref<MenuMusic> instance_;
  engine::Ref<audio::AudioSource> source_;
  float fade_ = 0.f;
  bool leaving_ = false;
};

}  // namespace game
