#pragma once

// Whether this build runs under AddressSanitizer, whose allocator stands in for the C
// library's: it holds freed memory back and takes no heap settings, so tests of what the
// process holds or how its heap is set up cannot be judged there.
#if defined(__SANITIZE_ADDRESS__)
#define PAVIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAVIX_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef PAVIX_ADDRESS_SANITIZER
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
