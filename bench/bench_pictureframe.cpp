// Adding a 4000 x 3000 JPEG to a 1024 x 128 picture region until the canvas shows it,
// against decoding the same JPEG once at the region's size; and opening the picture-library
// picker on its largest category, against reading and decoding that category's files once.
// Same run.
#include "BenchMain.h"
#include "BenchMainWindow.h"
#include "BenchTiming.h"

#include "frames/uFrameOptionPicture.h"
#include "led/uResourceHelper.h"
#include "picture/uDialogSystemResources.h"
#include "regions/uPictureRegionInfo.h"
#include "uDm.h"
#include "uFileDialogs.h"
#include "mainform/uMainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

namespace {

const QString &JpegFile()
{
    static QTemporaryDir folder;
    static const QString file = [] {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(0.5, Qt::yellow);
        gradient.setColorAt(1, Qt::blue);
        painter.fillRect(photo.rect(), gradient);
        painter.end();
        QString path = folder.path() + QStringLiteral("/photo.jpg");
        photo.save(path, "JPEG", 90);
        return path;
    }();
    return file;
}

int LargestCategory()
{
    int largest = 0;
    for (int c = 1; c < ResourceHelper::CategoryCount; ++c)
        if (ResourceHelper::PictureCount(c) > ResourceHelper::PictureCount(largest))
            largest = c;
    return largest;
}

// The fastest of Runs timed passes, each followed by an untimed Reset.
double BestOf(int runs, const std::function<void()> &pass, const std::function<void()> &reset)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        pass();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
        reset();
    }
    return best;
}

void BM_AddJpegToPictureRegion(benchmark::State &state)
{
    const QString &jpeg = JpegFile();
    Tdm db;
    TBenchMainWindow window;
    TMainForm &form = *window.Form;
    form.SetDataModule(&db);
    auto dialogs = std::make_shared<TScriptedFileDialogs>();
    form.SetFileDialogs(dialogs);
    form.resize(1280, 800);
    ShowAndOpen(form); // the start project: one screen of 1024 x 128
    TRegionInfo *region = form.AddRegion(1, true);
    region->BaseInfo().SetWidth(1024);
    region->BaseInfo().SetHeight(128);
    region->UpdateImageBounds();
    QApplication::processEvents();
    auto *frame = form.findChild<TFrameOptionPicture *>(QStringLiteral("frmOptionPicture"));
    auto &pictures = static_cast<TPictureRegionInfo &>(*region);
    const auto add = [&] {
        dialogs->Push(jpeg);
        frame->mnuAddPictureClick();
        QApplication::processEvents(); // the canvas paints the page
    };
    const auto remove = [&] {
        pictures.DeleteCurrentItem();
        frame->SetRegionInfo(region);
    };
    for (auto _ : state) {
        add();
        state.PauseTiming();
        remove();
        state.ResumeTiming();
    }
    // The region needs the picture no larger than itself, which the JPEG decoder gives
    // straight from the coefficients of a smaller scale: the plain way to that picture is
    // the decoder asked for that size, the pixels then in 32 bits as the canvas takes them.
    const QSize used(region->GetWidth(), region->GetHeight());
    const auto decode = [&] {
        QImageReader reader(jpeg);
        reader.setScaledSize(reader.size().boundedTo(used));
        QImage picture = reader.read();
        picture.convertTo(QImage::Format_ARGB32);
        benchmark::DoNotOptimize(picture.constBits());
    };
    ReportRatio(state, "vs_decode_once", BestOf(3, add, remove) / BestSeconds(decode, 3));
    state.counters["region_width"] = region->GetWidth();
    form.close();
}
BENCHMARK(BM_AddJpegToPictureRegion)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenPickerOnLargestCategory(benchmark::State &state)
{
    const int category = LargestCategory();
    const auto open = [&] {
        TDlgSystemResources picker(nullptr, category);
        picker.show();
        QApplication::processEvents(); // the icons are painted
        benchmark::DoNotOptimize(picker.PictureCount());
    };
    for (auto _ : state)
        open();
    const QString folder = ResourceHelper::LibraryFolder() + QLatin1Char('/')
                           + ResourceHelper::GetCategoryName(static_cast<std::uint8_t>(category)) + QLatin1Char('/');
    const QString extension = ResourceHelper::IsAnimatedCategory(static_cast<std::uint8_t>(category))
                                  ? QStringLiteral(".gif")
                                  : QStringLiteral(".bmp");
    const auto loadFiles = [&] {
        for (int i = 0; i < ResourceHelper::PictureCount(category); ++i) {
            QFile file(folder + ResourceHelper::GetCategoryName(static_cast<std::uint8_t>(category))
                       + QLatin1Char('_') + QString::number(i) + extension);
            file.open(QIODevice::ReadOnly);
            QImage picture;
            picture.loadFromData(file.readAll());
            benchmark::DoNotOptimize(picture.bits());
        }
    };
    ReportRatio(state, "vs_load_files", BestSeconds(open, 5) / BestSeconds(loadFiles, 5));
    state.counters["pictures"] = ResourceHelper::PictureCount(category);
}
BENCHMARK(BM_OpenPickerOnLargestCategory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
