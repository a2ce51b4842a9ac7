#pragma once
// The "Directory Format" page of the format sheet: a directory format is
// written with the token buttons, "Add /", the base-folder buttons
// "<Current Folder> = *8" and "Use Folder", separators or the "*N"
// shorthands, stored, ordered and deleted.

#include "format/CFormatPage.h"
#include "format/CParsedDirFormat.h"

#include <functional>
#include <optional>

class CDirectoryPropPage : public CFormatPage {
    Q_OBJECT
public:
    // Picks a folder, starting in the given one; nothing when cancelled.
    using FolderChooser = std::function<std::optional<QString>(const QString& startFolder)>;

    // Opens with `editText` in the edit box, `format` as the page's format
    // and `stored` in the list. "Use Folder" starts in `startFolder` until a
    // folder has been chosen, then in the folder chosen last.
    CDirectoryPropPage(const QString& editText, const CParsedDirFormat& format, const QStringList& stored,
                       const CFormatPreview& preview, Notifier& notifier, FolderChooser chooseFolder,
                       const QString& startFolder, QWidget* parent = nullptr);

    // The page's format: the one handed in, then the last one stored or
    // picked from the list.
    const CParsedDirFormat& Format() const { return m_format; }

private:
    bool ParseFormat(const QString& text) override;
    void ClearFormat() override;
    PreviewText PreviewOf(const QString& text) const override;
    QList<Shorthand> Shorthands() const override;
    void ExpandSpecial(CCaretText& text) override;

    // Puts `base` at the start of the text in place of the current-folder
    // marker and of the absolute base folder the text starts with.
    static void SetBase(const QString& base, CCaretText& text);
    void UseCurrentFolder();
    void UseFolder();

    CParsedDirFormat m_format;
    FolderChooser m_chooseFolder;
    QString m_lastFolder;  // where "Use Folder" starts
};
