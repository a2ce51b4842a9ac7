// Writes a benchmark corpus of MP3 files in nested folders:
//   make_corpus FOLDER COUNT
// Artist/album folders of ten files; every file has a typical 4 KiB ID3v2.3
// tag (some with a picture or lyrics) and most an ID3v1.1 tag; the audio is
// a mix of MPEG 1 CBR, MPEG 1 VBR with a Xing frame, MPEG 2 and MPEG 2.5.

#include "fixtures/Id3v2Fixture.h"
#include "fixtures/MpegFixture.h"
#include "fixtures/TagFixture.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

QByteArray Audio(int i)
{
    fixture::FrameSpec frame;
    switch (i % 10) {
    case 0: case 1:  // MPEG 1 VBR
        return fixture::XingFrame(frame, 40) + fixture::MpegFrames(frame, 39);
    case 2:  // MPEG 2, 22050 Hz, 64 kbps
        frame.version = fixture::FrameSpec::mpeg2;
        frame.bitrateIndex = 8;
        return fixture::MpegFrames(frame, 60);
    case 3:  // MPEG 2.5, 11025 Hz, 32 kbps mono
        frame.version = fixture::FrameSpec::mpeg25;
        frame.bitrateIndex = 4;
        frame.mode = 3;
        return fixture::MpegFrames(frame, 60);
    default:  // MPEG 1, 128 kbps joint stereo
        frame.mode = 1;
        return fixture::MpegFrames(frame, 40);
    }
}

QByteArray Id3v2(int i, const QString& artist, const QString& album)
{
    fixture::Id3v2Builder tag(3);
    tag.Text("TIT2", QStringLiteral("Song number %1").arg(i))
        .Text("TPE1", artist)
        .Text("TALB", album)
        .Text("TYER", QStringLiteral("%1").arg(1970 + i % 50))
        .Text("TRCK", QStringLiteral("%1/10").arg(i % 10 + 1))
        .Text("TCON", QStringLiteral("(17)Rock"))
        .Frame("COMM", fixture::DescribedBody("eng", {}, QStringLiteral("Ripped for the benchmark")))
        .Text("TENC", QStringLiteral("LAME 3.100"));
    if (i % 10 == 5)
        tag.Frame("APIC", fixture::PictureBody("image/jpeg", QByteArray(3000, '\x5a')));
    if (i % 10 == 6)
        tag.Frame("USLT", fixture::DescribedBody("eng", {}, QString(QStringLiteral("la la la\n")).repeated(40)));
    const int used = tag.Build().size();
    return tag.Padding(std::max(0, 4096 - used)).Build();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_corpus FOLDER COUNT\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    for (int i = 0; i < count; ++i) {
        const QString artist = QStringLiteral("Artist %1").arg(i / 100);
        const QString album = QStringLiteral("Album %1").arg(i / 10);
        const QString folder = root + QLatin1Char('/') + artist + QLatin1Char('/') + album;
        if (i % 10 == 0)
            QDir().mkpath(folder);
        QByteArray bytes = Id3v2(i, artist, album) + Audio(i);
        if (i % 5 != 4) {
            fixture::Id3v1Fields v1;
            v1.title = QStringLiteral("Song number %1").arg(i).toLatin1();
            v1.artist = artist.toLatin1();
            v1.album = album.toLatin1();
            v1.year = "1999";
            v1.track = i % 10 + 1;
            v1.genre = 17;
            bytes += fixture::Id3v1Tag(v1);
        }
        QFile file(folder + QStringLiteral("/%1 - Song number %2.mp3").arg(i % 10 + 1, 2, 10, QLatin1Char('0')).arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
