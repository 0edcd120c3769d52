#pragma once
// What the player's devices say this frame, as the game reads it. The window's event pump (or a
// test, or the autopilot) fills it at step 1 of the frame. Main thread only.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace input {

// Keyboard keys by position (on a French keyboard the key marked A reads as Q), then the pad's
// buttons, triggers and stick directions as virtual keys that controls can be bound to.
// clang-format off
enum class Key {
  Escape, F, W, A, S, D, Up, Down, Left, Right, Space, Q, E, R, P, F11,
  PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeftShoulder, PadRightShoulder,
  PadLeftTrigger, PadRightTrigger,   // pulled past half way
  PadLeft, PadRight, PadUp, PadDown, // the left stick past its dead zone
  PadDpadLeft, PadDpadRight, PadDpadUp, PadDpadDown,
  H,  // later keys go last, so that recorded runs keep their key codes
  Count
};
// clang-format on
inline constexpr Key kBackKey = Key::Escape;  // also the phone's back button
inline constexpr Key kScreenshotKey = Key::F;

std::string_view keyName(Key k);                        // "W", "Up", "PadA", ...
std::optional<Key> keyFromName(std::string_view name);  // none for an unknown name

struct Pointer {
  int id;              // 0 the mouse, 1.. touch fingers
  glm::vec2 position;  // screen pixels, origin bottom-left
  bool down;
  bool began = false;  // went down this frame (it may also have gone up again)
};

bool getKey(Key k);      // held
bool getKeyDown(Key k);  // went down this frame
bool getKeyUp(Key k);    // went up this frame
bool backPressed();      // the back key or the pad's Back button went down this frame
// Takes this press of `k` for whoever acted on it: it reads as up, with no edges, until the key
// is really released and pressed again, so nothing else acts on the same press.
void swallowKey(Key k);
// Takes only this frame's press edge of `k`: getKeyDown reads false for the rest of the frame; the
// key stays held.
void takeKeyDown(Key k);
// "Mouse X", "Mouse Y": pointer motion this frame in pixels (up is +). "Pad X", "Pad Y": the left
// stick past its dead zone, -1..1 (up is +). "Pad Left Trigger", "Pad Right Trigger": 0..1.
// An unknown name reads 0 and is logged once.
float getAxis(std::string_view name);
glm::vec3 acceleration();  // in units of standard gravity; x is the tilt left (-) / right (+)
const std::vector<Pointer>& pointers();  // by id

// Whether the game is in front of the player. It leaves the front on focus loss, minimising, a
// hidden page (web) or the app going to the background; wentToBackground() is true for the one
// frame after that (the frame that begins next).
bool inFront();
bool wentToBackground();
// The event pump, tests and the web build's page-visibility handler (any time, any thread-free
// moment between frames; the change is seen from the next frame on).
void setInFront(bool front);

// Feeding, by the event pump, tests and the autopilot.
void beginFrame();  // clears the per-frame edges and motion
void setKey(Key k, bool down);
void addMouseMotion(float dx, float dy);
void setAcceleration(const glm::vec3& g);  // the sensor's reading; the tilt keys add to x
void setPointer(int id, glm::vec2 position, bool down);  // down=false and gone after release
void setPadAxis(std::string_view name, float value);     // "Pad X", ... as getAxis reads them
void stepTiltKeys(float seconds);  // Q / E tilt x towards -1 / +1 at 2 per second, else to 0
void reset();

}  // namespace input

// For the web build's page-visibility handler: 0 hidden, 1 shown (input::setInFront).
extern "C" void coachline_set_page_visible(int visible);
