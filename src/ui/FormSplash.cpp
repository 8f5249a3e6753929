/*
 * Builds a fixed-size splash window from two labels, a picture filling it and a version text laid
 * over it. The constructor does all the loading and layout through FormCreate, so ShowNow only has
 * to place the window and get it painted.
 */
#include "FormSplash.h"

#include "uBuiltInPictures.h"
#include "config/uSystemConfigHandler.h"
#include "language/uTextFormatter.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include <utility>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 280;
constexpr int kVersionRight = 476;

} // namespace

TFormSpalsh::TFormSpalsh(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_image(new QLabel(this)),
      m_version(new QLabel(this))
{
    setObjectName(QStringLiteral("FormSpalsh"));
    setWindowTitle(QStringLiteral("FormSpalsh"));
    m_image->setObjectName(QStringLiteral("Image1"));
    m_version->setObjectName(QStringLiteral("LabelVersion"));
    m_version->setText(QStringLiteral("Ver"));
    // A child hidden explicitly stays hidden when its parent is shown, so the version appears only
    // once someone shows the label through LabelVersion().
    m_version->hide();
    FormCreate();
}

void TFormSpalsh::FormCreate()
{
    m_image->setGeometry(0, 0, kWidth, kHeight);
    m_image->setScaledContents(true);
    setFixedSize(kWidth, kHeight);

    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(19);
    m_version->setFont(font);
    QPalette palette = m_version->palette();
    palette.setColor(QPalette::WindowText, QColor(0x1E, 0x46, 0x60));
    m_version->setPalette(palette);
    m_version->setText(TTextFormatter::FormatOr(QStringLiteral("Ver %s"), QStringLiteral("Ver %s"),
                                                {TSystemConfigHandler::GetFileVersion()}));
    // The size depends on font and text, so both are set before this. The right edge is then
    // pinned at 476: a label 60 wide starts at x = 416.
    m_version->adjustSize();
    m_version->move(kVersionRight - m_version->width(), m_version->y());

    const QImage own = TBuiltInPictures::LoadConfigPicture(QStringLiteral("qdhm.qdz"));
    QImage picture = own.isNull() ? TBuiltInPictures::Splash(QSize(kWidth, kHeight)) : own;
    m_image->setPixmap(QPixmap::fromImage(std::move(picture)));
}

void TFormSpalsh::ShowNow()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // show() only queues the painting; repaint() draws at once, and the event pass leaves user
    // input waiting in the queue.
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
