// SPDX-License-Identifier: GPL-3.0-or-later
// Records every wipe while it is alive: what each wiped buffer held just before, and whether it
// held only zeros just after.
#pragma once

#include "platform/system/SecureWipe.h"

#include <algorithm>
#include <string>
#include <vector>

namespace selvanor::test {

class TWipeRecorder final : public TWipeObserver
{
public:
    struct TWipe
    {
        std::string before;
        bool zeroAfter = false;
    };

    TWipeRecorder() : m_previous(SetWipeObserver(this)) {}
    ~TWipeRecorder() { SetWipeObserver(m_previous); }
    TWipeRecorder(const TWipeRecorder&) = delete;
    TWipeRecorder& operator=(const TWipeRecorder&) = delete;

    void BeforeWipe(const void* data, std::size_t size) override
    {
        wipes.push_back({std::string(static_cast<const char*>(data), size), false});
    }

    void AfterWipe(const void* data, std::size_t size) override
    {
        const auto* bytes = static_cast<const char*>(data);
        wipes.back().zeroAfter = std::all_of(bytes, bytes + size, [](char c) { return c == 0; });
    }

    // How many wiped buffers held these bytes somewhere in them.
    int CountHolding(const std::string& secret) const
    {
        return static_cast<int>(std::count_if(wipes.begin(), wipes.end(), [&](const TWipe& w) {
            return w.before.find(secret) != std::string::npos;
        }));
    }

    // How many wiped buffers held exactly these bytes and nothing more.
    int CountExactly(const std::string& secret) const
    {
        return static_cast<int>(std::count_if(wipes.begin(), wipes.end(),
                                              [&](const TWipe& w) { return w.before == secret; }));
    }

    bool AllEndedZero() const
    {
        return std::all_of(wipes.begin(), wipes.end(), [](const TWipe& w) { return w.zeroAfter; });
    }

    std::vector<TWipe> wipes;

private:
    TWipeObserver* m_previous;
};

} // namespace selvanor::test
