// The preferences dialog: its tree, start pages, lazily built pages, OK,
// Cancel, the close box, Escape, validation and help.

#include "PrefsTestSupport.h"

#include "prefs/CPrefsMiscPage.h"
#include "prefs/CSAPrefsStatic.h"
#include "prefs/CSAPrefsSubDlg.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

using namespace prefstest;

namespace {

// Collects the column-0 text of the item's direct children only.
QStringList ChildCaptions(const QTreeWidgetItem* item)
{
    QStringList captions;
    for (int i = 0; i < item->childCount(); ++i)
        captions.append(item->child(i)->text(0));
    return captions;
}

using PreferencesTest = PrefsTest;

TEST_F(PreferencesTest, TreeHoldsTheTenPagesInOrderUnderTheirParents)
{
    // An empty context is passed, and the Miscellaneous page is the start page.
    CPreferences prefs(settings, {}, kPrefsMisc);
    CSAPrefsDialog& dialog = prefs.Dialog();
    dialog.show();

    QTreeWidget* tree = dialog.Tree();
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots.append(tree->topLevelItem(i)->text(0));
    EXPECT_EQ(roots, QStringList({"ID3v1.1 Tab", "ID3v2.x Tab", "Correct Case", "Colors", "Copy Tags",
                                  "Miscellaneous"}));
    EXPECT_EQ(ChildCaptions(tree->topLevelItem(0)),
              QStringList({"ID3v1.1 Export Tags", "ID3v1.1 Show/Hide Columns"}));
    EXPECT_EQ(ChildCaptions(tree->topLevelItem(1)),
              QStringList({"ID3v2.x Export Tags", "ID3v2.x Show/Hide Columns"}));
    // Only the two tab roots have children. The other four roots are leaves, making ten pages in
    // all.
    for (int i = 2; i < tree->topLevelItemCount(); ++i)
        EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    EXPECT_EQ(dialog.Caption()->ConstantText(), "Quorvel");
}

// Numbers 1 to 10 select pages in the listed order, which differs from the tree order. 0, 11 and
// -1 fall back to the ID3v1.1 Show/Hide Columns page.
TEST_F(PreferencesTest, StartPageByNumber)
{
    const struct {
        int start;
        const char* caption;
    } cases[] = {
        {1, "ID3v1.1 Tab"},
        {2, "ID3v2.x Tab"},
        {3, "ID3v1.1 Export Tags"},
        {4, "ID3v2.x Export Tags"},
        {5, "ID3v1.1 Show/Hide Columns"},
        {6, "ID3v2.x Show/Hide Columns"},
        {7, "Correct Case"},
        {8, "Colors"},
        {9, "Copy Tags"},
        {10, "Miscellaneous"},
        {0, "ID3v1.1 Show/Hide Columns"},
        {11, "ID3v1.1 Show/Hide Columns"},
        {-1, "ID3v1.1 Show/Hide Columns"},
    };
    for (const auto& c : cases) {
        CPreferences prefs(settings, {}, c.start);
        CSAPrefsDialog& dialog = prefs.Dialog();
        dialog.show();
        EXPECT_EQ(CurrentCaption(dialog), c.caption) << c.start;
        ASSERT_NE(dialog.Tree()->currentItem(), nullptr);
        EXPECT_EQ(dialog.Tree()->currentItem()->text(0), c.caption) << c.start;
        ASSERT_NE(dialog.CurrentPage(), nullptr);
        EXPECT_TRUE(dialog.CurrentPage()->isVisible()) << c.start;
    }
}

TEST_F(PreferencesTest, PagesAreBuiltWhenFirstShown)
{
    CPreferences prefs(settings, {}, kPrefsMisc);
    CSAPrefsDialog& dialog = prefs.Dialog();
    dialog.show();
    const QList<CSAPrefsSubDlg*> pages = dialog.Pages();
    // The list index of a page is its page number minus 1.
    ASSERT_EQ(pages.size(), 10);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i]->IsCreated(), i == kPrefsMisc - 1) << i;

    ClickPage(dialog, "Colors");
    EXPECT_EQ(CurrentCaption(dialog), "Colors");
    EXPECT_TRUE(pages[kPrefsColors - 1]->IsCreated());
    EXPECT_TRUE(pages[kPrefsColors - 1]->isVisible());
    EXPECT_FALSE(pages[kPrefsMisc - 1]->isVisible());
    // A page that has never been shown is never built.
    EXPECT_FALSE(pages[kPrefsCopyTags - 1]->IsCreated());
}

