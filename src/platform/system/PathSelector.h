// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time choice among the implementations of one routine (the cipher's paths, the
// armour's): which ones the processor has, the fastest of them, the one SELVANOR_FORCE_PATH
// pins, and the one a test or benchmark forces. A family is a table and the routines through
// which the rest of the program sees it (Name, Available, FastestUpTo, NamedIn, Active, Force
// and Reset, named after the family: cipher/AESPath.h, sealing/ArmourPath.h), each one line over
// the table or the family's one TPathSelector.
#pragma once

#include "platform/system/CpuFeatures.h"
#include "platform/system/ForcedPath.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <string_view>

namespace selvanor {

// TPath's values are 0 to N - 1, from the slowest path to the fastest; path 0 runs everywhere.
template <typename TPath, std::size_t N> struct TPathFamily
{
    static_assert(N > 0);

    std::array<std::string_view, N> words; // SELVANOR_FORCE_PATH's word for each path
    std::string_view fastestWord;          // one more word, standing for the fastest path
    // The processor feature each path needs; nullptr where every processor has the path.
    std::array<bool TCpuFeatures::*, N> needs;

    static constexpr std::size_t Index(TPath path) { return static_cast<std::size_t>(path); }
    static constexpr TPath Path(std::size_t index) { return static_cast<TPath>(index); }

    constexpr std::string_view Name(TPath path) const
    {
        return Index(path) < N ? words[Index(path)] : words[0];
    }

    // The path named by the last of this family's words in a SELVANOR_FORCE_PATH list, if any.
    std::optional<TPath> NamedIn(std::string_view list) const
    {
        std::array<std::string_view, N + 1> known;
        for (std::size_t i = 0; i < N; ++i)
            known[i] = words[i];
        known[N] = fastestWord;
        const auto word = FindPathWord(list, known);
        if (!word)
            return std::nullopt;
        for (std::size_t i = 0; i < N; ++i) {
            if (*word == words[i])
                return Path(i);
        }
        return Path(N - 1);
    }

    bool Available(TPath path, const TCpuFeatures& cpu) const
    {
        if (Index(path) >= N)
            return false;
        const auto need = needs[Index(path)];
        return need == nullptr || cpu.*need;
    }

    // The fastest path cpu has that is no faster than ceiling.
    TPath FastestUpTo(TPath ceiling, const TCpuFeatures& cpu) const
    {
        for (std::size_t i = Index(ceiling) < N ? Index(ceiling) : N - 1; i > 0; --i) {
            if (Available(Path(i), cpu))
                return Path(i);
        }
        return Path(0);
    }
};

// The path in use for one family in this process: the one forced, else the fastest that the
// processor has up to the one SELVANOR_FORCE_PATH names (read once, when the selector is made).
template <typename TPath, std::size_t N> class TPathSelector
{
public:
    TPathSelector(const TPathFamily<TPath, N>& family, const TCpuFeatures& cpu,
                  std::string_view forcedList)
        : m_family(family), m_cpu(cpu),
          m_fromEnvironment(
              family.FastestUpTo(family.NamedIn(forcedList).value_or(family.Path(N - 1)), cpu))
    {
    }

    bool Available(TPath path) const { return m_family.Available(path, m_cpu); }
    TPath FastestUpTo(TPath ceiling) const { return m_family.FastestUpTo(ceiling, m_cpu); }

    TPath Active() const
    {
        const int forced = m_forced.load(std::memory_order_relaxed);
        return forced == kNotForced ? m_fromEnvironment : static_cast<TPath>(forced);
    }

    // False, changing nothing, when the processor lacks path.
    bool Force(TPath path)
    {
        if (!Available(path))
            return false;
        m_forced.store(static_cast<int>(path), std::memory_order_relaxed);
        return true;
    }

    void Reset() { m_forced.store(kNotForced, std::memory_order_relaxed); }

private:
    static constexpr int kNotForced = -1;

    const TPathFamily<TPath, N>& m_family;
    TCpuFeatures m_cpu;
    TPath m_fromEnvironment;
    std::atomic<int> m_forced{kNotForced};
};

} // namespace selvanor
