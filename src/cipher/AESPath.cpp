#include "cipher/AESPath.h"

#include "platform/CpuFeatures.h"
#include "platform/ForcedPath.h"

#include <atomic>

namespace selvanor {

namespace {

constexpr std::array<std::string_view, 6> kWords = {"reference", "bitsliced", "aesni",
                                                    "vaes256",   "vaes512",   "vaes"};

constexpr int kNotForced = -1;
std::atomic<int> g_forcedPath{kNotForced};

TAESPath PathOfWord(std::string_view word)
{
    for (const TAESPath path : kAESPaths) {
        if (word == AESPathName(path))
            return path;
    }
    return TAESPath::Vaes512;
}

TAESPath ChooseFromEnvironment()
{
    return FastestAESPathUpTo(AESPathNamedIn(ForcedPathList()).value_or(TAESPath::Vaes512));
}

} // namespace

std::string_view AESPathName(TAESPath path)
{
    switch (path) {
    case TAESPath::Reference:
        return "reference";
    case TAESPath::Bitsliced:
        return "bitsliced";
    case TAESPath::AesNi:
        return "aesni";
    case TAESPath::Vaes256:
        return "vaes256";
    case TAESPath::Vaes512:
        return "vaes512";
    }
    return "reference";
}

bool AESPathAvailable(TAESPath path)
{
    const TCpuFeatures& cpu = CpuFeatures();
    switch (path) {
    case TAESPath::Reference:
    case TAESPath::Bitsliced:
        return true;
    case TAESPath::AesNi:
        return cpu.aesNi;
    case TAESPath::Vaes256:
        return cpu.vaes256;
    case TAESPath::Vaes512:
        return cpu.vaes512;
    }
    return false;
}

TAESPath FastestAESPathUpTo(TAESPath ceiling)
{
    for (int i = static_cast<int>(ceiling); i > 0; --i) {
        if (AESPathAvailable(static_cast<TAESPath>(i)))
            return static_cast<TAESPath>(i);
    }
    return TAESPath::Reference;
}

std::optional<TAESPath> AESPathNamedIn(std::string_view list)
{
    const auto word = FindPathWord(list, kWords);
    if (!word)
        return std::nullopt;
    return PathOfWord(*word);
}

TAESPath ActiveAESPath()
{
    static const TAESPath fromEnvironment = ChooseFromEnvironment();
    const int forced = g_forcedPath.load(std::memory_order_relaxed);
    return forced == kNotForced ? fromEnvironment : static_cast<TAESPath>(forced);
}

bool ForceAESPath(TAESPath path)
{
    if (!AESPathAvailable(path))
        return false;
    g_forcedPath.store(static_cast<int>(path), std::memory_order_relaxed);
    return true;
}

void ResetAESPath()
{
    g_forcedPath.store(kNotForced, std::memory_order_relaxed);
}

} // namespace selvanor
