/*
 * Keeps one music source alive across the menu scenes and drives its volume from the active scene.
 * The first instance claims the static reference and creates the source; a further one marks
 * itself as leaving, which keeps its later callbacks idle until it is destroyed.
 */
#include "menus/menu_music.h"

#include <algorithm>

#include "game_state/scene_names.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void MenuMusic::onCreated() {
  if (MenuMusic* live = instance(); live && live != this) {
    leaving_ = true;
    object().engine().destroy(object());
    return;
  }
  instance_ = this;
  object().engine().keepAcrossScenes(object());
  auto& s = object().addComponent<audio::AudioSource>();
  s.clip = "menu_music";
  s.loop = true;
  s.volume = 0.f;
  source_ = &s;
}

void MenuMusic::onStart() {
  if (audio::AudioSource* s = source_.get(); s && !leaving_) s->Play();
}

void MenuMusic::onFrame() {
  if (leaving_) return;
  const bool inLevel = scenes::levelNumber(object().engine().scenes().activeName()) > 0;
  const float step = engine::Time::unscaledDelta() / kFadeSeconds;
  // A frame of 0.02 s moves the fade by 0.02; at a fade of 0.5 the default volume 0.7 plays at
  // 0.35. The clamp makes the end exactly 0.
  fade_ = std::clamp(fade_ + (inLevel ? -step : step), 0.f, 1.f);
  audio::AudioSource* s = source_.get();
  if (s) s->volume = volume * fade_;
  if (inLevel && fade_ <= 0.f) {
    leaving_ = true;
    if (s) s->Stop();
    object().engine().destroy(object());
  }
}

void MenuMusic::onDestroyed() {
  // A departing duplicate must not clear the reference to the live instance.
  if (instance() == this) instance_ = nullptr;
}

void MenuMusic::describe() {
  engine::describeType<MenuMusic>("MenuMusic").field("volume", &MenuMusic::volume);
}

}  // namespace game
