/*
 * Builds a fixed-size about box from hand-placed children and then fills in what depends on the
 * run. The constructor creates each child with its built-in Chinese text and object name before it
 * calls FormCreate, because translation and the later changes work on labels that must already
 * exist. FormCreate translates the form first and sets the version line and the picture
 * afterwards.
 */
#include "uDialogAbout.h"

#include "uBuiltInPictures.h"
#include "language/uLanguageHandler.h"
#include "config/uSystemConfigHandler.h"
#include "language/uTextFormatter.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps a caption with characters such as "<" from being taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

} // namespace

TDlgAbout::TDlgAbout(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于..."));
    setFixedSize(453, 281);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_appName = MakeLabel(this, "LabelAppName", QStringLiteral("Pavix图文编辑软件"), QRect(8, 178, 437, 22));
    QFont bold = m_appName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_appName->setFont(bold);
    m_appVersion = MakeLabel(this, "LabelAppVersion", QStringLiteral("版本：%s"), QRect(8, 204, 437, 20));
    m_year = MakeLabel(this, "LabelYear", QStringLiteral("© 2012-2024 Pavix"), QRect(8, 226, 300, 20));
    m_notice = MakeLabel(this, "LabelNotice", QString(), QRect(8, 248, 300, 20));
    m_notice->hide();
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_ok->setGeometry(365, 245, 80, 28);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TDlgAbout::FormCreate()
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    if (language)
        language->TranslateForm(this);
    const QString def = QStringLiteral("版本：%s");
    const QString pattern = language ? language->GetText(QStringLiteral("TDlgAbout"),
                                                         QStringLiteral("LabelAppVersion.Caption"), def)
                                     : def;
    // Set after TranslateForm because the label's caption is still the pattern with %s in it.
    // Without a language handler the built-in pattern serves.
    m_appVersion->setText(TTextFormatter::FormatOr(pattern, def, {TSystemConfigHandler::GetFileVersion()}));

    const QImage own = TBuiltInPictures::LoadConfigPicture(QStringLiteral("qdhm3.qdz"));
    const QImage picture = own.isNull() ? TBuiltInPictures::AboutArt(QSize(437, 162)) : own;
    m_image->setPixmap(QPixmap::fromImage(picture));
    // The label takes the picture's own size, with no scaling. The drawn artwork is 162 high and
    // starts at 8, so it ends at 170, just above the name at 178; a configured picture taller than
    // 170 would reach into the name line.
    m_image->setGeometry(8, 8, picture.width(), picture.height());
}
