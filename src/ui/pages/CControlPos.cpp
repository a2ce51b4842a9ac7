/*
 * Moves child controls when the parent is resized. AttachParent records the parent's size as both
 * the designed and the last size. RepositionControls applies MovedRect to every registered control
 * that still exists and then stores the current size as the last one. Controls can be found again
 * by an integer id, kept as a dynamic property.
 */
#include "pages/CControlPos.h"

#include <algorithm>

namespace {
const char* const controlIdProperty = "quorvelControlId";
}

void CControlPos::AttachParent(QWidget* newParent)
{
    parent = newParent;
    // Entries from a previous parent are dropped. With a null parent every later call does
    // nothing.
    entries.clear();
    if (newParent) {
        designed = newParent->size();
        last = designed;
    }
}

bool CControlPos::RegisterControl(QWidget* control, int flags)
{
    if (!parent || !control)
        return false;
    entries.push_back({control, flags});
    return true;
}

bool CControlPos::RegisterControl(int controlId, int flags)
{
    if (!parent)
        return false;
    return RegisterControl(FindControl(parent, controlId), flags);
}

QRect CControlPos::MovedRect(QRect rect, int flags, QSize designed, QSize last, QSize now)
{
    // Growth counts only beyond the designed size, in both directions.
    const int dx = std::max(now.width(), designed.width()) - std::max(last.width(), designed.width());
    const int dy = std::max(now.height(), designed.height()) - std::max(last.height(), designed.height());
    // Growth only counts beyond the designed size. For example, with designed width 400, last 300
    // and now 500, dx is 500 - 400 = 100.
    if (flags & GrowDown)
        rect.setBottom(rect.bottom() + dy);
    if (flags & GrowRight)
        rect.setRight(rect.right() + dx);
    if (flags & MoveDown)
        rect.translate(0, dy);
    if (flags & MoveRight)
        rect.translate(dx, 0);
    return rect;
}

void CControlPos::RepositionControls()
{
    if (!parent)
        return;
    const QSize now = parent->size();
    for (const Entry& entry : entries) {
        if (!entry.control)
            continue;
        const QRect moved = MovedRect(entry.control->geometry(), entry.flags, designed, last, now);
        if (moved != entry.control->geometry())
            entry.control->setGeometry(moved);
    }
    last = now;
}

void CControlPos::Clear()
{
    entries.clear();
}

void CControlPos::SetControlId(QWidget* control, int controlId)
{
    control->setProperty(controlIdProperty, controlId);
}

int CControlPos::ControlId(const QWidget* control)
{
    const QVariant id = control->property(controlIdProperty);
    // A widget never given an id reads as 0.
    return id.isValid() ? id.toInt() : 0;
}

QWidget* CControlPos::FindControl(QWidget* parent, int controlId)
{
    const QList<QWidget*> children = parent->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (ControlId(child) == controlId)
            return child;
    }
    return nullptr;
}
