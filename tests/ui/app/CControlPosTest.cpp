/*
 * Checks that CControlPos shifts or widens the registered child widgets of an attached parent by
 * how far the parent has grown past the size it had when attached, and never past that size in
 * reverse. A table of resize cases feeds one parameterised test: it attaches a 400 x 300 parent,
 * registers one control with the case's flags, resizes twice with a RepositionControls call after
 * each, and compares the final geometry. Two plain tests cover registration by numeric id, which
 * fails before AttachParent and for an id no child carries, and Clear, after which repositioning
 * leaves the control where it was.
 */
#include "pages/CControlPos.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// One parameterised case; both resizes run in order with a reposition after each, so expected is
// the geometry after the second. For example MoveRight at 200 then 430 wide ends at x 40, because
// the growth is counted from the 400 design width (430 - 400 = 30), not from the 200 in between.
struct ResizeCase {
    const char* name;
    int flags;
    QSize firstResize;
    QSize secondResize;
    QRect expected;
};

// Parent designed at 400 x 300; the control starts at 10,20 100x50.
const ResizeCase resizeCases[] = {
    {"StretchBothWaysByTheGrowth", CControlPos::GrowRight | CControlPos::GrowDown, {450, 300}, {450, 300},
     {10, 20, 150, 50}},
    {"MoveRightByTheGrowth", CControlPos::MoveRight, {450, 300}, {450, 300}, {60, 20, 100, 50}},
    {"MoveDownAndStretchWidth", CControlPos::MoveDown | CControlPos::GrowRight, {420, 330}, {420, 330},
     {10, 50, 120, 50}},
    {"FlagZeroNeverMoves", 0, {900, 900}, {900, 900}, {10, 20, 100, 50}},
    {"BelowDesignedSizeStaysAtDesignedPlace", CControlPos::MoveRight | CControlPos::MoveDown, {200, 100},
     {200, 100}, {10, 20, 100, 50}},
    {"GrowingBackFromBelowCountsFromDesignedSize", CControlPos::MoveRight, {200, 300}, {430, 300},
     {40, 20, 100, 50}},
    {"ShrinkingBackToDesignedSizeRestores", CControlPos::GrowRight | CControlPos::MoveDown, {600, 500},
     {100, 100}, {10, 20, 100, 50}},
};

class CControlPosResize : public testing::TestWithParam<ResizeCase> {};

// The parent is sized before AttachParent and the control placed before RegisterControl, so 400 x
// 300 and 10,20 100x50 are the baseline every expected rect in the table is measured from.
TEST_P(CControlPosResize, PlacesTheControl)
{
    const ResizeCase& c = GetParam();
    QWidget parent;
    parent.resize(400, 300);
    // Parented to the stack QWidget, so Qt deletes the control together with the parent at the end
    // of the test.
    auto* control = new QWidget(&parent);
    control->setGeometry(10, 20, 100, 50);

    CControlPos layout;
    layout.AttachParent(&parent);
    ASSERT_TRUE(layout.RegisterControl(control, c.flags));
    parent.resize(c.firstResize);
    layout.RepositionControls();
    parent.resize(c.secondResize);
    layout.RepositionControls();

    EXPECT_EQ(control->geometry(), c.expected);
}

// The case name becomes the test name, so each name in the table must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CControlPosResize, testing::ValuesIn(resizeCases),
                         [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST(CControlPos, RegistersByIdOnlyWhenAttachedAndTheControlExists)
{
    QWidget parent;
    parent.resize(200, 200);
    auto* button = new QWidget(&parent);
    button->setGeometry(0, 0, 10, 10);
    CControlPos::SetControlId(button, 1063);

    CControlPos layout;
    // The child with id 1063 already exists, yet registering by id fails because no parent has
    // been attached to search.
    EXPECT_FALSE(layout.RegisterControl(1063, CControlPos::MoveDown));
    layout.AttachParent(&parent);
    // With a parent attached, an id that no child carries is still refused.
    EXPECT_FALSE(layout.RegisterControl(9999, CControlPos::MoveDown));
    EXPECT_TRUE(layout.RegisterControl(1063, CControlPos::MoveDown));

    // The height grows by 60 from the 200 it had at attach time, so MoveDown takes the button from
    // y 0 to y 60.
    parent.resize(200, 260);
    layout.RepositionControls();
    EXPECT_EQ(button->geometry(), QRect(0, 60, 10, 10));
}

TEST(CControlPos, ClearedLayoutMovesNothing)
{
    QWidget parent;
    parent.resize(200, 200);
    auto* control = new QWidget(&parent);
    control->setGeometry(5, 5, 10, 10);
    CControlPos layout;
    layout.AttachParent(&parent);
    layout.RegisterControl(control, CControlPos::MoveRight);
    // Without Clear the 100-pixel growth in width would move the control from x 5 to x 105.
    layout.Clear();
    parent.resize(300, 200);
    layout.RepositionControls();
    EXPECT_EQ(control->geometry(), QRect(5, 5, 10, 10));
}

} // namespace
