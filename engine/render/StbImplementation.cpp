// The one place stb's PNG writer is compiled; the rest of the engine includes its header only. Images
// are read with other decoders: this stb version's reader is not safe on files from players.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
