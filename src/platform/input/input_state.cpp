/*
 * Holds what the devices say this frame in one shared State that the setters write and the getters
 * read. A frame starts with beginFrame, which drops the last frame's edges and motion; the setters
 * then add this frame's changes, so a change made before beginFrame loses its edge. Key, motion,
 * acceleration, pointer and pad axis setters also hand their input to replay::note, which is how a
 * run gets recorded.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/input/pads.h"
#include "platform/input/replay.h"
#include "platform/input/sdl_events.h"

namespace input {
namespace {

constexpr std::size_t kKeys = std::size_t(Key::Count);
constexpr float kTiltPerSecond = 2.f;
constexpr std::string_view kPadAxes[] = {"Pad X", "Pad Y", "Pad Left Trigger", "Pad Right Trigger"};

// Two rules hold between calls: a key is marked swallowed only while it is also held, and pointers
// stay sorted by id with no id twice.
struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, kKeys> swallowed{};  // held by the device, read as up
  glm::vec2 mouseMotion{0.f};
  glm::vec3 sensor{0.f};
  float tilt = 0.f;
  std::vector<Pointer> pointers;
  std::array<float, std::size(kPadAxes)> padAxes{};
  std::set<std::string, std::less<>> unknownAxes;  // each logged once
  bool inFront = true;
  bool leftFront = false;  // since the last beginFrame
  bool wentBack = false;   // this frame
};

State& state() {
  static State s;
  return s;
}

// A negative key turns into a huge unsigned number, so the one comparison refuses it as well as
// Key::Count and above.
bool valid(Key k) {
  if (std::size_t(k) < kKeys) return true;
  engine::log("input: no key number " + std::to_string(int(k)));
  return false;
}

int padAxisIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kPadAxes); ++i)
    if (kPadAxes[i] == name) return int(i);
  return -1;
}

}  // namespace

bool getKey(Key k) {
  return valid(k) && state().held[std::size_t(k)] && !state().swallowed[std::size_t(k)];
}
bool getKeyDown(Key k) {
  return valid(k) && state().down[std::size_t(k)];
}
bool getKeyUp(Key k) {
  return valid(k) && state().up[std::size_t(k)];
}
bool backPressed() {
  return getKeyDown(kBackKey) || getKeyDown(Key::PadBack);
}

void takeKeyDown(Key k) {
  if (valid(k)) state().down[std::size_t(k)] = false;
}

void swallowKey(Key k) {
  if (!valid(k)) return;
  State& s = state();
  const std::size_t i = std::size_t(k);
  s.down[i] = false;
  // Only a held key is marked. A mark on a key that is already up would last into its next press
  // and hide that one too.
  if (s.held[i]) s.swallowed[i] = true;
}

float getAxis(std::string_view name) {
  State& s = state();
  if (name == "Mouse X") return s.mouseMotion.x;
  if (name == "Mouse Y") return s.mouseMotion.y;
  if (int i = padAxisIndex(name); i >= 0) return s.padAxes[std::size_t(i)];
  // emplace reports true just for the first insertion of a name, so a control that asks every
  // frame does not flood the log.
  if (s.unknownAxes.emplace(name).second)
    engine::log("input: no axis named \"" + std::string(name) + "\"; it reads 0");
  return 0.f;
}

glm::vec3 acceleration() {
  const State& s = state();
  glm::vec3 g = s.sensor;
  // Sensor and tilt keys add up before the clamp: 0.8 from the sensor and 0.5 from the keys read
  // as 1, not 1.3.
  g.x = std::clamp(g.x + s.tilt, -1.f, 1.f);
  return g;
}

const std::vector<Pointer>& pointers() {
  return state().pointers;
}

bool inFront() {
  return state().inFront;
}
bool wentToBackground() {
  return state().wentBack;
}
void setInFront(bool front) {
  State& s = state();
  // Latched apart from inFront, so losing and regaining the focus between two frames still gives
  // one frame of wentToBackground().
  if (s.inFront && !front) s.leftFront = true;
  s.inFront = front;
}

void beginFrame() {
  State& s = state();
  s.wentBack = s.leftFront;
  s.leftFront = false;
  s.down.fill(false);
  s.up.fill(false);
  s.mouseMotion = glm::vec2(0.f);
  // A released pointer stays listed with down=false until here, which gives readers one frame to
  // see the release.
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.down; });
  for (Pointer& p : s.pointers) p.began = false;
}

void setKey(Key k, bool down) {
  if (!valid(k)) return;
  replay::note({replay::Event::Kind::Key, {}, int(k), down});
  State& s = state();
  const std::size_t i = std::size_t(k);
  // The note above is taken even for a repeat; on replay this same test drops it again.
  if (s.held[i] == down) return;  // a repeat, or a release of a key never pressed
  s.held[i] = down;
  // Releasing a swallowed key clears the mark and sets no up edge, so the next press counts in
  // full.
  if (!down && std::exchange(s.swallowed[i], false)) return;  // its press was taken
  (down ? s.down : s.up)[i] = true;
}

void addMouseMotion(float dx, float dy) {
  replay::note({replay::Event::Kind::Motion, {}, 0, false, {dx, dy, 0.f}});
  // One NaN added to the sum would spoil the motion for the rest of the frame.
  if (std::isfinite(dx) && std::isfinite(dy)) state().mouseMotion += glm::vec2(dx, dy);
}

void setAcceleration(const glm::vec3& g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    engine::log("input: an acceleration that is not a number was ignored");
    return;
  }
  replay::note({replay::Event::Kind::Accel, {}, 0, false, g});
  state().sensor = g;
}

void setPointer(int id, glm::vec2 position, bool down) {
  if (id < 0) {
    engine::log("input: pointer ids start at 0; " + std::to_string(id) + " ignored");
    return;
  }
  replay::note({replay::Event::Kind::Pointer, {}, id, down, {position, 0.f}});
  auto& list = state().pointers;
  // The search finds either the pointer or the place where inserting it keeps the list sorted.
  auto it = std::lower_bound(list.begin(), list.end(), id,
                             [](const Pointer& p, int v) { return p.id < v; });
  if (it == list.end() || it->id != id) {
    if (down) list.insert(it, Pointer{id, position, true, true});
    return;  // a release of a pointer never pressed
  }
  it->position = position;
  // Set on the change from up to down and not cleared on release, so a tap within one frame still
  // shows began.
  if (down && !it->down) it->began = true;
  it->down = down;
}

void setPadAxis(std::string_view name, float value) {
  const int i = padAxisIndex(name);
  if (i < 0) {
    engine::log("input: no pad axis named \"" + std::string(name) + "\"");
    return;
  }
  replay::note({replay::Event::Kind::PadAxis, {}, i, false, {value, 0.f, 0.f}});
  if (std::isfinite(value)) state().padAxes[std::size_t(i)] = std::clamp(value, -1.f, 1.f);
}

void stepTiltKeys(float seconds) {
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (!(seconds > 0.f)) return;
  State& s = state();
  const float target = float(s.held[std::size_t(Key::E)]) - float(s.held[std::size_t(Key::Q)]);
  const float step = kTiltPerSecond * seconds;
  // With E held from rest, 0.1 s gives a step of 0.2 and a tilt of 0.2; after 0.5 s it reaches 1.
  // The clamp stops it from overshooting. Q and E together aim at 0.
  s.tilt += std::clamp(target - s.tilt, -step, step);
}

void reset() {
  state() = State{};
  pads::reset();
  // Drops SDL events still waiting, so that input from before the reset is not applied after it.
  sdl::forget();
}

}  // namespace input
