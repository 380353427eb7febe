// SPDX-License-Identifier: GPL-3.0-or-later
#include "cipher/AESPath.h"

namespace selvanor {

namespace {

// One table drives naming, availability and selection of the AES paths. Its names and feature
// pointers are positional: entry i of both must belong to TAESPath value i, so a new path needs an
// entry in each. Null marks a path that needs no processor feature.
constexpr TPathFamily<TAESPath, kAESPaths.size()> kFamily = {
    {"reference", "bitsliced", "vector", "ssse3", "aesni", "vaes256", "vaes512"},
    "vaes",
    {nullptr, nullptr, &TCpuFeatures::simd128, &TCpuFeatures::ssse3, &TCpuFeatures::aesNi,
     &TCpuFeatures::vaes256, &TCpuFeatures::vaes512},
};

TPathSelector<TAESPath, kAESPaths.size()>& Selector()
{
    // Built on the first call and shared by Active, Force and Reset.
    static TPathSelector selector(kFamily, CpuFeatures(), ForcedPathList());
    return selector;
}

} // namespace

std::string_view AESPathName(TAESPath path)
{
    return kFamily.Name(path);
}

bool AESPathAvailable(TAESPath path)
{
    return kFamily.Available(path, CpuFeatures());
}

TAESPath FastestAESPathUpTo(TAESPath ceiling)
{
    return kFamily.FastestUpTo(ceiling, CpuFeatures());
}

std::optional<TAESPath> AESPathNamedIn(std::string_view list)
{
    return kFamily.NamedIn(list);
}

TAESPath ActiveAESPath()
{
    return Selector().Active();
}

bool ForceAESPath(TAESPath path)
{
    return Selector().Force(path);
}

void ResetAESPath()
{
    Selector().Reset();
}

} // namespace selvanor
