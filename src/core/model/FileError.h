#pragma once
// The two kinds of failure the file operations raise. A FileError carries one
// of the classic file-error causes; an OsError carries a raw errno value.

#include <QString>
#include <exception>

enum class FileCause {
    none = 0,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
    // Beyond the classic causes: a tag that is present but cannot be used.
    damagedTag,      // damaged, cut off, or over the sizes read safely
    unsupportedTag,  // holds frames that would be written back wrongly
    damagedFrame,    // read up to a damaged frame, so never rewritten
    // Refusals that leave the file as it is.
    tagOverlapsAppendedTags,  // the ID3v2 tag's declared size reaches into the appended tags
    emptyBuiltName,           // a format built no name: no tag, or the fields it uses are empty
    id3v1TrackOutOfRange,     // a track the ID3v1.1 tag cannot hold: not a whole number from 0 to 255
    id3v1GenreNotInTable,     // a genre the ID3v1.1 tag cannot hold: not a name of the genre table
    tagTooLarge,              // the new ID3v2 tag would be larger than is read safely
    noSourceTag,              // a copy from a tag the file does not have
    // Cover art.
    imageNotJpegOrPng,  // an image to write is neither JPEG nor PNG by its first bytes
    imageUndecodable,   // an image to write does not decode within the limits
    imageTooLarge,      // an image to write is larger than 16 MiB
    noFolderImage,      // the file's folder holds no cover, folder or front image
    noPicture,          // the file holds no picture to extract
    imageExists,        // an extracted image would replace an existing file
};

class FileError : public std::exception {
public:
    FileError(FileCause cause, QString path = {}) : m_cause(cause), m_path(std::move(path)) {}
    // A refusal with a text of its own, shown instead of the cause's.
    FileError(FileCause cause, QString path, QString message)
        : m_cause(cause), m_path(std::move(path)), m_message(std::move(message))
    {
    }
    // Maps an errno value to the nearest cause.
    static FileError FromErrno(int err, const QString& path = {});
    FileCause cause() const { return m_cause; }
    const QString& path() const { return m_path; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "file error"; }

private:
    FileCause m_cause;
    QString m_path;
    QString m_message;
};

class OsError : public std::exception {
public:
    explicit OsError(int code) : m_code(code) {}
    int code() const { return m_code; }
    const char* what() const noexcept override { return "operating-system error"; }

private:
    int m_code;
};

// The message for a cause, worded for an unnamed file.
QString FileCauseMessage(FileCause cause);
