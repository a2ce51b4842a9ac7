#pragma once
// The "Filename Format" page of the format sheet: a filename format is
// written with the token check boxes, "<Ignore>", separators or the "*N"
// shorthands, stored, ordered and deleted.

#include "format/CFormatPage.h"
#include "format/CParsedFormat.h"

#include <array>

class QCheckBox;

class CFilenamePropPage : public CFormatPage {
    Q_OBJECT
public:
    // Opens with `editText` in the edit box, `format` as the page's format
    // and `stored` in the list.
    CFilenamePropPage(const QString& editText, const CParsedFormat& format, const QStringList& stored,
                      const CFormatPreview& preview, Notifier& notifier, QWidget* parent = nullptr);

    // The page's format: the one handed in, then the last one stored or
    // picked from the list.
    const CParsedFormat& Format() const { return m_format; }
    // The check box of a token, "<Artist>" to "<Track>".
    QCheckBox* tokenBox(const QString& token) const;

private:
    bool ParseFormat(const QString& text) override;
    void ClearFormat() override;
    PreviewText PreviewOf(const QString& text) const override;
    QList<Shorthand> Shorthands() const override;
    void EditTextChanged(const QString& text) override;

    // A token box ticked or unticked by the user: the token goes in or out.
    void OnTokenToggled(int index, bool checked);

    CParsedFormat m_format;
    std::array<QCheckBox*, 6> m_tokenBoxes{};
};
