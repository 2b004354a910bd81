// Every component class of the library and of the demonstration is made through Create: its
// constructors are protected, so a bare `new`, which would skip AfterConstruction (the
// trackbar's images, a form's stored description), does not compile.
#include "demo/AbtTrack.h"
#include "demo/TrackT1.h"
#include "platform/forms/Application.h"
#include "platform/stdctrls/StdCtrls.h"
#include "trackbar/VexoTrack.h"
#include <gtest/gtest.h>
#include <type_traits>

namespace {

template <class T> class ConstructionTest : public ::testing::Test {};

using ComponentClasses =
    ::testing::Types<TComponent, TControl, TWinControl, TCustomControl, TGraphicControl, TButton,
                     TBitBtn, TLabel, TImage, TPanel, TMemo, TForm, TApplication, TVexoTrackBar,
                     TForm1, TAboutBox>;
TYPED_TEST_SUITE(ConstructionTest, ComponentClasses);

TYPED_TEST(ConstructionTest, ConstructorIsNotReachableOutsideCreate) {
    EXPECT_FALSE((std::is_constructible_v<TypeParam, TComponent*>));
}

// The trait above does see a constructor that is reachable: a program's class that declares
// its own public, which the rule asks it not to do.
class OpenTrackBar : public TVexoTrackBar {
  public:
    explicit OpenTrackBar(TComponent* owner) : TVexoTrackBar(owner) {}
};

TEST(ConstructionTraitTest, SeesAPublicConstructor) {
    EXPECT_TRUE((std::is_constructible_v<OpenTrackBar, TComponent*>));
}

} // namespace
