// Times cover art:
//   bench_cover image FILE BYTES      writes a JPEG of about BYTES bytes (noise,
//                                     so that it compresses like a photograph)
//   bench_cover thumbnail RUNS        the thumbnail of a 5 MiB JPEG front cover:
//                                     the core's read of the picture, its decode,
//                                     both together, the cover view from ShowFile
//                                     until the thumbnail is shown, and the main
//                                     window from a key that moves to such a file
//                                     until its thumbnail is shown
//   bench_cover arrows FOLDER         the ID3v2.x list of FOLDER held on the Down
//                                     key (one row each 33 ms, the usual key
//                                     repeat): the longest stop of the window
//                                     between two keys, how many decodes were
//                                     shown against rows passed, and how long the
//                                     last row's cover took after the last key
// Times are milliseconds; every figure goes to stdout as "name value...".

#include "app/CFolderCommands.h"
#include "app/CPellucorDlg.h"
#include "fixtures/Id3v2Fixture.h"
#include "fixtures/MpegFixture.h"
#include "lists/CListDlg.h"
#include "pages/CCoverView.h"
#include "pages/CID3V2Page.h"
#include "tags/CoverPreview.h"
#include "tags/ID3v2Pictures.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The wall clock and this thread's CPU time of each run: on a machine shared
// with other work the wall clock mostly measures the wait for a core.
struct RunTimes {
    std::vector<double> wall, cpu;

    template <class Run>
    void Time(Run run)
    {
        QElapsedTimer timer;
        const double cpuStart = ThreadCpuMs();
        timer.start();
        run();
        wall.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back(ThreadCpuMs() - cpuStart);
    }

    void Print(const char* name) const { std::printf("%s median %.1f cpu %.1f\n", name, Median(wall), Median(cpu)); }
};

// A JPEG of noise, about `bytes` long.
QByteArray NoiseJpeg(qint64 bytes)
{
    int side = 256;
    QByteArray jpeg;
    for (;;) {
        QImage image(side, side, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < side; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < side; ++x)
                line[x] = random.generate() | 0xff000000u;
        }
        jpeg.clear();
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 92);
        if (jpeg.size() >= bytes)
            return jpeg;
        side = int(side * 1.25);
    }
}

QByteArray Mp3WithCover(const QByteArray& jpeg)
{
    return fixture::Id3v2Builder(3)
               .Text("TIT2", "Song")
               .Frame("APIC", fixture::PictureBody("image/jpeg", jpeg, 3))
               .Build()
         + fixture::Audio(20);
}

int Image(const QString& path, qint64 bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(NoiseJpeg(bytes)) > 0 ? 0 : 1;
}

// The main window on the ID3v2.x tab with a folder listed, subfolders too,
// and its first row current.
class ListedWindow {
public:
    explicit ListedWindow(const QString& folder)
    {
        m_options.settingsFile = m_settings.filePath(QStringLiteral("zell.ini"));
        QFile ini(m_options.settingsFile);
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[OpenDlg]\nInitialPath=%1\nRecursesubdir=1\n[CurrentTab]\nnTab=1\n").arg(folder).toUtf8());
        ini.close();
        m_window = std::make_unique<CPellucorDlg>(m_options);
        m_window->Start();
        m_window->Folders().Refresh();
        m_window->SelectTab(1);
        List().View()->setFocus();
        List().View()->setCurrentIndex(List().View()->model()->index(0, 0));
    }

