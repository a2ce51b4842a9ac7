// The README's quorvel-cli examples, run as written: its shell block as one
// bash script, with its settings block as ~/quorvel.ini, in a home of their
// own holding a music folder of Artist/Album subfolders, and quorvel-cli in
// ~/.local/bin as the install puts it (the rest of PATH does not hold it).

#include "CliRun.h"
#include "core/tags/ID3v2ReadAgreement.h"  // every fixture file is read both ways
#include "fixtures/FixtureFiles.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/TagFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

using fixture::PlainFrames;
using fixture::ReadFile;
using fixture::TextBody;

namespace {

// The first fenced block of `language` in the README whose text holds `needle`.
QString ReadmeBlock(const QString& language, const QString& needle)
{
    QFile readme(QStringLiteral(QUORVEL_README));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const QRegularExpression block(QStringLiteral("^```%1\\n(.*?)^```$").arg(language),
                                   QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = block.globalMatch(text); it.hasNext();) {
        const QString body = it.next().captured(1);
        if (body.contains(needle))
            return body;
    }
    return {};
}

QString Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    fixture::WriteFile(path, bytes);
    return path;
}

class ReadmeExamples : public testing::Test {
protected:
    QString Home(const QString& relative) const { return home.filePath(relative); }

    QTemporaryDir home;
};

TEST_F(ReadmeExamples, RunAsWrittenOnAMusicFolder)
{
    const QString script = ReadmeBlock(QStringLiteral("sh"), QStringLiteral("quorvel-cli list"));
    const QString settings = ReadmeBlock(QStringLiteral("ini"), QStringLiteral("upperwords"));
    ASSERT_FALSE(script.isEmpty());
    ASSERT_FALSE(settings.isEmpty());
    Write(Home(QStringLiteral("quorvel.ini")), settings.toUtf8());
    ASSERT_TRUE(QDir().mkpath(Home(QStringLiteral(".local/bin"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(QUORVEL_CLI), Home(QStringLiteral(".local/bin/quorvel-cli"))));

    // One album without tags, one of a "remastered" title among them, and one
    // whose ripper wrote the artist and album in lower case and left the
    // titles out.
    const QByteArray audio = fixture::Audio(8);
    const QString blue = QStringLiteral("Music/Zorud Rozud/Kind of Blue/");
    const QString hell = QStringLiteral("Music/AC_DC/Highway to Hell/");
    const QByteArray ripped = fixture::Id3v2Builder(3).Text("TPE1", "ac/dc").Text("TALB", "highway to hell").Padding(64).Build();
    Write(Home(blue + "01 - So What.mp3"), audio);
    // A 1x1 PNG image as the album's cover.
    Write(Home(blue + "cover.png"),
          QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
    Write(Home(blue + "02 - Freddie Freeloader (remastered).mp3"), audio);
    Write(Home(hell + "01 - highway to hell.mp3"), ripped + audio);
    Write(Home(hell + "02 - girls got rhythm.mp3"), ripped + audio);

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const char* xdg : {"XDG_CONFIG_HOME=.config", "XDG_DATA_HOME=.local/share", "XDG_STATE_HOME=.local/state",
                            "XDG_CACHE_HOME=.cache"}) {
        const QStringList pair = QString::fromUtf8(xdg).split(QLatin1Char('='));
        environment.insert(pair[0], Home(pair[1]));
    }
    const auto run = [&](const QString& lines) {
        QProcess bash;
        bash.setProcessEnvironment(environment);
        bash.setWorkingDirectory(home.path());
        bash.start(QStringLiteral("/bin/bash"), {QStringLiteral("-euo"), QStringLiteral("pipefail"),
                                                 QStringLiteral("-c"), QStringLiteral("set -x\n") + lines});
        EXPECT_TRUE(bash.waitForFinished(120000));
        const QByteArray out = bash.readAllStandardOutput();
        const QByteArray err = bash.readAllStandardError();
        EXPECT_EQ(bash.exitCode(), 0) << "stdout:\n" << out.toStdString() << "\nstderr:\n" << err.toStdString();
        return bash.exitCode() == 0;
    };
    ASSERT_TRUE(run(script));

    // Renamed in their folders from the corrected tags ("/" cannot stand in a name).
    const QString soWhat = Home(blue + "01 - Zorud Rozud - So What.mp3");
    const QString highway = Home(hell + "01 - ACDC - Highway to Hell.mp3");
    ASSERT_TRUE(QFileInfo::exists(soWhat)) << QDir(Home(blue)).entryList().join(' ').toStdString();
    ASSERT_TRUE(QFileInfo::exists(highway)) << QDir(Home(hell)).entryList().join(' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(Home(blue + "02 - Zorud Rozud - Freddie Freeloader.mp3")));
    EXPECT_TRUE(QFileInfo::exists(Home(hell + "02 - ACDC - Girls Got Rhythm.mp3")));

    const QByteArray bytes = ReadFile(highway);
    EXPECT_EQ(PlainFrames(bytes, "TPE1"), QList<QByteArray>{TextBody({"AC/DC"})});
    EXPECT_EQ(PlainFrames(bytes, "TIT2"), QList<QByteArray>{TextBody({"Highway to Hell"})});
    EXPECT_EQ(PlainFrames(bytes, "TRCK"), QList<QByteArray>{TextBody({"01"})});
    EXPECT_EQ(PlainFrames(ReadFile(soWhat), "TYER"), QList<QByteArray>{TextBody({"1959"})});
    EXPECT_EQ(PlainFrames(ReadFile(soWhat), "APIC").size(), 1);
    // Copied into the ID3v1.1 tag.
    EXPECT_EQ(bytes.right(128).left(3), QByteArray("TAG"));
    EXPECT_EQ(bytes.right(125).left(15), QByteArray("Highway to Hell"));

    const QByteArray exported = ReadFile(Home(QStringLiteral("music-list.txt")));
    EXPECT_TRUE(exported.contains("\"01 - ACDC - Highway to Hell.mp3\"\t\"Highway to Hell\"\t\"AC/DC\""))
        << exported.toStdString();
    EXPECT_EQ(exported.count("\r\n"), 5);

    // The undo example, in the same shell as the block above, takes the
    // rename back.
    const QString undo = ReadmeBlock(QStringLiteral("sh"), QStringLiteral("quorvel-cli undo"));
    ASSERT_FALSE(undo.isEmpty());
    ASSERT_TRUE(run(QStringLiteral("export PATH=\"$HOME/.local/bin:$PATH\"\n") + undo));
    EXPECT_FALSE(QFileInfo::exists(soWhat));
    EXPECT_TRUE(QFileInfo::exists(Home(blue + "01 - So What.mp3")));
    EXPECT_TRUE(QFileInfo::exists(Home(hell + "01 - highway to hell.mp3")));
}

}  // namespace
