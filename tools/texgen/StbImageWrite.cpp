// The one place the PNG writer's implementation is compiled, for texgen alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
