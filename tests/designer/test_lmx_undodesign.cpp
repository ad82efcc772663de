// Undo through the real controller: a snapshot reload rebuilds its forms and
// leaves the unit file alone; a missing snapshot leaves the design on screen.
#include "lmx_controllertest.h"
#include "lmx_formdesigner.h"
#include "lmx_undo.h"
#include "zvl_xtest.h"

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

const fs::path CorpusDir = fs::path(__FILE__).parent_path() / "controller";

class UndoThroughController : public ControllerTest {
protected:
    TzvlWidget* Add() { return MD->GetFormDesigner(0)->WidgetNamed("btnAdd"); }
};

TEST_F(UndoThroughController, UndoAndRedoRebuildTheFormsAndLeaveTheUnitFileAlone)
{
    const fs::path U = Dir / "calc.pas";
    fs::copy_file(CorpusDir / "calc.pas", U);
    Open(U);
    ASSERT_EQ(MD->FormDesignerCount(), 1);
    const std::string Before = ReadFile(U);

    // A clock a second on at each snapshot, so none replaces the one before.
    TDateTime Clock = EncodeDate(2026, 12, 26);
    lmx::TUndoSnapshots Snapshots(*MD, 10, (Dir / "undo").string(), [&] { return Clock += 1.0 / 86400; });
    for (int Left : {50, 90}) {
        ASSERT_NE(Add(), nullptr);
        Add()->SetLeft(Left);
        Snapshots.SaveUndo(nullptr, lmx::ukPosition);
    }
    ASSERT_EQ(Snapshots.UndoList().size(), 2u);

    Snapshots.UndoClick();
    ASSERT_EQ(MD->FormDesignerCount(), 1);
    ASSERT_NE(Add(), nullptr);
    EXPECT_EQ(Add()->Left(), 50);
    EXPECT_TRUE(MD->DesignerReady());
    EXPECT_FALSE(MD->Reloading);
    Snapshots.RedoClick();
    ASSERT_NE(Add(), nullptr);
    EXPECT_EQ(Add()->Left(), 90);
    EXPECT_EQ(ReadFile(U), Before);
}

TEST_F(UndoThroughController, AMissingSnapshotLeavesTheDesignAsItWas)
{
    const fs::path U = Dir / "calc.pas";
    fs::copy_file(CorpusDir / "calc.pas", U);
    Open(U);
    lmx::TUndoSnapshots Snapshots(*MD, 10, (Dir / "undo").string());
    Add()->SetLeft(70);
    Snapshots.SaveUndo(nullptr, lmx::ukPosition);
    ASSERT_EQ(Snapshots.UndoList().size(), 1u);
    TFormDesigner* Shown = MD->GetFormDesigner(0);
    fs::remove(Snapshots.UndoList()[0].FileName);
    Add()->SetLeft(120);
    EXPECT_FALSE(Snapshots.LoadUndo(0));
    EXPECT_EQ(MD->GetFormDesigner(0), Shown);
    EXPECT_EQ(Add()->Left(), 120);
}

} // namespace
