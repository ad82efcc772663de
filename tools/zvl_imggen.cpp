// zvl_imggen: turns the toolkit's pixel-art sources into BMP file data for
// the program to compile in. Run by the build:
//
//     zvl_imggen OUTPUT.cpp SOURCE.txt...
//
// It writes one C++ file with a byte array of complete BMP data per source
// (14-byte file header, 40-byte information header, rows bottom-up and padded
// to 4 bytes) and the table zvl::StdImageSources() naming them after their
// file names without ".txt", in the order given.
//
// A source is text: blank lines and lines starting with '#' are ignored;
// "size W H" gives the size; "depth 24" (the default) or "depth 4" (a
// 16-entry palette, in the order the colours are listed) the format; a line
// of one character, a blank and six hex digits ("k 000000") defines the
// colour of a pixel character; "pixels" is followed by H lines of exactly W
// pixel characters, top row first.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TPicture {
    std::string Name;
    int Width = 0, Height = 0, Depth = 24;
    std::vector<std::pair<char, std::uint32_t>> Colours; // in listed order
    std::vector<std::string> Rows;
};

[[noreturn]] void Fail(const std::string& Where, const std::string& What)
{
    throw std::runtime_error(Where + ": " + What);
}

std::string StemOf(const std::string& Path)
{
    std::string Base = Path.substr(Path.find_last_of('/') + 1);
    const std::string Ext = ".txt";
    if (Base.size() > Ext.size() && Base.compare(Base.size() - Ext.size(), Ext.size(), Ext) == 0)
        Base.resize(Base.size() - Ext.size());
    return Base;
}

int ColourIndex(const TPicture& P, char C)
{
    for (std::size_t I = 0; I < P.Colours.size(); ++I)
        if (P.Colours[I].first == C) return int(I);
    return -1;
}

TPicture ReadPicture(const std::string& Path)
{
    std::ifstream In(Path);
    if (!In) Fail(Path, "cannot be read");
    TPicture P;
    P.Name = StemOf(Path);
    std::string Line;
    int LineNo = 0;
    bool InPixels = false;
    while (std::getline(In, Line)) {
        ++LineNo;
        const std::string Where = Path + ":" + std::to_string(LineNo);
        if (!Line.empty() && Line.back() == '\r') Line.pop_back();
        if (InPixels) {
            if (int(P.Rows.size()) == P.Height) {
                if (Line.empty() || Line[0] == '#') continue;
                Fail(Where, "more rows than the height");
            }
            if (int(Line.size()) != P.Width) Fail(Where, "row is not " + std::to_string(P.Width) + " pixels wide");
            for (char C : Line)
                if (ColourIndex(P, C) < 0) Fail(Where, std::string("no colour for '") + C + "'");
            P.Rows.push_back(Line);
            continue;
        }
        if (Line.empty() || Line[0] == '#') continue;
        std::istringstream Words(Line);
        std::string Key;
        Words >> Key;
        if (Key == "size") {
            if (!(Words >> P.Width >> P.Height) || P.Width < 1 || P.Height < 1 || P.Width > 256 || P.Height > 256)
                Fail(Where, "bad size");
        } else if (Key == "depth") {
            if (!(Words >> P.Depth) || (P.Depth != 24 && P.Depth != 4)) Fail(Where, "depth must be 24 or 4");
        } else if (Key == "pixels") {
            if (P.Width == 0) Fail(Where, "pixels before size");
            InPixels = true;
        } else if (Key.size() == 1 && Line.size() == 8 && Line[1] == ' ') {
            if (ColourIndex(P, Key[0]) >= 0) Fail(Where, "colour defined twice");
            std::size_t Used = 0;
            const std::uint32_t RGB = std::uint32_t(std::stoul(Line.substr(2), &Used, 16));
            if (Used != 6) Fail(Where, "colour must be six hex digits");
            P.Colours.emplace_back(Key[0], RGB);
        } else {
            Fail(Where, "not understood");
        }
    }
    if (int(P.Rows.size()) != P.Height) Fail(Path, "fewer rows than the height");
    if (P.Depth == 4 && P.Colours.size() > 16) Fail(Path, "more than 16 colours at depth 4");
    return P;
}

