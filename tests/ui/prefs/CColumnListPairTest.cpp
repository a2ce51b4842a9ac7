// The moves of the two column boxes shared by the Show/Hide Columns and
// Export Tags pages, driven through their buttons.

#include "PrefsTestSupport.h"

#include "prefs/CColumnListPair.h"

#include <QListWidget>

using namespace prefstest;

namespace {

// Clears the box first so that only the listed rows end up selected. An empty list leaves the box
// with no selection. Every row must be a valid index into the box.
void Select(QListWidget* box, const QList<int>& rows)
{
    box->clearSelection();
    for (int row : rows)
        box->item(row)->setSelected(true);
}

// One table row holds the starting names of both boxes, the rows selected in each box, the caption
// of the button to click, the names expected afterwards in both boxes, and the names expected to
// stay selected in the chosen box.
struct MoveCase {
    const char* name;
    QStringList chosen;
    QStringList others;
    QList<int> chosenSelected;
    QList<int> othersSelected;
    const char* button;
    QStringList chosenAfter;
    QStringList othersAfter;
    QStringList chosenSelectedAfter; // in box order
};

// A worked case: with X and Z selected, Add turns A,B into Z,X,A,B, so a name lower in its box
// lands above the others. Another: with rows 0 and 2 selected, Up turns A,B,C,D into B,C,D,A. The
// top entry wraps to the bottom while C keeps its place and stays selected.
const MoveCase kMoves[] = {
    {"AddPutsTheSelectedAtTheTopLowerFirst", {"A", "B"}, {"X", "Y", "Z"}, {}, {0, 2}, "<<Add",
     {"Z", "X", "A", "B"}, {"Y"}, {}},
    {"RemovePutsTheSelectedAtTheTopOfTheOthers", {"A", "B", "C"}, {"X"}, {1, 2}, {}, "Remove>>",
     {"A"}, {"C", "B", "X"}, {}},
    {"AddAllReversesEveryName", {"A"}, {"X", "Y"}, {}, {}, "<<Add All", {"Y", "X", "A"}, {}, {}},
    {"RemoveAllReversesEveryName", {"A", "B"}, {"X"}, {}, {}, "Remove All>>", {}, {"B", "A", "X"}, {}},
    {"UpOnTheFirstGoesToTheBottom", {"A", "B", "C"}, {}, {0}, {}, "Up", {"B", "C", "A"}, {}, {"A"}},
    {"UpOnABlockAtTheTopRotates", {"A", "B", "C", "D"}, {}, {0, 1}, {}, "Up", {"B", "C", "D", "A"}, {},
     {"B", "A"}},
    {"UpWithTheTopLeavesTheOthersInPlace", {"A", "B", "C", "D"}, {}, {0, 2}, {}, "Up", {"B", "C", "D", "A"}, {},
     {"C", "A"}},
    {"UpMovesABlockOnePlace", {"A", "B", "C", "D"}, {}, {1, 2}, {}, "Up", {"B", "C", "A", "D"}, {}, {"B", "C"}},
    {"DownOnTheLastGoesToTheTop", {"A", "B", "C"}, {}, {2}, {}, "Down", {"C", "A", "B"}, {}, {"C"}},
    {"DownMovesABlockOnePlace", {"A", "B", "C", "D"}, {}, {1, 2}, {}, "Down", {"A", "D", "B", "C"}, {},
     {"B", "C"}},
    {"UpWithoutSelectionChangesNothing", {"A", "B"}, {}, {}, {}, "Up", {"A", "B"}, {}, {}},
    {"AddWithoutSelectionChangesNothing", {"A"}, {"X"}, {}, {}, "<<Add", {"A"}, {"X"}, {}},
};

class ColumnMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ColumnMoveTest, Move)
{
    // The box captions passed to the constructor play no part in the moves. Only the names and
    // selections from the table do.
    const MoveCase& c = GetParam();
    CColumnListPair pair(QStringLiteral("Chosen"), QStringLiteral("Others"));
    ShowActive(pair);
    pair.SetChosen(c.chosen);
    pair.SetOthers(c.others);
    Select(pair.ChosenBox(), c.chosenSelected);
    Select(pair.OtherBox(), c.othersSelected);
    // The button is looked up by its caption under the pair widget, so the caption in the table
    // must match the label exactly.
    Click(&pair, QString::fromLatin1(c.button));
    EXPECT_EQ(pair.Chosen(), c.chosenAfter);
    EXPECT_EQ(pair.Others(), c.othersAfter);
    EXPECT_EQ(SelectedEntries(pair.ChosenBox()), c.chosenSelectedAfter);
}

// The name generator gives each instance its table name, for example
// Buttons/ColumnMoveTest.Move/UpOnABlockAtTheTopRotates. Every name in kMoves must therefore be
// unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Buttons, ColumnMoveTest, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(ColumnListPairTest, BoxesAreNamedByTheirLabels)
{
    CColumnListPair pair(QStringLiteral("Show Columns"), QStringLiteral("Hide Columns"));
    EXPECT_EQ(pair.ChosenBox()->accessibleName(), "Show Columns");
    EXPECT_EQ(pair.OtherBox()->accessibleName(), "Hide Columns");
    // Extended selection is what lets the table cases select several rows at once, for example
    // rows 0 and 2.
    EXPECT_EQ(pair.ChosenBox()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

} // namespace
