/*
 * Turns one picture file into a BMP sized to a screen region. OpenPicture loads the file into
 * m_source, and each turn or mirror rebuilds m_working from that source, so repeated edits lose no
 * quality. Two paths start from m_working: ShowOutput scales and filters a small copy for the
 * preview, and Output does the same at the region's size for btnSaveClick to write. Both read the
 * fit, the colour count and the thresholds from the controls when they run, so the controls
 * themselves hold that state. Until a picture is open, the drawing and saving steps find null
 * images and return.
 */
#include "PicEditMainForm.h"

#include "controls/uUpDown.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "language/uTextFormatter.h"
#include "led/uPictureBudget.h"
#include "led/uPictureLoader.h"
#include "uPicEditImage.h"
#include "uProjectFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Where the three edits and sliders start. Filter compares with >=, so at 128 a channel level of
// 128 still counts as lit and 127 does not.
constexpr int DefaultThreshold = 128;
// The preview area and the largest region drawn in it at one LED pixel per pixel.
constexpr QSize PreviewSize(360, 100);
// One pixel less than the preview area on each side: Shape2 sits at (1, 1) inside Shape1, so a
// strip of the grey frame stays visible around the largest region.
constexpr QSize LargestShown(358, 98);

// A filled rectangle with a pen, the preview's frame and the region inside it.
class TShape : public QFrame
{
public:
    TShape(QWidget *parent, const char *name, QColor pen, int penWidth)
        : QFrame(parent), m_pen(pen), m_penWidth(penWidth)
    {
        setObjectName(QLatin1String(name));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(QPen(m_pen, m_penWidth));
        // A pen is centred on its path, so the rectangle shrinks to keep the stroke inside the
        // widget. At 360 x 100 with pen 2 the path is (1, 1, 358, 98); with pen 1 half is 0 and
        // only the right and bottom move in by one, because drawRect draws one pixel beyond the
        // width and height.
        const int half = m_penWidth / 2;
        painter.drawRect(rect().adjusted(half, half, -(m_penWidth - half), -(m_penWidth - half)));
    }

private:
    QColor m_pen;
    int m_penWidth;
};

QWidget *ColouredPanel(QWidget *parent, const char *name, QColor colour)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    // Without this a plain child widget does not paint its own Window colour, and the palette set
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

// The list is filled and set to its first item before the caller connects any signal, so building
// it runs no handler.
QComboBox *List(QWidget *parent, const char *name, std::initializer_list<const char16_t *> items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (const char16_t *item : items)
        combo->addItem(QString::fromUtf16(item));
    combo->setCurrentIndex(0);
    return combo;
}

} // namespace

TFormPicEdit::TFormPicEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPicEdit"));
    setWindowTitle(QStringLiteral("图片编辑"));
    // The controls have to exist before FormCreate translates the form and hides two of them.
    BuildControls();
    FormCreate();
}

void TFormPicEdit::BuildControls()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 6, 6);
    row->setSpacing(8);
    row->addWidget(BuildPreview(), 0, Qt::AlignTop);
    row->addWidget(BuildFilterGroup(), 1);
    row->addWidget(BuildCommands());
    setMinimumSize(790, 149);
}

QWidget *TFormPicEdit::BuildPreview()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 16, 0, 0);
    // The widgets nest: Shape2 is a child of Shape1 and the label a child of Shape2. Positions are
    // therefore relative to the parent, and resizing Shape2 for a new region leaves the outer
    // frame alone.
    m_shape1 = new TShape(column, "Shape1", Qt::gray, 2);
    m_shape1->setFixedSize(PreviewSize);
    m_shape2 = new TShape(m_shape1, "Shape2", Qt::cyan, 1);
    m_shape2->setGeometry(QRect(QPoint(1, 1), LargestShown));
    m_image1 = new QLabel(m_shape2);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setScaledContents(true);
    // One pixel in from each side, so the label does not cover the cyan outline of Shape2.
    m_image1->setGeometry(m_shape2->rect().adjusted(1, 1, -1, -1));
    layout->addWidget(m_shape1);
    return column;
}

