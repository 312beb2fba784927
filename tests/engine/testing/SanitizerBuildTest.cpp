// A sanitizer build keeps every library's thread-locals out of the sanitizer's heap. The sanitizers guess the
// layout of a heap block of thread-locals from its address, and a wrong guess makes the leak checker crash at
// exit; the build loads the GL driver's LLVM at start, so its thread-locals sit in the static block instead.
// This checks it after a frame has been drawn (the driver has compiled its shaders through LLVM): a new
// driver or a renamed library would break it. Only sanitizer builds have this test.
#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SANITIZED_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SANITIZED_BUILD 1
#endif

#ifdef SANITIZED_BUILD

#include <link.h>

#include <string>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "engine/testing/EngineTest.h"

// The sanitizers' own answer (address and thread alike): whether `p` begins a live block of their heap.
extern "C" int __sanitizer_get_ownership(const volatile void* p);

namespace engine {
namespace testing {
namespace {

// The libraries whose thread-locals, for the calling thread, are a block of the sanitizer's heap.
std::vector<std::string> librariesWithThreadLocalsOnTheHeap() {
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_tls_data && __sanitizer_get_ownership(info->dlpi_tls_data)) {
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &found);
    return found;
}

class SanitizerBuild : public RenderingTest {};

TEST_F(SanitizerBuild, AfterAFrameNoLibrarysThreadLocalsAreOnTheSanitizersHeap) {
    Image* screen = render(LayerColor::create(Color4B(200, 40, 40, 255)));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(librariesWithThreadLocalsOnTheHeap(), std::vector<std::string>{});
}

}  // namespace
}  // namespace testing
}  // namespace engine

#endif  // SANITIZED_BUILD
