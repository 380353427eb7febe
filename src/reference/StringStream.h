// SPDX-License-Identifier: GPL-3.0-or-later
// A byte stream over an 8-bit text. The text may hold a secret (the message being sealed,
// or the opened message), so the stream wipes what it still holds when it goes away.
#pragma once

#include "reference/Stream.h"

#include <cstdint>
#include <string>

namespace selvanor {

class TStringStream : public TStream
{
public:
    TStringStream() = default;
    explicit TStringStream(std::string text) : m_text(std::move(text)) {}
    ~TStringStream() override;

    TStringStream(const TStringStream&) = delete;
    TStringStream& operator=(const TStringStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    // A write of c bytes at position q makes the text q + c bytes long, cutting what stood after.
    std::int64_t Write(const void* buffer, std::int64_t count) override;

    std::int64_t Size() const { return static_cast<std::int64_t>(m_text.size()); }
    std::int64_t Position() const { return m_position; }
    void SetPosition(std::int64_t position);
    // Sets the text's length (empty for 0 or less) and pulls the position back inside it.
    void SetSize(std::int64_t size);
    // Room for size bytes, so that writes up to that size never move (and leave behind) the text.
    void Reserve(std::int64_t size);

    const std::string& DataString() const { return m_text; }
    // Hands the text over to the caller; the stream is left empty.
    std::string TakeDataString();

private:
    std::string m_text;
    std::int64_t m_position = 0;
};

} // namespace selvanor
