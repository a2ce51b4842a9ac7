/*
 * Drives the preferences dialogs the way a user would, with real mouse events. Pages are found by
 * their exact tree caption and list entries by their exact text. Clicks land on the centre of the
 * item's visual rectangle, or on the centre of a tick box's click area. WhenModalOpens polls every
 * 10 ms for the active modal widget, so a test can register its handler before making the call
 * that blocks in the modal's event loop. The handler then runs inside that loop and must close the
 * dialog itself.
 */
#include "PrefsTestSupport.h"

#include "prefs/CSAPrefsStatic.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

namespace prefstest {

void ClickPage(CSAPrefsDialog& dialog, const QString& caption)
{
    QTreeWidget* tree = dialog.Tree();
    const QList<QTreeWidgetItem*> items = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    // A caption that matches no page, or more than one, fails here; ASSERT returns from this
    // function, so no click is made.
    ASSERT_EQ(items.size(), 1) << caption.toStdString();
    const QRect place = tree->visualItemRect(items.first());
    ASSERT_TRUE(place.isValid()) << caption.toStdString();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    QCoreApplication::processEvents(); // the page is shown by a posted request
}

void Click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QPoint place = widget->rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // A tick box is often wider than its box and label, so the widget's centre can fall on
        // empty space. The style's click rectangle, measured with the box's own text, puts the
        // click where it toggles.
        place = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, place);
}

void ClickEntry(QListWidget* box, const QString& text, Qt::KeyboardModifiers modifiers)
{
    const QList<QListWidgetItem*> items = box->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    // The item is scrolled into view first; otherwise its visual rectangle could lie outside the
    // viewport and the click would miss.
    box->scrollToItem(items.first());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, modifiers, box->visualItemRect(items.first()).center());
}

QStringList Entries(const QListWidget* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->item(i)->text());
    return texts;
}

QStringList SelectedEntries(const QListWidget* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        if (box->item(i)->isSelected())
            texts.append(box->item(i)->text());
    }
    return texts;
}

QString CurrentCaption(const CSAPrefsDialog& dialog)
{
    return dialog.Caption()->Text();
}

void WhenModalOpens(std::function<void(QWidget*)> whileOpen)
{
    // Accepts any modal widget: the first one that becomes active gets `whileOpen`.
    WhenModalOpens(std::move(whileOpen), [](QWidget*) { return true; });
}

void WhenModalOpens(std::function<void(QWidget*)> whileOpen, std::function<bool(QWidget*)> accepts)
{
    // The timer has no parent and deletes itself only once a matching modal is on top. Until then
    // it keeps firing, also after unrelated modals have come and gone.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, whileOpen, accepts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !accepts(modal))
            return;
        // It is stopped before the handler runs, so a dialog that the handler opens cannot trigger
        // this poll a second time.
        poll->stop();
        poll->deleteLater();
        whileOpen(modal);
    });
    poll->start(10);
}

} // namespace prefstest
