#pragma once
// Turns one SDL event into the input state: keys, the mouse, touch fingers, pads, the
// accelerometer. Events SDL made up from another device (a mouse from a finger, a finger from
// the mouse) are skipped, so a tap is one pointer, not two.
union SDL_Event;

namespace input::sdl {

void keep(const SDL_Event& e);  // until applyKept; only the kinds read here are kept
void applyKept();               // in arrival order
void apply(const SDL_Event& e);
void forget();  // the kept events, fingers and mouse, with input::reset()

}  // namespace input::sdl
