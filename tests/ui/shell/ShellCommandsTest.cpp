/*
 * Tests CShellCommands directly, built on a CAppSettings and a RecordingNotifier, while a
 * UrlRecorder catches every file, http and https address the commands would open. Each test
 * adjusts settings, calls one command, then checks the recorded addresses and the notifier's
 * messages. fixture::TestFolder supplies real files on disk.
 */
#include "shell/CShellCommands.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/RecordingNotifier.h"
#include "ui/shell/UrlRecorder.h"
#include "settings/CAppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Exact text sent once per command run on an empty selection, trailing newline included.
const QString kNoItems = QStringLiteral("No items were selected!\n");

class ShellCommands : public testing::Test {
protected:
    // The members below are built before SetUp runs, so this variable only reaches code that reads
    // the environment while a command runs.
    void SetUp() override
    {
        // No session bus: Open File Location opens the folder itself.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus");
    }

    CAppSettings settings;
    RecordingNotifier notifier;
    // Declared after settings and notifier so both exist when shell is built from them.
    CShellCommands shell{settings, notifier};
    UrlRecorder urls;
    fixture::TestFolder folder;
};

TEST_F(ShellCommands, PlayOpensTheFile)
{
    // The name holds a blank, '#' and '?', which a URL would read as fragment and query if left
    // unencoded; the two checks show the address maps back to the same local path.
    const QString path = folder.Write(QStringLiteral("my song #1?.mp3"), "x");
    shell.Play(path);
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0], QUrl::fromLocalFile(path));
    EXPECT_EQ(urls.opened[0].toLocalFile(), path);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ShellCommands, PlayWithoutAPathDoesNothing)
{
    shell.Play(QString());
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ShellCommands, OpenFileLocationOpensEachFilesFolderInRowOrder)
{
    const QString a = folder.Write(QStringLiteral("a.mp3"), "x");
    const QString b = folder.Write(QStringLiteral("b.mp3"), "x");
    QDir(QFileInfo(a).absolutePath()).mkdir(QStringLiteral("sub dir"));
    const QString c = folder.Write(QStringLiteral("sub dir/c.mp3"), "x");
    // The order c, a, b is kept in the expected list, and a and b share a folder that is opened
    // twice, so folders follow argument order and repeats are not merged.
    shell.OpenFileLocation({c, a, b});
    const QList<QUrl> expected{QUrl::fromLocalFile(QFileInfo(c).absolutePath()),
                               QUrl::fromLocalFile(QFileInfo(a).absolutePath()),
                               QUrl::fromLocalFile(QFileInfo(b).absolutePath())};
    EXPECT_EQ(urls.opened, expected);
}

TEST_F(ShellCommands, LookupOpensTheCaseCorrectedQuery)
{
    // With Album as kind 2, "kind of blue" becomes "2:Kind|Of|Blue": each word is capitalised and
    // the words are joined by '|', and FullyEncoded shows ':' as %3A and '|' as %7C.
    settings.lookupBaseAddress = QStringLiteral("https://music.example");
    shell.Lookup(LookupKind::Album, QStringLiteral("kind of blue"));
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://music.example/cg/amg.dll?p=amg&sql=2%3AKind%7COf%7CBlue"));
}

TEST_F(ShellCommands, LookupUsesTheCaseSettingsInForce)
{
    settings.upperWords = QStringLiteral("ACDC");
    // upperWords keeps "ACDC" all capitals, '&' stays a word of its own, and Artist is kind 1.
    shell.Lookup(LookupKind::Artist, QStringLiteral("acdc & friends"));
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(QUrlQuery(urls.opened[0]).queryItemValue(QStringLiteral("sql"), QUrl::FullyDecoded),
              QStringLiteral("1:ACDC|&|Friends"));
}

TEST_F(ShellCommands, LookupOfAnEmptyTextOpensNothing)
{
    // An empty text opens nothing and sends no message, unlike the nullopt below, which counts as
    // no selection.
    shell.Lookup(LookupKind::Title, QString());
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ShellCommands, CommandsOnNoSelectionSayNoItemsWereSelected)
{
    shell.Lookup(LookupKind::Artist, std::nullopt);
    shell.OpenFileLocation({});
    shell.Enqueue({});
    const TrashOutcome outcome = shell.DeleteFiles({});
    // Each of the four commands reports kNoItems once.
    EXPECT_EQ(notifier.messages, QStringList(4, kNoItems));
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_TRUE(outcome.trashed.isEmpty());
    // An outcome with nothing trashed, failed or declined needs no reload.
    EXPECT_FALSE(outcome.NeedsReload());
}

TEST_F(ShellCommands, ViewHomePageOpensTheSetAddress)
{
    settings.homePage = QStringLiteral("https://quorvel.example/start");
    shell.ViewHomePage();
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://quorvel.example/start"))});
}

TEST_F(ShellCommands, ViewHomePageWithoutAnAddressOpensNothing)
{
    EXPECT_FALSE(shell.HasHomePage());
    shell.ViewHomePage();
    // A value of blanks only counts as no address, just like an unset one.
    settings.homePage = QStringLiteral("  ");
    EXPECT_FALSE(shell.HasHomePage());
    shell.ViewHomePage();
    EXPECT_TRUE(urls.opened.isEmpty());
}

// An installed program (<prefix>/bin) finds <prefix>/share/doc/quorvel/;
// a program in a build tree finds doc/ beside it.
TEST_F(ShellCommands, HelpOpensTheUserGuideOfAnInstalledProgramOrABuildTree)
{
    const QDir top(folder.Path(QString()));
    for (const char* made : {"prefix/share/doc/quorvel", "prefix/bin", "build/doc"})
        ASSERT_TRUE(top.mkpath(QString::fromUtf8(made)));
    const QString installed = folder.Write(QStringLiteral("prefix/share/doc/quorvel/user-guide.html"), "<html>");
    const QString built = folder.Write(QStringLiteral("build/doc/user-guide.html"), "<html>");
    // UserGuidePath is given the program's folder: from prefix/bin it finds
    // ../share/doc/quorvel/user-guide.html, and from build it finds doc/user-guide.html.
    EXPECT_EQ(CShellCommands::UserGuidePath(folder.Path(QStringLiteral("prefix/bin"))), installed);
    EXPECT_EQ(CShellCommands::UserGuidePath(folder.Path(QStringLiteral("build"))), built);

    shell.Help(folder.Path(QStringLiteral("prefix/bin")));
    shell.Help(folder.Path(QStringLiteral("build")));
    EXPECT_EQ(urls.opened, (QList<QUrl>{QUrl::fromLocalFile(installed), QUrl::fromLocalFile(built)}));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ShellCommands, HelpWithoutAUserGuideSaysWhereItBelongs)
{
    ASSERT_TRUE(QDir(folder.Path(QString())).mkpath(QStringLiteral("bin")));
    // An empty string means neither place holds the guide, so Help reports the installed location
    // instead of opening anything.
    EXPECT_EQ(CShellCommands::UserGuidePath(folder.Path(QStringLiteral("bin"))), QString());
    shell.Help(folder.Path(QStringLiteral("bin")));
    EXPECT_TRUE(urls.opened.isEmpty());
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].contains(QStringLiteral("share/doc/quorvel/user-guide.html")));
}

} // namespace
