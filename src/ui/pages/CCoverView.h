#pragma once
// The cover of the current file beside the ID3v2.x fields: a thumbnail of
// the picture the file shows (its front cover, else its first picture) with
// its pixel size, byte size, image type and picture type under it, and
// beside it the buttons "Add/Replace Cover...", "Extract Cover..." and
// "Remove Cover", which the thumbnail's context menu offers too. An image file dropped on
// the thumbnail asks for the cover to be replaced by it. The view only
// shows and asks; the window runs the commands.
//
// The picture is read and decoded on a worker thread, straight to the
// thumbnail's size; when another file is shown first, the decode for the
// file left is dropped (not started, or its result discarded).

#include "tags/CoverPreview.h"

#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;

class CCoverView : public QWidget {
    Q_OBJECT
public:
    explicit CCoverView(QWidget* parent = nullptr);
    ~CCoverView() override;

    // Shows the cover of the file `path`; an empty path shows no file.
    void ShowFile(const QString& path);
    const QString& File() const { return m_file; }
    // The preview shown; a state of no picture while loading.
    const CoverPreview& Preview() const { return m_preview; }
    // True from ShowFile until its preview is shown.
    bool Loading() const { return m_loading; }

    QLabel* Thumbnail() const { return m_thumbnail; }
    QLabel* DetailsLabel() const { return m_details; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* ExtractButton() const { return m_extract; }
    QPushButton* RemoveButton() const { return m_remove; }
    QMenu* ContextMenu() const { return m_menu; }

    // The thumbnail's side in pixels (without its frame).
    int ThumbnailSide() const;

Q_SIGNALS:
    void addRequested();
    void extractRequested();
    void removeRequested();
    void imageDropped(const QString& path);
    // A preview arrived and is shown.
    void previewShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const CoverPreview& preview);
    void UpdateButtons();

    QLabel* m_thumbnail;
    QLabel* m_details;
    QPushButton* m_add;
    QPushButton* m_extract;
    QPushButton* m_remove;
    QMenu* m_menu;
    QString m_file;
    CoverPreview m_preview;
    bool m_loading = false;
    // The number of the latest request; a decode for an older one is dropped.
    std::shared_ptr<std::atomic<int>> m_generation = std::make_shared<std::atomic<int>>(0);
    QThreadPool m_decoder;
};
