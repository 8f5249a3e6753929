// A keystroke in the text frame of a 1024 x 128 text region holding 200 mixed characters,
// from the key event until the canvas has painted the new page, against the same keystroke
// in a bare QTextEdit holding the same text, in the same run. Counters: x_bare (the ratio)
// and of_20ms (the keystroke as a share of one 20 ms frame; below 1 keeps the window fluid).
#include "BenchMain.h"
#include "BenchMainWindow.h"
#include "BenchTiming.h"

#include "frames/uFrameOptionText.h"
#include "regions/uRegionFactory.h"
#include "richedit/uEasyOleRichEdit.h"
#include "uDm.h"
#include "uFrameMonitor.h"
#include "uLedFactory.h"
#include "uMainForm.h"
#include "uProjectHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 200 characters: Chinese, Latin, digits and signs.
QString MixedText()
{
    const QString piece = QStringLiteral("欢迎光临 Welcome to Pavix 2026! 营业时间 9:00-21:00。");
    QString text;
    while (text.size() < 200)
        text += piece;
    return text.left(200);
}

QString ProjectFile(const QString &folder)
{
    const QString path = folder + QStringLiteral("/typing.qdp");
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

// One character typed and taken back: two keystrokes, each handled and painted.
double KeystrokePairNs(QWidget *target)
{
    const auto start = Clock::now();
    const std::pair<Qt::Key, QString> strokes[] = {{Qt::Key_X, QStringLiteral("x")}, {Qt::Key_Backspace, QString()}};
    for (const auto &[key, text] : strokes) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        // The update requests of the editor and the canvas are painted now.
        QApplication::processEvents();
    }
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_KeystrokeInTextFrame(benchmark::State &state)
{
    QTemporaryDir folder;
    Tdm db;
    TMainForm form;
    form.SetDataModule(&db);
    form.SetStartFile(ProjectFile(folder.path()));
    form.resize(1366, 768);
    ShowAndOpen(form);
    form.ProjectTree()->expandAll();
    QTreeWidgetItem *regionNode = form.ProjectTree()->topLevelItem(0)->child(0)->child(0);
    form.ProjectTree()->setCurrentItem(regionNode);
    QApplication::processEvents();
    auto *frame = static_cast<TFrameOptionText *>(form.OptionFrame(QStringLiteral("frmOptionText")));
    TEasyOleRichEdit *editor = frame->Editor();
    form.activateWindow();
    editor->setFocus();
    editor->insertPlainText(MixedText());
    editor->moveCursor(QTextCursor::End);
    QApplication::processEvents();

    std::vector<double> frameNs;
    for (auto _ : state)
        frameNs.push_back(KeystrokePairNs(editor) / 2);

    // The same keystrokes in a bare editor of the same size, shown the same way.
    QTextEdit bare;
    bare.resize(editor->size());
    bare.setPlainText(MixedText());
    bare.moveCursor(QTextCursor::End);
    bare.show();
    bare.activateWindow();
    bare.setFocus();
    QApplication::processEvents();
    std::vector<double> bareNs;
    for (std::size_t i = 0; i < std::max<std::size_t>(frameNs.size(), 20); ++i)
        bareNs.push_back(KeystrokePairNs(&bare) / 2);

    const double perKey = Median(frameNs);
    state.counters["ms_key"] = perKey / 1e6;
    state.counters["ms_bare"] = Median(bareNs) / 1e6;
    ReportRatio(state, "x_bare", perKey / Median(bareNs));
    // The interface must stay within one 20 ms frame.
    ReportRatio(state, "of_20ms", perKey / 20e6, 1);
    state.counters["pages"] = form.Screens()[0]->Programs()[0]->Regions()[0]->PageCount();
    form.close();
}
BENCHMARK(BM_KeystrokeInTextFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