QWidget *TFormPicEdit::BuildFilterGroup()
{
    auto *group = new QGroupBox(QStringLiteral("颜色过滤"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    const struct
    {
        const char *Panel = nullptr, *Check = nullptr, *Edit = nullptr, *UpDown = nullptr, *TrackBar = nullptr;
        QColor Colour;
    } names[] = {
        {"PanelRed", "chkRed", "edtRed", "UpDown7", "TrackBar3", Qt::red},
        {"PanelGreen", "chkGreen", "edtGreen", "UpDown8", "TrackBar4", Qt::green},
        {"PanelBlue", "chkBlue", "edtBlue", "UpDown9", "TrackBar5", Qt::blue},
    };
    for (int c = 0; c < 3; ++c) {
        TChannelControls &controls = m_channels[static_cast<std::size_t>(c)];
        QWidget *panel = ColouredPanel(group, names[c].Panel, names[c].Colour);
        auto *panelLayout = new QHBoxLayout(panel);
        panelLayout->setContentsMargins(4, 1, 4, 1);
        controls.Check = new QCheckBox(panel);
        controls.Check->setObjectName(QLatin1String(names[c].Check));
        controls.Check->setChecked(true);
        panelLayout->addWidget(controls.Check);
        controls.Edit = new QLineEdit(QString::number(DefaultThreshold), group);
        controls.Edit->setObjectName(QLatin1String(names[c].Edit));
        // The pattern lets empty text through, so code reading the edit must cope with it; toInt
        // gives 0 there.
        controls.Edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), controls.Edit));
        // Nine digits are at most 999999999, which fits an int, so the toInt calls on this text
        // cannot overflow before they clamp.
        controls.Edit->setMaxLength(9);
        controls.Edit->setFixedWidth(44);
        controls.UpDown = new TUpDown(group);
        controls.UpDown->setObjectName(QLatin1String(names[c].UpDown));
        controls.UpDown->setFixedSize(TUpDown::DefaultWidth, controls.Edit->sizeHint().height());
        controls.TrackBar = new QSlider(Qt::Horizontal, group);
        controls.TrackBar->setObjectName(QLatin1String(names[c].TrackBar));
        controls.TrackBar->setRange(0, 255);
        controls.TrackBar->setValue(DefaultThreshold);
        grid->addWidget(panel, c, 0);
        grid->addWidget(controls.Edit, c, 1);
        grid->addWidget(controls.UpDown, c, 2);
        grid->addWidget(controls.TrackBar, c, 3);
        // Connected after the start values are set, so setting them runs no handler.
        ConnectChannel(c);
    }
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget *TFormPicEdit::BuildCommands()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 8, 0, 0);
    // The position of an item is its meaning: the size index goes straight to FitSize, the reverse
    // index to the switch in cbbReverseChange and the colour index to Filter. Reordering the items
    // changes what they do; translating their texts does not.
    m_cbbSize = List(column, "cbbSize", {u"原图", u"高度适应", u"宽度适应", u"全适应"});
    m_cbbReverse = List(column, "cbbReverse", {u"左旋90度", u"右旋90度", u"水平翻转", u"垂直翻转"});
    m_lblPixelNum = new QLabel(QStringLiteral("输出颜色数"), column);
    m_lblPixelNum->setObjectName(QStringLiteral("lblPixelNum"));
    m_cbbPixelNum = List(column, "cbbPixelNum", {u"单色", u"双色", u"全彩"});
    m_btnSave = new QPushButton(QStringLiteral("确定"), column);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    // Buttons in a dialog are auto-default unless told otherwise. Enter, which confirms a typed
    // threshold, would then also press this button and save.
    m_btnSave->setAutoDefault(false);
    for (QWidget *control : std::initializer_list<QWidget *>{m_cbbSize, m_cbbReverse, m_lblPixelNum, m_cbbPixelNum})
        layout->addWidget(control);
    layout->addStretch(1);
    layout->addWidget(m_btnSave);
    column->setMinimumWidth(120);
    connect(m_cbbSize, &QComboBox::currentIndexChanged, this, [this]() { cbbSizeChange(); });
    connect(m_cbbReverse, &QComboBox::currentIndexChanged, this, [this](int index) { cbbReverseChange(index); });
    connect(m_cbbPixelNum, &QComboBox::currentIndexChanged, this, [this]() { RefreshPicture(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this]() { btnSaveClick(); });
    return column;
}

// The edit and the arrows pass a changed value on to the slider, whose valueChanged writes the
// edit and redraws. Setting the edit's text from code raises no editingFinished, so this does not
// loop. The channel is captured by value because the lambdas outlive this call.
void TFormPicEdit::ConnectChannel(int channel)
{
    const TChannelControls &controls = m_channels[static_cast<std::size_t>(channel)];
    connect(controls.TrackBar, &QSlider::valueChanged, this, [this, channel]() { TrackBarChange(channel); });
    connect(controls.Edit, &QLineEdit::editingFinished, this, [this, channel]() { EditConfirmed(channel); });
    connect(controls.UpDown, &TUpDown::Stepped, this, [this, channel](bool up) { UpDownClick(channel, up); });
}

