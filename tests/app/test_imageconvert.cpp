// The converter's output: a file's bytes as the text of a Pascal byte-array
// constant, exact to the character, compiled by the Free Pascal compiler.
#include "frm_imageconvert.h"

#include "rtl_exceptions.h"
#include "rtl_process.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Count consecutive byte values starting at From; the tests stay within 0 to 33.
std::string Bytes(int From, int Count)
{
    std::string S;
    for (int I = 0; I < Count; ++I) S += static_cast<char>(From + I);
    return S;
}

// The first value is padded to 8 characters and the 16 others take 4 each with their comma, so a
// row is 8 + 64 = 72 long, or 73 with the comma that leads to the next row.
const std::string Row0to16 = "       0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15, 16";
const std::string Row17to33 = "      17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33";

TEST(ConvertImageFile, LinesOfSeventeenValuesAndTheClosingLineByFileSize)
{
    // The sizes sit around the multiples of 17. When the last row is full (17 or 34 bytes) the
    // bracket closes on a line of its own; otherwise it follows the last value, as in 20 = 17 + 3.
    const struct {
        const char* Name;
        std::string Content;
        std::string Want;
    } Cases[] = {
        {"one.bmp", "B",
         "\nconst\n  newimg_one: array[0..0] of byte = (\n      66);\n\n"},
        {"seventeen.bmp", Bytes(0, 17),
         "\nconst\n  newimg_seventeen: array[0..16] of byte = (\n" + Row0to16 + "\n     );\n\n"},
        {"icon.bmp", Bytes(0, 20),
         "\nconst\n  newimg_icon: array[0..19] of byte = (\n" + Row0to16 + ",\n      17, 18, 19);\n\n"},
        {"two.bmp", Bytes(0, 34),
         "\nconst\n  newimg_two: array[0..33] of byte = (\n" + Row0to16 + ",\n" + Row17to33 + "\n     );\n\n"},
        {"three.bmp", Bytes(0, 34) + "\xFF",
         "\nconst\n  newimg_three: array[0..34] of byte = (\n" + Row0to16 + ",\n" + Row17to33 +
             ",\n     255);\n\n"},
    };
    zvltest::TempDir Dir;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Dir.Write(C.Name, C.Content);
        const std::string Text = ConvertImageFile(Dir.File(C.Name));
        EXPECT_EQ(Text, C.Want);
        // Emitted data lines are 73 characters, a full last one 72.
        std::size_t Start = 0;
        for (std::size_t End; (End = Text.find('\n', Start)) != std::string::npos; Start = End + 1)
            EXPECT_LE(End - Start, 73u);
    }
}

TEST(ConvertImageFile, TheNameIsTheFileNameWithoutItsLastExtension)
{
    // Only the part from the last dot is cut, and a name that merely starts with a dot is kept
    // whole. Other characters pass into the constant's name unchanged.
    const struct {
        const char* File;
        const char* Header;
    } Cases[] = {
        {"my.icon.bmp", "  newimg_my.icon: array[0..1] of byte = ("},
        {".hidden", "  newimg_.hidden: array[0..1] of byte = ("},
        {"noext", "  newimg_noext: array[0..1] of byte = ("},
        {"a-b.png", "  newimg_a-b: array[0..1] of byte = ("},
    };
    zvltest::TempDir Dir;
    for (const auto& C : Cases) {
        Dir.Write(C.File, "\x01\x02");
        const std::string Text = ConvertImageFile(Dir.File(C.File));
        // The text opens with a line end, "const" and another line end, 7 characters in all, so a
        // search from 8 finds the end of the header line.
        EXPECT_EQ(Text.substr(0, Text.find('\n', 8) + 1), std::string("\nconst\n") + C.Header + "\n") << C.File;
    }
}

TEST(ConvertImageFile, RefusesAnEmptyFileAndRaisesTheOpenErrorForAMissingOne)
{
    zvltest::TempDir Dir;
    Dir.Write("empty.bmp", "");
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too: it has to
    // tell the user that the file is empty.
    try {
        ConvertImageFile(Dir.File("empty.bmp"));
        ADD_FAILURE() << "an empty file was converted";
    } catch (const EZorvelUserFeedbackException& E) {
        EXPECT_NE(std::string(E.what()).find("empty"), std::string::npos) << E.what();
    }
    EXPECT_THROW(ConvertImageFile(Dir.File("missing.bmp")), EFOpenError);
    EXPECT_THROW(ConvertImageFile(""), EFOpenError);
}

TEST(ConvertImageFile, TheConstantCompilesAndHoldsTheFileBytes)
{
    const std::string Fpc = zvl::FindProgram("fpc");
    if (Fpc.empty()) GTEST_SKIP() << "fpc is not installed";
    zvltest::TempDir Dir;
    // All byte values, over several lines with a short last one.
    std::string Content;
    // 7 and 256 share no factor, so the first 256 steps give each byte value once. 300 bytes make
    // 17 full rows and a last one of 11.
    for (int I = 0; I < 300; ++I) Content += static_cast<char>((I * 7) % 256);
    long Sum = 0;
    // Read as unsigned char, since a plain char may be signed and would make bytes above 127 count
    // as negative.
    for (unsigned char C : Content) Sum += C;
    Dir.Write("icon.bmp", Content);
    // The compiled program reports length, sum and two single elements, so a lost, added or
    // changed value shows. The sum is 37470, too large for a 16-bit Integer, hence the LongInt.
    Dir.Write("useimg.pas", "program useimg;\n" + ConvertImageFile(Dir.File("icon.bmp")) +
                                "var I: Integer; S: LongInt;\nbegin\n  S := 0;\n"
                                "  for I := Low(newimg_icon) to High(newimg_icon) do S := S + newimg_icon[I];\n"
                                "  WriteLn(Length(newimg_icon), ' ', S, ' ', newimg_icon[1], ' ', newimg_icon[299]);\n"
                                "end.\n");
    std::string Log;
    // -FE puts the executable into the test's folder, where the next run looks for it.
    ASSERT_EQ(zvl::RunProcess({Fpc, "-v0", "-FE" + Dir.Path(), Dir.File("useimg.pas")}, &Log), 0) << Log;
    std::string Out;
    ASSERT_EQ(zvl::RunProcess({Dir.File("useimg")}, &Out), 0);
    // The last element is 299 * 7 = 2093, and 2093 mod 256 = 45.
    EXPECT_EQ(Out, "300 " + std::to_string(Sum) + " 7 " + std::to_string((299 * 7) % 256) + "\n");
}

} // namespace
