#pragma once
// Keeps the reads of the next files of a scan in flight while the current
// one is parsed, so a listing from a cold disk waits for many reads at once
// instead of one after the other. The scan starts it at the first file it
// had to wait for, so a listing from memory pays for no threads. A walker
// thread goes through the folder tree in the order the scan does, passes
// the files the scan already took, and hands the next MP3 files to a few
// reader threads, which open each one and ask the system to read its start
// and its end ahead (posix_fadvise WILLNEED). They run at most kWindow files
// ahead of the file the scan takes. Nothing is kept: when its turn comes, the scan
// reads the file as it then is, so a file that changed or vanished in
// between is read as it is now, and a file read ahead but never taken (the
// scan stopped) is simply not listed.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <utility>
#include <vector>

class CReadAhead {
public:
    static constexpr int kWindow = 48;
    static constexpr int kReaders = 4;

    // Starts reading ahead in `folder` (and its subfolders when `recurse`)
    // behind the first `taken` MP3 files, which the scan has taken.
    CReadAhead(const QString& folder, bool recurse, long taken);
    // Stops the threads; reads already asked for may still complete.
    ~CReadAhead();
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;

    // The scan took its next file.
    void Taken();

private:
    void Walk(const std::string& folder, std::vector<std::pair<dev_t, ino_t>>& path);
    void ReadAheadLoop();

    const bool m_recurse;
    std::mutex m_mutex;
    std::condition_variable m_roomAhead;  // the walker waits for the scan to take files
    std::condition_variable m_work;       // the readers wait for a file to read ahead
    std::deque<std::string> m_queue;      // files waiting for a reader
    long m_walked = 0;                    // MP3 files the walker met
    long m_taken;                         // files the scan took
    std::atomic<bool> m_stop = false;
    bool m_walkDone = false;
    std::thread m_walker;
    std::vector<std::thread> m_readers;
};
