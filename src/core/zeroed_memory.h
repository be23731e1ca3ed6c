// Blocks of memory that read 0 until written.  A large block comes straight
// from the system's zero-filled pages: taking it costs no pass over its
// bytes, and a page the program only reads (or never touches) takes no room
// of its own.  A small block comes from calloc.
#pragma once

#include <cstddef>

namespace kb {

// A block of bytes, every byte 0; nullptr when there is no memory for it
// (or bytes is 0).  Give it back with FreeZeroed and the same byte count.
void* AllocateZeroed(std::size_t bytes);
void FreeZeroed(void* block, std::size_t bytes);

}  // namespace kb
