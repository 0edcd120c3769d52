// The font measuring code of the metrics atlas: the desktop gets it from Debian's libstb, the
// browser compiles it here.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
