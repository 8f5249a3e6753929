/*
 * Checks whether the data an installation needs can be found and used, and prints the outcome.
 * Each of the four line helpers tries one part, returns a line of text for it and sets its found
 * flag. Report collects the lines under the data folders and joins the flags; Run prints them and
 * turns the result into an exit code.
 */
#include "config/uInstallCheck.h"

#include "config/uAppPaths.h"
#include "config/uCardModelInfo.h"
#include "language/uLanguageHandler.h"
#include "led/uResourceHelper.h"
#include "office/pdf/uPdfModule.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

const char kOption[] = "--check-install";

QString LanguageLine(bool &found)
{
    TLanguageSettings settings = TLanguageSettings::Defaults();
    settings.systemLocale = QStringLiteral("zh_CN");
    const TLanguageHandler handler(settings);
    const QString text = handler.GetMessage(QStringLiteral("Comm.NewProjectName"), QString());
    // A language file alone is not enough: the message is asked for with an empty default, so a
    // text the file lacks shows up as empty.
    found = !handler.CurrentFile().isEmpty() && !text.isEmpty();
    return QStringLiteral("languages: %1 (%2 languages; %3: %4)")
        .arg(handler.GetLanguagesFolder())
        .arg(handler.LanguageNames().size() - 1)
        .arg(QFileInfo(handler.CurrentFile()).fileName(), found ? text : QStringLiteral("missing"));
}

QString CardModelLine(bool &found)
{
    const TCardModelInfoHandler models;
    found = !models.Models().empty();
    return QStringLiteral("card models: %1 (%2 models%3)")
        .arg(AppPaths::FindDataFile(QStringLiteral("config/CardModels.dll")))
        .arg(models.Models().size())
        .arg(found ? QString() : QStringLiteral("; ") + models.LoadError());
}

QString LibraryLine(bool &found)
{
    const QString folder = ResourceHelper::LibraryFolder();
    int pictures = 0;
    int categories = 0;
    // Any file in a category folder counts as a picture, and a missing folder lists as empty. One
    // category without files makes the part incomplete, however many pictures the others hold.
    for (int c = 0; c < ResourceHelper::CategoryCount; ++c) {
        const QDir dir(folder + QLatin1Char('/') + ResourceHelper::GetCategoryName(std::uint8_t(c)));
        const int count = int(dir.entryList(QDir::Files).size());
        pictures += count;
        if (count > 0)
            ++categories;
    }
    found = categories == ResourceHelper::CategoryCount;
    return QStringLiteral("library: %1 (%2 pictures in %3 categories)")
        .arg(folder)
        .arg(pictures)
        .arg(categories);
}

QString PdfModuleLine(bool &found)
{
    const TPdfModule &module = TPdfModule::Instance();
    found = module.Engine() != nullptr;
    return QStringLiteral("pdf module: ") + (found ? module.Path() : module.Problem());
}

} // namespace

bool TInstallCheck::Asked(int argc, char **argv)
{
    // Starts at 1 because argv[0] is the program itself. The option must match a whole argument,
    // letter case included.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kOption) == 0)
            return true;
    }
    return false;
}

QStringList TInstallCheck::Report(bool &complete)
{
    bool languages = false;
    bool models = false;
    bool library = false;
    bool pdf = false;
    // The helpers set their flags while this list is built, so complete can only be worked out
    // after it.
    QStringList lines{QStringLiteral("data folders: ") + AppPaths::DataFolders().join(QStringLiteral(", ")),
                      LanguageLine(languages), CardModelLine(models), LibraryLine(library), PdfModuleLine(pdf)};
    complete = languages && models && library && pdf;
    return lines;
}

int TInstallCheck::Run()
{
    bool complete = false;
    // Report runs once, before the first line is printed, so complete is final when the loop ends.
    for (const QString &line : Report(complete))
        std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
    return complete ? 0 : 1;
}
