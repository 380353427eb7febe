#include "sealing/ArmourPath.h"

#include "platform/CpuFeatures.h"
#include "platform/ForcedPath.h"

#include <atomic>

namespace selvanor {

namespace {

constexpr std::array<std::string_view, 4> kWords = {"scalar", "avx2", "avx512", "simd"};

constexpr int kNotForced = -1;
std::atomic<int> g_forcedPath{kNotForced};

TArmourPath PathOfWord(std::string_view word)
{
    for (const TArmourPath path : kArmourPaths) {
        if (word == ArmourPathName(path))
            return path;
    }
    return TArmourPath::Avx512;
}

TArmourPath ChooseFromEnvironment()
{
    return FastestArmourPathUpTo(ArmourPathNamedIn(ForcedPathList()).value_or(TArmourPath::Avx512));
}

} // namespace

std::string_view ArmourPathName(TArmourPath path)
{
    switch (path) {
    case TArmourPath::Scalar:
        return "scalar";
    case TArmourPath::Avx2:
        return "avx2";
    case TArmourPath::Avx512:
        return "avx512";
    }
    return "scalar";
}

bool ArmourPathAvailable(TArmourPath path)
{
    const TCpuFeatures& cpu = CpuFeatures();
    switch (path) {
    case TArmourPath::Scalar:
        return true;
    case TArmourPath::Avx2:
        return cpu.avx2;
    case TArmourPath::Avx512:
        return cpu.avx512Vbmi;
    }
    return false;
}

TArmourPath FastestArmourPathUpTo(TArmourPath ceiling)
{
    for (int i = static_cast<int>(ceiling); i > 0; --i) {
        if (ArmourPathAvailable(static_cast<TArmourPath>(i)))
            return static_cast<TArmourPath>(i);
    }
    return TArmourPath::Scalar;
}

std::optional<TArmourPath> ArmourPathNamedIn(std::string_view list)
{
    const auto word = FindPathWord(list, kWords);
    if (!word)
        return std::nullopt;
    return PathOfWord(*word);
}

TArmourPath ActiveArmourPath()
{
    static const TArmourPath fromEnvironment = ChooseFromEnvironment();
    const int forced = g_forcedPath.load(std::memory_order_relaxed);
    return forced == kNotForced ? fromEnvironment : static_cast<TArmourPath>(forced);
}

bool ForceArmourPath(TArmourPath path)
{
    if (!ArmourPathAvailable(path))
        return false;
    g_forcedPath.store(static_cast<int>(path), std::memory_order_relaxed);
    return true;
}

void ResetArmourPath()
{
    g_forcedPath.store(kNotForced, std::memory_order_relaxed);
}

} // namespace selvanor
