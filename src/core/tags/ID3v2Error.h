#pragma once
// A tag the engine refuses to rewrite; the file is left as it is. It is a
// FileError with a cause of its own, so the batch frame records it in the
// file's status like any other file failure.

#include "model/FileError.h"

class ID3v2Error : public FileError {
public:
    enum class Reason {
        unreadableTag,             // damaged, over the size caps, or cut off by the end of the file
        damagedFrame,              // read up to a damaged frame; what follows it is lost
        groupedOrEncryptedFrames,  // TagLib would write such frames back wrongly
    };

    explicit ID3v2Error(Reason reason, QString path = {}) : FileError(CauseOf(reason), std::move(path)), m_reason(reason)
    {
    }
    Reason reason() const { return m_reason; }

private:
    static FileCause CauseOf(Reason reason)
    {
        switch (reason) {
        case Reason::unreadableTag: return FileCause::damagedTag;
        case Reason::damagedFrame: return FileCause::damagedFrame;
        case Reason::groupedOrEncryptedFrames: break;
        }
        return FileCause::unsupportedTag;
    }

    Reason m_reason;
};
