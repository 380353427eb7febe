// SPDX-License-Identifier: GPL-3.0-or-later
// Sealing and opening in the age format through the core: what we write opens again at every
// length that matters to the chunks, and any change to a sealed file is refused, whole.
#include "sealing/age/AgeSealing.h"
#include "sealing/age/AgeArmour.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace selvanor::age {
namespace {

// Low enough for tests that seal many times; the work factor's own tests use the default.
constexpr unsigned kQuickWorkFactor = 10;

std::string TextOf(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(i * 7 + i / 251);
    return text;
}

std::optional<TAgeFault> FaultOpening(std::string_view input, std::string_view passphrase)
{
    try {
        OpenAgeMessage(input, passphrase);
    } catch (const EAgeError& error) {
        return error.Fault();
    }
    return std::nullopt;
}

TEST(AgeSealing, OpensAtEveryLengthAroundTheChunks)
{
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, kChunkBytes - 1, kChunkBytes,
                             kChunkBytes + 1, 2 * kChunkBytes, 2 * kChunkBytes + 17}) {
        SCOPED_TRACE(size);
        const std::string text = TextOf(size);
        const std::string armour = SealAgeArmoured(text, "contraseña", "\n", kQuickWorkFactor);
        EXPECT_EQ(OpenAgeMessage(armour, "contraseña"), text);
    }
}

TEST(AgeSealing, ArmourHasAgesLinesWithTheLineBreakAsked)
{
    for (const std::string lineBreak : {"\n", "\r\n"}) {
        const std::string armour = SealAgeArmoured("hola", "pw", lineBreak, kQuickWorkFactor);
        EXPECT_TRUE(armour.starts_with(std::string(kArmourBegin) + lineBreak));
        EXPECT_TRUE(armour.ends_with(std::string(kArmourEnd) + lineBreak));
        std::size_t lines = 0;
        for (std::size_t at = 0; at < armour.size(); ++lines) {
            const std::size_t end = armour.find(lineBreak, at);
            ASSERT_NE(end, std::string::npos);
            const std::string line = armour.substr(at, end - at);
            EXPECT_LE(line.size(), kArmourLineChars);
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            at = end + lineBreak.size();
        }
        EXPECT_GT(lines, 3u);
        EXPECT_EQ(OpenAgeMessage(armour, "pw"), "hola");
        // White space around the armour, as a mail or chat client may add it, is forgiven.
        EXPECT_EQ(OpenAgeMessage("\r\n  \t" + armour + " \n\n", "pw"), "hola");
    }
}

TEST(AgeSealing, SealsWithAgesDefaultWorkFactorAndAFreshKeyEachTime)
{
    const std::string first = SealAgeArmoured("hola", "pw", "\n");
    EXPECT_NE(DecodeAgeArmour(SealAgeArmoured("hola", "pw", "\n", kQuickWorkFactor)),
              DecodeAgeArmour(SealAgeArmoured("hola", "pw", "\n", kQuickWorkFactor)));
    const std::string binary = DecodeAgeArmour(first);
    EXPECT_TRUE(binary.starts_with("age-encryption.org/v1\n-> scrypt "));
    EXPECT_NE(binary.find(" 18\n"), std::string::npos);
    EXPECT_EQ(OpenAgeMessage(first, "pw"), "hola");
    EXPECT_EQ(OpenAgeMessage(binary, "pw"), "hola");
}

TEST(AgeSealing, TellsWhichFilesAreAges)
{
    struct TCase
    {
        std::string input;
        bool age;
    };
    const TCase cases[] = {
        {"age-encryption.org/v1\n-> scrypt", true},
        {"age-encryption.org/v2\n", true},
        {"-----BEGIN AGE ENCRYPTED FILE-----\nYWdl\n", true},
        {" \r\n\t-----BEGIN AGE ENCRYPTED FILE-----\r\n", true},
        {"CAAAAHu7qKZ1BdlY5CFUkNSWsdw=\r\n", false},
        {"x-----BEGIN AGE ENCRYPTED FILE-----\n", false},
        {"", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsAgeMessage(c.input), c.age) << c.input;
}

TEST(AgeSealing, WrongPassphraseAndTooMuchWorkAreTold)
{
    const std::string armour = SealAgeArmoured("hola", "pw", "\n", kQuickWorkFactor);
    EXPECT_EQ(FaultOpening(armour, "PW"), TAgeFault::WrongPassphrase);
    EXPECT_EQ(FaultOpening(armour, ""), TAgeFault::WrongPassphrase);
    std::string binary = DecodeAgeArmour(armour);
    const std::size_t factor = binary.find(" 10\n");
    ASSERT_NE(factor, std::string::npos);
    EXPECT_EQ(FaultOpening(binary.replace(factor, 4, " 23\n"), "pw"), TAgeFault::WorkFactorTooHigh);
    EXPECT_EQ(FaultOpening(binary.replace(factor, 4, " 99\n"), "pw"), TAgeFault::WorkFactorTooHigh);
}

// Every byte of the header changed, and bytes across the payload: refused, nothing released.
TEST(AgeSealing, AnyChangedByteIsRefused)
{
    const std::string binary =
        DecodeAgeArmour(SealAgeArmoured(TextOf(2 * kChunkBytes + 100), "pw", "\n", 8));
    // The nonce follows the MAC line: "\n--- " and 43 characters of MAC and a line feed.
    const std::size_t headerEnd = binary.find("\n---") + 49;
    for (std::size_t at = 0; at < binary.size(); at += at < headerEnd ? 1 : 4093) {
        std::string changed = binary;
        changed[at] = static_cast<char>(changed[at] ^ 0x04);
        const std::optional<TAgeFault> fault = FaultOpening(changed, "pw");
        ASSERT_TRUE(fault.has_value()) << "byte " << at;
        if (at >= headerEnd) {
            EXPECT_EQ(*fault, TAgeFault::PayloadDamaged) << "byte " << at;
        }
    }
}

TEST(AgeSealing, CutSwappedOrExtendedPayloadsAreRefused)
{
    const std::string binary =
        DecodeAgeArmour(SealAgeArmoured(TextOf(2 * kChunkBytes + 100), "pw", "\n", 8));
    const std::size_t payload = binary.find("\n---") + 49 + kPayloadNonceBytes;
    const std::string chunk1 = binary.substr(payload, kSealedChunkBytes);
    const std::string chunk2 = binary.substr(payload + kSealedChunkBytes, kSealedChunkBytes);
    const std::string last = binary.substr(payload + 2 * kSealedChunkBytes);
    const std::string head = binary.substr(0, payload);
    struct TCase
    {
        const char* what;
        std::string file;
        TAgeFault fault;
    };
    const TCase cases[] = {
        {"cut in the last chunk", binary.substr(0, binary.size() - 1), TAgeFault::PayloadDamaged},
        {"last chunk dropped", head + chunk1 + chunk2, TAgeFault::PayloadDamaged},
        {"chunks swapped", head + chunk2 + chunk1 + last, TAgeFault::PayloadDamaged},
        {"a byte added", binary + "x", TAgeFault::PayloadDamaged},
        {"a chunk repeated", head + chunk1 + chunk1 + chunk2 + last, TAgeFault::PayloadDamaged},
        {"no payload", head, TAgeFault::PayloadDamaged},
        {"nonce cut", head.substr(0, payload - 1), TAgeFault::HeaderMalformed},
        {"header only", binary.substr(0, payload - kPayloadNonceBytes - 1),
         TAgeFault::HeaderMalformed},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FaultOpening(c.file, "pw"), c.fault) << c.what;
}

} // namespace
} // namespace selvanor::age
