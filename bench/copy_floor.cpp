// The floor of any crash-safe rewrite: copies every file of a folder tree to
// "<name>.copy" beside it, flushing each copy to disk, and prints the
// microseconds per file.
//   copy_floor FOLDER

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: copy_floor FOLDER\n");
        return 2;
    }
    QStringList files;
    for (QDirIterator it(QString::fromLocal8Bit(argv[1]), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    static char buffer[1 << 20];
    QElapsedTimer timer;
    timer.start();
    for (const QString& file : files) {
        const int in = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        const int out = ::open(QFile::encodeName(file + QStringLiteral(".copy")).constData(),
                               O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0)
            return 1;
        for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;)
            if (::write(out, buffer, size_t(n)) != n)
                return 1;
        ::fsync(out);
        ::close(in);
        ::close(out);
    }
    std::printf("%lld\n", files.isEmpty() ? 0LL : timer.nsecsElapsed() / 1000 / files.size());
    return 0;
}
