/*
 * Puts memory, string and file streams through the same steps to show that they behave alike, then
 * checks what is special to each. Most steps depend on the position left by the one before, so
 * their order matters. Failures are compared by exception type and exact message.
 */
#include "rtl_exceptions.h"
#include "rtl_streams.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

namespace {

// Cuts the buffer to the count that Read returns, so a read near the end gives a shorter string
// and one at the end an empty one.
std::string ReadAll(TStream& S, std::int64_t Count)
{
    std::string R(static_cast<std::size_t>(Count), '\0');
    R.resize(static_cast<std::size_t>(S.Read(R.data(), Count)));
    return R;
}

// Catches only E; an exception of another type passes through and fails the test. The text is
// copied out before the exception object goes.
template <typename E>
std::string ErrorOf(const std::function<void()>& Fn)
{
    try {
        Fn();
    } catch (const E& Ex) {
        return Ex.what();
    }
    return "(no error)";
}

} // namespace

TEST(Streams, EveryKindReadsWritesSeeksAndResizesAlike)
{
    zvltest::TempDir Dir;
    struct Kind {
        const char* Name;
        std::function<std::unique_ptr<TStream>()> Make;
    };
    const Kind Kinds[] = {
        {"memory", [] { return std::make_unique<TMemoryStream>(); }},
        {"string", [] { return std::make_unique<TStringStream>(); }},
        {"file", [&] { return std::make_unique<TFileStream>(Dir.File("f.bin"), fmCreate); }},
    };
    for (const auto& K : Kinds) {
        SCOPED_TRACE(K.Name);
        auto S = K.Make();
        S->WriteBuffer("hello world", 11);
        EXPECT_EQ(S->Position(), 11);
        EXPECT_EQ(S->Size(), 11);
        // Offsets from the end are negative: 11 - 5 = 6, the start of "world".
        EXPECT_EQ(S->Seek(-5, soFromEnd), 6);
        EXPECT_EQ(ReadAll(*S, 5), "world");
        EXPECT_EQ(ReadAll(*S, 5), "") << "at the end";
        EXPECT_EQ(S->Seek(-11, soFromCurrent), 0);
        EXPECT_EQ(ReadAll(*S, 5), "hello");
        // Writing in the middle overwrites and does not insert: "hello world" becomes "hello
        // World", and the cut to 7 leaves "hello W".
        S->SetPosition(6);
        S->WriteBuffer("W", 1);
        S->SetSize(7);
        EXPECT_EQ(S->Size(), 7);
        S->SetPosition(0);
        EXPECT_EQ(ReadAll(*S, 100), "hello W");
        S->SetPosition(0);
        char Buf[8];
        // ReadBuffer wants all 8 bytes and only 7 are there, so it throws where Read would return
        // fewer.
        EXPECT_EQ(ErrorOf<EReadError>([&] { S->ReadBuffer(Buf, 8); }), "Stream read error");

        TMemoryStream Copy;
        EXPECT_EQ(Copy.CopyFrom(*S, 0), 7) << "count 0 copies everything from the start";
        // A count other than 0 copies from the current position, so bytes 2 to 4, "llo", land
        // behind the 7 already copied.
        S->SetPosition(2);
        EXPECT_EQ(Copy.CopyFrom(*S, 3), 3);
        EXPECT_EQ(std::string(Copy.Memory(), 10), "hello Wllo");
        // The source now stands at 5 with 2 bytes left, too few for the 10 asked.
        EXPECT_EQ(ErrorOf<EReadError>([&] { Copy.CopyFrom(*S, 10); }), "Stream read error");
    }
}

TEST(Streams, MemoryStreamsGrowOverGapsAndStopAtZero)
{
    TMemoryStream M;
    // A seek before the start stops at 0, while one past the end is allowed and leaves the size
    // alone until something is written.
    EXPECT_EQ(M.Seek(-3, soFromBeginning), 0);
    EXPECT_EQ(M.Seek(4, soFromCurrent), 4);
    M.WriteBuffer("x", 1);
    EXPECT_EQ(M.Size(), 5);
    // The 4 skipped bytes read as zeros, and the x after them makes 5.
    EXPECT_EQ(std::string(M.Memory(), 5), std::string("\0\0\0\0x", 5));
    M.SetSize(2);
    // Shrinking pulls the position back from 5 to the new end.
    EXPECT_EQ(M.Position(), 2);
    M.Clear();
    EXPECT_EQ(M.Size(), 0);
    EXPECT_EQ(M.Position(), 0);

    TStringStream S("hello");
    EXPECT_EQ(S.Position(), 0);
    EXPECT_EQ(S.ReadString(3), "hel");
    // A string stream starts at 0 even when given text, so without this seek the "!" would
    // overwrite the "h".
    S.Seek(0, soFromEnd);
    S.WriteString("!");
    EXPECT_EQ(S.DataString(), "hello!");
    EXPECT_EQ(S.ReadString(9), "");
}

TEST(Streams, FileStreamsOpenAsAskedAndReportFailures)
{
    zvltest::TempDir Dir;
    const std::string F = Dir.File("data.bin");
    Dir.Write("data.bin", "old contents");
    {
        TFileStream R(F, fmOpenRead | fmShareDenyNone);
        EXPECT_EQ(R.Size(), 12);
        EXPECT_EQ(ErrorOf<EWriteError>([&] { R.WriteBuffer("x", 1); }), "Stream write error");
    }
    {
        TFileStream W(F, fmOpenWrite);
        W.WriteBuffer("OLD", 3);
    }
    EXPECT_EQ(zvltest::ReadFile(F), "OLD contents") << "opening for writing does not truncate";
    {
        TFileStream C(F, fmCreate);
        C.WriteBuffer("new", 3);
    }
    EXPECT_EQ(zvltest::ReadFile(F), "new");

    // The parent directory is missing too, so even fmCreate fails.
    const std::string Missing = Dir.File("no/such");
    EXPECT_EQ(ErrorOf<EFOpenError>([&] { TFileStream S(Missing, fmOpenReadWrite); }),
              "Unable to open file \"" + Missing + "\": No such file or directory");
    EXPECT_EQ(ErrorOf<EFCreateError>([&] { TFileStream S(Missing, fmCreate); }),
              "Unable to create file \"" + Missing + "\": No such file or directory");

    TMemoryStream M;
    M.LoadFromFile(F);
    EXPECT_EQ(std::string(M.Memory(), 3), "new");
    M.Seek(0, soFromEnd);
    M.WriteBuffer("er", 2);
    // The position is at the end here, yet the whole contents are saved.
    M.SaveToFile(Dir.File("copy.bin"));
    EXPECT_EQ(zvltest::ReadFile(Dir.File("copy.bin")), "newer");
    TFileStream In(Dir.File("copy.bin"), fmOpenRead);
    // Moved off the start to show that LoadFromStream takes all 5 bytes and not just the 2 that
    // remain.
    In.SetPosition(3);
    TMemoryStream Whole;
    Whole.LoadFromStream(In);
    EXPECT_EQ(Whole.Size(), 5) << "loading takes the whole stream";
    EXPECT_EQ(Whole.Position(), 0);
}
