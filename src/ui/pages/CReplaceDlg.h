#pragma once
// Tools > Replace...: the field of the current tab's tag (or all seven), the
// text to find and its replacement, "Match case", "Whole words" and "Regular
// expression". While the user types, the dialog shows what the command would
// change in the selected files; an invalid expression is shown with its
// position, and OK stays disabled until the request can run.

#include "ops/CReplaceInFields.h"

#include <QDialog>

#include <functional>

class CChangePreviewView;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTimer;

class CReplaceDlg : public QDialog {
    Q_OBJECT
public:
    using Previewer = std::function<ChangePreview(const ReplaceRequest&)>;

    // `scope` says which files and tag ("12 selected files, ID3v1.1 tag");
    // `initial` fills the controls.
    CReplaceDlg(const QString& scope, const ReplaceRequest& initial, Previewer preview, QWidget* parent = nullptr);

    ReplaceRequest Request() const;

    // Shows the preview of the current request at once (the dialog waits for
    // a pause in the typing otherwise).
    void UpdatePreview();
    CChangePreviewView& Preview() const { return *m_preview; }
    QString ErrorText() const;

private:
    void InputChanged();

    Previewer m_previewer;
    QComboBox* m_field;
    QLineEdit* m_find;
    QLineEdit* m_replacement;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWords;
    QCheckBox* m_regex;
    QLabel* m_error;
    CChangePreviewView* m_preview;
    QDialogButtonBox* m_buttons;
    QTimer* m_previewTimer;
};
