// The check boxes of Custom Format Options do by a screen reader's toggle
// action what a click does: a token box puts its token in or takes it out,
// a rename option changes the new name and what can be edited.

#include "FormatSheetSupport.h"
#include "ui/AccessibleAction.h"

#include <QCheckBox>

#include <functional>

using namespace formatsheet;

namespace {

// Fixture: each test builds the sheet over the single name format "<Artist> - <Title>" and shows
// one tab, so every run starts from the same text and ticks.
class FormatSheetAccessibleTest : public FormatSheetTest {
protected:
    // Open replaces the held sheet, so a second call destroys the first sheet and every box
    // pointer taken from it; callers must look their boxes up again afterwards.
    void OpenOnPage(int page)
    {
        Open(Formats({QStringLiteral("<Artist> - <Title>")}, {}));
        ShowPage(page);
    }
    // Index i names the same box in two freshly built sheets only while both list their children
    // in the same order, which the tests rely on when they reopen.
    QList<QCheckBox*> Boxes(int page) const { return sheet->tabs()->widget(page)->findChildren<QCheckBox*>(); }
    // What the sheet holds and shows, every box's tick but the acted one's.
    QStringList State(const QCheckBox* acted) const
    {
        const RenameOptions options = sheet->renamePage()->Options();
        QStringList state = {NamePage()->EditText(), NamePage()->preview()->text(),
                             sheet->renamePage()->preview()->text(),
                             QStringLiteral("%1 %2 %3").arg(options.useLeadZeros).arg(options.appendBitrate).arg(
                                 options.appendMode),
                             QStringLiteral("lead texts editable %1 %2")
                                 .arg(sheet->renamePage()->leadZeros1()->isEnabled())
                                 .arg(sheet->renamePage()->leadZeros2()->isEnabled())};
        // The acted box's own tick is left out, so the EXPECT_NE in the test passes only if the
        // tick changed the text, the previews, the options or another box, and not merely because
        // the box flipped.
        for (QCheckBox* box : sheet->findChildren<QCheckBox*>())
            if (box != acted)
                state << box->text() + (box->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
        return state;
    }
};

TEST_F(FormatSheetAccessibleTest, EveryCheckBoxDoesByItsToggleActionWhatAClickDoes)
{
    // Only tabs 0 and 2 are opened here, and each must hold at least one check box.
    for (int page : {0, 2}) {
        OpenOnPage(page);
        // The count comes from a throwaway sheet; the ASSERT keeps the inner loop from passing
        // with no boxes to check.
        const int count = int(Boxes(page).size());
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(QStringLiteral("page %1, box %2").arg(page).arg(i).toStdString());
            // Each act gets its own freshly opened sheet, so the click and the toggle action start
            // from identical state and the two returned after-states can be compared whole.
            const auto result = [&](const std::function<void(QAbstractButton*)>& act) {
                OpenOnPage(page);
                QCheckBox* box = Boxes(page).value(i);
                const QStringList before = State(box);
                act(box);
                const QStringList after = State(box);
                EXPECT_NE(after, before) << box->text().toStdString();
                return after;
            };
            const QStringList clicked = result(fixture::MouseClick);
            // Equal lists mean the same text, previews, rename options, enabled lead fields and
            // the same ticks of every other box.
            EXPECT_EQ(result(fixture::AccessibleAction), clicked);
        }
    }
}

TEST_F(FormatSheetAccessibleTest, TokenBoxTickedByAScreenReaderInsertsItsToken)
{
    OpenOnPage(0);
    // With the caret at the end, an inserted token is appended: "<Artist> - <Title>" becomes
    // "<Artist> - <Title><Album>".
    NamePage()->edit()->setCursorPosition(NamePage()->edit()->text().size());
    fixture::AccessibleAction(NamePage()->tokenBox(QStringLiteral("<Album>")));
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral("<Artist> - <Title><Album>"));
    // <Artist> is already in the text, so acting on its box takes it out, and the space after it
    // stays: " - <Title><Album>".
    fixture::AccessibleAction(NamePage()->tokenBox(QStringLiteral("<Artist>")));
    EXPECT_EQ(NamePage()->EditText(), QStringLiteral(" - <Title><Album>"));
}

}  // namespace