void TFormPicEdit::FormCreate()
{
    if (const TLanguageHandler *language = TLanguageHandler::Global())
        language->TranslateForm(this);
    // The position box and the colour-count list serve no purpose while an item is edited.
    m_cbbPixelNum->hide();
    m_lblPixelNum->hide();
}

// With no language handler installed the built-in text is used, so callers get a usable message
// either way.
QString TFormPicEdit::Text(const QString &key, const QString &def) const
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetFormMessage(this, key, def) : def;
}

bool TFormPicEdit::OpenPicture(const QString &fileName, const QRect &area, int colorMode)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    // Nothing is shown larger than the region: a picture larger than is decoded whole
    // comes no larger than that in any turn.
    const QSize ledSize = area.size().expandedTo(QSize(1, 1));
    // Refused on what the file declares, as the picture item refuses it.
    TLedBitmap loaded;
    // The load goes into a local, and members change only after it succeeds. A false return or an
    // exception therefore leaves the picture that was open, with its turns and saved name,
    // untouched.
    if (!LoadPictureToBitmap(fileName, loaded, {ledSize, true}, TPictureBudget::StillCheck(ledSize, fileName))
        || loaded.isNull())
        return false;
    m_fileName = fileName;
    // Forgets the name written for the picture before, so saving the new one does not overwrite
    // that file.
    m_savedFile.clear();
    m_ledSize = ledSize;
    // A 64 x 32 region is drawn at its true size, while 400 x 64 is cut down to 358 x 64.
    // m_ledSize keeps the full size for Output.
    m_shape2->resize(m_ledSize.boundedTo(LargestShown));
    m_image1->setGeometry(m_shape2->rect().adjusted(1, 1, -1, -1));
    // The pictures before go first; the one loaded becomes the source in place.
    m_working = QImage();
    m_source = QImage();
    m_source = TPicEditImage::Opaque(std::move(loaded));
    // QImage shares its pixels until one side is written to, so this costs no second copy.
    m_working = m_source;
    m_angle = 0;
    m_flipHorizontal = false;
    m_flipVertical = false;
    {
        // Setting the lists would otherwise run RefreshPicture and cbbSizeChange while the form is
        // half set up. The single cbbSizeChange after this block does the work once.
        const QSignalBlocker blockColors(m_cbbPixelNum);
        const QSignalBlocker blockSize(m_cbbSize);
        // Out-of-range modes go to the nearest list entry: -1 becomes 0 and 5 becomes 2.
        m_cbbPixelNum->setCurrentIndex(std::clamp(colorMode, 0, 2));
        m_cbbSize->setCurrentIndex(TPicEditImage::fitOriginal);
    }
    cbbSizeChange();
    return true;
}

void TFormPicEdit::cbbSizeChange()
{
    if (m_working.isNull())
        return;
    // The picture keeps its own aspect, the one it has after the turns.
    const QSize fitted = TPicEditImage::FitSize(m_working.size(), m_shape2->size(), m_cbbSize->currentIndex());
    // The fitted size includes the one-pixel outline, so the label is two smaller each way but
    // never below 1 x 1. A 128 x 64 picture in a 64 x 32 region fits at 64 x 32 and the label
    // becomes 62 x 30.
    m_image1->setGeometry(QRect(QPoint(1, 1), (fitted - QSize(2, 2)).expandedTo(QSize(1, 1))));
    ShowOutput();
}

// Turns add up in m_angle and Turn reduces the sum, so it may pass 360. A left turn is stored as
// 270 degrees clockwise, which keeps the angle from going negative.
void TFormPicEdit::cbbReverseChange(int index)
{
    switch (index) {
    case 0:
        m_angle += 270;
        break;
    case 1:
        m_angle += 90;
        break;
    case 2:
        m_flipHorizontal = !m_flipHorizontal;
        break;
    case 3:
        m_flipVertical = !m_flipVertical;
        break;
    default:
        return;
    }
    RefreshPicture();
}

void TFormPicEdit::RefreshPicture()
{
    if (m_source.isNull())
        return;
    const QSize before = m_working.size();
    // Starts from m_source each time, and the mirrors act on the picture as already turned.
    m_working = TPicEditImage::Mirror(TPicEditImage::Turn(m_source, m_angle), m_flipHorizontal, m_flipVertical);
    // A quarter turn of a 100 x 50 picture gives 50 x 100, which needs a new fit; cbbSizeChange
    // then calls ShowOutput itself. With the size unchanged, redrawing is enough.
    if (m_working.size() != before)
        cbbSizeChange();
    else
        ShowOutput();
}