TEST_F(PreferencesTest, EveryPageGetsTheRoomItNeeds)
{
    CSAPrefsDialog& dialog = Open(kPrefsV1Tab);
    const QStringList captions = {"ID3v1.1 Export Tags", "ID3v1.1 Show/Hide Columns", "ID3v2.x Export Tags",
                                  "ID3v2.x Show/Hide Columns", "Correct Case", "Colors", "Copy Tags",
                                  "Miscellaneous"};
    for (const QString& caption : captions) {
        ClickPage(dialog, caption);
        // Pending events are processed so that the layout settles before the sizes are read.
        QCoreApplication::processEvents();
        const CSAPrefsSubDlg* page = dialog.CurrentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_GE(page->width(), page->minimumSizeHint().width()) << caption.toStdString();
        EXPECT_GE(page->height(), page->minimumSizeHint().height()) << caption.toStdString();
    }
}

TEST_F(PreferencesTest, OkStoresOnlyWhatTheShownPagesHold)
{
    // Values no page would write back as they are: a page that stored
    // without being shown would be seen.
    settings.v1.colOrder = {3, 1};
    // The expected settings differ from the starting ones only in the Miscellaneous tick. Any
    // other difference means an unshown page stored its values.
    settings.v2.colours.altBack = 0x123456;
    settings.caseSymbols = QStringLiteral("#");
    CAppSettings expected = settings;
    expected.preserveTime = true;

    CPreferences prefs(settings, {}, kPrefsMisc);
    CSAPrefsDialog& dialog = prefs.Dialog();
    dialog.show();
    Click(&dialog, "Preserve the Last Modified Time stamp for all file operations");
    Click(dialog.OkButton());

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(settings == expected);
    const CPrefsResult result = prefs.Result(true);
    EXPECT_TRUE(result.accepted);
    EXPECT_FALSE(result.coloursChanged);
    EXPECT_FALSE(result.v1ColumnsChanged);
    // No change flag is raised, because no page behind those flags was shown.
    EXPECT_FALSE(result.v2ColumnsChanged);
}

// Changes on several pages, then a way out that is not OK.
void ChangeSeveralPages(CSAPrefsDialog& dialog)
{
    // The callers start on Miscellaneous. The steps then touch the Copy Tags, Colors, ID3v1.1
    // columns and Correct Case pages in turn.
    Click(&dialog, "Preserve the Last Modified Time stamp for all file operations");
    ClickPage(dialog, "Copy Tags");
    Click(&dialog, "Remove All");
    ClickPage(dialog, "Colors");
    Click(&dialog, "Don't Use Colors");
    ClickPage(dialog, "ID3v1.1 Show/Hide Columns");
    Click(&dialog, "Remove All>>");
    ClickPage(dialog, "Correct Case");
    Find<QLineEdit>(&dialog, "Always make these words UPPER case")->clear();
}

TEST_F(PreferencesTest, CancelAndTheCloseBoxChangeNothing)
{
    const CAppSettings before = settings;
    // The first pass leaves through the Cancel button and the second through the close box. Both
    // must reject the dialog and store nothing.
    for (bool closeBox : {false, true}) {
        CPreferences prefs(settings, {}, kPrefsMisc);
        CSAPrefsDialog& dialog = prefs.Dialog();
        dialog.show();
        ChangeSeveralPages(dialog);
        if (closeBox)
            dialog.close();
        else
            Click(dialog.CancelButton());
        EXPECT_FALSE(dialog.isVisible()) << closeBox;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << closeBox;
        EXPECT_TRUE(settings == before) << closeBox;
        EXPECT_FALSE(prefs.Result(false).accepted);
    }
}