    CPellucorDlg& Window() const { return *m_window; }
    CListDlg& List() const { return m_window->List(TagList::V2); }
    CCoverView& Cover() const { return m_window->V2Page().Cover(); }
    void WaitForCover() const
    {
        while (Cover().Loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    QTemporaryDir m_settings;
    MainWindowOptions m_options;
    std::unique_ptr<CPellucorDlg> m_window;
};

int Thumbnail(int runs)
{
    QTemporaryDir dir;
    const QByteArray jpeg = NoiseJpeg(5 << 20);
    const QString path = dir.filePath(QStringLiteral("big.mp3"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Mp3WithCover(jpeg)) <= 0)
        return 1;
    file.close();
    QSize size;
    DecodeImage(jpeg, {}, &size);
    std::printf("jpeg %lld bytes, %d x %d pixels\n", qint64(jpeg.size()), size.width(), size.height());

    CCoverView view;
    view.show();
    const QSize bound(view.ThumbnailSide(), view.ThumbnailSide());
    RunTimes read, decode, core, window, full;
    for (int i = 0; i < runs; ++i) {
        std::optional<ID3v2Picture> picture;
        read.Time([&] { picture = ReadID3v2Picture(path); });
        decode.Time([&] { DecodeImage(picture->data, bound); });
        CoverPreview preview;
        core.Time([&] { preview = CoverPreview::Load(path, bound); });
        if (preview.state != CoverPreview::State::picture)
            return 1;
        view.ShowFile({});
        window.Time([&] {
            view.ShowFile(path);
            while (view.Loading())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
        full.Time([&] { DecodeImage(jpeg, {}); });
    }
    read.Print("read_picture_ms");
    decode.Print("decode_to_thumbnail_ms");
    core.Print("thumbnail_core_ms");
    // The window's thread only waits: its CPU time says nothing.
    std::printf("thumbnail_window_ms median %.1f\n", Median(window.wall));
    full.Print("full_size_decode_ms");

    // The main window, from the key that moves to the other of two such
    // files until that file's thumbnail is shown.
    if (!QFile::copy(path, dir.filePath(QStringLiteral("big2.mp3"))))
        return 1;
    const ListedWindow listed(dir.path());
    listed.WaitForCover();
    RunTimes rowChange;
    for (int i = 0; i < runs; ++i) {
        rowChange.Time([&] {
            QTest::keyClick(listed.List().View(), i % 2 ? Qt::Key_Up : Qt::Key_Down);
            listed.WaitForCover();
        });
    }
    std::printf("thumbnail_row_change_ms median %.1f\n", Median(rowChange.wall));
    return listed.Cover().Preview().state == CoverPreview::State::picture ? 0 : 1;
}

int Arrows(const QString& folder)
{
    const ListedWindow listed(folder);
    CListDlg& list = listed.List();
    const int rows = listed.Window().model.RowCount(TagList::V2);
    CCoverView& cover = listed.Cover();
    int shown = 0;
    QObject::connect(&cover, &CCoverView::previewShown, [&shown] { ++shown; });
    QElapsedTimer total;
    total.start();
    double longest = 0;
    for (int row = 1; row < rows; ++row) {
        QElapsedTimer key;
        key.start();
        QTest::keyClick(list.View(), Qt::Key_Down);
        longest = std::max(longest, key.nsecsElapsed() / 1e6);
        // The rest of the 33 ms until the next repeat goes to the events.
        while (key.elapsed() < 33)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QElapsedTimer last;
    last.start();
    listed.WaitForCover();
    std::printf("rows %d in %.0f ms\n", rows, total.nsecsElapsed() / 1e6);
    std::printf("longest_key_ms %.1f\n", longest);
    std::printf("previews_shown %d of %d rows\n", shown, rows);
    std::printf("last_cover_after_last_key_ms %.1f\n", last.nsecsElapsed() / 1e6);
    return list.currentRow() == rows - 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("image"))
        return Image(args[2], args[3].toLongLong());
    if (args.size() == 3 && args[1] == QLatin1String("thumbnail"))
        return Thumbnail(args[2].toInt());
    if (args.size() == 3 && args[1] == QLatin1String("arrows"))
        return Arrows(args[2]);
    std::fprintf(stderr, "usage: bench_cover image FILE BYTES | thumbnail RUNS | arrows FOLDER\n");
    return 2;
}
