// Clean ID3v1.1 Tags on real files: bytes behind each field's text become
// zero, the tag becomes a valid ID3v1.1 tag, both rows show the result.

#include "TagOpsTestSupport.h"
#include "ops/CleanID3v1Tags.h"

using namespace tagops;

namespace {

const QByteArray kAudio = fixture::Audio(4);

class CleanID3v1TagsTest : public TagOpsTest {};

TEST_F(CleanID3v1TagsTest, ZeroesBehindTheTextsAndMakesID3v11)
{
    // title, artist, album, year, comment (30 bytes: ID3v1.0), no track, genre
    const fixture::Id3v1Fields dirty = {QByteArray("abc\0def", 7), "Artist   ", {}, QByteArray("19\0x", 4),
                                        "A comment of thirty characters", -1, 17};
    const QString path = folder.Write(QStringLiteral("a.mp3"), kAudio + fixture::Id3v1Tag(dirty));
    const QString untagged = folder.Write(QStringLiteral("b.mp3"), kAudio);
    Load({path, untagged});
    ASSERT_EQ(V1(0).title, QStringLiteral("abc def"));

    const BatchResult result = RunAll(TagList::V2, CleanID3v1TagsLabel(),
                                      [&](int row, const QString&) { CleanID3v1TagOfFile(model, TagList::V2, row); });

    EXPECT_EQ(result.succeeded, 2);
    // The old 30th comment character is now the track.
    const fixture::Id3v1Fields clean = {"abc", "Artist", {}, "19", "A comment of thirty characte", 's', 17};
    EXPECT_EQ(ReadFile(path), kAudio + fixture::Id3v1Tag(clean));
    EXPECT_EQ(ReadFile(untagged), kAudio);
    EXPECT_EQ(V1(0).title, QStringLiteral("abc"));
    EXPECT_EQ(V1(0).track, QStringLiteral("115"));
    EXPECT_EQ(view.statusTexts.last(), QStringLiteral("Status: Cleaned ID3v1.1 Tags 2 of 2 Files"));
}

}  // namespace
