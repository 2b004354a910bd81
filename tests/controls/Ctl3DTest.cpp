// The 3-D look: following the parent, its notification, and loading.
#include "ControlProbes.h"

using namespace probes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds nothing to the fixture. No test here calls Open, so the look and its notifications are
// checked on controls whose window was never created.
class Ctl3DTest : public DesktopTest {};

TEST_F(Ctl3DTest, ANewWindowedControlIsFlatAndFollowsItsParent) {
    auto* c = Create<TWinControl>(nullptr);
    EXPECT_FALSE(c->Ctl3D());
    EXPECT_TRUE(c->ParentCtl3D());
    Free(c);
}

TEST_F(Ctl3DTest, PlacingAControlBringsItsLookIntoLineWithOneNotification) {
    MakeForm(50, 50);
    FForm->SetCtl3D(true);
    // Drops the form's own notification, so the next check sees those of the added controls alone.
    FLog.clear();
    Probe* panel = Add("Panel", Bounds(0, 0, 20, 20));
    // Placed in the panel, so it takes the look from there, one level below the form.
    Probe* inner = Add("Inner", Bounds(0, 0, 5, 5), panel);
    EXPECT_TRUE(inner->Ctl3D());
    EXPECT_THAT(FLog, ElementsAre("Panel:Ctl3D on", "Inner:Ctl3D on"));

    FLog.clear();
    FForm->SetCtl3D(false);
    // Repeats the value already set, which must not notify again; the check below finds one entry
    // per control.
    FForm->SetCtl3D(false);
    // Each handler passes the change on before it notes it.
    EXPECT_THAT(FLog, ElementsAre("Inner:Ctl3D off", "Panel:Ctl3D off", "Form:Ctl3D off"));
    // Writing the look cleared the form's own flag, while the children that merely received it
    // still follow.
    EXPECT_TRUE(FForm->ParentCtl3D() == false && panel->ParentCtl3D() && inner->ParentCtl3D());
}

TEST_F(Ctl3DTest, WritingCtl3DDetachesTheControlFromItsParent) {
    MakeForm(50, 50);
    Probe* child = Add("Child", Bounds(0, 0, 5, 5));
    FLog.clear();
    child->SetCtl3D(false); // no change of value: no notification, but it no longer follows
    EXPECT_FALSE(child->ParentCtl3D());
    FForm->SetCtl3D(true);
    EXPECT_FALSE(child->Ctl3D());
    EXPECT_THAT(FLog, ElementsAre("Form:Ctl3D on"));

    FLog.clear();
    // Following again takes over the parent's current look at once, with a single notification.
    child->SetParentCtl3D(true);
    EXPECT_TRUE(child->Ctl3D());
    EXPECT_THAT(FLog, ElementsAre("Child:Ctl3D on"));
}

TEST_F(Ctl3DTest, WhileLoadingTheLookFollowsOnlyOnceLoaded) {
    MakeForm(50, 50);
    FForm->SetCtl3D(true);
    FLog.clear();
    auto* loading = Create<Probe>(FForm);
    loading->SetName("Loading");
    loading->Log = &FLog;
    // Has to come before SetParent, which would otherwise bring the look into line immediately.
    loading->BeginLoading();
    loading->SetParent(FForm);
    loading->SetTabStop(true);
    EXPECT_FALSE(loading->Ctl3D());
    EXPECT_THAT(FLog, IsEmpty());
    // Catches up with the parent now, and notifies once.
    loading->Loaded();
    EXPECT_TRUE(loading->Ctl3D());
    EXPECT_THAT(FLog, ElementsAre("Loading:Ctl3D on"));

    // A control that stores its own Ctl3D keeps it.
    FLog.clear();
    auto* own = Create<Probe>(FForm);
    own->SetName("Own");
    own->Log = &FLog;
    own->BeginLoading();
    own->SetParent(FForm);
    // The value does not change, but writing it clears ParentCtl3D, so Loaded leaves the look
    // alone although the form's is on.
    own->SetCtl3D(false);
    own->Loaded();
    EXPECT_FALSE(own->Ctl3D());
    EXPECT_THAT(FLog, IsEmpty());
}

TEST_F(Ctl3DTest, ColourAndFontFollowTheParentWhileTheirParentFlagsAreSet) {
    MakeForm(10, 10, clRed);
    FForm->Font().SetHeight(-20);
    Probe* child = Add("Child", Bounds(0, 0, 2, 2));
    EXPECT_EQ(child->Color(), clRed);
    EXPECT_EQ(child->Font().Height(), -20);
    EXPECT_TRUE(child->ParentFont());
    // A later change to the parent's font reaches the child too, not just the state found when it
    // was placed.
    FForm->Font().SetName("Arial");
    EXPECT_EQ(child->Font().Name(), "Arial");
    // Changing the font through the reference is enough to detach it, so the form's -30 below does
    // not arrive.
    child->Font().SetHeight(-8);
    EXPECT_FALSE(child->ParentFont());
    FForm->Font().SetHeight(-30);
    EXPECT_EQ(child->Font().Height(), -8);
    child->SetColor(clBlue);
    FForm->SetColor(clLime);
    EXPECT_EQ(child->Color(), clBlue);
    child->SetParentColor(true);
    // Takes the form's present colour, not the red it had when the child was added.
    EXPECT_EQ(child->Color(), clLime);
}

} // namespace
