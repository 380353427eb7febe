// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Errors.h"
#include "platform/system/WipeRecorder.h"
#include "reference/MemoryStream.h"
#include "reference/ScriptedStream.h"
#include "reference/StringStream.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

TEST(TStringStream, WriteCutsWhatStoodAfter)
{
    TStringStream stream(std::string("abcdefgh"));
    stream.SetPosition(2);
    stream.WriteBuffer("XY", 2);
    EXPECT_EQ(stream.DataString(), "abXY");
    EXPECT_EQ(stream.Position(), 4);
}

TEST(TStringStream, SetSizeTruncatesAndPullsPositionBack)
{
    TStringStream stream(std::string("abcdefgh"));
    stream.SetPosition(6);
    stream.SetSize(3);
    EXPECT_EQ(stream.DataString(), "abc");
    EXPECT_EQ(stream.Position(), 3);
    stream.SetSize(-5);
    EXPECT_EQ(stream.DataString(), "");
    EXPECT_EQ(stream.Position(), 0);
}

TEST(TStringStream, ReadsUpToTheEnd)
{
    TStringStream stream(std::string("abcde"));
    char buffer[16] = {};
    EXPECT_EQ(stream.Read(buffer, 3), 3);
    EXPECT_EQ(stream.Read(buffer, 16), 2);
    EXPECT_EQ(std::string(buffer, 2), "de");
    EXPECT_EQ(stream.Read(buffer, 16), 0);
    EXPECT_EQ(stream.Read(buffer, -4), 0);
}

TEST(TStringStream, TakeDataStringEmptiesTheStream)
{
    TStringStream stream(std::string("texto"));
    EXPECT_EQ(stream.TakeDataString(), "texto");
    EXPECT_EQ(stream.Size(), 0);
}

TEST(TStringStream, WipesWhatItCutsAndWhatItStillHoldsAtTheEnd)
{
    test::TWipeRecorder recorder;
    {
        TStringStream stream(std::string("mensaje secreto de prueba"));
        stream.SetSize(8);
        EXPECT_EQ(recorder.CountHolding("secreto de prueba"), 1) << "the cut bytes";
    }
    EXPECT_EQ(recorder.CountHolding("mensaje "), 1) << "the text left, on destruction";
    {
        TStringStream stream(std::string("entregado al que llama"));
        const std::string taken = stream.TakeDataString();
        EXPECT_EQ(taken, "entregado al que llama");
    }
    EXPECT_EQ(recorder.CountHolding("entregado"), 0) << "a handed-over text is the caller's";
    EXPECT_TRUE(recorder.AllEndedZero());
}

TEST(TMemoryStream, WritesGrowAndOverwriteAtPosition)
{
    TMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    stream.SetPosition(4);
    stream.WriteBuffer("XYZ", 3);
    EXPECT_EQ(stream.Size(), 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Memory()), 7), "abcdXYZ");
    stream.SetPosition(1);
    stream.WriteBuffer("-", 1);
    EXPECT_EQ(stream.Size(), 7) << "a write inside the stream keeps what follows";
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
}

TEST(TStream, ReadAllAndWriteAllRaiseOnShortTransfers)
{
    test::TScriptedStream shortReader(std::string("abc"), {});
    char buffer[4];
    try {
        shortReader.ReadBuffer(buffer, 4);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }

    test::TScriptedStream shortWriter;
    shortWriter.acceptedBytes = 3;
    try {
        shortWriter.WriteBuffer("abcd", 4);
        ADD_FAILURE() << "no error";
    } catch (const EWriteError& e) {
        EXPECT_STREQ(e.what(), "Stream write error");
    }
    EXPECT_NO_THROW(shortWriter.WriteBuffer("", 0));
}

} // namespace
} // namespace selvanor
