// The file grid on a temporary folder: its columns, the entries sorted as
// the file list sorts them, the icons drawn in the name column, and the
// size and time texts in the runtime's formats.
#include "zvl_gridtest.h"

#include "zvl_image.h"
#include "zvl_testutil.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

// Builds a small folder for each test and checks what the grid reports and paints for it. SetUp
// makes the entries, stamps their times, loads them into the grid's file list, sorts the list and
// then calls Update(), so a test starts from five rows: "..", sub, a.sh, b.txt and link. The text
// test reads entries and the two formatting functions directly, while the drawing test shows the
// window and compares its pixels with registered images through ImageShownAt. After a change to
// the list the tests call Update() before they read the row count.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new gridtest::AppEnvironment);

namespace {

// 2024-03-01 12:34:56 local time.
time_t KnownTime()
{
    // Years count from 1900 and months from 0, so 124 and 2 mean March 2024.
    std::tm T{};
    T.tm_year = 2024 - 1900;
    T.tm_mon = 2;
    T.tm_mday = 1;
    T.tm_hour = 12;
    T.tm_min = 34;
    T.tm_sec = 56;
    // -1 lets mktime work out whether daylight saving applies; the 0 left by T{} would state that
    // it does not.
    T.tm_isdst = -1;
    return std::mktime(&T);
}

void SetTime(const std::string& Path)
{
    // lutimes stamps a symbolic link itself, where utimes would follow it to b.txt.
    const timeval Times[2] = {{KnownTime(), 0}, {KnownTime(), 0}};
    ASSERT_EQ(lutimes(Path.c_str(), Times), 0) << Path;
}

class FileGrid : public gridtest::GridFixture<TzvlFileGrid> {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        Dir.Write("b.txt", "");
        // Extends the empty file without writing data; seven digits make the size text show two
        // separators.
        ASSERT_EQ(truncate(Dir.File("b.txt").c_str(), 1234567), 0);
        Dir.Write("a.sh", "#!/bin/sh\necho\n");
        ASSERT_EQ(chmod(Dir.File("a.sh").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(Dir.File("sub").c_str(), 0750), 0);
        ASSERT_EQ(symlink("b.txt", Dir.File("link").c_str()), 0);
        // Stamping comes after the writes and truncate, since those set the modification time
        // again.
        for (const char* N : {"b.txt", "a.sh", "sub", "link"}) SetTime(Dir.File(N));
        ASSERT_TRUE(Grid->FileList()->LoadDirectory(Dir.Path()));
        Grid->FileList()->SortEntries(fsoName);
        Grid->Update();
    }
    void TearDown() override
    {
        GridFixture::TearDown();
        // Dir is destroyed only after TearDown, so the process has left the temporary folder by
        // then.
        ASSERT_EQ(chdir("/"), 0);
    }

    // The share of the image's opaque pixels that the grid window shows at (X, Y).
    double ImageShownAt(const char* Name, std::int32_t X, std::int32_t Y)
    {
        const TzvlImage* Img = ImageRegistry()->Find(Name);
        // 0 also stands for an unknown image or a failed read, which would satisfy an EXPECT_LT;
        // the drawing test pairs each such check with an EXPECT_GT on the same image.
        if (!Img) return 0;
        const std::int32_t W = Img->Width(), H = Img->Height();
        PixelAt(0, 0);  // syncs the application's drawing
        const std::vector<std::uint32_t> Shown = zvltest::ReadPixels(Client.Dpy(), Grid->WinHandle(), X, Y, W, H);
        if (Shown.size() != std::size_t(W) * H) return 0;
        // Mask rows hold one bit per pixel, padded to 32 bits: 16 pixels take 4 bytes, 33 take 8.
        const std::int32_t Stride = (W + 31) / 32 * 4;
        int Opaque = 0, Same = 0;
        for (std::int32_t IY = 0; IY < H; ++IY)
            for (std::int32_t IX = 0; IX < W; ++IX) {
                // The leftmost pixel is the highest bit, so IX = 10 tests 0x20 in byte 1. A clear
                // bit is a transparent pixel and is not counted.
                if (Img->Masked() && !(Img->MaskData()[IY * Stride + IX / 8] & (0x80 >> (IX % 8)))) continue;
                ++Opaque;
                Same += Shown[IY * W + IX] == (Img->ImageData()[IY * W + IX] & 0xFFFFFF);
            }
        return Opaque ? double(Same) / Opaque : 0;
    }

