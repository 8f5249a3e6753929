// A Word document of about ten region pages laid out through the office import, the first
// time and from its cache, against the bare LibreOffice conversion of the same file to PDF
// in the same run. The first open gives the document the region's page size in place, has
// it converted to PDF in one office run and renders the pages; the cached open is a
// look-up.
#include "BenchMain.h"
#include "BenchTiming.h"
#include "office/convert/uLibreOfficeConverter.h"
#include "office/uOfficeImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int RegionWidth = 256;
constexpr int RegionHeight = 128;

struct TDocument
{
    QTemporaryDir Folder;
    QString Docx;
    TLibreOfficeConverter Converter;

    TDocument()
    {
        QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>";
        for (int i = 1; i <= 60; ++i)
            html += "<p style=\"font-size:12pt\">Paragraph " + QByteArray::number(i) + " 段落文字</p>";
        html += "</body></html>";
        const QString source = Folder.filePath(QStringLiteral("ten.html"));
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(html);
        file.close();
        TOfficeCancel cancel(std::chrono::minutes(5));
        Converter.Run({source, Folder.path(), QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("HTML (StarWriter)")},
                      cancel, Docx);
    }
};

TDocument &Document()
{
    static TDocument document;
    return document;
}

bool Ready(benchmark::State &state)
{
    if (!Document().Converter.IsAvailable() || Document().Docx.isEmpty()) {
        state.SkipWithError("LibreOffice (soffice) is not installed");
        return false;
    }
    return true;
}

// The reference: the same file converted to PDF by a bare office run.
void BareConversion()
{
    QTemporaryDir out(Document().Folder.filePath(QStringLiteral("pdf-XXXXXX")));
    TOfficeCancel cancel(std::chrono::minutes(5));
    QString pdf;
    benchmark::DoNotOptimize(Document().Converter.Run({Document().Docx, out.path(), QStringLiteral("pdf"), {}}, cancel, pdf));
}

void BM_BareSofficeToPdf(benchmark::State &state)
{
    if (!Ready(state))
        return;
    for (auto _ : state)
        BareConversion();
}

void BM_RegionPagesFirstOpen(benchmark::State &state)
{
    if (!Ready(state))
        return;
    TOfficeImport &import = TOfficeImport::Instance();
    int pages = 0;
    const auto pass = [&] {
        import.ClearCache();
        pages = static_cast<int>(import.Pages(Document().Docx, RegionWidth, RegionHeight)->Pages.size());
    };
    for (auto _ : state)
        pass();
    state.counters["pages"] = pages;
    ReportRatio(state, "vs_bare_soffice", BestSeconds(pass, 2) / BestSeconds(BareConversion, 2));
}

void BM_RegionPagesCachedOpen(benchmark::State &state)
{
    if (!Ready(state))
        return;
    TOfficeImport &import = TOfficeImport::Instance();
    import.Pages(Document().Docx, RegionWidth, RegionHeight);
    const auto pass = [&] { benchmark::DoNotOptimize(import.Pages(Document().Docx, RegionWidth, RegionHeight)); };
    for (auto _ : state)
        pass();
    ReportRatio(state, "vs_bare_soffice", BestSeconds(pass, 20) / BestSeconds(BareConversion, 2));
}

BENCHMARK(BM_BareSofficeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegionPagesFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegionPagesCachedOpen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarks(argc, argv); }
