// The string grid's columns as source lines: written one AddColumn line per
// column, read back into the same columns; lines missing a part are left to
// the parser.
#include "../core/zvl_widgettest.h"
#include "lmx_propkinds.h"
#include "zvl_grid.h"
#include "zvl_label.h"

#include <gtest/gtest.h>

// Checks that TPropertyDBColumns turns a string grid's columns into AddColumn source lines and
// back, without needing a display. One grid is filled by hand and written out, its lines are
// applied to a second grid, and the two are compared through ColumnsOf. Single lines, complete and
// broken, are then tried on fresh grids, and the external editor is replaced by a procedure that
// records the grid it is given.
ZVL_NO_DISPLAY();

namespace {

// Owns a grid created without an owner, which therefore has to be freed here. Keep it a local with
// one holder per grid.
struct TGrid {
    TGrid() : G(New<TzvlStringGrid>(nullptr)) {}
    ~TGrid() { Free(G); }
    TzvlStringGrid* G;
};

// The three parts of a column that a source line carries; colours are not compared. The defaulted
// comparison lets whole vectors be checked at once.
struct TCol {
    std::string Title;
    std::int32_t Width;
    TAlignment Align;
    bool operator==(const TCol&) const = default;
};

std::vector<TCol> ColumnsOf(const TzvlStringGrid* G)
{
    std::vector<TCol> R;
    for (std::int32_t I = 0; I < G->ColumnCount(); ++I)
        R.push_back({G->Columns(I)->Title(), G->Columns(I)->Width(), G->Columns(I)->Alignment()});
    return R;
}

// Splits at line feeds and drops anything after the last one, so a final line without its break
// would be missing from the result.
std::vector<std::string> LinesOf(const std::string& Text)
{
    std::vector<std::string> R;
    std::size_t B = 0;
    for (std::size_t E = Text.find('\n'); E != std::string::npos; B = E + 1, E = Text.find('\n', B))
        R.push_back(Text.substr(B, E - B));
    return R;
}

TEST(ColumnLines, AreWrittenPerColumnAndReadBackIntoTheSameColumns)
{
    TPropertyDBColumns Kind("Columns");
    TGrid From, To;
    EXPECT_EQ(Kind.SourceText(From.G, "    "), "") << "a grid without columns writes nothing";
    EXPECT_EQ(Kind.ValueCaption(From.G), "[0 columns]");
    From.G->AddColumn("Name", 100, taLeftJustify, clGridDefaultColor, clGridDefaultColor);
    From.G->AddColumn("Price", 60, taRightJustify, clGridDefaultColor, clGridDefaultColor);
    From.G->AddColumn("It's", 45, taCenter, clGridDefaultColor, clGridDefaultColor);
    const std::string Text = Kind.SourceText(From.G, "    ");
    // The given indentation leads each line, a quote in a title is doubled, and the default
    // colours are not written.
    EXPECT_EQ(LinesOf(Text), (std::vector<std::string>{"    AddColumn('Name', 100, taLeftJustify);",
                                                        "    AddColumn('Price', 60, taRightJustify);",
                                                        "    AddColumn('It''s', 45, taCenter);"}));
    EXPECT_EQ(Kind.ValueCaption(From.G), "[3 columns]");
    // The lines go in with their indentation, and each accepted one appends a column, so order is
    // kept.
    for (const std::string& L : LinesOf(Text)) EXPECT_TRUE(Kind.ApplySourceLine(To.G, L)) << L;
    EXPECT_EQ(ColumnsOf(To.G), ColumnsOf(From.G));
}

TEST(ColumnLines, OnlyCompleteLinesAreTaken)
{
    TPropertyDBColumns Kind("Columns");
    struct TCase {
        const char* Line;
        bool Taken;
        TCol Column;
    };
    // Case, spacing and a trailing comment don't matter, and an unknown alignment such as taCentre
    // is still taken, as taLeftJustify. A missing part, a width that isn't a plain number, or a
    // title that isn't a quoted string makes the line refused.
    const TCase Cases[] = {
        {"addcolumn ( 'A' , 10 , TACENTER ) ; // note", true, {"A", 10, taCenter}},
        {"AddColumn('B', 20, taCentre);", true, {"B", 20, taLeftJustify}},
        {"AddColumn('C', , taCenter);", false, {}},
        {"AddColumn('C', taCenter);", false, {}},
        {"AddColumn('C', 1-2, taCenter);", false, {}},
        {"AddColumn(Title, 10, taCenter);", false, {}},
        {"AddColumn('C', 10);", false, {}},
        {"AddColumn('C', 10, taCenter)", false, {}},
        {"AddColumn('C' 10, taCenter);", false, {}},
        {"Columns := 3;", false, {}},
        {"AddColumns('C', 10, taCenter);", false, {}},
    };
    for (const TCase& C : Cases) {
        // A fresh grid for each line shows that a refused one leaves no half-made column behind.
        TGrid G;
        EXPECT_EQ(Kind.ApplySourceLine(G.G, C.Line), C.Taken) << C.Line;
        EXPECT_EQ(ColumnsOf(G.G), C.Taken ? std::vector<TCol>{C.Column} : std::vector<TCol>{}) << C.Line;
    }
}

TEST(ColumnLines, ExternalEditNeedsAStringGrid)
{
    TPropertyDBColumns Kind("Columns");
    // Static, so the lambda below can set it without a capture.
    static TzvlStringGrid* Edited = nullptr;
    lmx::SetEditColumnsProc([](TzvlStringGrid* G) { Edited = G; });
    // Turns an exception into its text; an empty result means the call returned normally.
    auto Message = [&](TzvlWidget* W) -> std::string {
        try {
            Kind.OnExternalEdit(W);
        } catch (const std::exception& E) {
            return E.what();
        }
        return {};
    };
    EXPECT_EQ(Message(nullptr), "TPropertyDBColumns.OnExternalEdit(wg) - wg widget may not be nil.");
    TzvlLabel* Label = New<TzvlLabel>(nullptr);
    EXPECT_EQ(Message(Label), "TPropertyDBColumns.OnExternalEdit(wg) - wg widget is not a TzvlStringGrid.");
    // Reading a line for the wrong kind of widget is refused with false, where the external edit
    // throws.
    EXPECT_FALSE(Kind.ApplySourceLine(Label, "AddColumn('A', 10, taCenter);"));
    Free(Label);
    // Both refused calls must have stopped before reaching the procedure.
    EXPECT_EQ(Edited, nullptr);
    TGrid G;
    EXPECT_EQ(Message(G.G), "");
    EXPECT_EQ(Edited, G.G);
    // The procedure is set outside this test's objects and would otherwise stay in place for later
    // tests.
    lmx::SetEditColumnsProc(nullptr);
}

} // namespace
