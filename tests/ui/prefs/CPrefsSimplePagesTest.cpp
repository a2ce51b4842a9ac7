// The Copy Tags, Correct Case and Miscellaneous pages.

#include "PrefsTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace prefstest;

namespace {

// The captions of the seven Copy Tags checkboxes, in the order of the mask entries.
const char* const kFields[] = {"Title", "Artist", "Album", "Year", "Comment", "Genre", "Track"};
const QString kCopyPrompt = QStringLiteral("Prompt me for Preferences every time Copy Tags is used");

class CopyTagsPageTest : public PrefsTest {
protected:
    // Reads each field's tick in kFields order, so the result compares entry by entry with the
    // mask.
    QList<bool> Ticks()
    {
        QList<bool> ticks;
        for (const char* field : kFields)
            ticks.append(Find<QCheckBox>(&prefs->Dialog(), field)->isChecked());
        return ticks;
    }
};

TEST_F(CopyTagsPageTest, ShowsTheMaskAndThePromptFlag)
{
    settings.copyFieldMask = {true, false, true, false, true, false, true};
    settings.promptCopy = false;
    Open(kPrefsCopyTags);
    // Each stored flag appears on its own checkbox in the same position.
    EXPECT_EQ(Ticks(), QList<bool>({true, false, true, false, true, false, true}));
    EXPECT_FALSE(Find<QCheckBox>(&prefs->Dialog(), kCopyPrompt)->isChecked());
}

TEST_F(CopyTagsPageTest, ButtonsChangeTheFieldsOnly)
{
    settings.copyFieldMask = {true, false, false, false, false, true, false};
    Open(kPrefsCopyTags);
    Click(&prefs->Dialog(), "Invert Selection");
    // Invert flips each of the seven fields.
    EXPECT_EQ(Ticks(), QList<bool>({false, true, true, true, true, false, true}));
    EXPECT_TRUE(Find<QCheckBox>(&prefs->Dialog(), kCopyPrompt)->isChecked());
    Click(&prefs->Dialog(), "Remove All");
    EXPECT_EQ(Ticks(), QList<bool>(7, false));
    Click(&prefs->Dialog(), "Select All");
    EXPECT_EQ(Ticks(), QList<bool>(7, true));
    // Neither Invert, Remove All nor Select All touches the prompt checkbox.
    EXPECT_TRUE(Find<QCheckBox>(&prefs->Dialog(), kCopyPrompt)->isChecked());
}

TEST_F(CopyTagsPageTest, OkStoresTheEightFlags)
{
    Open(kPrefsCopyTags);
    // The result shows that every field starts ticked. Clicking Artist and Track clears exactly
    // those two, and the prompt click turns prompting off.
    Click(&prefs->Dialog(), "Artist");
    Click(&prefs->Dialog(), "Track");
    Click(&prefs->Dialog(), kCopyPrompt);
    EXPECT_TRUE(Ok().accepted);
    EXPECT_EQ(settings.copyFieldMask, (CopySwitches{true, false, true, true, true, true, false}));
    EXPECT_FALSE(settings.promptCopy);
}

TEST_F(CopyTagsPageTest, RemoveAllThenCancelKeepsTheMask)
{
    const CAppSettings before = settings;
    Open(kPrefsCopyTags);
    Click(&prefs->Dialog(), "Remove All");
    EXPECT_FALSE(Cancel().accepted);
    EXPECT_TRUE(settings == before);
}

// The captions of the four Correct Case edit boxes. Index 2 is the upper-case word list and index
// 3 the lower-case one.
const char* const kCaseBoxes[] = {
    "Capitalize the next letter after the following symbols",
    "Capitalize the next letter after the following Prefix words",
    "Always make these words UPPER case",
    "Always make these words lower case",
};

using CorrectCasePageTest = PrefsTest;

TEST_F(CorrectCasePageTest, ShowsAndStoresTheTextsAsTyped)
{
    settings.upperWords = QStringLiteral("DJ");
    Open(kPrefsCorrectCase);
    QLineEdit* upper = Find<QLineEdit>(&prefs->Dialog(), kCaseBoxes[2]);
    EXPECT_EQ(upper->text(), "DJ");
    EXPECT_EQ(Find<QLineEdit>(&prefs->Dialog(), kCaseBoxes[3])->text(), CAppSettings::DefaultLowerWords());
    upper->setFocus();
    // Selecting everything first makes the typed text replace DJ instead of adding to it.
    upper->selectAll();
    QTest::keyClicks(upper, " nasa , ,BBC ");
    Ok();
    // The text is stored verbatim, with its spaces and empty items, and is neither trimmed nor
    // split.
    EXPECT_EQ(settings.upperWords, " nasa , ,BBC ");
}

TEST_F(CorrectCasePageTest, UseDefaultsRestoresEmptiedTexts)
{
    settings.caseSymbols = QStringLiteral("#");
    Open(kPrefsCorrectCase);
    for (const char* box : kCaseBoxes)
        Find<QLineEdit>(&prefs->Dialog(), box)->clear();
    Click(&prefs->Dialog(), "Use Defaults");
    // Use Defaults only refills the boxes. The settings still hold the old value until OK.
    EXPECT_EQ(settings.caseSymbols, "#"); // only OK stores
    Ok();
    EXPECT_EQ(settings.caseSymbols, CAppSettings::DefaultCaseSymbols());
    EXPECT_EQ(settings.prefixWords, "Mc,O',N',3D");
    EXPECT_EQ(settings.upperWords, "DJ,MC,ABBA,MLTR,TLC,LL,II,UB40");
    EXPECT_EQ(settings.lowerWords, "and,aka,vs,feat");
}

TEST_F(CorrectCasePageTest, AnEmptiedBoxIsStoredEmpty)
{
    Open(kPrefsCorrectCase);
    Find<QLineEdit>(&prefs->Dialog(), kCaseBoxes[2])->clear();
    Ok();
    // An emptied box is stored as an empty string and is not replaced by the default. The
    // untouched lower-case box keeps its default.
    EXPECT_EQ(settings.upperWords, "");
    EXPECT_EQ(settings.lowerWords, CAppSettings::DefaultLowerWords());
}

using MiscPageTest = PrefsTest;

TEST_F(MiscPageTest, TicksFollowAndStoreTheTwoSettings)
{
    const QString time = QStringLiteral("Preserve the Last Modified Time stamp for all file operations");
    const QString load = QStringLiteral("Automatically load the last used directory when the program starts");
    const struct {
        bool preserveTime, autoLoad;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // Covers all four combinations. Each pass clicks both boxes, so OK must store the opposite of
    // each starting value.
    for (const auto& c : cases) {
        settings.preserveTime = c.preserveTime;
        settings.autoLoad = c.autoLoad;
        Open(kPrefsMisc);
        EXPECT_EQ(Find<QCheckBox>(&prefs->Dialog(), time)->isChecked(), c.preserveTime);
        EXPECT_EQ(Find<QCheckBox>(&prefs->Dialog(), load)->isChecked(), c.autoLoad);
        Click(&prefs->Dialog(), time);
        Click(&prefs->Dialog(), load);
        Ok();
        EXPECT_EQ(settings.preserveTime, !c.preserveTime);
        EXPECT_EQ(settings.autoLoad, !c.autoLoad);
    }
}

} // namespace
