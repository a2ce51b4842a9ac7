// Menu items that follow the settings and the installation: Enqueue is named
// after the configured player, View HomePage shows only with an address,
// and F1 opens the user guide.

#include "ui/WindowFixture.h"

#include "app/CommandId.h"
#include "app/CommandTable.h"
#include "lists/CListDlg.h"
#include "ui/shell/UrlRecorder.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using fixture::WindowFixture;

namespace {

QAction* MainCommand(const WindowFixture& w, CommandId id)
{
    return CommandAction(w.Window(), id);
}

QString ContextText(const WindowFixture& w, TagList list, CommandId id)
{
    for (const QAction* action : w.List(list).ContextMenu()->actions()) {
        if (action->data().toInt() == int(id))
            return action->text();
    }
    return {};
}

struct PlayerCase {
    const char* name;
    const char* shellSection;  // the settings file's "Shell" lines
    const char* player;        // as the menus name it
};

const PlayerCase kPlayers[] = {
    {"DefaultAudacious", "", "Audacious"},
    {"ProgramWithFolder", "EnqueueCommand=/usr/bin/vlc --one-instance --playlist-enqueue\n", "Vlc"},
    {"AmpersandKeptAsText", "EnqueueCommand=\"/opt/rock & roll\" -e\n", "Rock && roll"},
    {"NoCommand", "EnqueueCommand=\n", "Player"},
};

class EnqueueMenu : public testing::TestWithParam<PlayerCase> {};

TEST_P(EnqueueMenu, NamesTheConfiguredPlayer)
{
    WindowFixture w;
    w.WriteSettings(QStringLiteral("[Shell]\n") + QString::fromUtf8(GetParam().shellSection));
    w.Start();
    const QString player = QString::fromUtf8(GetParam().player);
    EXPECT_EQ(MainCommand(w, CommandId::Enqueue)->text(), QStringLiteral("En&queue in %1\tCtrl+Q").arg(player));
    EXPECT_EQ(ContextText(w, TagList::V1, CommandId::Enqueue), QStringLiteral("Enqueue in ") + player);
    EXPECT_EQ(ContextText(w, TagList::V2, CommandId::Enqueue), QStringLiteral("Enqueue in ") + player);
}

INSTANTIATE_TEST_SUITE_P(Players, EnqueueMenu, testing::ValuesIn(kPlayers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpMenu, HomePageIsShownOnlyWhenAnAddressIsSet)
{
    UrlRecorder urls;
    {
        WindowFixture w;
        w.Start();
        EXPECT_FALSE(MainCommand(w, CommandId::ViewHomePage)->isVisible());
    }
    WindowFixture w;
    w.WriteSettings(QStringLiteral("[Shell]\nHomePage=https://music.example/quorvel\n"));
    w.Start();
    QAction* homePage = MainCommand(w, CommandId::ViewHomePage);
    ASSERT_TRUE(homePage->isVisible());
    homePage->trigger();
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://music.example/quorvel"))});
}

TEST(HelpMenu, F1OpensTheUserGuide)
{
    // The test program has no guide beside it, so the window says where it
    // belongs; where the guide is found is ShellCommands' test.
    UrlRecorder urls;
    WindowFixture w;
    w.Start();
    EXPECT_EQ(MainCommand(w, CommandId::UserGuide)->text(), QStringLiteral("&User Guide\tF1"));
    w.Press(Qt::Key_F1);
    EXPECT_TRUE(urls.opened.isEmpty());
    ASSERT_EQ(w.notifier.messages.size(), 1);
    EXPECT_TRUE(w.notifier.messages[0].startsWith(QStringLiteral("The user guide cannot be found")));
}

}  // namespace
