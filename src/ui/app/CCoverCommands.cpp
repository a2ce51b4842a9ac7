/*
 * Connects the cover view's add, extract, remove and drop signals to cover operations. Setting or
 * removing covers runs through the batch frame over the current list's selection. Extracting the
 * shown cover works on one file and asks where to save it. Load and extract failures come back as
 * FileError and are shown as one message.
 */
#include "app/CCoverCommands.h"

#include "app/CBatchCommands.h"
#include "app/CPellucorDlg.h"
#include "app/MainDialogs.h"
#include "lists/CListDlg.h"
#include "model/FileError.h"
#include "ops/CoverArt.h"
#include "pages/CCoverView.h"
#include "pages/CID3V2Page.h"

#include <QDir>
#include <QFileInfo>

CCoverCommands::CCoverCommands(CPellucorDlg& window) : m_window(window)
{
    CCoverView* view = &window.V2Page().Cover();
    // The view is the connection context, so the connections end when the view is destroyed, and
    // `this` must live at least as long as the view.
    QObject::connect(view, &CCoverView::addRequested, view, [this] { AddOrReplace(); });
    QObject::connect(view, &CCoverView::extractRequested, view, [this] { ExtractCurrent(); });
    QObject::connect(view, &CCoverView::removeRequested, view, [this] { RemoveCovers(); });
    QObject::connect(view, &CCoverView::imageDropped, view, [this](const QString& path) { SetCover(path); });
}

void CCoverCommands::AddOrReplace()
{
    if (!m_window.Ready().IsReady())
        return;
    QString& folder = m_window.MutableSettings().picturePath;
    const std::optional<QString> image = m_window.Dialogs().ChooseCoverImage(folder);
    if (!image)
        return;
    // The chosen image's folder, with a trailing slash, is kept in the settings as the start
    // folder for the next choice.
    folder = QFileInfo(*image).absolutePath() + QLatin1Char('/');
    SetCover(*image);
}

void CCoverCommands::SetCover(const QString& imagePath)
{
    if (!m_window.Ready().IsReady())
        return;
    std::optional<CoverImage> image;
    try {
        // Load reports a refused image by throwing FileError; the message is shown and no batch
        // runs.
        image = CoverImage::Load(imagePath);
    } catch (const FileError& e) {
        m_window.GetNotifier().Inform(CoverImage::RefusalText(imagePath, e));
        return;
    }
    CBatchCommands& batch = m_window.Batch();
    const TagList list = batch.Working();
    batch.Run(SetCoverLabel(), [&](int row, const QString&) {
        // The same loaded image goes to each row as the front cover.
        SetCoverOfFile(m_window.model, list, row, *image, PictureType::frontCover);
    });
}

void CCoverCommands::ExtractCurrent()
{
    if (!m_window.Ready().IsReady())
        return;
    const QString path = m_window.V2Page().Cover().File();
    // An empty path means the view shows no file, so there is nothing to extract.
    if (path.isEmpty())
        return;
    try {
        const std::optional<ID3v2Picture> picture = ReadID3v2Picture(path);
        // A missing picture and a linked one both end up as the noPicture error.
        if (!picture || picture->IsLink())
            throw FileError(FileCause::noPicture, path);
        const QString suggested = QDir(QFileInfo(path).absolutePath()).filePath(CoverFileName(*picture));
        const std::optional<QString> target = m_window.Dialogs().ChooseCoverSaveFile(suggested);
        if (target)
            WriteImageFile(*target, picture->data, true);
    } catch (const FileError& e) {
        m_window.GetNotifier().Inform(CoverImage::RefusalText(e.path(), e));
    }
}

void CCoverCommands::RemoveCovers()
{
    CBatchCommands& batch = m_window.Batch();
    const TagList list = batch.Working();
    batch.Run(RemoveCoversLabel(), [&](int row, const QString&) { RemoveCoversOfFile(m_window.model, list, row); });
}

void CCoverCommands::SetFromFolderImages()
{
    CBatchCommands& batch = m_window.Batch();
    const TagList list = batch.Working();
    // One CFolderImages is shared by every row of the run.
    CFolderImages images;
    batch.Run(SetCoverFromFolderLabel(), [&](int row, const QString&) {
        SetCoverFromFolderOfFile(m_window.model, list, row, images, PictureType::frontCover);
    });
}

void CCoverCommands::ExtractToFolders()
{
    // Uses only each row's path, not the list or the model.
    m_window.Batch().Run(ExtractCoversLabel(), [](int, const QString& path) { ExtractCoverOfFile(path); });
}
