// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an age file, on any input. The first byte picks the road: 0, the whole opening under
// the passphrase "password" (the seed corpus holds files sealed under it); 1, a binary file
// under a known file key, so that the MAC and the payload are explored without scrypt; 2, the
// armour alone, which must give back what it decoded when written again.
// Opening either succeeds with no more text than the payload holds or raises EAgeError; no other
// error, crash or leak. scrypt's cost grows with the work factor the file names: files that ask
// for more than 2^12 are not opened under the passphrase here (libsodium's scrypt is not ours to
// fuzz, and 2^22 would take 4 GiB).
#include "FuzzCheck.h"
#include "sealing/age/AgeArmour.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeFormat.h"
#include "sealing/age/AgeHeader.h"
#include "sealing/age/AgeSealing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace selvanor::fuzz {
namespace {

constexpr unsigned kMostWorkFuzzed = 12;

// The file key of the seed sealed under "password" (C2SP's "scrypt" vector).
constexpr age::TFileKey kSeedFileKey{0x59, 0x45, 0x4c, 0x4c, 0x4f, 0x57, 0x20, 0x53,
                                     0x55, 0x42, 0x4d, 0x41, 0x52, 0x49, 0x4e, 0x45};

bool AsksForLittleWork(std::string_view input)
{
    try {
        const std::string binary =
            age::LooksLikeAgeArmour(input) ? age::DecodeAgeArmour(input) : std::string(input);
        for (const age::TAgeStanza& stanza : age::ReadAgeFile(binary).header.stanzas) {
            if (stanza.arguments.front() != "scrypt" || stanza.arguments.size() != 3)
                continue;
            const std::string& factor = stanza.arguments[2];
            if (factor.size() > 2 || (factor.size() == 2 && std::stoul(factor) > kMostWorkFuzzed))
                return false;
        }
    } catch (const std::exception&) {
        // Whatever does not read fails before scrypt.
    }
    return true;
}

void OpenUnderPassphrase(std::string_view input)
{
    if (!AsksForLittleWork(input))
        return;
    try {
        const std::string text = age::OpenAgeMessage(input, "password");
        FuzzCheck(text.size() <= input.size(), "no more text than the file holds");
    } catch (const age::EAgeError&) {
    }
}

void OpenUnderFileKey(std::string_view file)
{
    std::string verified;
    try {
        const std::string text = age::OpenAgeFileWithKey(file, kSeedFileKey, verified);
        FuzzCheck(text.size() <= file.size(), "no more text than the file holds");
    } catch (const age::EAgeError& error) {
        FuzzCheck(verified.size() <= file.size(), "no more verified text than the file holds");
        FuzzCheck(verified.empty() || error.Fault() == age::TAgeFault::PayloadDamaged,
                  "only a payload fault comes after verified text");
    }
}

void DecodeArmour(std::string_view text)
{
    std::string file;
    try {
        file = age::DecodeAgeArmour(text);
    } catch (const age::EAgeError& error) {
        FuzzCheck(error.Fault() == age::TAgeFault::ArmourMalformed, "armour faults only");
        return;
    }
    for (std::string_view lineBreak : {"\n", "\r\n"})
        FuzzCheck(age::DecodeAgeArmour(age::EncodeAgeArmour(file, lineBreak)) == file,
                  "the armour written again decodes to the same file");
}

} // namespace
} // namespace selvanor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        selvanor::fuzz::OpenUnderPassphrase(rest);
        break;
    case 1:
        selvanor::fuzz::OpenUnderFileKey(rest);
        break;
    default:
        selvanor::fuzz::DecodeArmour(rest);
        break;
    }
    return 0;
}
