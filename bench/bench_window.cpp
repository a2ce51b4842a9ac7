// Times the real main window, offscreen, on a corpus folder:
//   bench_window refresh FOLDER RUNS  Refresh List until both lists hold every
//                                     row and the pending events are processed
//   bench_window sort FOLDER RUNS     a click on the "Artist" header of the
//                                     ID3v1.1 list (the rows' sort, the view's
//                                     layout change and repaint), the table
//                                     model's sort alone and the core's
//                                     row sort alone
//   bench_window filter FOLDER RUNS   typing "number 99" into the filter box
//                                     letter by letter, each keystroke until
//                                     both lists are filtered and repainted
//                                     (the first one folds every row's texts),
//                                     then clearing the box
//   bench_window paint FOLDER         heap allocations of list repaints and
//                                     of the model's answers to them
//   bench_window load [FOLDER]        lists FOLDER (or nothing), paints and
//                                     quits: run under /usr/bin/time -v for the
//                                     peak memory
// Times are milliseconds; every figure goes to stdout as "name value...".

#include "AllocationCounter.h"

#include "app/CPellucorDlg.h"
#include "lists/CFileTableModel.h"
#include "lists/CFilterBox.h"
#include "lists/CListDlg.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kArtistColumn = 2;

// Processes every pending event, and then the events those posted (the
// views lay themselves out and repaint from zero-time timers and posted
// update requests).
void Settle()
{
    for (int round = 0; round < 3; ++round) {
        bool reached = false;
        QTimer::singleShot(0, [&reached] { reached = true; });
        while (!reached)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

int CountMp3Files(const QString& folder)
{
    int n = 0;
    for (QDirIterator it(folder, {QStringLiteral("*.mp3")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
         it.next())
        ++n;
    return n;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

void Print(const char* name, const std::vector<double>& values)
{
    std::printf("%s", name);
    for (double v : values)
        std::printf(" %.1f", v);
    std::printf("  median %.1f\n", Median(values));
}

// Wall-clock and process CPU time since start(). With many processes on few
// cores the wall time mostly measures the wait for a core; the CPU time
// (every thread of the process, user and system) stays steady.
class Stopwatch {
public:
    void start()
    {
        m_wall.start();
        m_cpu = CpuNanoseconds();
    }
    double WallMs() const { return m_wall.nsecsElapsed() / 1e6; }
    double CpuMs() const { return (CpuNanoseconds() - m_cpu) / 1e6; }

private:
    static long long CpuNanoseconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1000000000LL + t.tv_nsec;
    }
    QElapsedTimer m_wall;
    long long m_cpu = 0;
};

// The window on its own settings file, listing `folder` with subfolders
// when Refresh List is pressed; nothing is listed at start.
class Window {
public:
    explicit Window(const QString& folder)
    {
        const QString ini = m_settingsDir.filePath(QStringLiteral("zell.ini"));
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly))
            std::exit(1);
        file.write(QStringLiteral("[OpenDlg]\nInitialPath=%1\nRecursesubdir=1\n[Preferences]\nbAutoLoad=0\n")
                       .arg(folder.isEmpty() ? m_settingsDir.path() : folder)
                       .toUtf8());
        file.close();
        MainWindowOptions options;
        options.settingsFile = ini;
        m_window = std::make_unique<CPellucorDlg>(options);
        m_window->Start();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            std::exit(1);
        Settle();
    }
    ~Window() { m_window->hide(); }

    CPellucorDlg& operator*() const { return *m_window; }
    CPellucorDlg* operator->() const { return m_window.get(); }
    QTableView* View(TagList list) const { return m_window->List(list).View(); }

    // Presses Refresh List and waits until the window is ready to scroll.
    void RefreshList()
    {
        for (QPushButton* button : m_window->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Refresh List") && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                Settle();
                return;
            }
        }
        std::fprintf(stderr, "no Refresh List button\n");
        std::exit(1);
    }

    bool HoldsRows(int count) const
    {
        for (TagList list : {TagList::V1, TagList::V2}) {
            const QTableView* view = View(list);
            if (view->model()->rowCount() != count || view->verticalHeader()->count() != count)
                return false;
        }
        return true;
    }

    // A click on the header of a (logical) column of a list.
    void ClickHeader(TagList list, int column)
    {
        QTableView* view = View(list);
        QHeaderView* header = view->horizontalHeader();
        view->scrollTo(view->model()->index(view->rowAt(0), column));
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        Settle();
    }

private:
    QTemporaryDir m_settingsDir;
    std::unique_ptr<CPellucorDlg> m_window;
};

Window& Listed(std::unique_ptr<Window>& window, const QString& folder)
{
    window = std::make_unique<Window>(folder);
    const int files = CountMp3Files(folder);
    window->RefreshList();
    if (!window->HoldsRows(files)) {
        std::fprintf(stderr, "the lists do not hold the %d files\n", files);
        std::exit(1);
    }
    std::printf("files %d\n", files);
    return *window;
}

int Refresh(const QString& folder, int runs)
{
    std::unique_ptr<Window> holder;
    Window& window = Listed(holder, folder);  // the first listing warms the cache
    const int files = window->model.fileCount;
    std::vector<double> wall, cpu;
    for (int run = 0; run < runs; ++run) {
        Stopwatch timer;
        timer.start();
        window.RefreshList();
        wall.push_back(timer.WallMs());
        cpu.push_back(timer.CpuMs());
        if (!window.HoldsRows(files))
            return 1;
    }
    Print("refresh_ms", wall);
    Print("refresh_cpu_ms", cpu);
    return 0;
}

int Sort(const QString& folder, int runs)
{
    std::unique_ptr<Window> holder;
    Window& window = Listed(holder, folder);
    QTableView* view = window.View(TagList::V1);
    auto* table = static_cast<CFileTableModel*>(view->model());
    view->setCurrentIndex(table->index(0, 0));
    Settle();

    std::vector<double> click, clickCpu, modelSort, coreSort;
    for (int run = 0; run < runs; ++run) {
        window.ClickHeader(TagList::V1, kFileNameColumn);  // back to file-name order
        Stopwatch timer;
        timer.start();
        window.ClickHeader(TagList::V1, kArtistColumn);
        click.push_back(timer.WallMs());
        clickCpu.push_back(timer.CpuMs());
        if (window->List(TagList::V1).sortColumn() != kArtistColumn)
            return 1;

        table->Sort(kFileNameColumn, true);
        timer.start();
        table->Sort(kArtistColumn, true);
        modelSort.push_back(timer.CpuMs());
        Settle();

        CFileListModel copy = window->model;  // its rows point at the window's records
        copy.SortRows(TagList::V1, kFileNameColumn, true);
        timer.start();
        copy.SortRows(TagList::V1, kArtistColumn, true);
        coreSort.push_back(timer.CpuMs());
    }
    Print("header_click_ms", click);
    Print("header_click_cpu_ms", clickCpu);
    Print("model_sort_cpu_ms", modelSort);
    Print("core_sort_cpu_ms", coreSort);
    return 0;
}

int Filter(const QString& folder, int runs)
{
    std::unique_ptr<Window> holder;
    Window& window = Listed(holder, folder);
    QLineEdit* box = window->FilterBox().Edit();
    const QString query = QStringLiteral("number 99");
    std::vector<double> atOnce, first, firstCpu, keystroke, keystrokeCpu, clear;
    for (int run = 0; run < 2 * runs; ++run) {
        // A command repaints every row: the texts are folded again, while
        // the program is idle once the box has the focus. Every other run
        // types at once, the others after a user's pause of 300 ms.
        const bool pause = run % 2 == 1;
        window->RefreshAfterCommand();
        box->setFocus();
        Settle();
        if (pause)
            QTest::qWait(300);
        for (int i = 0; i < query.size(); ++i) {
            Stopwatch timer;
            timer.start();
            QTest::keyClick(box, query[i].toLatin1());
            Settle();
            if (i > 0 && pause) {
                keystroke.push_back(timer.WallMs());
                keystrokeCpu.push_back(timer.CpuMs());
            } else if (i == 0) {
                (pause ? first : atOnce).push_back(timer.WallMs());
                if (pause)
                    firstCpu.push_back(timer.CpuMs());
            }
        }
        std::printf("shown %d of %d\n", window->List(TagList::V1).ShownRowCount(), window->model.fileCount);
        Stopwatch timer;
        timer.start();
        QTest::keyClick(box, Qt::Key_Escape);
        Settle();
        clear.push_back(timer.WallMs());
        box->clearFocus();
    }
    Print("filter_first_keystroke_at_once_ms", atOnce);
    Print("filter_first_keystroke_ms", first);
    Print("filter_first_keystroke_cpu_ms", firstCpu);
    Print("filter_keystroke_ms", keystroke);
    Print("filter_keystroke_cpu_ms", keystrokeCpu);
    std::printf("filter_keystroke_max_ms %.1f\n", *std::max_element(keystroke.begin(), keystroke.end()));
    Print("filter_clear_ms", clear);
    return 0;
}

long RepaintAllocations(QTableView* view)
{
    view->viewport()->repaint();  // glyph and style caches for these rows
    CountAllocations count;
    view->viewport()->repaint();
    return count.Count();
}

// The same repaint by Qt's own table and item model holding copies of the
// visible rows' texts and colours: the allocations of Qt's painting alone.
long BaselineRepaintAllocations(const QTableView* view, int top, int bottom)
{
    const QAbstractItemModel* model = view->model();
    QStandardItemModel copy(bottom - top + 1, model->columnCount());
    for (int r = top; r <= bottom; ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            for (int role : {Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole, Qt::TextAlignmentRole})
                copy.setData(copy.index(r - top, c), model->index(r, c).data(role), role);
    QTableView baseline;
    baseline.setModel(&copy);
    baseline.setShowGrid(view->showGrid());
    baseline.setWordWrap(view->wordWrap());
    baseline.setFont(view->font());
    baseline.verticalHeader()->hide();
    baseline.verticalHeader()->setDefaultSectionSize(view->verticalHeader()->defaultSectionSize());
    baseline.horizontalHeader()->restoreState(view->horizontalHeader()->saveState());
    baseline.horizontalScrollBar()->setValue(view->horizontalScrollBar()->value());
    baseline.resize(view->size());
    baseline.show();
    if (!QTest::qWaitForWindowExposed(&baseline))
        return -1;
    Settle();
    return RepaintAllocations(&baseline);
}

// Allocations of one repaint of the list's viewport, and of the model's
// answers to every role the item delegate asks of each visible cell.
void PaintFigures(const char* where, QTableView* view)
{
    const long paint = RepaintAllocations(view);
    const int top = view->rowAt(0);
    int bottom = view->rowAt(view->viewport()->height() - 1);
    if (bottom < 0)
        bottom = view->model()->rowCount() - 1;
    const int rows = bottom - top + 1;
    const int columns = view->horizontalHeader()->count();
    int visibleColumns = 0;
    for (int c = 0; c < columns; ++c) {
        const int x = view->horizontalHeader()->sectionViewportPosition(c);
        if (x + view->horizontalHeader()->sectionSize(c) > 0 && x < view->viewport()->width())
            ++visibleColumns;
    }
    const int roles[] = {Qt::DisplayRole,         Qt::DecorationRole, Qt::FontRole,
                         Qt::TextAlignmentRole,   Qt::BackgroundRole, Qt::ForegroundRole,
                         Qt::CheckStateRole,      Qt::EditRole,       Qt::ToolTipRole};
    const QAbstractItemModel* model = view->model();
    std::printf("%s baseline: a plain QTableView on a QStandardItemModel holding the same cells, repaint_allocations %ld\n",
                where, BaselineRepaintAllocations(view, top, bottom));
    std::printf("%s rows %d-%d visible_columns %d repaint_allocations %ld per_visible_cell %.1f\n", where, top,
                bottom, visibleColumns, paint, double(paint) / std::max(1, rows * visibleColumns));
    std::printf("%s data() allocations per role over %d cells:", where, rows * columns);
    for (int role : roles) {
        int valid = 0;
        CountAllocations count;
        for (int r = top; r <= bottom; ++r)
            for (int c = 0; c < columns; ++c)
                valid += model->data(model->index(r, c), role).isValid();
        std::printf(" %d:%ld", role, count.Count());
        if (valid == 0)
            std::printf("(unanswered)");
    }
    std::printf("\n");
}

int Paint(const QString& folder)
{
    std::unique_ptr<Window> holder;
    Window& window = Listed(holder, folder);
    QTableView* view = window.View(TagList::V1);
    PaintFigures("top", view);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    Settle();
    PaintFigures("middle", view);
    return 0;
}

int Load(const QString& folder)
{
    std::unique_ptr<Window> holder;
    if (folder.isEmpty())
        holder = std::make_unique<Window>(QString());
    else
        Listed(holder, folder);
    holder->View(TagList::V1)->viewport()->repaint();
    std::printf("rows %d\n", (*holder)->model.fileCount);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString folder = args.value(2);
    const int runs = std::max(1, args.value(3, QStringLiteral("5")).toInt());
    if (mode == QLatin1String("refresh") && !folder.isEmpty())
        return Refresh(folder, runs);
    if (mode == QLatin1String("sort") && !folder.isEmpty())
        return Sort(folder, runs);
    if (mode == QLatin1String("filter") && !folder.isEmpty())
        return Filter(folder, runs);
    if (mode == QLatin1String("paint") && !folder.isEmpty())
        return Paint(folder);
    if (mode == QLatin1String("load"))
        return Load(folder);
    std::fprintf(stderr, "usage: bench_window refresh|sort|filter|paint FOLDER [RUNS] | load [FOLDER]\n");
    return 2;
}
