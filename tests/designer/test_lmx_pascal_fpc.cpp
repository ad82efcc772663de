// The Pascal spellings compile: a small program made of written strings,
// floats, integers and colours, compiled with fpc, prints back exactly the
// values they were written from.
#include "lmx_pascal.h"
#include "rtl_process.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <sstream>

namespace {

// Gives the line that the Pascal procedure Codes prints for the same string, with a space after
// each number: "It's" gives "73 116 39 115 ". The bytes are read as unsigned because Ord gives 0
// to 255, where a signed char would turn the bytes of an accented letter negative.
std::string Codes(const std::string& S)
{
    std::string R;
    for (unsigned char C : S) R += std::to_string(C) + " ";
    return R;
}

TEST(PascalSpellings, CompileToTheValuesTheyWereWrittenFrom)
{
    const std::string Fpc = zvl::FindProgram("fpc");
    if (Fpc.empty()) GTEST_SKIP() << "fpc is not installed";

    // The last string is longer than the 255 characters a Pascal short string can hold and ends in
    // a control character.
    const std::vector<std::string> Strings = {"",         "It's",      "a\nb",          "\r\n",
                                              "tab\there", "''",        std::string("\0x", 2),
                                              "\x7f!",    "caf\xc3\xa9", std::string(300, 'q') + "\x01"};
    const std::vector<double> Floats = {0, 12.5, -0.25, 1e20, -1.5e-7, 123456789012345.0, 0.1, 2.5e-300};
    // The smallest value is written as a subtraction because 2147483648 does not fit an int, and
    // the minus sign is applied only after the literal is read.
    const std::vector<std::int32_t> Ints = {0, -1, 2147483647, -2147483647 - 1};
    const std::vector<TzvlColor> Colors = {0x80000002, 0x00123456, 0xFF123456, 0x01000000, 0};

    std::ostringstream P;
    // Q lies over D in memory, so writing Q prints the bits of the double and no decimal
    // formatting can hide a difference.
    P << "program spell;\n{$mode objfpc}{$H+}\ntype TzvlColor = type LongWord;\n"
         "var S: AnsiString; D: Double; Q: QWord absolute D; I: LongInt; C: TzvlColor; K: Integer;\n"
         "procedure Codes; begin for K := 1 to Length(S) do Write(Ord(S[K]), ' '); WriteLn; end;\n"
         "begin\n";
    // Each value prints one line, so the order of these four loops is the order in which the
    // output is read back below.
    for (const std::string& S : Strings) P << "  S := " << lmx::PascalQuoted(S) << "; Codes;\n";
    for (double F : Floats) P << "  D := " << lmx::PascalFloat(F) << "; WriteLn(Q);\n";
    for (std::int32_t I : Ints) P << "  I := " << I << "; WriteLn(I);\n";
    for (TzvlColor C : Colors) P << "  C := " << lmx::PascalColor(C) << "; WriteLn(C);\n";
    P << "end.\n";

    zvltest::TempDir Dir;
    Dir.Write("spell.pas", P.str());
    std::string Log;
    ASSERT_EQ(zvl::RunProcess({Fpc, "-o" + Dir.File("spell"), "-FU" + Dir.Path(), Dir.File("spell.pas")}, &Log), 0)
        << Log << P.str();
    std::string Out;
    ASSERT_EQ(zvl::RunProcess({Dir.File("spell")}, &Out), 0);

    std::istringstream In(Out);
    std::string Line;
    for (const std::string& S : Strings) {
        std::getline(In, Line);
        EXPECT_EQ(Line, Codes(S)) << lmx::PascalQuoted(S);
    }
    for (double F : Floats) {
        std::getline(In, Line);
        // The bits must agree exactly: 12.5 is expected as 4623226492472524800, the bits of the
        // double read as an unsigned integer.
        EXPECT_EQ(Line, std::to_string(std::bit_cast<std::uint64_t>(F))) << lmx::PascalFloat(F);
    }
    for (std::int32_t I : Ints) {
        std::getline(In, Line);
        EXPECT_EQ(Line, std::to_string(I));
    }
    for (TzvlColor C : Colors) {
        std::getline(In, Line);
        // The program prints a colour as an unsigned decimal number, so 0x80000002 is expected as
        // 2147483650.
        EXPECT_EQ(Line, std::to_string(C)) << lmx::PascalColor(C);
    }
}

} // namespace
