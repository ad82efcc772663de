// The edit-with-button family without a display: the square button's
// layout, forwarding to the inner edit, ReadOnly, the start directory and
// filter of the file name edit, the designed state and the published tables.
#include "zvl_editbtn.h"
#include "zvl_props.h"

#include "../core/zvl_widgettest.h"

#include <string>
#include <vector>

// The tests create widgets with no parent, set their properties directly and compare what the
// inner edit, the button and the class info then report, so no window is shown and no dialog runs.
// Clicks are handed to the button by a helper and counted by a handler set beforehand. The last
// test turns the published properties into "name:type" strings and compares whole lists, so a
// changed order fails as well as a changed name.
ZVL_NO_DISPLAY();

namespace {

TEST(EditButton, TheButtonStaysASquareAsHighAsTheWidget)
{
    auto* E = New<TzvlEditButton>(nullptr);
    // Left and top are relative to the widget itself: at 140 by 24 the edit gets 140 - 24 = 116 of
    // the width and the button starts at 116.
    auto Bounds = [](TzvlWidget* W) { return std::vector<int>{W->Left(), W->Top(), W->Width(), W->Height()}; };
    EXPECT_EQ(Bounds(E), (std::vector<int>{0, 0, 140, 24}));
    EXPECT_EQ(Bounds(E->Edit()), (std::vector<int>{0, 0, 116, 24}));
    EXPECT_EQ(Bounds(E->Button()), (std::vector<int>{116, 0, 24, 24}));
    // The side of the square follows the height: 30 high leaves 200 - 30 = 170 for the edit.
    E->SetPosition(0, 0, 200, 30);
    EXPECT_EQ(Bounds(E->Edit()), (std::vector<int>{0, 0, 170, 30}));
    EXPECT_EQ(Bounds(E->Button()), (std::vector<int>{170, 0, 30, 30}));
    EXPECT_EQ(E->Edit()->Name(), "FEdit");
    EXPECT_EQ(E->Button()->Name(), "FButton");
    EXPECT_EQ(E->Button()->Text(), "");
    Free(E);
}

TEST(EditButton, ForwardsToTheEditAndReadOnlyDisablesTheButton)
{
    auto* E = New<TzvlFontEdit>(nullptr);
    int Clicks = 0;
    E->OnButtonClick = [&](TObject* S) {
        EXPECT_EQ(S, E);
        ++Clicks;
    };
    E->SetFontDesc("#Grid");
    EXPECT_EQ(E->Edit()->Text(), "#Grid");
    E->SetHint("the font");
    E->SetExtraHint("none yet");
    EXPECT_EQ(E->Edit()->GetHint(), "the font");
    // The hint has to read back from the outer widget too, not only from the edit it was passed
    // to.
    EXPECT_EQ(E->GetHint(), "the font");
    EXPECT_EQ(E->Edit()->ExtraHint(), "none yet");

    E->SetReadOnly(true);
    EXPECT_TRUE(E->Edit()->ReadOnly());
    EXPECT_FALSE(E->Button()->Enabled());
    // With the button disabled the click must not reach the handler, so the count stays 0.
    wtest::Click(E->Button());
    EXPECT_EQ(Clicks, 0);
    E->SetReadOnly(false);
    EXPECT_TRUE(E->Button()->Enabled());
    Free(E);

    // The click that works is tried on the plain edit, since a font edit's button would open the
    // font dialog, which needs a display.
    auto* B = New<TzvlEditButton>(nullptr);
    B->OnButtonClick = [&](TObject*) { ++Clicks; };
    wtest::Click(B->Button());
    EXPECT_EQ(Clicks, 1);
    Free(B);
}

TEST(EditButton, EachKindShowsItsImage)
{
    auto* A = New<TzvlEditButton>(nullptr);
    auto* F = New<TzvlFileNameEdit>(nullptr);
    auto* D = New<TzvlDirectoryEdit>(nullptr);
    auto* G = New<TzvlFontEdit>(nullptr);
    EXPECT_EQ(A->Button()->ImageName(), "stdimg.ellipse");
    EXPECT_EQ(F->Button()->ImageName(), "stdimg.folderfile");
    EXPECT_EQ(D->Button()->ImageName(), "stdimg.folder");
    EXPECT_EQ(G->Button()->ImageName(), "stdimg.font");
    for (TComponent* C : std::initializer_list<TComponent*>{A, F, D, G}) Free(C);
}

TEST(FileNameEdit, StartsTheDialogInTheFileFolderOrInInitialDirWithAllFilesLast)
{
    struct TCase {
        std::string FileName, InitialDir, Filter;
        std::string Directory, DialogFilter;
    };
    // A folder within FileName wins over InitialDir: "/home/me/unit1.pas" starts in "/home/me/",
    // while "unit1.pas" has no folder and falls back to "/srv/src", returned as it was given. A
    // filter of one's own comes first with All Files joined on by "|"; an empty one leaves All
    // Files alone, without a leading "|".
    const TCase Cases[] = {
        {"", "", "", "", "All Files (*)|*"},
        {"", "/srv/src", "Pascal (*.pas)|*.pas", "/srv/src", "Pascal (*.pas)|*.pas|All Files (*)|*"},
        {"unit1.pas", "/srv/src", "", "/srv/src", "All Files (*)|*"},
        {"/home/me/unit1.pas", "/srv/src", "", "/home/me/", "All Files (*)|*"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.FileName + "|" + C.InitialDir);
        auto* E = New<TzvlFileNameEdit>(nullptr);
        E->SetFileName(C.FileName);
        E->SetInitialDir(C.InitialDir);
        E->SetFilter(C.Filter);
        EXPECT_EQ(E->DialogDirectory(), C.Directory);
        EXPECT_EQ(E->DialogFilter(), C.DialogFilter);
        Free(E);
    }
}

TEST(EditButton, ADesignedEditHidesItsChildren)
{
    auto* E = New<TzvlDirectoryEdit>(nullptr);
    E->SetDesigning(true);
    // The resize comes after the switch to the designed state, so laying out the children again
    // must not show them.
    E->SetPosition(0, 0, 180, 26);
    EXPECT_FALSE(E->Edit()->Visible());
    EXPECT_FALSE(E->Button()->Visible());
    Free(E);
}

// Keeps the order in which the class info lists its properties, so comparing the results checks
// the order too.
std::vector<std::string> Names(const zvl::TClassInfo& C)
{
    std::vector<std::string> N;
    for (const zvl::TPropInfo* P : C.Properties()) N.push_back(P->Name() + ":" + P->TypeName());
    return N;
}

TEST(EditButton, PublishedTables)
{
    // The properties that the four tables checked below have in common at their start.
    const std::vector<std::string> Head = {"Name:TComponentName", "Tag:Int64",       "HelpContext:THelpContext",
                                           "HelpKeyword:TzvlString", "HelpType:THelpType", "Align:TAlign",
                                           "Enabled:Boolean",        "ExtraHint:TzvlString"};
    const std::vector<std::string> Mouse = {"OnMouseDown:TMouseButtonEvent", "OnMouseExit:TNotifyEvent",
                                            "OnMouseEnter:TNotifyEvent", "OnMouseMove:TMouseMoveEvent",
                                            "OnMouseUp:TMouseButtonEvent"};
    // Puts Head first, then the parts in the order given, and OnShowHint last. A part must
    // therefore hold just the properties a class has between those two.
    auto Join = [&](std::initializer_list<std::vector<std::string>> Parts) {
        std::vector<std::string> L = Head;
        for (const auto& P : Parts) L.insert(L.end(), P.begin(), P.end());
        L.push_back("OnShowHint:THintEvent");
        return L;
    };
    EXPECT_EQ(Names(TzvlEditButton::StaticClassInfo()),
              Join({{"ReadOnly:Boolean", "TabOrder:LongInt", "Text:TzvlString", "OnButtonClick:TNotifyEvent"}}));
    EXPECT_EQ(Names(TzvlFileNameEdit::StaticClassInfo()),
              Join({{"FileName:TzvlString", "Filter:TzvlString", "InitialDir:TzvlString", "ReadOnly:Boolean",
                     "TabOrder:LongInt", "OnButtonClick:TNotifyEvent", "OnFilenameSet:TFilenameSetEvent"},
                    Mouse}));
    EXPECT_EQ(Names(TzvlDirectoryEdit::StaticClassInfo()),
              Join({{"Directory:TzvlString", "RootDirectory:TzvlString", "ReadOnly:Boolean", "TabOrder:LongInt",
                     "OnButtonClick:TNotifyEvent"},
                    Mouse}));
    EXPECT_EQ(Names(TzvlFontEdit::StaticClassInfo()),
              Join({{"FontDesc:TzvlString", "ReadOnly:Boolean", "TabOrder:LongInt", "OnButtonClick:TNotifyEvent"}}));
    EXPECT_EQ(TzvlFileNameEdit::StaticClassInfo().FindProperty("ReadOnly")->DefaultValue(), 0);

    auto* F = New<TzvlFontEdit>(nullptr);
    // Setting a property by its name has to go through the setter: the text must arrive in the
    // inner edit, not just in a stored value.
    zvl::SetStrProp(F, "FontDesc", "Liberation Sans-12");
    EXPECT_EQ(F->Edit()->Text(), "Liberation Sans-12");
    // A Boolean is set as an ordinal, 1 for true, and disables the button just as
    // SetReadOnly(true) does.
    zvl::SetOrdProp(F, "ReadOnly", 1);
    EXPECT_FALSE(F->Button()->Enabled());
    Free(F);
}

} // namespace