TEST_F(PreferencesTest, EscapeLeavesTheDialogOpen)
{
    CPreferences prefs(settings, {}, kPrefsCorrectCase);
    CSAPrefsDialog& dialog = prefs.Dialog();
    dialog.show();
    QLineEdit* box = Find<QLineEdit>(&dialog, "Always make these words lower case");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(dialog.Tree(), Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // The result stays 0, the value a QDialog holds before it is first accepted.
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(PreferencesTest, EnterInAnEditBoxConfirms)
{
    CPreferences prefs(settings, {}, kPrefsCorrectCase);
    CSAPrefsDialog& dialog = prefs.Dialog();
    dialog.show();
    QLineEdit* box = Find<QLineEdit>(&dialog, "Always make these words lower case");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "of,the");
    QTest::keyClick(box, Qt::Key_Return);
    // Return in an edit box accepts the whole dialog, and the typed text is stored.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.lowerWords, "of,the");
}

TEST_F(PreferencesTest, F1OpensHelpOnPagesThatHaveIt)
{
    const struct {
        int start;
        bool opensHelp;
    } cases[] = {
        {kPrefsV1Tab, false},      {kPrefsV1Export, true}, {kPrefsV2Columns, true}, {kPrefsCorrectCase, true},
        {kPrefsColors, false},     {kPrefsCopyTags, true}, {kPrefsMisc, true},
    };
    for (const auto& c : cases) {
        int helpCalls = 0;
        CPrefsContext context;
        // The help handler only counts its calls, so each case can check whether F1 reached it.
        context.openHelp = [&helpCalls] { ++helpCalls; };
        CPreferences prefs(settings, context, c.start);
        CSAPrefsDialog& dialog = prefs.Dialog();
        ShowActive(dialog);
        // The key goes to the focused widget. If nothing has focus, it goes to the tree.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.Tree();
        QTest::keyClick(focus, Qt::Key_F1);
        // The ID3v1.1 tab and Colors pages do not call the handler on F1. The other pages listed
        // call it exactly once.
        EXPECT_EQ(helpCalls, c.opensHelp ? 1 : 0) << c.start;
        EXPECT_TRUE(dialog.isVisible());
    }
    // Without a help file handler F1 does nothing.
    CPreferences prefs(settings, {}, kPrefsMisc);
    ShowActive(prefs.Dialog());
    QTest::keyClick(prefs.Dialog().Tree(), Qt::Key_F1);
    EXPECT_TRUE(prefs.Dialog().isVisible());
}

TEST_F(PreferencesTest, ShowPreferencesRunsModallyAndReportsOk)
{
    // ShowPreferences runs the dialog modally, so the handler does its clicks inside the modal
    // loop, before the call returns.
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<CSAPrefsDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(CurrentCaption(*dialog), "Colors");
        Click(dialog, "Don't Use Colors");
        Click(dialog->OkButton());
    });
    const CPrefsResult result = ShowPreferences(kPrefsColors, settings);
    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(result.coloursChanged);
    // Don't Use Colors followed by OK left the ID3v1.1 alternate background at white.
    EXPECT_EQ(settings.v1.colours.altBack, 0xffffffu);

    WhenModalOpens([](QWidget* modal) { Click(qobject_cast<CSAPrefsDialog*>(modal)->CancelButton()); });
    EXPECT_FALSE(ShowPreferences(kPrefsColors, settings).accepted);
}

TEST_F(PreferencesTest, CaptionBarShadesFromBlackAndNamesThePage)
{
    CPreferences prefs(settings, {}, kPrefsCopyTags);
    prefs.Dialog().show();
    CSAPrefsStatic* caption = prefs.Dialog().Caption();
    EXPECT_EQ(caption->Text(), "Copy Tags");
    const QImage image = caption->grab().toImage();
    ASSERT_GT(image.width(), 20);
    const QColor left = image.pixelColor(0, 0);
    const QColor right = image.pixelColor(image.width() - 1, 0);
    const QColor face = caption->palette().color(QPalette::Button);
    // The caption bar is near black at its left edge and, at its right edge, within 12 lightness
    // of the palette's button colour.
    EXPECT_LT(left.lightness(), 20);
    EXPECT_NEAR(right.lightness(), face.lightness(), 12);
}

