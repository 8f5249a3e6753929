/*
 * Shows one category of the picture library as a grid of icons and lets the user choose several.
 * LoadCategory fills the list in category order, so a list row is also the picture's index, for
 * the selection as well as for ShowPreview. Mouse moves arrive through an event filter on the
 * list's viewport and lead to ShowPreview, which loads the full picture and shows it still or as a
 * movie. A running movie reads from a buffer the dialog owns, so both are released through
 * StopMovie, movie first. Closing goes through done, which refuses to accept an empty selection.
 */
#include "uDialogSystemResources.h"

#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "led/uResourceHelper.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One side of the square icon; the delegate adds a pixel on each side of it.
constexpr int IconSide = ResourceHelper::ThumbnailSize;
constexpr QSize IconSpacing(130, 140);

// An icon with no caption: the picture, framed in the selection colour when chosen.
class TIconDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(IconSide + 2, IconSide + 2);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect box = option.rect;
        // Centres the icon in its cell. With a side of 128 and a 130-wide box starting at 0, the
        // centre is 64 and the picture starts at 64 - 63 = 1, leaving one pixel on either side.
        const QRect picture(box.center() - QPoint(IconSide / 2 - 1, IconSide / 2 - 1), QSize(IconSide, IconSide));
        index.data(Qt::DecorationRole).value<QIcon>().paint(painter, picture);
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(option.palette.highlight(), 3));
            // The 3-pixel pen reaches one pixel to each side of its path, so the path is drawn in
            // to keep the frame within the picture: for a picture on columns 1 to 128 the frame
            // covers 1 to 3 and 126 to 128.
            painter->drawRect(picture.adjusted(1, 1, -2, -2));
        }
    }
};

} // namespace

TDlgSystemResources::TDlgSystemResources(QWidget *parent, int category) : QDialog(parent), m_category(category)
{
    setObjectName(QStringLiteral("DlgSystemResources"));
    setWindowTitle(QStringLiteral("资源选择窗口"));
    BuildControls();
    if (const TLanguageHandler *language = TLanguageHandler::Global())
        language->TranslateForm(this);
    LoadCategory();
    // BuildControls has already fixed the size, so rect() is final here. For 720 x 464 its centre
    // is (359, 231), and a screen centre of (959, 539) puts the corner at (600, 308).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Members are destroyed in reverse order of declaration, which would free m_movieBytes before the
// movie reading from it. StopMovie releases them in the right order first.
TDlgSystemResources::~TDlgSystemResources() { StopMovie(); }

void TDlgSystemResources::BuildControls()
{
    setFixedSize(720, 464);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListViewResources"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(IconSide, IconSide));
    m_list->setGridSize(IconSpacing);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionRectVisible(true);
    m_list->setDragEnabled(false);
    m_list->setUniformItemSizes(true);
    // Without tracking, moves are reported only while a button is held, and the preview would not
    // follow the mouse.
    m_list->setMouseTracking(true);
    m_list->setItemDelegate(new TIconDelegate(m_list));
    // The viewport, not the list itself, receives the mouse events.
    m_list->viewport()->installEventFilter(this);
    row->addWidget(m_list, 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(159);
    m_imageCurrent = new QLabel(panel);
    m_imageCurrent->setObjectName(QStringLiteral("ImageCurrent"));
    m_imageCurrent->setFixedSize(IconSide, IconSide);
    m_imageCurrent->setAlignment(Qt::AlignCenter);
    m_imageCurrent->setStyleSheet(QStringLiteral("background-color: black;"));
    m_btnOK = new QPushButton(QStringLiteral("选择"), panel);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("取消"), panel);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 15, 16);
    column->addWidget(m_imageCurrent);
    column->addStretch(1);
    column->addWidget(m_btnOK);
    column->addWidget(m_btnCancel);
    row->addWidget(panel);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgSystemResources::LoadCategory()
{
    m_list->clear();
    const QList<QImage> pictures = ResourceHelper::LoadCategoryPictures(m_category);
    for (int i = 0; i < pictures.size(); ++i) {
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(pictures[i])), QString(), m_list);
        item->setData(Qt::UserRole, i);
    }
    // Shows the first icon as a start, while m_previewIndex stays -1, so moving onto the first
    // picture still loads its full version.
    if (!pictures.isEmpty())
        m_imageCurrent->setPixmap(QPixmap::fromImage(pictures.front()));
}

