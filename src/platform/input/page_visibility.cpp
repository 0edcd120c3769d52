// The web build's hook: its page-visibility handler calls this when the page is hidden (0) or
// shown again (1), as a window's focus events do on the desktop.
#include "platform/input/input.h"

extern "C" void coachline_set_page_visible(int visible) {
  input::setInFront(visible != 0);
}
