#pragma once
// Marks the loaded graphics driver's code (and the X11 libraries it presents through) for the
// heap counter, so that what the driver allocates inside our GL calls is reported apart from the
// game's own allocations.

namespace render {

// Call once the GL context exists (the driver is loaded by then). Returns the ranges marked.
int markGraphicsDriverCode();

}  // namespace render
