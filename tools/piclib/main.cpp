// Draws the picture library into data/library (one folder per category), or with --check
// tells whether the stored files are exactly what it draws. Either way it first holds its
// drawings to the picture tree: each category's caption, the subject of each picture, and
// no two pictures alike.
#include "uLibraryFiles.h"
#include "led/uResourceHelper.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Exit code 2 marks a wrong call, as opposed to 1 for a failed run.
int Usage()
{
    std::fprintf(stderr, "usage: pavix_piclibgen [--check] <library folder>\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    bool check = false;
    QString folder;
    // The option may stand before or after the folder. A second folder, or a misspelt option
    // following the folder, ends in the usage text.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--check")
            check = true;
        else if (folder.isEmpty())
            folder = QString::fromLocal8Bit(arg);
        else
            return Usage();
    }
    if (folder.isEmpty())
        return Usage();
    folder = QDir(folder).absolutePath();
    // Counts messages in both modes, while problems below counts just what makes a check fail.
    // With 35 differing files, 20 are named and the closing line still says 35.
    int reported = 0;
    const auto report = [&](const QString &what) {
        // The first few name the pictures; the count says the rest.
        if (++reported <= 20)
            std::fprintf(stderr, "%s\n", qPrintable(what));
    };

    int problems = 0;
    // Relative paths of all pictures drawn in this run, needed whole by the sweep at the end.
    QSet<QString> expected;
    // Keyed by the encoded bytes, so a repeated drawing is found along with the path that had it
    // first.
    std::map<QByteArray, QString> drawn;
    for (int category = 0; category < 10; ++category) {
        const TCategoryArt &art = LibraryArt()[static_cast<std::size_t>(category)];
        // Each category is held to the table before its own files are touched. When drawing, a
        // failure in a later category leaves the earlier ones already written.
        if (art.Count != ResourceHelper::PictureCount(category)
            || art.Animated != ResourceHelper::IsAnimatedCategory(static_cast<std::uint8_t>(category))) {
            std::fprintf(stderr, "category %d: the drawings do not match the library's table\n", category);
            return 1;
        }
        // The picture tree names the category; its drawings must be what that name promises.
        if (QString::fromUtf16(art.Caption) != ResourceHelper::CategoryCaption(category)) {
            std::fprintf(stderr, "category %d is \"%s\" in the picture tree, but the generator draws \"%s\" into it\n",
                         category, qPrintable(ResourceHelper::CategoryCaption(category)),
                         qPrintable(QString::fromUtf16(art.Caption)));
            return 1;
        }
        QDir().mkpath(folder + QLatin1Char('/') + QString::fromStdString(CategoryName(category)));
        for (int index = 0; index < art.Count; ++index) {
            const TLibraryPicture picture = art.Draw(index);
            if (std::find(art.Subjects.begin(), art.Subjects.end(), picture.Subject) == art.Subjects.end()) {
                std::fprintf(stderr, "%s: a picture of \"%s\" does not belong under \"%s\"\n",
                             PicturePath(category, index).c_str(), picture.Subject.c_str(),
                             qPrintable(QString::fromUtf16(art.Caption)));
                return 1;
            }
            // Refuses a still with three frames (true against false) and an animation with one
            // (false against true). The empty case is tested first and also protects the front()
            // call below.
            if (picture.Frames.empty() || (picture.Frames.size() > 1) != art.Animated) {
                std::fprintf(stderr, "%s: %s\n", PicturePath(category, index).c_str(),
                             art.Animated ? "an animation needs more than one frame" : "a still picture has one frame");
                return 1;
            }
            const std::vector<std::uint8_t> bytes = art.Animated ? EncodeGif(picture) : EncodeBmp(picture.Frames.front());
            const QByteArray content(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
            const QString relative = QString::fromStdString(PicturePath(category, index));
            const QString path = folder + QLatin1Char('/') + relative;
            expected.insert(relative);
            // Every picture shows something of its own: no padding of a category with copies.
            const auto [twin, added] = drawn.insert({content, relative});
            if (!added) {
                std::fprintf(stderr, "%s is drawn the same as %s\n", qPrintable(relative), qPrintable(twin->second));
                return 1;
            }
            QFile file(path);
            if (check) {
                // A file that is missing or can't be opened counts as different. The comparison is
                // byte for byte, so the encoders must give the same output on every run.
                if (!file.open(QIODevice::ReadOnly) || file.readAll() != content) {
                    report(relative + QStringLiteral(" differs from what the generator draws"));
                    ++problems;
                }
            } else if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    // Nothing stale may lie among the stored pictures.
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    // This has to follow the drawing loop, since a file is judged stale by its absence from the
    // full set.
    while (files.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(files.next());
        // Just the README.md at the top of the folder is spared; one inside a category folder has
        // a longer relative path and counts as stale.
        if (!expected.contains(relative) && relative != QLatin1String("README.md")) {
            report(relative + QStringLiteral(" is not drawn by the generator"));
            if (check)
                ++problems;
            else
                QFile::remove(files.filePath());
        }
    }
    // Reached by a check that went through all the files, so one run gives the full count and not
    // just the first difference.
    if (check && problems > 0) {
        std::fprintf(stderr, "%d picture(s) differ: run \"cmake --build build -t piclib\" and commit data/library\n",
                     problems);
        return 1;
    }
    return 0;
}
