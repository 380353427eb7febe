// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/ForcedPath.h"

#include <algorithm>
#include <cstdlib>

namespace selvanor {

std::vector<std::string_view> PathWords(std::string_view list)
{
    std::vector<std::string_view> words;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view word = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        while (!word.empty() && word.front() == ' ')
            word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ')
            word.remove_suffix(1);
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

std::optional<std::string_view> FindPathWord(std::string_view list,
                                             std::span<const std::string_view> words)
{
    std::optional<std::string_view> found;
    for (const std::string_view word : PathWords(list)) {
        if (const auto it = std::find(words.begin(), words.end(), word); it != words.end())
            found = *it;
    }
    return found;
}

std::string_view ForcedPathList()
{
    const char* list = std::getenv("SELVANOR_FORCE_PATH");
    return list == nullptr ? std::string_view() : std::string_view(list);
}

} // namespace selvanor
