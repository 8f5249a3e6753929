// A keystroke in the text frame of a 1024 x 128 text region (the canvas at zoom 1, 2 and 4)
// holding 200 characters of formatted text (three faces, four sizes, three colours, bold and
// italic runs), typed in the middle of the text: from the key event (QTest, as the window system delivers it) until
// the main window's canvas has painted the region's new page. Against the same keystroke
// in a bare QTextEdit holding the same document, until its viewport has painted, in the same
// run. Each keystroke is timed in wall time and in CPU time of every thread of the process
// (the painter and the colour filter may share rows out to the pool). Counters: ms_key and
// ms_key_cpu; x_bare, the slower of the two over the bare editor's; of_20ms, the slower of
// the two as a share of one 20 ms frame; and the slowest keystroke's times, paints, painted
// share of the visible canvas and faulted pages (slowest_key_...).
#include "BenchMain.h"
#include "BenchMainWindow.h"
#include "BenchTiming.h"

#include "frames/uFrameOptionText.h"
#include "regions/uRegionFactory.h"
#include "regions/uTextRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "uDm.h"
#include "uFrameMonitor.h"
#include "uHeapPages.h"
#include "uLedFactory.h"
#include "mainform/uMainForm.h"
#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"
#include "uProjectHandler.h"
#include "canvas/uRegionImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <ctime>

#include <sys/resource.h>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 200 characters of shop-window text in the runs a user formats: Chinese, Latin, digits and
// signs in 宋体, 黑体 and Arial at 18 to 32 points, red, green and yellow, some bold or
// italic.
void WriteFormattedText(QTextEdit &editor)
{
    struct TRun
    {
        const char16_t *Text;
        const char16_t *Face;
        int Points;
        QRgb Colour;
        bool Bold, Italic;
    };
    static const TRun runs[] = {
        {u"欢迎光临 ", u"宋体", 24, 0xFFFF0000, false, false},
        {u"Welcome to Pavix! ", u"Arial", 20, 0xFF00FF00, true, false},
        {u"今日特价 ", u"黑体", 32, 0xFFFFFF00, true, false},
        {u"LED 显示屏 8 折起，", u"宋体", 18, 0xFFFF0000, false, false},
        {u"Opening hours 9:00-21:00 ", u"Arial", 18, 0xFF00FF00, false, true},
        {u"营业时间 ", u"黑体", 24, 0xFFFF0000, false, false},
    };
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    int written = 0;
    for (int i = 0; written < 200; ++i) {
        const TRun &run = runs[i % std::size(runs)];
        QTextCharFormat format;
        format.setFontFamilies({QString::fromUtf16(run.Face)});
        format.setFontPointSize(run.Points);
        format.setForeground(QColor::fromRgba(run.Colour));
        format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.Italic);
        const QString text = QString::fromUtf16(run.Text).left(200 - written);
        cursor.insertText(text, format);
        written += static_cast<int>(text.size());
    }
}

QString ProjectFile(const QString &folder)
{
    QString path = folder + QStringLiteral("/typing.qdp");
    TLedFactoryList screens;
    auto screen = std::make_unique<TLedFactory>();
    screen->MonitorInfo().SetName(QStringLiteral("Screen1"));
    screen->MonitorInfo().SetWidth(1024);
    screen->MonitorInfo().SetHeight(128);
    screen->MonitorInfo().ControlCardInfo().SetModel(QStringLiteral("Dravin"));
    std::unique_ptr<TProgramInfo> program = screen->NewProgram();
    program->SetName(QStringLiteral("Program1"));
    TRegionBaseInfo base;
    base.AssignName(QStringLiteral("Text1"));
    base.SetWidth(1024);
    base.SetHeight(128);
    program->Regions().Add(TRegionFactory::Create(0, 128, 1024, &base));
    screen->Programs().Add(std::move(program));
    screens.Add(std::move(screen));
    Tdm db;
    TProjectHandler::Instance().Save(db, screens, path);
    return path;
}

// Notes what a widget's paints showed: the text the region (or editor) held when the paint
// began, so that a wait ends on the paint of the new page, not on some earlier one; and how
// many paints, over how many pixels, since the last Forget (what one keystroke cost).
class TPaintWatch : public QObject
{
public:
    TPaintWatch(QWidget &painted, std::function<QString()> shownText)
        : m_painted(painted), m_shownText(std::move(shownText))
    {
        painted.installEventFilter(this);
    }
    ~TPaintWatch() override { m_painted.removeEventFilter(this); }
    int Paints() const { return m_paints; }
    int PaintsSinceForget() const { return m_paintsSinceForget; }
    qint64 PixelsSinceForget() const { return m_pixelsSinceForget; }
    const QString &LastPainted() const { return m_lastPainted; }
    void Forget()
    {
        m_lastPainted.clear();
        m_paintsSinceForget = 0;
        m_pixelsSinceForget = 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_painted && event->type() == QEvent::Paint) {
            ++m_paints;
            ++m_paintsSinceForget;
            for (const QRect &part : static_cast<QPaintEvent *>(event)->region())
                m_pixelsSinceForget += qint64(part.width()) * part.height();
            m_lastPainted = m_shownText();
        }
        return false;
    }

