/*
 * Maps errno values onto the FileCause set and turns each cause into a fixed English message.
 * FromErrno folds many errno values into one cause and wraps it with the path in a FileError,
 * whose message stays empty. FileCauseMessage gives the cause's own text, worded so that it needs
 * no file name.
 */
#include "model/FileError.h"

#include <cerrno>

// Each listed errno picks one cause; several share one, so EROFS and EISDIR both report
// accessDenied.
FileError FileError::FromErrno(int err, const QString& path)
{
    // The fallback for every errno the switch does not name, 0 included.
    FileCause cause = FileCause::generic;
    switch (err) {
    case ENOENT: cause = FileCause::fileNotFound; break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    // Path-shaped failures: a loop of symbolic links (ELOOP) reads as badPath, the same as a
    // missing folder (ENOTDIR).
    case EINVAL: cause = FileCause::badPath; break;
    case EMFILE:
    case ENFILE: cause = FileCause::tooManyOpenFiles; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    // EEXIST counts as a refusal of access, as when a file to be created is already there.
    case EEXIST: cause = FileCause::accessDenied; break;
    case EBUSY:
    case ETXTBSY: cause = FileCause::sharingViolation; break;
    case ENOLCK: cause = FileCause::lockViolation; break;
    // A quota (EDQUOT) or a file-size limit (EFBIG) is reported as a full disk, like ENOSPC.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: cause = FileCause::diskFull; break;
    case ESPIPE:
    // A seek on a pipe (ESPIPE) or past the offset range (EOVERFLOW) both become badSeek.
    case EOVERFLOW: cause = FileCause::badSeek; break;
    case EIO: cause = FileCause::hardIO; break;
    default: break;
    }
    // The path passes through unchanged and no message is given, so a caller falls back to the
    // cause's text.
    return FileError(cause, path);
}

// One text per enumerator; the causes from damagedTag on state that the file was left as it is,
// where that holds.
QString FileCauseMessage(FileCause cause)
{
    // No default label, so a compiler that checks enum switches can flag an enumerator given no
    // text.
    switch (cause) {
    case FileCause::none: return QStringLiteral("No error occurred.");
    case FileCause::generic: return QStringLiteral("An unspecified error occurred while accessing an unnamed file.");
    case FileCause::fileNotFound: return QStringLiteral("an unnamed file was not found.");
    case FileCause::badPath: return QStringLiteral("All or part of the path is invalid.");
    case FileCause::tooManyOpenFiles: return QStringLiteral("There are too many open files.");
    case FileCause::accessDenied: return QStringLiteral("Access to an unnamed file was denied.");
    case FileCause::invalidFile: return QStringLiteral("An invalid file handle was associated with an unnamed file.");
    case FileCause::removeCurrentDir: return QStringLiteral("Could not remove the current working folder.");
    case FileCause::directoryFull: return QStringLiteral("There are no more directory entries.");
    case FileCause::badSeek: return QStringLiteral("Error trying to set the file pointer on an unnamed file.");
    case FileCause::hardIO: return QStringLiteral("There was a hardware error while accessing an unnamed file.");
    case FileCause::sharingViolation: return QStringLiteral("Sharing violation occurred while accessing an unnamed file.");
    case FileCause::lockViolation: return QStringLiteral("A locking violation occurred while accessing an unnamed file.");
    case FileCause::diskFull: return QStringLiteral("Disk full while accessing an unnamed file.");
    case FileCause::endOfFile: return QStringLiteral("Attempted to access an unnamed file past its end.");
    case FileCause::damagedTag: return QStringLiteral("The ID3v2 tag is damaged or too large to be read safely; it was left as it is.");
    case FileCause::damagedFrame: return QStringLiteral("The ID3v2 tag is damaged; the fields read before the damage are shown, and it was left as it is.");
    case FileCause::unsupportedTag: return QStringLiteral("The ID3v2 tag holds grouped or encrypted frames, which cannot be rewritten safely; it was left as it is.");
    case FileCause::tagOverlapsAppendedTags: return QStringLiteral("The ID3v2 tag's declared size reaches into the tags appended at the end; removing them would cut the ID3v2 tag, so the file was left as it is.");
    case FileCause::emptyBuiltName: return QStringLiteral("The format builds an empty name: the file has no tag, or the tag fields the format uses are empty.");
    case FileCause::id3v1TrackOutOfRange: return QStringLiteral("The ID3v1.1 track must be a whole number from 0 to 255; the file was left as it is.");
    case FileCause::id3v1GenreNotInTable: return QStringLiteral("The ID3v1.1 genre must be a name of the genre list; the file was left as it is.");
    case FileCause::tagTooLarge: return QStringLiteral("The ID3v2 tag would grow past 64 MiB, more than is read safely; the file was left as it is.");
    case FileCause::imageNotJpegOrPng: return QStringLiteral("The image is neither a JPEG nor a PNG image.");
    case FileCause::imageUndecodable: return QStringLiteral("The image cannot be decoded.");
    case FileCause::imageTooLarge: return QStringLiteral("The image is larger than 16 MiB.");
    case FileCause::noFolderImage: return QStringLiteral("The folder holds no cover, folder or front image (.jpg, .jpeg or .png).");
    case FileCause::noPicture: return QStringLiteral("The file holds no picture");
    case FileCause::imageExists: return QStringLiteral("The image file already exists; it was not replaced.");
    case FileCause::noSourceTag: return QStringLiteral("The file has no tag to copy from; copying would only empty the other tag's fields, so the file was left as it is.");
    }
    // Reached only for a value outside the enumerators, such as a cast integer; it reads like
    // generic.
    return QStringLiteral("An unspecified error occurred while accessing an unnamed file.");
}
