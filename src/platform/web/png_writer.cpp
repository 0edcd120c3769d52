// The PNG writer's code: the desktop gets it from Debian's libstb, the browser compiles it here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