private:
    QWidget &m_painted;
    std::function<QString()> m_shownText;
    int m_paints = 0;
    int m_paintsSinceForget = 0;
    qint64 m_pixelsSinceForget = 0;
    QString m_lastPainted;
};

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// How the keys are typed, and the times they took (seconds, one entry a keystroke).
struct TTyping
{
    QWidget &Editor;
    std::function<QString()> EditorText;
    TPaintWatch &Watch;
    std::vector<double> Wall, Cpu;
    // The paints of each keystroke, the pixels they covered and the pages of fresh memory
    // the process faulted in meanwhile.
    std::vector<int> Paints;
    std::vector<qint64> Pixels;
    std::vector<long> Faults;
};

// One key clicked into the editor, timed until the watched widget has painted the text the
// editor then holds (the paint returns inside processEvents, flushed to the window).
bool TimedKey(TTyping &typing, Qt::Key key, char text)
{
    typing.Watch.Forget();
    const long faults = MinorFaults();
    const double cpu = CpuNow();
    const auto start = Clock::now();
    if (text)
        QTest::keyClick(&typing.Editor, text);
    else
        QTest::keyClick(&typing.Editor, key);
    const QString expected = typing.EditorText();
    QElapsedTimer deadline;
    deadline.start();
    while (typing.Watch.LastPainted() != expected) {
        if (deadline.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    typing.Wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    typing.Cpu.push_back(CpuNow() - cpu);
    typing.Paints.push_back(typing.Watch.PaintsSinceForget());
    typing.Pixels.push_back(typing.Watch.PixelsSinceForget());
    typing.Faults.push_back(MinorFaults() - faults);
    return true;
}

// A character typed in the middle and taken back, Pairs times.
bool TypeAndTakeBack(TTyping &typing, int pairs)
{
    for (int i = 0; i < pairs; ++i)
        if (!TimedKey(typing, Qt::Key_X, 'x') || !TimedKey(typing, Qt::Key_Backspace, 0))
            return false;
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void PlaceCursorInTheMiddle(QTextEdit &editor)
{
    QTextCursor middle(editor.document());
    middle.setPosition(editor.document()->characterCount() / 2);
    editor.setTextCursor(middle);
}

// The project tree's first region (screen, program, region), or null when the window
// has no tree or the project did not open.
QTreeWidgetItem *RegionNode(TMainForm &form)
{
    QTreeWidget *tree = &form.ProjectTree().View();
    if (!tree)
        return nullptr;
    tree->expandAll();
    QTreeWidgetItem *node = tree->topLevelItem(0);
    for (int level = 0; node && level < 2; ++level)
        node = node->child(0);
    return node;
}

// The slowest keystroke beside the median one: its time, its paints and the share of the
// canvas's visible pixels they covered (more than one paint, or a share above 1, would be
// the canvas's own doing; the same paint as the median's in more time, the machine's).
void ReportSlowestKey(benchmark::State &state, const TTyping &typing, QSize visible)
{
    if (typing.Wall.empty())
        return;
    std::vector<double> slower(typing.Wall.size());
    for (std::size_t i = 0; i < slower.size(); ++i)
        slower[i] = std::max(typing.Wall[i], typing.Cpu[i]);
    const auto slowest = std::size_t(std::max_element(slower.begin(), slower.end()) - slower.begin());
    const double shown = std::max(1.0, double(visible.width()) * visible.height());
    const auto [fewest, most] = std::minmax_element(typing.Paints.begin(), typing.Paints.end());
    const auto [least, largest] = std::minmax_element(typing.Pixels.begin(), typing.Pixels.end());
    state.counters["slowest_key_of_20ms"] = slower[slowest] / 20e-3;
    state.counters["slowest_key_ms"] = typing.Wall[slowest] * 1e3;
    state.counters["slowest_key_ms_cpu"] = typing.Cpu[slowest] * 1e3;
    state.counters["slowest_key_paints"] = typing.Paints[slowest];
    state.counters["slowest_key_painted_share"] = double(typing.Pixels[slowest]) / shown;
    state.counters["slowest_key_faults"] = double(typing.Faults[slowest]);
    std::vector<double> faults(typing.Faults.begin(), typing.Faults.end());
    state.counters["key_faults_median"] = Median(faults);
    state.counters["key_paints_fewest"] = *fewest;
    state.counters["key_paints_most"] = *most;
    state.counters["key_painted_share_least"] = double(*least) / shown;
    state.counters["key_painted_share_largest"] = double(*largest) / shown;
}

void BM_KeystrokeInTextFrame(benchmark::State &state)
{
    QTemporaryDir folder;
    Tdm db;
    TBenchMainWindow window;
    if (!window.Form) {
        state.SkipWithError("the main window did not start (its configuration or card models failed to load)");
        return;
    }
    TMainForm &form = *window.Form;
    form.SetDataModule(&db);
    form.SetStartFile(ProjectFile(folder.path()));
    form.resize(1366, 768);
    ShowAndOpen(form);
    QTreeWidgetItem *regionNode = RegionNode(form);
    if (!regionNode) {
        state.SkipWithError("the main window did not open the project: its tree holds no region");
        return;
    }
    form.ProjectTree().View().setCurrentItem(regionNode);
    QApplication::processEvents();
    auto *frame = dynamic_cast<TFrameOptionText *>(form.PropertyPanel().OptionFrame(QStringLiteral("frmOptionText")));
    if (!frame || !frame->Editor()) {
        state.SkipWithError("the main window shows no text frame for the text region");
        return;
    }
    TEasyOleRichEdit *editor = frame->Editor();
    auto &region = static_cast<TTextRegionInfo &>(*form.Screens()[0]->Programs()[0]->Regions()[0]);
    auto *canvas = dynamic_cast<QWidget *>(region.Canvas());
    if (!canvas) {
        state.SkipWithError("the region has no canvas");
        return;
    }
    // The zoom the user chose, by the tool button that enlarges the canvas.
    auto *zoomOut = form.findChild<QAbstractButton *>(QStringLiteral("ToolButtonZoomOut"));
    auto *image = dynamic_cast<TRegionImage *>(canvas);
    const int zoom = static_cast<int>(state.range(0));
    for (int click = 0; zoomOut && image && image->Zoom() < zoom && click < zoom; ++click) {
        zoomOut->click();
        QApplication::processEvents();
    }
    if (!image || image->Zoom() != zoom) {
        state.SkipWithError("the canvas did not take the zoom");
        return;
    }
    form.activateWindow();
    editor->setFocus();
    WriteFormattedText(*editor);
    PlaceCursorInTheMiddle(*editor);
    QApplication::processEvents();

    TPaintWatch canvasWatch(*canvas, [&region] { return region.PlainText(); });
    TTyping warmUp{*editor, [editor] { return editor->toPlainText(); }, canvasWatch, {}, {}, {}, {}, {}};
    TTyping typing = warmUp;
    if (!TypeAndTakeBack(warmUp, 3)) {
        state.SkipWithError("the canvas did not paint the typed text");
        return;
    }
    for (auto _ : state)
        if (!TypeAndTakeBack(typing, 1)) {
            state.SkipWithError("the canvas did not paint the typed text");
            return;
        }
    const double canvasPaints = canvasWatch.Paints();

    // The same keystrokes in a bare editor of the same size holding the same document.
    QTextEdit bare;
    bare.resize(editor->size());
    bare.setDocument(editor->document()->clone(&bare));
    PlaceCursorInTheMiddle(bare);
    bare.show();
    bare.activateWindow();
    bare.setFocus();
    QApplication::processEvents();
    TPaintWatch bareWatch(*bare.viewport(), [&bare] { return bare.toPlainText(); });
    TTyping bareWarmUp{bare, [&bare] { return bare.toPlainText(); }, bareWatch, {}, {}, {}, {}, {}};
    TTyping bareTyping = bareWarmUp;
    if (!TypeAndTakeBack(bareWarmUp, 3)
        || !TypeAndTakeBack(bareTyping, std::max<int>(static_cast<int>(state.iterations()), 20))) {
        state.SkipWithError("the bare editor did not paint the typed text");
        return;
    }

    const double wall = Median(typing.Wall);
    const double cpu = Median(typing.Cpu);
    const double slower = std::max(wall, cpu);
    const double bareSlower = std::max(Median(bareTyping.Wall), Median(bareTyping.Cpu));
    state.counters["ms_key"] = wall * 1e3;
    state.counters["ms_key_cpu"] = cpu * 1e3;
    state.counters["ms_bare"] = Median(bareTyping.Wall) * 1e3;
    state.counters["ms_bare_cpu"] = Median(bareTyping.Cpu) * 1e3;
    ReportRatio(state, "x_bare", slower / bareSlower);
    // The interface must stay well within one 20 ms frame.
    ReportRatio(state, "of_20ms", slower / 20e-3, 0.25);
    state.counters["canvas_paints_per_key"] = canvasPaints / double(warmUp.Wall.size() + typing.Wall.size());
    ReportSlowestKey(state, typing, canvas->visibleRegion().boundingRect().size());
    state.counters["pages"] = region.PageCount();
    form.close();
}

// At zoom 1, 2 and 4: a zoomed canvas shows its grid and more pixels, most out of view.
BENCHMARK(BM_KeystrokeInTextFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    // Glibc's heap as it comes, the harder case: a freed picture goes back to the system
    // and the next one is faulted in anew. PAVIX_BENCH_PROGRAM_HEAP=1 sets the heap up as
    // the program's main does first, keeping freed heap for reuse.
    if (qEnvironmentVariableIntValue("PAVIX_BENCH_PROGRAM_HEAP") == 1)
        THeapPages::UseLargePages();
    return RunBenchmarks<QApplication>(argc, argv);
}