// An unchecked channel gets 255, so it passes the filter only at full level. The text is clamped
// because it may be read before it is confirmed: a half-typed 999 counts as 255.
int TFormPicEdit::Threshold(int channel) const
{
    const TChannelControls &controls = m_channels[static_cast<std::size_t>(channel)];
    if (!controls.Check->isChecked())
        return 255;
    return std::clamp(controls.Edit->text().toInt(), 0, 255);
}

void TFormPicEdit::ShowOutput()
{
    if (m_working.isNull())
        return;
    // Filtered at the size shown: the preview never works on the whole picture.
    const QImage shown = m_working.scaled(m_image1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_image1->setPixmap(QPixmap::fromImage(TPicEditImage::Filter(shown, m_cbbPixelNum->currentIndex(),
                                                                 Threshold(chRed), Threshold(chGreen),
                                                                 Threshold(chBlue))));
}

QImage TFormPicEdit::Output() const
{
    if (m_working.isNull())
        return {};
    // What the preview shows, at one pixel per LED: the fitted picture at the top left of
    // the region, the rest black.
    const QSize fitted = TPicEditImage::FitSize(m_working.size(), m_ledSize, m_cbbSize->currentIndex());
    const QImage scaled = fitted == m_working.size()
                              ? m_working
                              : m_working.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage output(m_ledSize, QImage::Format_RGB32);
    output.fill(Qt::black);
    // The painter is a temporary that ends with this statement, so it has finished with the image
    // before the conversion below.
    QPainter(&output).drawImage(0, 0,
                                TPicEditImage::Filter(scaled, m_cbbPixelNum->currentIndex(), Threshold(chRed),
                                                      Threshold(chGreen), Threshold(chBlue)));
    return output.convertToFormat(QImage::Format_RGB888);
}

void TFormPicEdit::TrackBarChange(int channel)
{
    const TChannelControls &controls = m_channels[static_cast<std::size_t>(channel)];
    controls.Edit->setText(QString::number(controls.TrackBar->value()));
    RefreshPicture();
}

void TFormPicEdit::EditConfirmed(int channel)
{
    const TChannelControls &controls = m_channels[static_cast<std::size_t>(channel)];
    bool ok = false;
    const qlonglong typed = controls.Edit->text().toLongLong(&ok);
    if (!ok) {
        controls.Edit->setText(QStringLiteral("0"));
        return;
    }
    // With the slider at 128, a typed 300 becomes 255 and moves the slider, and TrackBarChange
    // redraws. If the slider already stands at the value, setValue would emit nothing, so the
    // redraw is called directly.
    const int value = static_cast<int>(std::clamp<qlonglong>(typed, 0, 255));
    controls.Edit->setText(QString::number(value));
    if (controls.TrackBar->value() != value)
        controls.TrackBar->setValue(value);
    else
        RefreshPicture();
}

void TFormPicEdit::UpDownClick(int channel, bool up)
{
    const TChannelControls &controls = m_channels[static_cast<std::size_t>(channel)];
    // Stepping up from 255 or down from 0 stays where it is.
    const int value = std::clamp(controls.Edit->text().toInt() + (up ? 1 : -1), 0, 255);
    controls.Edit->setText(QString::number(value));
    if (controls.TrackBar->value() != value)
        controls.TrackBar->setValue(value);
    else
        RefreshPicture();
}

void TFormPicEdit::btnSaveClick()
{
    if (m_working.isNull())
        return;
    // The file the operator picked stays as it is: the edit goes to a file of its own in
    // the project folder, written again by a later "确定" of this window.
    if (m_savedFile.isEmpty())
        m_savedFile = ProjectFiles::UniqueProjectFileName(QFileInfo(m_fileName).completeBaseName()
                                                          + QStringLiteral(".bmp"));
    QSaveFile file(m_savedFile);
    const QImage output = Output();
    // QSaveFile writes to a temporary file and replaces the target only in commit. If an earlier
    // step fails, commit is skipped and a file already under that name stays intact.
    if (!file.open(QIODevice::WriteOnly) || !output.save(&file, "BMP") || !file.commit()) {
        const QString def = QStringLiteral("保存失败：%s");
        ShowError(this, TTextFormatter::FormatOr(Text(QStringLiteral("Messages.SaveFail"), def), def, {m_savedFile}),
                  windowTitle());
        // Cleared after the message has used it, so the next try asks for a fresh name and
        // SavedFile does not report a file that was not written.
        m_savedFile.clear();
        return;
    }
    // The caller learns of the file before the success message is shown.
    if (m_onSaved)
        m_onSaved(*this, m_savedFile);
    ShowInformation(this, Text(QStringLiteral("Messages.SaveSuccess"), QStringLiteral("保存成功")),
                    Text(QStringLiteral("Messages.SaveSuccessCaption"), QStringLiteral("提示")));
}
