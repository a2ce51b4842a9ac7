#pragma once
// A tag the engine refuses to rewrite. It is an OsError, so the batch frame
// records it in the file's status like any other failure; the code gives the
// status text.

#include "model/FileError.h"

#include <cerrno>

class ID3v2Error : public OsError {
public:
    enum class Reason {
        unreadableTag,             // damaged, over the size caps, or cut off by the end of the file
        groupedOrEncryptedFrames,  // TagLib would write such frames back wrongly
    };

    explicit ID3v2Error(Reason reason)
        : OsError(reason == Reason::unreadableTag ? EBADMSG : ENOTSUP), m_reason(reason)
    {
    }
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};
