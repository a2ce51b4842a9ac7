/*
 * Shows a file's cover thumbnail and detail lines, with Add/Replace, Extract and Remove buttons
 * that only emit request signals. The thumbnail's context menu and its drop target lead to the
 * same commands. ShowFile raises a generation counter and decodes the cover on a one-thread pool.
 * The result reaches Show through a queued call only while its generation is still the latest, so
 * a decode for a file already left is dropped. Show fills the texts and sets which buttons are
 * enabled.
 */
#include "pages/CCoverView.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first local file a drag carries; empty when none.
QString DraggedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

}  // namespace

CCoverView::CCoverView(QWidget* parent)
    : QWidget(parent),
      m_thumbnail(new QLabel(this)),
      m_details(new QLabel(this)),
      m_add(new QPushButton(QStringLiteral("Add/Replace Cover..."), this)),
      m_extract(new QPushButton(QStringLiteral("Extract Cover..."), this)),
      m_remove(new QPushButton(QStringLiteral("Remove Cover"), this)),
      m_menu(new QMenu(this))
{
    setAccessibleName(QStringLiteral("Cover"));
    // With one thread, queued decodes run one after another. A decode whose file was left by then
    // returns at once on its generation check.
    m_decoder.setMaxThreadCount(1);

    m_thumbnail->setAccessibleName(QStringLiteral("Cover picture"));
    m_thumbnail->setFrameShape(QFrame::StyledPanel);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setWordWrap(true);
    m_thumbnail->setTextFormat(Qt::PlainText);
    // The label is a square of six text lines plus its frame on each side, so a thumbnail of
    // ThumbnailSide pixels fits inside.
    const int side = ThumbnailSide() + 2 * m_thumbnail->frameWidth();
    m_thumbnail->setFixedSize(side, side);
    m_thumbnail->setAcceptDrops(true);
    m_thumbnail->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_thumbnail->setFocusPolicy(Qt::TabFocus);
    // The filter gives the thumbnail its context menu and its drag-and-drop handling.
    m_thumbnail->installEventFilter(this);

    m_details->setAccessibleName(QStringLiteral("Cover details"));
    m_details->setTextFormat(Qt::PlainText);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (QPushButton* button : {m_add, m_extract, m_remove})
        button->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &CCoverView::addRequested);
    connect(m_extract, &QPushButton::clicked, this, &CCoverView::extractRequested);
    connect(m_remove, &QPushButton::clicked, this, &CCoverView::removeRequested);
    // The menu offers the buttons' own commands, enabled as they are.
    for (QPushButton* button : {m_add, m_extract, m_remove}) {
        QAction* action = m_menu->addAction(button->text(), button, &QPushButton::click);
        // Each time the menu opens, every action copies the enabled state its button has then.
        connect(m_menu, &QMenu::aboutToShow, action, [action, button] { action->setEnabled(button->isEnabled()); });
    }

    // The thumbnail with its texts under it and the buttons beside it.
    m_details->setWordWrap(true);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    for (QPushButton* button : {m_add, m_extract, m_remove})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(3);
    layout->addWidget(m_thumbnail, 0, 0, Qt::AlignTop);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(m_details, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);

    Show(CoverPreview{});
}

CCoverView::~CCoverView()
{
    // No decode may report to a view that is gone.
    ++*m_generation;
    m_decoder.clear();
    m_decoder.waitForDone();
}

int CCoverView::ThumbnailSide() const
{
    return fontMetrics().height() * 6;
}

void CCoverView::ShowFile(const QString& path)
{
    m_file = path;
    // Each request takes a new number. A decode checks it before and after loading, and again on
    // the GUI thread.
    const int request = ++*m_generation;
    m_preview = CoverPreview{};
    m_loading = !path.isEmpty();
    if (!m_loading) {
        Show(m_preview);
        return;
    }
    // Blank while the picture loads, so no file shows another's cover.
    m_thumbnail->clear();
    m_details->clear();
    UpdateButtons();
    // The bound is in device pixels: a 90-pixel side at ratio 2 gives 180 by 180. Show sets the
    // ratio back on the pixmap.
    const QSize bound = QSize(ThumbnailSide(), ThumbnailSide()) * devicePixelRatioF();
    m_decoder.start([this, generation = m_generation, request, path, bound] {
        if (*generation != request)
            return;  // left before its turn
        CoverPreview preview = CoverPreview::Load(path, bound);
        if (*generation != request)
            return;
        // The preview moves into a call queued on the view's thread, where widgets may be changed.
        QMetaObject::invokeMethod(this, [this, request, preview = std::move(preview)] {
            if (*m_generation == request)
                Show(preview);
        }, Qt::QueuedConnection);
    });
}

void CCoverView::Show(const CoverPreview& preview)
{
    m_preview = preview;
    m_loading = false;
    if (preview.state == CoverPreview::State::picture) {
        QPixmap pixmap = QPixmap::fromImage(preview.thumbnail);
        pixmap.setDevicePixelRatio(devicePixelRatioF());
        m_thumbnail->setPixmap(pixmap);
    } else {
        m_thumbnail->clear();  // setText keeps a pixmap when the text is unchanged
        // With no file the thumbnail stays blank; otherwise it shows the preview's headline.
        m_thumbnail->setText(m_file.isEmpty() ? QString() : preview.Headline());
    }
    const QStringList details = preview.Details();
    m_details->setText(details.join(QLatin1Char('\n')));
    m_thumbnail->setAccessibleDescription(preview.state == CoverPreview::State::picture
                                              ? details.join(QStringLiteral(", "))
                                              : preview.Headline());
    UpdateButtons();
    Q_EMIT previewShown();
}

void CCoverView::UpdateButtons()
{
    const bool file = !m_file.isEmpty();
    m_add->setEnabled(file);
    m_remove->setEnabled(file);
    // Extract is offered only in the picture and unreadable states; Add and Remove need just a
    // file.
    m_extract->setEnabled(file && (m_preview.state == CoverPreview::State::picture
                                   || m_preview.state == CoverPreview::State::unreadable));
}

bool CCoverView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_thumbnail)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ContextMenu:
        m_menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // A drag is accepted only while a file is shown and it carries a local file. The event is
        // consumed either way.
        if (!m_file.isEmpty() && !DraggedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DraggedFile(drop->mimeData());
        if (m_file.isEmpty() || path.isEmpty())
            return true;
        drop->acceptProposedAction();
        // After the drop has ended: the command runs a batch.
        QMetaObject::invokeMethod(this, [this, path] { Q_EMIT imageDropped(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
