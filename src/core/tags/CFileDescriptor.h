#pragma once
// An open file descriptor that is closed on every way out, and the write
// loop shared by the code that writes through raw descriptors.

#include <QtGlobal>

class CFileDescriptor {
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor();
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now; returns 0 or the errno of a failure the system reports
    // only at close. EINTR is none: Linux releases the descriptor then.
    int Close();

private:
    int m_fd;
};

// Writes all `size` bytes of `data` to `fd` at `offset`, going on after an
// interrupted or short write. Returns 0 or errno.
int WriteAllAt(int fd, qint64 offset, const char* data, qint64 size);
