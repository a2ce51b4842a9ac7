#include "model/CDirectoryScan.h"

#include "model/CReadAhead.h"
#include "model/CReadOnlyFile.h"
#include "model/FileError.h"
#include "mpeg/CMpgHeader.h"
#include "tags/ID3v2Tag.h"
#include "tags/massid3lib.h"

#include <QFile>

#include <cerrno>
#include <optional>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// One folder's entries as the file system returns them. Symbolic links are
// followed, but a folder already on the way down (a link loop) is skipped.
class FolderReader {
public:
    FolderReader(const QString& folder, FolderSet& visited)
    {
        const QByteArray native = QFile::encodeName(folder);
        struct stat st {};
        if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return;
        m_key = {st.st_dev, st.st_ino};
        if (!visited.insert(m_key).second)
            return;
        m_visited = &visited;
        m_dir = ::opendir(native.constData());
        m_prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    }
    ~FolderReader()
    {
        if (m_dir)
            ::closedir(m_dir);
        if (m_visited)
            m_visited->erase(m_key);
    }
    bool IsOpen() const { return m_dir != nullptr; }

    // The next entry other than "." and "..": its name and whether it is a folder.
    bool Next(QString& name, QString& path, bool& isFolder)
    {
        while (dirent* entry = ::readdir(m_dir)) {
            const char* raw = entry->d_name;
            if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
                continue;
            name = QFile::decodeName(raw);
            path = m_prefix + name;
            if (entry->d_type == DT_DIR) {
                isFolder = true;
            } else if (entry->d_type == DT_REG) {
                isFolder = false;
            } else {
                struct stat st {};
                isFolder = ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
            }
            return true;
        }
        return false;
    }

private:
    DIR* m_dir = nullptr;
    FolderSet* m_visited = nullptr;
    FolderKey m_key {};
    QString m_prefix;
};

// What the readers of one file look at, read with one call each: the
// ID3v2 tag of a typical file and the start of the audio behind it, and the
// tags appended at the end. Reads beyond them go to the file.
constexpr qint64 kHeadBytes = 12 * 1024;
constexpr qint64 kTailBytes = 1024;

// Runs one tag reader; returns false after recording its failure in the
// status (a file error by its cause, anything else by errno).
template <typename Read>
bool ReadTag(CErrorStatus& status, Read read)
{
    try {
        read();
        return true;
    } catch (const FileError& e) {
        status.fileCause = static_cast<int>(e.cause());
    } catch (const OsError& e) {
        status.osError = e.code();
    } catch (const std::exception&) {
        status.osError = errno ? errno : EIO;
    }
    return false;
}

}  // namespace

bool CDirectoryScan::ReadFile(const QString& path, structszMpgHeader& mpeg, structID3v11& v1,
                              structID3v2x& v2, CErrorStatus& status)
{
    status = CErrorStatus {};
    std::optional<CReadOnlyFile> file;
    FileError openError(FileCause::none, path);
    bool fromMemory = true;
    try {
        file.emplace(path);
        fromMemory = file->Preload(kHeadBytes, kTailBytes);
    } catch (const FileError& e) {
        openError = e;  // still listed: the tag readers report it
    }

    CMpgHeader header;
    if (file)
        header.Read(*file);
    else
        header.Read(path);
    header.GetInfo(mpeg);

    const bool readV1 = ReadTag(status, [&] {
        if (!file)
            throw openError;
        massid3lib::ReadID3v1Tag(v1, *file);
    });
    if (!readV1)
        massid3lib::SetEmptyID3v1(v1);
    // A damaged tag keeps the fields read before the damage; its status says so.
    ID3v2Document::State v2State = ID3v2Document::State::unreadable;
    const bool readV2 = ReadTag(status, [&] {
        if (!file)
            throw openError;
        v2State = ReadID3v2Tag(*file, v2);
        ID3v2Document::RefuseDamage(v2State, path);
    });
    if (!readV2 && v2State != ID3v2Document::State::damaged)
        v2 = structID3v2x {};
    return fromMemory;
}

CDirectoryScan::CDirectoryScan(CFileListModel& model, CStatusLine& statusLine, bool recurse)
    : m_model(model), m_status(statusLine), m_recurse(recurse)
{
}

CDirectoryScan::~CDirectoryScan() = default;

void CDirectoryScan::Run(const QString& folder)
{
    cancelRequested = false;
    m_model.foundCount = CountFiles(folder);
    m_status.StartProgress(m_model.foundCount, QStringLiteral("Reading"));
    m_model.Clear(m_model.foundCount);
    m_folder = folder;
    ReadFiles(folder);
    // An empty list of a folder of folders (Artist/Album) says where the
    // files are likely to be.
    if (m_model.fileCount == 0 && m_skippedFolders && !cancelRequested)
        m_status.ShowStatus(QStringLiteral("Status: 0 Files (subfolders not scanned)"));
    m_readAhead.reset();
    m_model.Link();
    m_model.SortRows(TagList::V1, kFileNameColumn, true);
    m_model.SortRows(TagList::V2, kFileNameColumn, true);
}

int CDirectoryScan::CountFiles(const QString& folder)
{
    FolderReader reader(folder, m_visited);
    if (!reader.IsOpen())
        return 0;
    int count = 0;
    QString name, path;
    bool isFolder = false;
    while (!cancelRequested && reader.Next(name, path, isFolder)) {
        if (pumpMessages)
            pumpMessages();
        if (cancelRequested)
            break;
        if (isFolder) {
            if (m_recurse)
                count += CountFiles(path);
            else
                m_skippedFolders = true;
        } else if (massid3lib::IsMp3Path(name)) {
            ++count;
        }
    }
    return count;
}

void CDirectoryScan::ReadFiles(const QString& folder)
{
    FolderReader reader(folder, m_visited);
    if (!reader.IsOpen())
        return;
    QString name, path;
    bool isFolder = false;
    while (!cancelRequested && reader.Next(name, path, isFolder)) {
        if (pumpMessages)
            pumpMessages();
        if (cancelRequested)
            break;
        if (isFolder) {
            if (m_recurse)
                ReadFiles(path);
        } else if (massid3lib::IsMp3Path(name)) {
            structszMpgHeader mpeg;
            structID3v11 v1;
            structID3v2x v2;
            CErrorStatus status;
            const bool fromMemory = ReadFile(path, mpeg, v1, v2, status);
            m_texts.ShareRecords(mpeg, v1, v2);
            m_model.Append({name, path}, std::move(v1), std::move(v2), std::move(mpeg), status);
            if (m_readAhead)
                m_readAhead->Taken();
            else if (!fromMemory)
                m_readAhead = std::make_unique<CReadAhead>(m_folder, m_recurse, m_model.fileCount);
            m_status.StepProgress();
        }
    }
    m_status.ShowStatus(QStringLiteral("Status: %1 Files").arg(m_model.fileCount));
}
