/*
 * Turns one seeded random generator into fingers and key presses, sent through the platform's
 * pointers and keys. Once a frame the mood is renewed if it has run out, fingers and keys whose
 * time is up are let go, and only then may new taps, holds and key presses start. The mood sets
 * how often each of those happens. Choices share the one generator, so adding, dropping or
 * reordering a draw changes everything a given seed plays afterwards.
 */
#include "monkey/monkey.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/screen.h"
#include "platform/ui/live_controls.h"
#include "platform/ui/pointers.h"

namespace monkey {
namespace {

// The keys a player of this game presses, the driving ones first; not F (screenshots) or F11
// (full screen).
constexpr input::Key kKeys[] = {
    input::Key::W,    input::Key::Up,    input::Key::W,      input::Key::A, input::Key::D,
    input::Key::Left, input::Key::Right, input::Key::Space,  input::Key::S, input::Key::Down,
    input::Key::R,    input::Key::P,     input::Key::Escape, input::Key::Q, input::Key::E};
// Counts entries from the front of kKeys, up to Space, so reordering that table changes what a
// driver presses. W is listed twice there and comes up in 2 of 8 draws.
constexpr std::size_t kDrivingKeys = 8;  // a driver's hand stays on these

// The one control that ends the program: quitting would only cut the run short.
bool EndsTheGame(const engine::SceneObject& o) {
  if (o.name() != "YesButton") return false;
  // Looks through all ancestors, so a YesButton in another dialog can still be pressed.
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
    if (p->name() == "ExitDialog") return true;
  return false;
}

glm::vec2 ScreenSize() {
  return glm::vec2(engine::Screen::width(), engine::Screen::height());
}

}  // namespace

Monkey::Monkey(std::uint64_t seed) : rng_(seed) {
  // The vector grows only here, which keeps the pointers from freeFinger valid.
  for (int i = 1; i <= kFingers; ++i) fingers_.push_back(Finger{i});
}

Monkey::~Monkey() {
  releaseAll();
}

double Monkey::uniform(double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

// At a rate of 4 and a frame of 0.05 s the odds are 0.2. One call yields at most one event,
// however long the frame.
bool Monkey::chance(double perSecond, double dt) {
  return uniform(0.0, 1.0) < perSecond * dt;
}

void Monkey::changeMood(double now) {
  // Both moods are equally likely to be drawn, but driving lasts 35 s on average against 11 s, so
  // it fills about three quarters of the time.
  driving_ = uniform(0.0, 1.0) < 0.5;
  if (driving_) {
    // Busy with the pedals and the steering, now and then a look at the other buttons.
    tapRate_ = 0.04;
    holdRate_ = uniform(1.0, 3.0);
    keyRate_ = uniform(0.3, 1.5);
    moodUntil_ = now + uniform(10.0, 60.0);
    return;
  }
  // From a slow look at the screen to a child hammering on it.
  constexpr double kTaps[] = {0.15, 0.6, 1.5, 4.0};
  tapRate_ = kTaps[std::uniform_int_distribution<int>(0, 3)(rng_)];
  holdRate_ = uniform(0.1, 1.5);
  keyRate_ = uniform(0.0, 1.5);
  moodUntil_ = now + uniform(2.0, 20.0);
}

void Monkey::beforeFrame(engine::Engine& engine) {
  const double now = engine.clock().unscaledTime;
  const double dt = engine.clock().unscaledDelta;
  if (now >= moodUntil_) changeMood(now);
  moveFingers(engine, now, dt);
  releaseKeys(now);
  if (chance(tapRate_, dt)) tap(engine, now, false);
  if (chance(holdRate_, dt)) tap(engine, now, true);
  if (chance(keyRate_, dt)) pressKey(now);
}

void Monkey::moveFingers(engine::Engine&, double now, double dt) {
  const glm::vec2 screen = ScreenSize();
  for (Finger& f : fingers_) {
    if (!f.down) continue;
    // A pointer that is no longer held gets no second pointerUp; the finger just becomes free.
    if (now >= f.until || !ui::pointerHeld(f.id)) {
      if (ui::pointerHeld(f.id)) ui::pointerUp(f.id, f.pos);
      f.down = false;
      continue;
    }
    if (f.velocity == glm::vec2(0.f)) continue;
    // Braces fix the order of the two draws, x before y, which a plain function call would not.
    if (chance(2.0, dt)) f.velocity = {uniform(-400, 400), uniform(-400, 400)};
    f.pos = glm::clamp(f.pos + f.velocity * static_cast<float>(dt), glm::vec2(0.f), screen);
    ui::pointerMove(f.id, f.pos);
  }
}

void Monkey::releaseKeys(double now) {
  std::erase_if(keys_, [now](const HeldKey& k) {
    if (now < k.until) return false;
    input::setKey(k.key, false);
    return true;
  });
}

Monkey::Finger* Monkey::freeFinger() {
  for (Finger& f : fingers_)
    if (!f.down && !ui::pointerHeld(f.id)) return &f;
  return nullptr;
}

void Monkey::tap(engine::Engine& engine, double now, bool holdable) {
  Finger* f = freeFinger();
  if (!f) return;
  std::vector<ui::LiveControl>& controls = controls_;
  ui::liveControls(engine, ScreenSize(), false, controls);
  // Overlay controls have no object and stay in the list.
  std::erase_if(controls, [holdable](const ui::LiveControl& c) {
    return (holdable && !c.holdable) || (c.object && EndsTheGame(*c.object));
  });
  if (controls.empty()) return;
  const ui::LiveControl& c =
      controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(rng_)];
  f->pos = c.point;
  f->velocity = glm::vec2(0.f);
  if (holdable) {
    f->until = now + uniform(0.2, 4.0);
    if (uniform(0.0, 1.0) < 0.5) f->velocity = {uniform(-400, 400), uniform(-400, 400)};
  } else {
    // Mostly a quick tap; now and then a long press, or a finger that slides off.
    f->until = now + (uniform(0.0, 1.0) < 0.85 ? uniform(0.02, 0.25) : uniform(0.5, 2.0));
    if (uniform(0.0, 1.0) < 0.1) f->velocity = {uniform(-600, 600), uniform(-600, 600)};
  }
  if (engine::traceEnabled())
    engine::trace("monkey: " + std::string(holdable ? "holds " : "taps ") +
                  (c.object ? c.object->path() : std::string("an overlay control")));
  ui::pointerDown(f->id, f->pos);
  f->down = true;
  ++actions_;
}

void Monkey::pressKey(double now) {
  const std::size_t keys = driving_ ? kDrivingKeys : std::size(kKeys);
  const input::Key key = kKeys[std::uniform_int_distribution<std::size_t>(0, keys - 1)(rng_)];
  // Keeps one entry per key; with two, the earlier one running out would lift the key during the
  // later press.
  if (std::any_of(keys_.begin(), keys_.end(), [key](const HeldKey& k) { return k.key == key; }))
    return;
  const double hold =
      uniform(0.0, 1.0) < (driving_ ? 0.2 : 0.6) ? uniform(0.03, 0.3) : uniform(0.5, 3.0);
  if (engine::traceEnabled()) engine::trace("monkey: presses " + std::string(input::keyName(key)));
  input::setKey(key, true);
  keys_.push_back({key, now + hold});
  ++actions_;
}

// Also run by the destructor, so that no pointer or key stays pressed once the monkey is gone.
void Monkey::releaseAll() {
  for (Finger& f : fingers_) {
    if (f.down && ui::pointerHeld(f.id)) ui::pointerUp(f.id, f.pos);
    f.down = false;
  }
  for (const HeldKey& k : keys_) input::setKey(k.key, false);
  keys_.clear();
}

}  // namespace monkey
