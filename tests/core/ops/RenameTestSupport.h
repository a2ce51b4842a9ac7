#pragma once
// What the rename, create-directory and clean-filename tests share: listed
// files in a temporary folder, each holding bytes that name it, so a test
// can tell which file ended where; a batch frame over them.

#include "fixtures/FixtureFiles.h"
#include "fixtures/QtPrinters.h"
#include "fixtures/RecordingNotifier.h"
#include "format/CDirFormatParse.h"
#include "format/CFormatParse.h"
#include "format/CustomFormats.h"
#include "model/CFileListModel.h"
#include "model/CStatusLine.h"
#include "ops/CBatchRunner.h"
#include "ops/CRowSelection.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace renametest {

// One listed file: its path below the test folder and the texts of its
// records (the same in both lists).
struct Song {
    QString path{};
    QString artist{};
    QString title{};
    QString album{};
    QString track{};
    bool noTag = false;
    QString bitrate = QStringLiteral("128 kbps");
    QString mode = QStringLiteral("Joint Stereo");
};

// The formats of a run, parsed by the real parsers; an empty text leaves
// its check box off.
inline CustomFormats Formats(const QString& nameFormat, const QString& dirFormat, RenameOptions options = {})
{
    RecordingNotifier parseMessages;
    CustomFormats formats;
    formats.renameOptions = options;
    formats.useNameFormat = !nameFormat.isEmpty();
    if (formats.useNameFormat) {
        CFormatParse parse(nameFormat, parseMessages);
        EXPECT_TRUE(parse.Parse()) << nameFormat.toStdString();
        formats.currentNameFormat = parse.format;
    }
    formats.useDirFormat = !dirFormat.isEmpty();
    if (formats.useDirFormat) {
        CDirFormatParse parse(dirFormat, parseMessages);
        EXPECT_TRUE(parse.Parse()) << dirFormat.toStdString();
        formats.currentDirFormat = parse.format;
    }
    return formats;
}

class RenameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    bool Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }
    // The bytes a listed file was written with.
    static QByteArray ContentOf(const QString& relative) { return "audio of " + relative.toUtf8(); }
    QByteArray Read(const QString& relative) const { return fixture::ReadFile(Path(relative)); }

    // Writes every song's file and lists them in the given order.
    void Load(const QList<Song>& songs)
    {
        model.Clear(static_cast<int>(songs.size()));
        for (const Song& s : songs) {
            const QString path = Path(s.path);
            fixture::WriteFile(path, ContentOf(s.path));
            structID3v11 v1;
            v1.title = s.title;
            v1.artist = s.artist;
            v1.album = s.album;
            v1.track = s.track.isEmpty() ? QStringLiteral("0") : s.track;
            v1.genre = QStringLiteral("Other");
            v1.noTag = s.noTag;
            structID3v2x v2;
            v2.title = s.title;
            v2.artist = s.artist;
            v2.album = s.album;
            v2.track = s.track;
            v2.noTag = s.noTag;
            structszMpgHeader mpeg;
            mpeg.bitrate = s.bitrate;
            mpeg.mode = s.mode;
            model.Append({QFileInfo(path).fileName(), path}, v1, v2, mpeg, {});
        }
        model.Link();
    }

    // Runs `work` over every row of `list` in the batch frame.
    BatchResult RunAll(TagList list, const QString& label, const std::function<void(int, const QString&)>& work)
    {
        return runner.RunBatch(list, CRowSelection::All(model.RowCount(list)), label,
                               [&](int row, const QString& path) { work(row, path); });
    }

    QString StatusOf(TagList list, int row) { return model.RowStatus(list, row).GetText(); }
    QString PathOfRow(TagList list, int row) const { return model.RowPath(list, row).filePath; }

    // The files below the test folder, relative, sorted; folders end in "/".
    QStringList Tree() const
    {
        QStringList entries;
        QDir root(dir.path());
        const auto flags = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        std::function<void(const QString&)> walk = [&](const QString& folder) {
            for (const QFileInfo& info : QDir(folder).entryInfoList(flags, QDir::Name)) {
                const QString relative = root.relativeFilePath(info.filePath());
                if (info.isDir() && !info.isSymLink()) {
                    entries << relative + QLatin1Char('/');
                    walk(info.filePath());
                } else {
                    entries << relative;
                }
            }
        };
        walk(dir.path());
        return entries;
    }

    QTemporaryDir dir;
    CFileListModel model;
    CStatusLine statusLine;
    RecordingNotifier notifier;
    CReadyFlag ready;
    CBatchRunner runner{model, ready, statusLine, notifier};
};

}  // namespace renametest
