// Building a name from a record and reading it back with the same format
// gives the record's fields again, for both file names and folder chains.

#include "FormatFixtures.h"
#include "format/FormatText.h"
#include "format/FormatTokens.h"
#include "format/cfid3lib.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// No separator of the formats below, no forbidden character, blanks only inside.
QString RandomText(std::mt19937& rng)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789éØü',&");
    // Lengths run from 1 to 20. A blank has a one-in-seven chance at inner positions only, so a
    // text never starts or ends with a blank that trimming at a separator would remove.
    std::uniform_int_distribution<int> length(1, 20), letter(0, int(letters.size()) - 1), blank(0, 6);
    QString text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i)
        text.append(i > 0 && i < n - 1 && blank(rng) == 0 ? QLatin1Char(' ') : letters[letter(rng)]);
    return text;
}

template <class Record>
Record RandomRecord(std::mt19937& rng, int maxTrack)
{
    Record r;
    r.title = RandomText(rng);
    r.artist = RandomText(rng);
    r.album = RandomText(rng);
    r.comment = RandomText(rng);
    r.genre = RandomText(rng);
    r.year = QString::number(std::uniform_int_distribution<int>(1000, 2999)(rng));
    // The caller sets the track range, 255 for the v1 records and 5000 or 99 elsewhere.
    r.track = QString::number(std::uniform_int_distribution<int>(1, maxTrack)(rng));
    r.noTag = 0;
    return r;
}

template <class Record>
QString Field(const Record& r, int token)
{
    switch (token) {
    case tokenArtist: return r.artist;
    case tokenTitle: return r.title;
    case tokenAlbum: return r.album;
    case tokenYear: return r.year;
    case tokenComment: return r.comment;
    case tokenTrack: return r.track;
    case tokenGenre: return r.genre;
    // Tokens without a record field read as empty text, but ExpectFields skips tokenIgnore before
    // comparing.
    default: return {};
    }
}

template <class Record>
void ExpectFields(const QList<FieldValue>& fields, const Record& record, qsizetype count, const QString& built)
{
    // ASSERT stops the check when the count is wrong, because a missing field would shift every
    // comparison after it. The count must equal the number of tokens, so every token has to be
    // found.
    ASSERT_EQ(fields.size(), count) << built.toStdString();
    for (const FieldValue& f : fields) {
        if (f.token == tokenIgnore)
            continue;
        EXPECT_EQ(f.value, Field(record, f.token)) << built.toStdString() << " token " << f.token;
    }
}

const char* const kNameFormats[] = {
    "<Artist> - <Title>",
    "<Track>. <Artist> - <Title>",
    "[<Year>] <Album> (<Comment>)",
    "<Artist>_<Album>_<Title>",
    "{<Title>}",
};

const char* const kDirFormats[] = {
    "<Current Folder>/<Artist>/<Album> (<Year>)/",
    "/music/Songs/<Year>/Live/[<Comment>]/",
    "/<Album>_<Artist>/<Title>/",
};

class RoundTrip : public testing::Test {
protected:
    // A fixed seed gives the same records on each run, so a failing name can be reproduced.
    std::mt19937 rng{20240601};
    RecordingNotifier notifier;
};

TEST_F(RoundTrip, FileNamesReadBackTheirFields)
{
    for (const char* text : kNameFormats) {
        const cfid3lib engine(NameFormat(QString::fromUtf8(text)), {}, notifier);
        // FileNameFields stores values on the engine, so a non-const copy does the reading while
        // the const engine does the building.
        cfid3lib reader = engine;
        for (int i = 0; i < 200; ++i) {
            const auto v1 = RandomRecord<structID3v11>(rng, 255);
            const QString name1 = RemoveForbiddenChars(engine.BuildFileNameV1(v1));
            // NameWithoutExtension cuts the last four characters of the built name before it is
            // read back.
            ExpectFields(reader.FileNameFields(cfid3lib::NameWithoutExtension(name1)), v1,
                         engine.nameFormat.tokens.size(), name1);

            const auto v2 = RandomRecord<structID3v2x>(rng, 5000);
            const QString name2 = RemoveForbiddenChars(engine.BuildFileNameV2(v2));
            ExpectFields(reader.FileNameFields(cfid3lib::NameWithoutExtension(name2)), v2,
                         engine.nameFormat.tokens.size(), name2);
        }
    }
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(RoundTrip, FolderChainsReadBackTheirFields)
{
    for (const char* text : kDirFormats) {
        // Only the directory format matters here, so the name format is left empty.
        cfid3lib engine({}, DirFormat(QString::fromUtf8(text)), notifier);
        qsizetype tokenCount = 0;
        // FolderFields must return one field for each token across all levels, and this sums them.
        for (const CParsedFormat& level : engine.dirFormat.levels)
            tokenCount += level.tokens.size();
        for (int i = 0; i < 200; ++i) {
            structFilePathData path{QStringLiteral("x.mp3"), QStringLiteral("/in/x.mp3")};
            auto record = RandomRecord<structID3v2x>(rng, 99);
            // The record points at a local that lives only for this iteration, which is as long as
            // the record is used.
            record.path = &path;
            QStringList pieces = engine.BuildFolderListV2(record);
            const QString root = pieces.takeFirst();
            // The first piece is the root, and the rest are joined below it. A root that already
            // ends in '/' gets no second slash: root "/r" with pieces {"a", "b"} gives
            // "/r/a/b/x.mp3".
            const QString target = (root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))
                                   + pieces.join(QLatin1Char('/')) + QLatin1Char('/') + path.fileName;
            ExpectFields(engine.FolderFields(target), record, tokenCount, target);
        }
    }
}

} // namespace
