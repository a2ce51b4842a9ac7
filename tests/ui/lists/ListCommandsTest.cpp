/*
 * Drives the lists' context menu, keys and double click through the view and checks what reaches
 * the host. ListFixture records each command the host receives in f.host.commands, so a test
 * clears that list, acts once and compares it. Menu entries are found by their visible text, and
 * submenu entries are matched by their own short text rather than their title. Select All and
 * Invert are expected to change only the list's selection and send nothing.
 */
#include "ui/lists/ListTestSupport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <gtest/gtest.h>

using namespace listtest;

namespace {

// The context menu as it reads: texts in order, "-" for a separator,
// submenu entries after their title with "> ".
QStringList MenuTexts(const QMenu& menu, const QString& prefix = {})
{
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            texts << prefix + QStringLiteral("-");
        } else {
            texts << prefix + action->text();
            // A submenu's entries follow its title, and each depth adds one more "> " to the
            // prefix.
            if (action->menu())
                texts += MenuTexts(*action->menu(), prefix + QStringLiteral("> "));
        }
    }
    return texts;
}

// Searches depth first in menu order and returns the first leaf action with this text. Submenu
// titles are never returned, so looking up "View Allmusic Info for" gives null.
QAction* FindAction(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text && !action->menu())
            return action;
        if (action->menu())
            if (QAction* inner = FindAction(*action->menu(), text))
                return inner;
    }
    return nullptr;
}

// QTest's mouse press does not raise a context menu event, so one is sent between the press and
// the release. The press goes first so that the row under the pointer can become current before
// the menu opens.
void RightClick(CListDlg& list, const QPoint& at)
{
    QWidget* viewport = list.View()->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
}

// Column 1 is used, and the cell's centre is where a click lands on that row.
QPoint CellCenter(CListDlg& list, int row) { return list.View()->visualRect(list.View()->model()->index(row, 1)).center(); }

}  // namespace

TEST(ListContextMenu, HoldsEveryCommandInMenuOrder)
{
    ListFixture f;
    EXPECT_EQ(MenuTexts(*f.v1->ContextMenu()),
              (QStringList{"Play", "Enqueue in Winamp", "Open File Location", "-", "Write Tags", "Rename Files",
                           "Remove Tags", "Remove All Non-ID3 Tags", "Clean Filenames", "-",
                           "Copy ID3v1.1----> ID3v2.x", "Copy ID3v1.1<---- ID3v2.x", "Synchronize Tags", "-",
                           "Delete File", "-", "Select All Items", "Invert Selection", "Refresh List", "-",
                           "Export Data", "View Allmusic Info for", "> Artist", "> Album", "> Title/Song", "-",
                           "Preferences"}));
    // Both lists must offer the same entries in the same order.
    EXPECT_EQ(MenuTexts(*f.v2->ContextMenu()), MenuTexts(*f.v1->ContextMenu()));
}

TEST(ListContextMenu, CommandsReachTheHostWithTheirIds)
{
    ListFixture f;
    // Select All Items and Invert Selection are absent because they send no command. The lookup
    // entries go by their submenu texts.
    const std::pair<const char*, CommandId> cases[] = {
        {"Play", CommandId::Play},
        {"Enqueue in Winamp", CommandId::Enqueue},
        {"Open File Location", CommandId::OpenFileLocation},
        {"Write Tags", CommandId::ContextWriteTags},
        {"Rename Files", CommandId::RenameFile},
        {"Remove Tags", CommandId::ContextRemoveTags},
        {"Remove All Non-ID3 Tags", CommandId::ContextRemoveNonID3Tags},
        {"Clean Filenames", CommandId::ContextCleanFilenames},
        {"Copy ID3v1.1----> ID3v2.x", CommandId::ContextCopyV1ToV2},
        {"Copy ID3v1.1<---- ID3v2.x", CommandId::ContextCopyV2ToV1},
        {"Synchronize Tags", CommandId::ContextSynchronizeTags},
        {"Delete File", CommandId::DeleteFile},
        {"Refresh List", CommandId::ContextRefreshList},
        {"Export Data", CommandId::ContextExportData},
        {"Artist", CommandId::ContextLookupArtist},
        {"Album", CommandId::ContextLookupAlbum},
        {"Title/Song", CommandId::ContextLookupTitle},
        {"Preferences", CommandId::ContextPreferences},
    };
    for (const auto& [text, id] : cases) {
        // The list is cleared each round, so exactly one command per trigger must appear.
        f.host.commands.clear();
        QAction* action = FindAction(*f.v2->ContextMenu(), QString::fromLatin1(text));
        ASSERT_NE(action, nullptr) << text;
        action->trigger();
        EXPECT_EQ(f.host.commands, QList<CommandId>{id}) << text;
    }
}

