// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliVersion.h"

#include "cipher/AESPath.h"
#include "cli/CliOptions.h"
#include "platform/system/ForcedPath.h"
#include "platform/text/ShownText.h"
#include "sealing/ArmourPath.h"

#include <array>
#include <cstddef>

namespace selvanor::cli {

namespace {

// "aesni (disponibles: reference aesni)": the path in use and those the processor has.
template <typename TPath, std::size_t N, typename TName, typename TAvailable>
std::string PathLine(const char* label, TPath active, const std::array<TPath, N>& paths, TName name,
                     TAvailable available)
{
    std::string line = std::string(label) + ": " + std::string(name(active)) + " (disponibles:";
    for (const TPath path : paths)
        if (available(path))
            line += " " + std::string(name(path));
    return line + ")\n";
}

// "reference, bitsliced, ...": a family's words, in order.
template <typename TPath, std::size_t N, typename TName>
std::string PathWordList(const std::array<TPath, N>& paths, TName name)
{
    std::string list;
    for (const TPath path : paths)
        list += (list.empty() ? "" : ", ") + std::string(name(path));
    return list;
}

} // namespace

void CheckForcedPathWords(std::string_view list)
{
    for (const std::string_view word : PathWords(list)) {
        if (!AESPathNamedIn(word) && !ArmourPathNamedIn(word))
            throw EUsageError("SELVANOR_FORCE_PATH: palabra desconocida " + QuotedForMessage(word) +
                              " (cifrado: " + PathWordList(kAESPaths, AESPathName) +
                              "; armadura: " + PathWordList(kArmourPaths, ArmourPathName) + ")");
    }
}

std::string VersionText()
{
    return "selvanor-cli " SELVANOR_VERSION "\n" +
           PathLine("cifrado", ActiveAESPath(), kAESPaths, AESPathName, AESPathAvailable) +
           PathLine("armadura", ActiveArmourPath(), kArmourPaths, ArmourPathName,
                    ArmourPathAvailable);
}

} // namespace selvanor::cli