// A page that counts the dialog's calls and refuses its values on request.
class CountingPage : public CSAPrefsSubDlg {
public:
    // The log is held by reference, so it must outlive the page.
    explicit CountingPage(QStringList& log, QString name) : CSAPrefsSubDlg(1), m_log(log), m_name(std::move(name)) {}
    bool Validate() override
    {
        m_log.append(m_name + " validate");
        // Logs every call, then refuses only while refuse is set.
        return !refuse;
    }
    void OnOK() override { m_log.append(m_name + " ok"); }
    void OnCancel() override { m_log.append(m_name + " cancel"); }
    // Stays null until OnInitDialog runs, which happens when the page is first shown.
    QLineEdit* edit = nullptr;
    bool refuse = false;

protected:
    void OnInitDialog() override
    {
        edit = new QLineEdit(this);
        new QCheckBox(QStringLiteral("box"), this);
    }

private:
    // Refers to the fixture's log, which is shared by all three pages.
    QStringList& m_log;
    QString m_name;
};

class PrefsFrameworkTest : public PrefsTest {
protected:
    // The pages must be added before the dialog is shown. The log is cleared afterwards, so each
    // test sees only the calls it causes.
    void SetUp() override
    {
        for (const char* name : {"a", "b", "c"}) {
            pages.append(new CountingPage(log, QString::fromLatin1(name)));
            EXPECT_TRUE(dialog.AddPage(pages.last(), QString::fromLatin1(name)));
        }
        ShowActive(dialog);
        log.clear();
    }

    // log and pages are declared before dialog, so the dialog is destroyed first while the log the
    // pages write to still exists.
    QStringList log;
    QList<CountingPage*> pages;
    CSAPrefsDialog dialog;
};

TEST_F(PrefsFrameworkTest, WithoutStartPageTheFirstIsShownAndPagesCannotBeAddedAnyMore)
{
    EXPECT_EQ(CurrentCaption(dialog), "a");
    // Once the dialog is shown, AddPage returns false and the page count stays at 3.
    EXPECT_FALSE(dialog.AddPage(new CountingPage(log, "d"), "d"));
    EXPECT_EQ(dialog.Pages().size(), 3);
}

TEST_F(PrefsFrameworkTest, OkValidatesThenStoresTheShownPagesInOrder)
{
    ClickPage(dialog, "c");
    log.clear();
    Click(dialog.OkButton());
    // Every shown page is validated, in tree order, before any page stores. Page b was never
    // shown, so it gets no calls.
    EXPECT_EQ(log, QStringList({"a validate", "c validate", "a ok", "c ok"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PrefsFrameworkTest, CancelTellsTheShownPages)
{
    ClickPage(dialog, "b");
    log.clear();
    Click(dialog.CancelButton());
    // Cancel is passed only to the pages that were shown.
    EXPECT_EQ(log, QStringList({"a cancel", "b cancel"}));
}

TEST_F(PrefsFrameworkTest, ARefusingPageKeepsTheUserOnIt)
{
    pages[0]->edit->setFocus();
    pages[0]->refuse = true;
    ClickPage(dialog, "b");
    // The refusing page blocks the switch: the caption and the tree selection stay on a, and b is
    // never built.
    EXPECT_EQ(CurrentCaption(dialog), "a");
    EXPECT_EQ(dialog.Tree()->currentItem()->text(0), "a");
    EXPECT_FALSE(pages[1]->IsCreated());
    // Focus returns to the refusing page's edit box.
    EXPECT_EQ(QApplication::focusWidget(), pages[0]->edit);

    // OK shows the refusing page and stays open; nothing is stored.
    pages[0]->refuse = false;
    ClickPage(dialog, "c");
    pages[0]->refuse = true;
    log.clear();
    Click(dialog.OkButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(CurrentCaption(dialog), "a");
    // OK stops at the first refusal. Page c is neither validated nor stored, and the dialog shows
    // page a again.
    EXPECT_EQ(log, QStringList({"a validate"}));

    pages[0]->refuse = false;
    Click(dialog.OkButton());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PrefsFrameworkTest, ShowingAPageOutOfRangeShowsNothing)
{
    dialog.ShowPage(7);
    // A page number beyond the three pages clears the caption and hides the current page, leaving
    // no page shown.
    EXPECT_EQ(CurrentCaption(dialog), "");
    EXPECT_FALSE(pages[0]->isVisible());
}

} // namespace
