/*
 * Owns one descriptor and closes it at most once; WriteAllAt uses pwrite, so the descriptor's file
 * offset does not move.
 */
#include "tags/CFileDescriptor.h"

#include <cerrno>
#include <unistd.h>

CFileDescriptor::~CFileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int CFileDescriptor::Close()
{
    const int fd = m_fd;
    // Cleared before closing, so the destructor does not close the descriptor again.
    m_fd = -1;
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
}

int WriteAllAt(int fd, qint64 offset, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, data, size_t(size), offset);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += put;
        offset += put;
        size -= put;
    }
    return 0;
}