TEST(ListContextMenu, SelectAllAndInvertAreTheListsOwn)
{
    ListFixture f;
    FindAction(*f.v1->ContextMenu(), QStringLiteral("Select All Items"))->trigger();
    // All three rows become selected. Inverting a full selection leaves none, and neither step
    // reaches the host.
    EXPECT_EQ(f.v1->Selection().Rows(), (QList<int>{0, 1, 2}));
    FindAction(*f.v1->ContextMenu(), QStringLiteral("Invert Selection"))->trigger();
    EXPECT_TRUE(f.v1->Selection().Rows().isEmpty());
    EXPECT_TRUE(f.host.commands.isEmpty());
}

TEST(ListContextMenu, RightClickMakesTheRowCurrentAndOpensTheMenu)
{
    ListFixture f;
    f.Click(*f.v1, 0);
    RightClick(*f.v1, CellCenter(*f.v1, 2));
    EXPECT_EQ(f.v1->currentRow(), 2);
    EXPECT_EQ(f.v1->currentPath(), f.Path(QStringLiteral("c.mp3")));
    // "Xerus" is c's title, so the editor page now shows the row that was right-clicked.
    EXPECT_EQ(f.v1Page->Values()[EditorField::title].text, QStringLiteral("Xerus"));
    EXPECT_TRUE(f.v1->ContextMenu()->isVisible());
    f.v1->ContextMenu()->close();

    // Below the rows: nothing becomes current, the editor keeps its values.
    const QPoint below(10, f.v1->View()->viewport()->height() - 5);
    ASSERT_FALSE(f.v1->View()->indexAt(below).isValid());
    RightClick(*f.v1, below);
    EXPECT_EQ(f.v1Page->Values()[EditorField::title].text, QStringLiteral("Xerus"));
    EXPECT_TRUE(f.v1->ContextMenu()->isVisible());
    f.v1->ContextMenu()->close();
}

TEST(ListKeys, KeysSendTheirCommands)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QList<CommandId> expected;
    };
    // Ctrl+Delete sends RemoveTags and not the menu's ContextRemoveTags. Enter sends a command
    // only with Ctrl, from either Enter key, and plain Enter sends nothing.
    const Case cases[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, {CommandId::DeleteFile}},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, {CommandId::RemoveTags}},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, {CommandId::Play}},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, {CommandId::Play}},
        {"Enter", Qt::Key_Return, Qt::NoModifier, {}},
    };
    ListFixture f;
    f.Click(*f.v1, 1);
    for (const Case& c : cases) {
        f.host.commands.clear();
        QTest::keyClick(f.v1->View(), Qt::Key(c.key), c.mods);
        EXPECT_EQ(f.host.commands, c.expected) << c.name;
        // No key may move the current row away from b.
        EXPECT_EQ(f.v1->currentPath(), f.Path(QStringLiteral("b.mp3"))) << c.name;
    }
}

TEST(ListKeys, MenuKeyOpensTheMenuForTheCurrentRow)
{
    ListFixture f;
    f.Click(*f.v2, 2);
    // The menu key opens the same menu without moving the current row, which stays at c.
    QTest::keyClick(f.v2->View(), Qt::Key_Menu);
    EXPECT_EQ(f.v2->currentPath(), f.Path(QStringLiteral("c.mp3")));
    EXPECT_TRUE(f.v2->ContextMenu()->isVisible());
    f.v2->ContextMenu()->close();
}

TEST(ListKeys, DoubleClickPlaysTheRow)
{
    ListFixture f;
    // A double click both makes b current and sends exactly one Play.
    QTest::mouseDClick(f.v1->View()->viewport(), Qt::LeftButton, {}, CellCenter(*f.v1, 1));
    EXPECT_EQ(f.host.commands, QList<CommandId>{CommandId::Play});
    EXPECT_EQ(f.v1->currentPath(), f.Path(QStringLiteral("b.mp3")));
}
