#pragma once
// The bytes the program holds on the heap now, for tests that check memory
// stays flat: the sanitizer's own count in a sanitized build (its allocator
// replaces malloc's), malloc's otherwise.

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINTORELLO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TINTORELLO_ADDRESS_SANITIZER 1
#endif

#ifdef TINTORELLO_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace tintorello::test {

inline std::size_t liveHeapBytes()
{
#ifdef TINTORELLO_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace tintorello::test
