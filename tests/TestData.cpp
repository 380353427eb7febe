// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestData.h"
#include "reference/Base64Stream.h"
#include "reference/MemoryStream.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace selvanor::test {

std::string DataPath(const std::string& fileName)
{
    return std::string(SELVANOR_TEST_DATA_DIR) + "/" + fileName;
}

std::string ReadBinaryFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<TVector> ReadVectorFile(const std::string& fileName)
{
    std::istringstream in(ReadBinaryFile(DataPath(fileName)));
    std::vector<TVector> records;
    std::string section;
    TVector current;
    auto flush = [&] {
        if (!current.fields.empty())
            records.push_back(current);
        current = TVector{};
        current.section = section;
    };
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty()) {
            flush();
            continue;
        }
        if (line[0] == '#')
            continue;
        if (line[0] == '[') {
            flush();
            section = line.substr(1, line.find(']') - 1);
            current.section = section;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            throw std::runtime_error("bad line in " + fileName + ": " + line);
        auto trim = [](std::string s) {
            const auto b = s.find_first_not_of(' ');
            const auto e = s.find_last_not_of(' ');
            return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
        };
        current.fields[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    flush();
    return records;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string WrapArmour(const std::string& chars)
{
    std::string text;
    for (std::size_t i = 0; i < chars.size(); i += 64)
        text += chars.substr(i, 64) + "\r\n";
    return text;
}

std::string SealedBytesOf(const std::string& armour)
{
    TMemoryStream bytes;
    Base64Decode(armour, bytes);
    return std::string(reinterpret_cast<const char*>(bytes.Memory()),
                       static_cast<std::size_t>(bytes.Size()));
}

std::string Printed(const char* format, ...)
{
    char text[64];
    std::va_list numbers;
    va_start(numbers, format);
    std::vsnprintf(text, sizeof text, format, numbers);
    va_end(numbers);
    return text;
}

} // namespace selvanor::test
