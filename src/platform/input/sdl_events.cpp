/*
 * Turns SDL events into calls on the input setters, the pads and the devices. keep takes events as
 * they arrive: it acts at once on those that move the game to or from the front and queues the
 * kinds that apply reads. applyKept later plays the queue in arrival order, so keys, pointers and
 * pads change at one point in the frame. Between events the mouse button and the finger ids are
 * remembered here, until forget drops them with the queue.
 */
#include "platform/input/sdl_events.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/screen.h"
#include "platform/input/devices.h"
#include "platform/input/input.h"
#include "platform/input/pads.h"

namespace input::sdl {
namespace {

// held decides whether motion moves pointer 0; without a pressed left button the mouse gives
// motion but no pointer.
struct Mouse {
  glm::vec2 position{0.f};  // pixels, bottom-left origin
  bool held = false;
};
Mouse gMouse;
std::vector<SDL_Event> gKept;
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> gFingers;  // to pointer ids 1..

// Scancodes name a key's position, not its letter, which is what enum Key promises. Keys not
// listed here are ignored.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_F, Key::F},           {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},           {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_Q, Key::Q},           {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_R, Key::R},           {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_F11, Key::F11},       {SDL_SCANCODE_H, Key::H}};

constexpr std::pair<SDL_GameControllerButton, pads::Button> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, pads::Button::A},
    {SDL_CONTROLLER_BUTTON_B, pads::Button::B},
    {SDL_CONTROLLER_BUTTON_X, pads::Button::X},
    {SDL_CONTROLLER_BUTTON_Y, pads::Button::Y},
    {SDL_CONTROLLER_BUTTON_BACK, pads::Button::Back},
    {SDL_CONTROLLER_BUTTON_START, pads::Button::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pads::Button::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pads::Button::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, pads::Button::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pads::Button::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pads::Button::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pads::Button::DpadRight}};

constexpr std::pair<SDL_GameControllerAxis, pads::Axis> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, pads::Axis::StickX},
    {SDL_CONTROLLER_AXIS_LEFTY, pads::Axis::StickY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, pads::Axis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, pads::Axis::RightTrigger}};

// Compares as int because the events carry plain integers where the tables hold enums. A code that
// is not in the table gives none, and the caller drops the event.
template <class From, class To, std::size_t N>
std::optional<To> lookUp(const std::pair<From, To> (&table)[N], int code) {
  for (const auto& [from, to] : table)
    if (int(from) == code) return to;
  return std::nullopt;
}

// Mouse coordinates are in window points; on a high-DPI screen the drawable has more pixels.
float pixelsPerPoint(Uint32 windowId) {
  // Without a window, or with one that is already gone, points count as pixels.
  SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!w) return 1.f;
  int pw = 0, ph = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(w, &pw, &ph);
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  // A window 800 points wide with a drawable of 1600 pixels gives 2. The width alone sets the
  // scale for both directions.
  return pw > 0 && dw > 0 ? float(dw) / float(pw) : 1.f;
}

glm::vec2 mousePixels(Uint32 windowId, int x, int y) {
  const float s = pixelsPerPoint(windowId);
  // SDL counts y down from the top, the game up from the bottom. At scale 2 on a screen 1200
  // pixels high, y = 100 becomes 1200 - 200 = 1000.
  return {float(x) * s, float(engine::Screen::height()) - float(y) * s};
}

// SDL gives finger positions as fractions of the window, with y = 0 at the top: y = 0.25 on a
// height of 800 becomes 600.
glm::vec2 fingerPixels(float x, float y) {
  return {x * float(engine::Screen::width()), (1.f - y) * float(engine::Screen::height())};
}

// Gives the lowest id from 1 up that no finger holds and no listed pointer shows. With fingers 1
// and 2 down, lifting 1 and touching again in the same frame gives 3; a frame later it gives 1.
// Reusing 1 at once would overwrite the release before anyone could read it.
int freeFingerId() {
  const auto& live = pointers();  // a pointer released this frame keeps its id until the next
  for (int id = 1;; ++id) {
    const bool mapped =
        std::any_of(gFingers.begin(), gFingers.end(), [&](auto& f) { return f.second == id; });
    const bool shown =
        std::any_of(live.begin(), live.end(), [&](const Pointer& p) { return p.id == id; });
    if (!mapped && !shown) return id;
  }
}

void applyFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
  // SDL can make touches out of mouse events; the mouse is already pointer 0 and would count
  // twice.
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  const auto key = std::make_pair(f.touchId, f.fingerId);
  auto it = gFingers.find(key);
  const glm::vec2 at = fingerPixels(f.x, f.y);
  if (type == SDL_FINGERDOWN) {
    // A second press of a finger that is already known keeps its id.
    if (it == gFingers.end()) it = gFingers.emplace(key, freeFingerId()).first;
    setPointer(it->second, at, true);
  } else if (it != gFingers.end()) {
    // Motion keeps the pointer down and a lift releases it. Motion or a lift of an unknown finger,
    // such as one held across forget(), never gets here. The mapping goes last because its id is
    // needed for the release.
    setPointer(it->second, at, type == SDL_FINGERMOTION);
    if (type == SDL_FINGERUP) gFingers.erase(it);
  }
}