int TDlgSystemResources::PictureCount() const { return m_list->count(); }

QList<int> TDlgSystemResources::SelectedIndexes() const
{
    QList<int> indexes;
    for (const QListWidgetItem *item : m_list->selectedItems())
        indexes << m_list->row(item);
    // selectedItems promises no order: choosing row 5 and then row 2 must still give 2, 5.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

bool TDlgSystemResources::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseMove)
        ListViewResourcesMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
    // The move is passed on, so the list still handles dragging a selection frame.
    return QDialog::eventFilter(watched, event);
}

void TDlgSystemResources::ListViewResourcesMouseMove(const QPoint &at)
{
    const QListWidgetItem *item = m_list->itemAt(at);
    // Only the icon itself counts: the gaps of the grid belong to no picture.
    if (item && !m_list->visualItemRect(item).contains(at))
        item = nullptr;
    m_list->viewport()->setCursor(item ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!item)
        return;
    const int index = m_list->row(item);
    // Moves within the same icon stop here; otherwise each one would reload the picture and
    // restart its animation.
    if (index == m_previewIndex)
        return;
    // Set before loading, so a picture that fails to load is not tried again until the mouse has
    // been on another one.
    m_previewIndex = index;
    ShowPreview(index);
}

void TDlgSystemResources::ShowPreview(int index)
{
    QByteArray stream;
    if (ResourceHelper::LoadPicture(m_category, index, stream) != 1)
        return;
    if (ResourceHelper::IsAnimatedCategory(static_cast<std::uint8_t>(m_category))) {
        auto bytes = std::make_unique<QBuffer>();
        bytes->setData(stream);
        bytes->open(QIODevice::ReadOnly);
        auto movie = std::make_unique<QMovie>(bytes.get(), QByteArrayLiteral("gif"));
        // The new movie is checked before the old one is stopped, so a failure leaves the preview
        // as it was.
        if (!movie->isValid())
            return;
        // Has to come before the assignments: replacing m_movieBytes first would free the buffer
        // the old movie still reads. Moving the unique_ptr does not move the buffer, so the new
        // movie's device pointer stays valid.
        StopMovie();
        m_movieBytes = std::move(bytes);
        m_movie = std::move(movie);
        m_imageCurrent->setMovie(m_movie.get());
        m_movie->start();
        return;
    }
    QImage picture;
    if (!picture.loadFromData(stream, "BMP"))
        return;
    StopMovie();
    m_imageCurrent->setPixmap(QPixmap::fromImage(picture));
}

void TDlgSystemResources::StopMovie()
{
    if (!m_movie)
        return;
    m_movie->stop();
    // The label lets go of the movie before it is deleted, and the movie goes before its buffer.
    m_imageCurrent->setMovie(nullptr);
    m_movie.reset();
    m_movieBytes.reset();
}

// accept and reject both end here, so the check covers the button and the Enter key alike.
// Returning without the base call keeps the dialog open; cancelling is not checked.
void TDlgSystemResources::done(int result)
{
    if (result == QDialog::Accepted && m_list->selectedItems().isEmpty()) {
        const QString def = QStringLiteral("没有图片被选择，请点击图片选择，或者拖拽进行多选。");
        const TLanguageHandler *language = TLanguageHandler::Global();
        ShowInformation(this,
                        language ? language->GetFormMessage(this, QStringLiteral("Messages.PromptNoSelected"), def) : def,
                        windowTitle());
        return;
    }
    QDialog::done(result);
}
