// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/ArmourSealer.h"

#include "StepByStepSealing.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <random>

namespace selvanor {
namespace {

// Each piece written into a buffer with exactly the room the contract promises, followed by a
// guard that must stay untouched.
std::vector<std::string> Pieces(TArmourSealer& sealer)
{
    std::vector<std::string> pieces;
    std::size_t left = sealer.ArmouredSize();
    for (;;) {
        const std::size_t room = std::min(left, TArmourSealer::kMaxPieceChars);
        std::string buffer(room + 8, '#');
        const std::size_t written = sealer.WriteNextPiece(buffer.data());
        EXPECT_EQ(buffer.substr(room), "########") << "wrote past its room";
        if (written == 0)
            break;
        EXPECT_LE(written, room);
        pieces.push_back(buffer.substr(0, written));
        left -= std::min(left, written);
    }
    return pieces;
}

TEST(TArmourSealer, PiecesJoinedAreTheSealedArmourAndEndWithLines)
{
    std::mt19937 random(7);
    const std::size_t chunk = 1024 * 48;
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{44}, std::size_t{45}, chunk - 4, chunk - 3,
          chunk + 100, 3 * chunk + 17}) {
        SCOPED_TRACE(length);
        std::string text(length, '\0');
        for (auto& c : text)
            c = static_cast<char>(random());
        TArmourSealer sealer(text, "clave");
        const std::vector<std::string> pieces = Pieces(sealer);
        std::string joined;
        for (const auto& piece : pieces) {
            EXPECT_EQ(piece.substr(piece.size() - 2), "\r\n") << "a piece ends inside a line";
            joined += piece;
        }
        EXPECT_EQ(joined.size(), sealer.ArmouredSize());
        EXPECT_TRUE(joined == test::SealStepByStep(text, "clave"));
    }
}

TEST(TArmourSealer, NothingMoreOnceDone)
{
    TArmourSealer sealer("hola", "k");
    std::string buffer(TArmourSealer::kMaxPieceChars, '\0');
    EXPECT_EQ(sealer.WriteNextPiece(buffer.data()), 30u);
    EXPECT_EQ(sealer.WriteNextPiece(buffer.data()), 0u);
    EXPECT_EQ(sealer.WriteNextPiece(buffer.data()), 0u);
}

TEST(TArmourSealer, RefusesTextsTooLongForTheHeader)
{
    // A view over memory that is never read: the size check comes first.
    const char byte = 'x';
    const std::string_view huge(&byte, std::size_t{0x7FFFFFF1});
    EXPECT_THROW(TArmourSealer(huge, "k"), EError);
}

} // namespace
} // namespace selvanor
