// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/SecretBytes.h"

#include "platform/system/WipeRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace selvanor {
namespace {

TEST(SecretBytes, EveryBufferIsWipedWhenGivenBack)
{
    struct TCase
    {
        const char* name;
        void (*use)(TSecretBytes& bytes);
        // What the wiped buffers held, in the order they were given back.
        std::vector<std::string> wiped;
    };
    const std::vector<TCase> cases = {
        {"end of life", [](TSecretBytes&) {}, {"clave"}},
        {"growth", [](TSecretBytes& b) { Append(b, "123"); }, {"clave", "clave123"}},
        {"cleared, then shrunk",
         [](TSecretBytes& b) {
             b.clear();
             b.shrink_to_fit();
         },
         {"clave"}},
        // erase, not resize(2): resize also compiles the path that grows the buffer, and GCC 12
        // at -O3 takes that path's copy into a new two-byte buffer for an overflow.
        {"cut, bytes past the end included",
         [](TSecretBytes& b) { b.erase(b.begin() + 2, b.end()); },
         {"clave"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TWipeRecorder recorder;
        {
            // Room for exactly "clave": the next byte moves everything to a bigger buffer. Made
            // from the five bytes rather than by reserve(5) on an empty vector, whose copy of
            // the old bytes (none) GCC 12 at -O3 takes for an overflow of the new buffer.
            const std::string_view clave = "clave";
            TSecretBytes bytes(clave.begin(), clave.end());
            ASSERT_EQ(bytes.capacity(), clave.size());
            c.use(bytes);
        }
        ASSERT_EQ(recorder.wipes.size(), c.wiped.size());
        for (std::size_t i = 0; i < c.wiped.size(); ++i)
            EXPECT_EQ(recorder.wipes[i].before.substr(0, c.wiped[i].size()), c.wiped[i]) << i;
        EXPECT_TRUE(recorder.AllEndedZero());
    }
}

TEST(SecretBytes, WipedWhenAnErrorUnwindsAndReadAsText)
{
    test::TWipeRecorder recorder;
    try {
        TSecretBytes bytes;
        Append(bytes, "pass");
        Append(bytes, "word");
        EXPECT_EQ(AsView(bytes), "password");
        throw std::runtime_error("falla");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(recorder.CountHolding("password"), 1);
    EXPECT_TRUE(recorder.AllEndedZero());
}

} // namespace
} // namespace selvanor