    zvltest::TempDir Dir;
};

TEST_F(FileGrid, HasTheColumnsOfAListWithUnixDetails)
{
    ASSERT_TRUE(Grid->FileList()->HasFileDetails());
    const std::vector<std::pair<std::string, std::int32_t>> Want = {
        {"Name", 220}, {"Size", 80}, {"Mod. Time", 108}, {"Rights", 78}, {"Owner", 54}, {"Group", 54}};
    ASSERT_EQ(Grid->ColumnCount(), 6);
    for (std::int32_t C = 0; C < 6; ++C) {
        EXPECT_EQ(Grid->GetHeaderText(C), Want[C].first);
        EXPECT_EQ(Grid->GetColumnWidth(C), Want[C].second);
    }
    EXPECT_TRUE(Grid->RowSelect());
    auto* Fresh = New<TzvlFileGrid>(Form);
    EXPECT_EQ(Fresh->DefaultRowHeight(), ImageRegistry()->Find("stdimg.document")->Height() + 2);
}

TEST_F(FileGrid, ShowsTheSortedEntriesWithSizesAndTimesInTheRuntimesFormats)
{
    // A null Mode leaves the rights unchecked, for entries whose mode SetUp does not set.
    struct Row {
        const char* Name;
        const char* Size;
        const char* Mode;
    };
    const Row Rows[] = {
        {"..", "", nullptr}, {"sub", "", "rwxr-x---"}, {"a.sh", "15", "rwxr-xr-x"}, {"b.txt", "1 234 567", nullptr},
        {"link", "1 234 567", nullptr},
    };
    ASSERT_EQ(Grid->RowCount(), 5);
    for (std::int32_t R = 0; R < 5; ++R) {
        const TFileEntry* E = Grid->FileList()->EntryAt(R);
        SCOPED_TRACE(Rows[R].Name);
        EXPECT_EQ(E->Name, Rows[R].Name);
        EXPECT_EQ(zvl::FileGridSizeText(*E), Rows[R].Size);
        if (Rows[R].Mode) {
            EXPECT_EQ(E->Mode, Rows[R].Mode);
        }
        // SetUp does not stamp "..", so its time is not known here.
        if (R > 0) {
            EXPECT_EQ(zvl::FileGridTimeText(*E), "2024-03-01 12:34");
        }
    }
    Grid->SetFocusRow(3);
    ASSERT_NE(Grid->CurrentEntry(), nullptr);
    EXPECT_EQ(Grid->CurrentEntry()->Name, "b.txt");
    // CurrentEntry() turns null as soon as the list is empty, even before Update() brings the row
    // count to 0.
    Grid->FileList()->ClearEntries();
    EXPECT_EQ(Grid->CurrentEntry(), nullptr);
    Grid->Update();
    EXPECT_EQ(Grid->RowCount(), 0);
}

TEST_F(FileGrid, DrawsEachEntrysIconAndTheLinkOverlay)
{
    Show();
    Grid->SetFocusRow(0);
    const std::int32_t RowH = Grid->DefaultRowHeight();
    const TzvlImage* Doc = ImageRegistry()->Find("stdimg.document");
    ASSERT_NE(Doc, nullptr);
    // Icons are centred in the 20 pixels at the left of the name cell.
    auto IconX = [](const char* N) { return 2 + (20 - ImageRegistry()->Find(N)->Width()) / 2; };
    // Row 0 starts at 2 + 24 = 26. With a 16 pixel icon and 18 pixel rows, row 3 gives 26 + 54 + 1
    // = 81.
    auto IconY = [&](std::int32_t R, const char* N) {
        return 2 + 24 + R * RowH + (RowH - ImageRegistry()->Find(N)->Height()) / 2;
    };
    struct Case {
        std::int32_t Row;
        const char* Icon;
    };
    for (const Case& C : {Case{1, "stdimg.folder"}, Case{2, "stdimg.executable"}, Case{3, "stdimg.document"}}) {
        SCOPED_TRACE(C.Icon);
        EXPECT_GT(ImageShownAt(C.Icon, IconX(C.Icon), IconY(C.Row, C.Icon)), 0.95);
    }
    // The folder icon must miss on b.txt's row, which shows that the threshold tells icons apart.
    EXPECT_LT(ImageShownAt("stdimg.folder", IconX("stdimg.folder"), IconY(3, "stdimg.folder")), 0.95);
    // The link's overlay sits one pixel into the cell's top-left corner.
    EXPECT_GT(ImageShownAt("stdimg.link", 2 + 1, 2 + 24 + 4 * RowH + 1), 0.95);
    EXPECT_LT(ImageShownAt("stdimg.link", 2 + 1, 2 + 24 + 3 * RowH + 1), 0.95);
}

} // namespace
