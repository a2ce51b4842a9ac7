/*
 * Runs a preferences dialog. Pages are registered with AddPage, turned into a tree on first show,
 * and created lazily by ShowPage. A tree selection change goes through OnTreeSelectionChanged,
 * which lets the current page refuse through Validate and otherwise queues ShowPage. Focus changes
 * record the last focused control of the current page, so a refusal can give the focus back.
 * accept validates every created page before calling OnOK on each of them; reject calls OnCancel
 * on them.
 */
#include "prefs/CSAPrefsDialog.h"

#include "app/DialogUnits.h"
#include "prefs/CSAPrefsStatic.h"
#include "prefs/CSAPrefsSubDlg.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Pages sit in the page frame shrunk by this many pixels on every side.
constexpr int kPageInset = 2;

// The first control of `page` that takes the focus by the keyboard.
QWidget* FirstFocusControl(QWidget* page)
{
    // Searches descendants recursively, in the order findChildren returns them.
    const QList<QWidget*> children = page->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // focusPolicy is a flag set, so TabFocus, StrongFocus and WheelFocus pass this test;
        // ClickFocus and NoFocus do not.
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled())
            return child;
    }
    return nullptr;
}

} // namespace

CSAPrefsDialog::CSAPrefsDialog(QWidget* parent)
    : QDialog(parent),
      m_tree(new QTreeWidget(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_caption(new CSAPrefsStatic(this)),
      m_pageArea(new QWidget(this)),
      m_pageStack(new QStackedLayout(m_pageArea))
{
    // Stays until SetTitle is called.
    setWindowTitle(QStringLiteral("Untitled"));

    // The tree highlights the item under the pointer and selects with one click.
    m_tree->setHeaderHidden(true);
    m_tree->setMouseTracking(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Fixed at 91 dialog units in the dialog's font; OnInitDialog may widen it to fit the
    // captions.
    m_tree->setFixedWidth(DialogUnits(font()).X(91));
    m_tree->setAccessibleName(QStringLiteral("Pages"));

    m_ok->setDefault(true);
    auto* buttons = new QGroupBox(this);
    auto* buttonLayout = new QVBoxLayout(buttons);
    buttonLayout->addWidget(m_ok);
    buttonLayout->addWidget(m_cancel);
    // The button box matches the tree's width so the left column lines up; OnInitDialog sets it
    // again after widening the tree.
    buttons->setFixedWidth(m_tree->width());

    m_pageStack->setContentsMargins(kPageInset, kPageInset, kPageInset, kPageInset);
    // Designed page area of 292 by 209 dialog units; ShowPage only ever enlarges it.
    m_pageArea->setMinimumSize(DialogUnits(font()).Size(292, 209));

    auto* left = new QVBoxLayout;
    left->addWidget(m_tree, 1);
    left->addWidget(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(m_caption);
    right->addWidget(m_pageArea, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    // The dialog grows when a page shown later needs more room.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(m_ok, &QPushButton::clicked, this, &CSAPrefsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CSAPrefsDialog::reject);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CSAPrefsDialog::OnTreeSelectionChanged);
    // focusChanged is application-wide, so OnFocusChanged keeps only controls inside the current
    // page.
    connect(qApp, &QApplication::focusChanged, this, &CSAPrefsDialog::OnFocusChanged);

    auto* help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    // The platform help key works wherever the focus is inside the dialog, including inside pages.
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QAction::triggered, this, &CSAPrefsDialog::OnHelp);
    addAction(help);
}

CSAPrefsDialog::~CSAPrefsDialog() = default;

bool CSAPrefsDialog::AddPage(CSAPrefsSubDlg* page, const QString& caption, CSAPrefsSubDlg* parentPage)
{
    // The tree is built only once, so pages must be added before the first show; null pages are
    // refused.
    if (m_initialised || !page)
        return false;
    // Reparenting into the page area gives the page to the dialog; it stays hidden until ShowPage
    // shows it.
    page->setParent(m_pageArea);
    page->hide();
    m_pages.append({page, caption, parentPage});
    return true;
}

void CSAPrefsDialog::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

void CSAPrefsDialog::SetConstantText(const QString& text)
{
    m_caption->SetConstantText(text);
}

void CSAPrefsDialog::SetStartPage(CSAPrefsSubDlg* page)
{
    m_startPage = page;
}

void CSAPrefsDialog::SetHelpHandler(std::function<void()> openHelp)
{
    m_openHelp = std::move(openHelp);
}

bool CSAPrefsDialog::DoModal()
{
    return exec() == QDialog::Accepted;
}

CSAPrefsSubDlg* CSAPrefsDialog::CurrentPage() const
{
    return m_currentPage >= 0 ? m_pages[m_currentPage].page : nullptr;
}

QList<CSAPrefsSubDlg*> CSAPrefsDialog::Pages() const
{
    QList<CSAPrefsSubDlg*> pages;
    for (const PageEntry& entry : m_pages)
        pages.append(entry.page);
    return pages;
}

void CSAPrefsDialog::showEvent(QShowEvent* event)
{
    // The tree is built on the first show only; later shows of the same dialog reuse it.
    if (!m_initialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CSAPrefsDialog::OnInitDialog()
{
    m_initialised = true;
    for (const PageEntry& entry : std::as_const(m_pages)) {
        // m_items only holds pages already processed, so a parent must be added before its
        // children; a null or unknown parent gives a root item.
        QTreeWidgetItem* parentItem = m_items.value(entry.parentPage);
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_tree);
        item->setText(0, entry.caption);
        m_items.insert(entry.page, item);
    }
    m_tree->expandAll();
    // Wide enough for every page name at the tree's designed width or more.
    int treeWidth = m_tree->width();
    const QFontMetrics metrics(m_tree->font());
    for (const PageEntry& entry : std::as_const(m_pages)) {
        // A child whose parent has an item counts two indentation levels, any other page one. For
        // example, with indentation 20, a caption of 100 px, frame 1 and average character 6, a
        // child needs 40+100+2+18 = 160 px.
        const int depth = entry.parentPage && m_items.contains(entry.parentPage) ? 2 : 1;
        treeWidth = qMax(treeWidth, depth * m_tree->indentation() + metrics.horizontalAdvance(entry.caption)
                                        + 2 * m_tree->frameWidth() + 3 * metrics.averageCharWidth());
    }
    m_tree->setFixedWidth(treeWidth);
    // m_ok's parent is the button group box, which is kept as wide as the tree.
    m_ok->parentWidget()->setFixedWidth(m_tree->width());

    // A start page that is not among the pages gives index -1, and the first page is shown
    // instead.
    const int start = m_startPage ? int(Pages().indexOf(m_startPage)) : 0;
    ShowPage(start >= 0 ? start : 0);
}

void CSAPrefsDialog::ShowPage(int index)
{
    // The caption is cleared and the old page hidden before the index is checked, so an
    // out-of-range index leaves no page visible.
    m_caption->SetText(QString());
    if (CSAPrefsSubDlg* current = CurrentPage())
        current->hide();
    if (index < 0 || index >= m_pages.size() || !m_pages[index].page)
        return;

    const PageEntry& entry = m_pages[index];
    m_caption->SetText(entry.caption);
    // Create builds the page's controls once. The page joins the stack only then, so the stack
    // holds only pages that have been shown.
    if (!entry.page->IsCreated()) {
        entry.page->Create();
        m_pageStack->addWidget(entry.page);
        // The page area keeps its designed size unless the page needs more.
        const QSize needed = entry.page->minimumSizeHint() + QSize(2 * kPageInset, 2 * kPageInset);
        // expandedTo takes the larger of each dimension, so the area never shrinks below what an
        // earlier page needed. For example, an area of 500x400 and a page hint of 520x380 plus 4
        // each way gives 524x400.
        m_pageArea->setMinimumSize(m_pageArea->minimumSize().expandedTo(needed));
    }
    m_pageStack->setCurrentWidget(entry.page);
    entry.page->show();
    m_currentPage = index;
    // The remembered focus belonged to the old page. The new page's first focusable control then
    // gets the focus, which OnFocusChanged records.
    m_pageFocus = nullptr;
    if (QWidget* first = FirstFocusControl(entry.page))
        first->setFocus();
    // Keeps the tree in step when a page is shown by index rather than by a click.
    SelectTreeItem(m_items.value(entry.page));
}

void CSAPrefsDialog::SelectTreeItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Set around setCurrentItem so that the currentItemChanged it emits is ignored by
    // OnTreeSelectionChanged.
    m_selectingItem = true;
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
    m_selectingItem = false;
}

int CSAPrefsDialog::IndexOfItem(const QTreeWidgetItem* item) const
{
    for (int i = 0; i < m_pages.size(); ++i) {
        // Linear scan for the page whose tree item is item; -1 when there is none.
        if (m_items.value(m_pages[i].page) == item)
            return i;
    }
    return -1;
}

void CSAPrefsDialog::OnTreeSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // Changes the dialog makes itself are ignored, as is a cleared selection.
    if (m_selectingItem || !current)
        return;
    // The page being left checks its values first; a refusal keeps it.
    if (CSAPrefsSubDlg* page = CurrentPage(); page && !page->Validate()) {
        // Moving the selection back is guarded by m_selectingItem, so it does not come back here;
        // the focus then returns to the control that last had it.
        SelectTreeItem(previous);
        if (m_pageFocus)
            m_pageFocus->setFocus();
        return;
    }
    // Shown once the tree has finished its own handling of the click.
    const int index = IndexOfItem(current);
    // Selecting the page already on show does nothing.
    if (index >= 0 && index != m_currentPage)
        QMetaObject::invokeMethod(
            this, [this, index] { ShowPage(index); }, Qt::QueuedConnection);
}

void CSAPrefsDialog::OnFocusChanged(QWidget*, QWidget* now)
{
    CSAPrefsSubDlg* page = CurrentPage();
    // Only controls inside the current page are recorded; focus moving to the tree or the buttons
    // leaves m_pageFocus as it was.
    if (page && now && page->isAncestorOf(now))
        m_pageFocus = now;
}

void CSAPrefsDialog::accept()
{
    // Only created pages are checked, in page order. The first one that fails is shown, and the
    // dialog stays open with nothing stored.
    for (int i = 0; i < m_pages.size(); ++i) {
        CSAPrefsSubDlg* page = m_pages[i].page;
        if (page->IsCreated() && !page->Validate()) {
            if (i != m_currentPage)
                ShowPage(i);
            return;
        }
    }
    // Storing starts only after every created page has passed, so OK stores either all pages or
    // none.
    for (const PageEntry& entry : std::as_const(m_pages)) {
        if (entry.page->IsCreated())
            entry.page->OnOK();
    }
    QDialog::accept();
}

void CSAPrefsDialog::reject()
{
    // Pages that were never shown get no OnCancel call.
    for (const PageEntry& entry : std::as_const(m_pages)) {
        if (entry.page->IsCreated())
            entry.page->OnCancel();
    }
    QDialog::reject();
}

void CSAPrefsDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog closes only through OK, Cancel or the close box.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps QDialog from treating Escape as reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CSAPrefsDialog::OnHelp()
{
    const CSAPrefsSubDlg* page = CurrentPage();
    // Help runs only when the current page reports HasHelp and a handler was set.
    if (page && page->HasHelp() && m_openHelp)
        m_openHelp();
}