// Has to list every type that apply handles: a new case there does nothing in the frame loop until
// its type is added here, as keep drops the rest.
bool wanted(const SDL_Event& e) {
  constexpr Uint32 kRead[] = {SDL_KEYDOWN,
                              SDL_KEYUP,
                              SDL_MOUSEMOTION,
                              SDL_MOUSEBUTTONDOWN,
                              SDL_MOUSEBUTTONUP,
                              SDL_FINGERDOWN,
                              SDL_FINGERMOTION,
                              SDL_FINGERUP,
                              SDL_CONTROLLERDEVICEADDED,
                              SDL_CONTROLLERDEVICEREMOVED,
                              SDL_CONTROLLERBUTTONDOWN,
                              SDL_CONTROLLERBUTTONUP,
                              SDL_CONTROLLERAXISMOTION,
                              SDL_SENSORUPDATE};
  return std::find(std::begin(kRead), std::end(kRead), e.type) != std::end(kRead);
}

// Whether the game is in front, taken at once so that the frame the pump runs in sees it.
bool applyFront(const SDL_Event& e) {
  // True means the event is used up and must not be queued. Several events may report the same
  // change, such as the two background ones; setInFront notices just the first, so repeats do no
  // harm.
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          setInFront(false);
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          setInFront(true);
          return true;
        default:
          return false;
      }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setInFront(false);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      setInFront(true);
      return true;
    default:
      return false;
  }
}

}  // namespace

void keep(const SDL_Event& e) {
  if (applyFront(e)) return;
  if (wanted(e)) gKept.push_back(e);
}

void applyKept() {
  // Swapped out first: a handler that pushes events while we apply lands in the next frame.
  std::vector<SDL_Event> events;
  events.swap(gKept);
  // Order matters: a press and its release in one batch must reach setKey in that sequence to
  // leave both edges.
  for (const SDL_Event& e : events) apply(e);
}

void apply(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The system's auto-repeat while a key is held. setKey would change nothing for it but would
      // still note it in a recording.
      if (e.key.repeat) return;
      if (auto k = lookUp(kKeys, e.key.keysym.scancode)) setKey(*k, e.type == SDL_KEYDOWN);
      return;
    case SDL_MOUSEMOTION: {
      // Mouse events that SDL makes from touches are skipped, because the finger events report the
      // same touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      const float s = pixelsPerPoint(e.motion.windowID);
      // Negated because SDL's y grows downwards and "Mouse Y" counts up as positive. At scale 2, a
      // move of 10 points right and 5 down adds (20, -10).
      addMouseMotion(float(e.motion.xrel) * s, -float(e.motion.yrel) * s);
      gMouse.position = mousePixels(e.motion.windowID, e.motion.x, e.motion.y);
      if (gMouse.held) setPointer(0, gMouse.position, true);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      gMouse.position = mousePixels(e.button.windowID, e.button.x, e.button.y);
      gMouse.held = e.type == SDL_MOUSEBUTTONDOWN;
      setPointer(0, gMouse.position, gMouse.held);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      applyFinger(e.tfinger, e.type);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is an index into SDL's current device list; for a removed one
      // it is the instance id, the same number that button and axis events carry.
      devices::controllerAdded(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      pads::remove(e.cdevice.which);
      devices::controllerRemoved(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = lookUp(kButtons, e.cbutton.button))
        pads::setButton(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's sticks run from -32768 to 32767 and its triggers from 0, so this gives about -1..1
      // and 0..1. Full left comes out a hair beyond -1.
      if (auto a = lookUp(kAxes, e.caxis.axis))
        pads::setAxis(e.caxis.which, *a, float(e.caxis.value) / 32767.f);
      return;
    // Lying flat with the screen up, a device reads about +9.81 on z, which becomes -1. Other
    // sensors are ignored.
    case SDL_SENSORUPDATE:
      // SDL reads m/s^2 with the device at rest pushing up; the game wants g with gravity down.
      if (devices::isAccelerometer(e.sensor.which))
        setAcceleration(glm::vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) *
                        (-1.f / SDL_STANDARD_GRAVITY));
      return;
    default:
      return;
  }
}

// A finger still on the screen loses its id here, so its motion is ignored until it is lifted and
// pressed again.
void forget() {
  gKept.clear();
  gFingers.clear();
  gMouse = Mouse{};
}

}  // namespace input::sdl
