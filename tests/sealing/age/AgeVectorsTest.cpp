// SPDX-License-Identifier: GPL-3.0-or-later
// C2SP's age test vectors (npm package cctv-age, written by age's authors for every
// implementation), run through the core: every vector about the armour, the header, the scrypt
// stanza, the header's MAC and the STREAM payload must end as its "expect" line says, and the
// text released on success must have its "payload" hash. Vectors for other recipient types
// (X25519, the hybrid keys) are run too where they test the armour, the header or the payload:
// they give the file key, which takes the place of a recipient we do not implement.
#include "sealing/age/AgeArmour.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeSealing.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace selvanor::age {
namespace {

struct TVector
{
    std::string name;
    std::string expect;
    std::string payloadHash; // hex SHA-256 of the text released
    std::string fileKeyHex;
    std::vector<std::string> passphrases;
    bool armored = false;
    std::string file;
};

TVector ReadVector(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t split = all.find("\n\n");
    TVector vector;
    vector.name = path.filename().string();
    std::istringstream header(all.substr(0, split));
    for (std::string line; std::getline(header, line);) {
        const std::size_t colon = line.find(": ");
        const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
        if (key == "expect")
            vector.expect = value;
        else if (key == "payload")
            vector.payloadHash = value;
        else if (key == "file key")
            vector.fileKeyHex = value;
        else if (key == "passphrase")
            vector.passphrases.push_back(value);
        else if (key == "armored")
            vector.armored = value == "yes";
    }
    vector.file = all.substr(split + 2);
    return vector;
}

// The vectors about what we implement: by their names, the armour, the header and its stanzas,
// scrypt, the MAC and the payload. x25519_* and hybrid_* test those recipients' own rules.
bool IsAboutOurSubset(const std::string& name)
{
    return !name.starts_with("x25519") && !name.starts_with("hybrid");
}

std::string Sha256Hex(const std::string& bytes)
{
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

TFileKey FileKeyOf(const std::string& hex)
{
    TFileKey key{};
    std::size_t length = 0;
    sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length, nullptr);
    return key;
}

std::string ExpectOf(TAgeFault fault)
{
    switch (fault) {
    case TAgeFault::ArmourMalformed:
        return "armor failure";
    case TAgeFault::HeaderMalformed:
    case TAgeFault::WorkFactorTooHigh:
        return "header failure";
    case TAgeFault::NotForPassphrase:
    case TAgeFault::WrongPassphrase:
        return "no match";
    case TAgeFault::HeaderAltered:
        return "HMAC failure";
    case TAgeFault::PayloadDamaged:
        return "payload failure";
    case TAgeFault::MessageTooLarge:
        break;
    }
    return "too large";
}

struct TOutcome
{
    std::string expect;
    std::string released; // the text, or what verified before a payload failure
    bool hashed = false;  // whether released is what the vector's hash covers
};

TOutcome OpenWithPassphrase(const TVector& vector, const std::string& passphrase)
{
    try {
        std::string text = OpenAgeMessage(vector.file, passphrase);
        return {"success", std::move(text), true};
    } catch (const EAgeError& error) {
        // Nothing is released on a failure: there is nothing to hash.
        return {ExpectOf(error.Fault()), {}, false};
    }
}

TOutcome OpenWithFileKey(const TVector& vector)
{
    std::string verified;
    try {
        const std::string binary =
            vector.armored ? DecodeAgeArmour(vector.file) : std::string(vector.file);
        std::string text = OpenAgeFileWithKey(binary, FileKeyOf(vector.fileKeyHex), verified);
        return {"success", std::move(text), true};
    } catch (const EAgeError& error) {
        return {ExpectOf(error.Fault()), verified, error.Fault() == TAgeFault::PayloadDamaged};
    }
}

TEST(AgeVectors, EveryVectorEndsAsItsExpectLineSays)
{
    const std::filesystem::path folder = SELVANOR_AGE_VECTORS_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(folder))
        << folder << " is missing: ctest's age_vectors_extract writes it";
    std::vector<std::filesystem::path> paths(std::filesystem::directory_iterator(folder), {});
    std::sort(paths.begin(), paths.end());
    std::map<std::string, int> ranByExpect;
    int left = 0;
    for (const std::filesystem::path& path : paths) {
        const TVector vector = ReadVector(path);
        if (!IsAboutOurSubset(vector.name)) {
            ++left;
            continue;
        }
        SCOPED_TRACE(vector.name);
        ASSERT_FALSE(vector.expect.empty());
        std::vector<TOutcome> outcomes;
        for (const std::string& passphrase : vector.passphrases)
            outcomes.push_back(OpenWithPassphrase(vector, passphrase));
        // A file for other recipients has no scrypt stanza: no passphrase opens it. Its other
        // vectors run under the file key they give.
        if (vector.passphrases.empty())
            outcomes.push_back(vector.expect == "no match" ? OpenWithPassphrase(vector, "x")
                                                           : OpenWithFileKey(vector));
        // A payload failure must have released, before it, exactly what the hash says.
        if (vector.expect == "payload failure")
            outcomes.push_back(OpenWithFileKey(vector));
        for (const TOutcome& outcome : outcomes) {
            EXPECT_EQ(outcome.expect, vector.expect);
            if (outcome.hashed) {
                EXPECT_EQ(Sha256Hex(outcome.released), vector.payloadHash);
            }
        }
        ++ranByExpect[vector.expect];
    }
    int ran = 0;
    std::cout << "age test vectors:";
    for (const auto& [expect, count] : ranByExpect) {
        std::cout << ' ' << count << " \"" << expect << "\",";
        ran += count;
    }
    std::cout << ' ' << ran << " run, " << left << " for X25519 and hybrid recipients left out\n";
    EXPECT_GT(ran, 100);
}

} // namespace
} // namespace selvanor::age
