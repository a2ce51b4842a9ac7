#include "model/CReadAhead.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes the scan's readers look at: the start of a file (its ID3v2 tag
// and the first audio frames) and its end (the appended tags).
constexpr off_t kHead = 64 * 1024;
constexpr off_t kTail = 4 * 1024;

bool IsMp3Name(const char* name)
{
    const size_t n = std::strlen(name);
    return n >= 4 && strncasecmp(name + n - 4, ".mp3", 4) == 0;
}

void AskToReadAhead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
    const int file = fd >= 0 ? fd : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    struct stat st {};
    if (::fstat(file, &st) == 0 && S_ISREG(st.st_mode)) {
        ::posix_fadvise(file, 0, std::min<off_t>(kHead, st.st_size), POSIX_FADV_WILLNEED);
        if (st.st_size > kHead)
            ::posix_fadvise(file, std::max<off_t>(kHead, st.st_size - kTail), kTail, POSIX_FADV_WILLNEED);
    }
    ::close(file);
}

}  // namespace

CReadAhead::CReadAhead(const QString& folder, bool recurse, long taken) : m_recurse(recurse), m_taken(taken)
{
    const std::string root = QFile::encodeName(folder).toStdString();
    m_walker = std::thread([this, root] {
        std::vector<std::pair<dev_t, ino_t>> path;
        Walk(root, path);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_walkDone = true;
        m_work.notify_all();
    });
    for (int i = 0; i < kReaders; ++i)
        m_readers.emplace_back([this] { ReadAheadLoop(); });
}

CReadAhead::~CReadAhead()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_roomAhead.notify_all();
    m_work.notify_all();
    m_walker.join();
    for (std::thread& reader : m_readers)
        reader.join();
}

void CReadAhead::Taken()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A walker that ran a whole window ahead goes on once half of it was
    // taken, so it is woken once per half window rather than once per file.
    if (++m_taken == m_walked - kWindow / 2)
        m_roomAhead.notify_one();
}

// The scan's order: each folder's entries as the system returns them, a
// subfolder's files where the subfolder stands; a folder already on the way
// down (a link loop) is skipped.
void CReadAhead::Walk(const std::string& folder, std::vector<std::pair<dev_t, ino_t>>& path)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    const std::pair<dev_t, ino_t> key {st.st_dev, st.st_ino};
    if (std::find(path.begin(), path.end(), key) != path.end())
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    path.push_back(key);
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        const std::string child = prefix + name;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat cst {};
            isFolder = ::stat(child.c_str(), &cst) == 0 && S_ISDIR(cst.st_mode);
        }
        if (isFolder) {
            if (m_recurse)
                Walk(child, path);
        } else if (IsMp3Name(name)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_walked - m_taken >= kWindow)
                m_roomAhead.wait(lock, [&] { return m_stop || m_walked - m_taken <= kWindow / 2; });
            if (m_stop)
                break;
            if (++m_walked > m_taken) {
                m_queue.push_back(child);
                m_work.notify_one();
            }
        }
        if (m_stop)
            break;
    }
    path.pop_back();
    ::closedir(dir);
}

void CReadAhead::ReadAheadLoop()
{
    for (;;) {
        std::string file;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [&] { return m_stop || !m_queue.empty() || m_walkDone; });
            if (m_stop || m_queue.empty())
                return;
            file = std::move(m_queue.front());
            m_queue.pop_front();
        }
        AskToReadAhead(file);
    }
}