void Put(std::vector<std::uint8_t>& B, std::size_t At, std::uint32_t V, int Bytes)
{
    for (int I = 0; I < Bytes; ++I) B[At + I] = std::uint8_t(V >> (8 * I));
}

std::vector<std::uint8_t> EncodeBMP(const TPicture& P)
{
    const std::size_t PaletteBytes = P.Depth == 4 ? 16 * 4 : 0;
    const std::size_t Offset = 54 + PaletteBytes;
    const std::size_t Stride = (std::size_t(P.Width) * P.Depth + 31) / 32 * 4;
    std::vector<std::uint8_t> B(Offset + Stride * P.Height, 0);
    B[0] = 'B';
    B[1] = 'M';
    Put(B, 2, std::uint32_t(B.size()), 4);
    Put(B, 10, std::uint32_t(Offset), 4);
    Put(B, 14, 40, 4);
    Put(B, 18, std::uint32_t(P.Width), 4);
    Put(B, 22, std::uint32_t(P.Height), 4);
    Put(B, 26, 1, 2);
    Put(B, 28, std::uint32_t(P.Depth), 2);
    Put(B, 34, std::uint32_t(Stride * P.Height), 4);
    if (P.Depth == 4) Put(B, 46, 16, 4);
    for (std::size_t I = 0; I < P.Colours.size() && P.Depth == 4; ++I) Put(B, 54 + 4 * I, P.Colours[I].second, 4);
    for (int Y = 0; Y < P.Height; ++Y) {
        std::uint8_t* Row = &B[Offset + std::size_t(P.Height - 1 - Y) * Stride];
        for (int X = 0; X < P.Width; ++X) {
            const int Index = ColourIndex(P, P.Rows[Y][X]);
            if (P.Depth == 4) {
                Row[X / 2] |= std::uint8_t(X % 2 ? Index : Index << 4);
            } else {
                const std::uint32_t C = P.Colours[Index].second;
                Row[3 * X] = std::uint8_t(C);
                Row[3 * X + 1] = std::uint8_t(C >> 8);
                Row[3 * X + 2] = std::uint8_t(C >> 16);
            }
        }
    }
    return B;
}

void WriteSource(std::ostream& Out, const std::vector<TPicture>& Pictures)
{
    Out << "// Generated by zvl_imggen from the image sources; edit those instead.\n"
           "#include \"zvl_stdimages.h\"\n\nnamespace {\n";
    for (std::size_t I = 0; I < Pictures.size(); ++I) {
        const std::vector<std::uint8_t> B = EncodeBMP(Pictures[I]);
        Out << "\n// " << Pictures[I].Name << "\nconst unsigned char Data" << I << "[" << B.size() << "] = {";
        for (std::size_t J = 0; J < B.size(); ++J) Out << (J % 20 ? " " : "\n    ") << int(B[J]) << ",";
        Out << "\n};\n";
    }
    Out << "\nconst zvl::TStdImageSource Sources[] = {\n";
    for (std::size_t I = 0; I < Pictures.size(); ++I)
        Out << "    {\"" << Pictures[I].Name << "\", Data" << I << ", sizeof Data" << I << "},\n";
    Out << "};\n\n} // namespace\n\nstd::span<const zvl::TStdImageSource> zvl::StdImageSources() { return Sources; }\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: zvl_imggen OUTPUT.cpp SOURCE.txt...\n";
        return 2;
    }
    try {
        std::vector<TPicture> Pictures;
        for (int I = 2; I < argc; ++I) Pictures.push_back(ReadPicture(argv[I]));
        std::ostringstream Text;
        WriteSource(Text, Pictures);
        // Written whole, then renamed, so a failed run leaves no half file for the build to use.
        const std::string Output = argv[1], Temp = Output + ".tmp";
        {
            std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
            Out << Text.str();
            if (!Out.flush()) throw std::runtime_error(Temp + ": cannot be written");
        }
        if (std::rename(Temp.c_str(), Output.c_str()) != 0) throw std::runtime_error(Output + ": cannot be written");
    } catch (const std::exception& E) {
        std::cerr << "zvl_imggen: " << E.what() << "\n";
        return 1;
    }
    return 0;
}
