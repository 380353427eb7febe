// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the known-answer files in tests/data.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace selvanor::test {

// One record of a .vec file: "Name = value" lines, records separated by blank lines.
struct TVector
{
    std::string section; // the last "[name]" line above the record, empty if none
    std::map<std::string, std::string> fields;
    const std::string& operator[](const std::string& name) const { return fields.at(name); }
};

std::vector<TVector> ReadVectorFile(const std::string& fileName);

std::string DataPath(const std::string& fileName);
std::string ReadBinaryFile(const std::string& path);

std::string FromHex(const std::string& hex);
std::string ToHex(const std::string& bytes);

// Breaks base64 characters into lines of 64, each ended by CR LF.
std::string WrapArmour(const std::string& chars);

// printf into a string (up to 63 characters); the attribute lets the compiler check each format
// against its numbers.
__attribute__((format(printf, 1, 2))) std::string Printed(const char* format, ...);

// The bytes armour decodes to, through the reference decoder.
std::string SealedBytesOf(const std::string& armour);

} // namespace selvanor::test
