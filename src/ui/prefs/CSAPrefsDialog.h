#pragma once
// The preferences dialog: a tree of page names on the left, the selected
// page on the right under a caption bar, OK and Cancel below the tree.
// Pages are added before the dialog runs; each page builds its controls
// when it is first shown. Leaving a page and OK first let the page check
// its values; OK then stores every page that was shown, Cancel and the
// close box store nothing. Escape does nothing.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

class CSAPrefsStatic;
class CSAPrefsSubDlg;
class QPushButton;
class QStackedLayout;
class QTreeWidget;
class QTreeWidgetItem;

class CSAPrefsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSAPrefsDialog(QWidget* parent = nullptr);
    ~CSAPrefsDialog() override;

    // Appends a page under `parentPage` (none: a root item). The dialog takes
    // the page. Refused once the dialog has been shown.
    bool AddPage(CSAPrefsSubDlg* page, const QString& caption, CSAPrefsSubDlg* parentPage = nullptr);
    void SetTitle(const QString& title);
    void SetConstantText(const QString& text);
    // The page shown first; without one, the first page.
    void SetStartPage(CSAPrefsSubDlg* page);
    // What F1 does on a page that has help; nothing when not set.
    void SetHelpHandler(std::function<void()> openHelp);

    // Runs the dialog; true when it was closed with OK.
    bool DoModal();

    // The page on show (null before the first one) and its index.
    CSAPrefsSubDlg* CurrentPage() const;
    int CurrentPageIndex() const { return m_currentPage; }
    QList<CSAPrefsSubDlg*> Pages() const;
    QTreeWidget* Tree() const { return m_tree; }
    CSAPrefsStatic* Caption() const { return m_caption; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Shows page `index`; an index out of range shows nothing.
    void ShowPage(int index);

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct PageEntry {
        CSAPrefsSubDlg* page;
        QString caption;
        CSAPrefsSubDlg* parentPage;
    };

    void OnInitDialog();
    void OnTreeSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OnFocusChanged(QWidget* old, QWidget* now);
    void SelectTreeItem(QTreeWidgetItem* item);
    int IndexOfItem(const QTreeWidgetItem* item) const;
    void OnHelp();

    QList<PageEntry> m_pages;
    QHash<const CSAPrefsSubDlg*, QTreeWidgetItem*> m_items;
    int m_currentPage = -1;
    CSAPrefsSubDlg* m_startPage = nullptr;
    bool m_initialised = false;
    bool m_selectingItem = false; // the dialog itself moves the tree's selection
    QPointer<QWidget> m_pageFocus; // the control of the current page that last had the focus
    std::function<void()> m_openHelp;

    QTreeWidget* m_tree;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CSAPrefsStatic* m_caption;
    QWidget* m_pageArea;
    QStackedLayout* m_pageStack;
};
