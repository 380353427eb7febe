// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/ArmourPath.h"

namespace selvanor {

namespace {

constexpr TPathFamily<TArmourPath, kArmourPaths.size()> kFamily = {
    {"scalar", "avx2", "avx512"},
    "simd",
    {nullptr, &TCpuFeatures::avx2, &TCpuFeatures::avx512Vbmi},
};

TPathSelector<TArmourPath, kArmourPaths.size()>& Selector()
{
    static TPathSelector selector(kFamily, CpuFeatures(), ForcedPathList());
    return selector;
}

} // namespace

std::string_view ArmourPathName(TArmourPath path)
{
    return kFamily.Name(path);
}

bool ArmourPathAvailable(TArmourPath path)
{
    return kFamily.Available(path, CpuFeatures());
}

TArmourPath FastestArmourPathUpTo(TArmourPath ceiling)
{
    return kFamily.FastestUpTo(ceiling, CpuFeatures());
}

std::optional<TArmourPath> ArmourPathNamedIn(std::string_view list)
{
    return kFamily.NamedIn(list);
}

TArmourPath ActiveArmourPath()
{
    return Selector().Active();
}

bool ForceArmourPath(TArmourPath path)
{
    return Selector().Force(path);
}

void ResetArmourPath()
{
    Selector().Reset();
}

} // namespace selvanor
