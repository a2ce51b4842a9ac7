#pragma once
// The cover art commands of the window. The ID3v2.x page's cover view asks
// for them (its buttons, context menu and drops); Tools > "Cover Art" runs
// them on the selected files of the current list. Each checks its image
// before any file is touched and runs the core's per-file work in the batch
// frame, as one batch over the selection.

#include <QString>

class CPellucorDlg;

class CCoverCommands {
public:
    // Wires the ID3v2.x page's cover view to the commands.
    explicit CCoverCommands(CPellucorDlg& window);

    // "Add/Replace Cover...": asks for a JPEG or PNG image (from
    // "InitialPicPath", which then becomes the image's folder) and sets it.
    void AddOrReplace();
    // Sets the image file `imagePath` as the front cover of every selected
    // file; an image that is refused is shown in a message box instead.
    void SetCover(const QString& imagePath);
    // "Extract Cover...": saves the current file's picture where the user
    // says, "cover.jpg" or "cover.png" in the file's folder first.
    void ExtractCurrent();
    // "Remove Cover" and "Remove Covers": every picture of the selected files.
    void RemoveCovers();
    // "Set Cover from Folder Image": each selected file gets its folder's image.
    void SetFromFolderImages();
    // "Extract Covers to Folders": cover.jpg or cover.png into each folder.
    void ExtractToFolders();

private:
    CPellucorDlg& m_window;
};
