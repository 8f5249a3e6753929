#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class QBuffer;
class QLabel;
class QListWidget;
class QMovie;
class QPushButton;

// The picture-library picker "资源选择窗口": every picture of one category as a 128 x 128
// icon, several chosen with the mouse (Ctrl and Shift clicks, or by dragging a frame), the
// picture under the mouse previewed at its own size (moving for the two animation
// categories). "选择" closes only with a selection.
class TDlgSystemResources : public QDialog
{
    Q_OBJECT
public:
    TDlgSystemResources(QWidget *parent, int category);
    ~TDlgSystemResources() override;

    int Category() const { return m_category; }
    // The chosen pictures' indexes within the category, in list order.
    QList<int> SelectedIndexes() const;
    // The index of the picture previewed (-1 before the mouse touched one).
    int PreviewIndex() const { return m_previewIndex; }
    int PictureCount() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void LoadCategory();
    void ListViewResourcesMouseMove(const QPoint &at);
    void ShowPreview(int index);
    void StopMovie();

    int m_category;
    int m_previewIndex = -1;
    QListWidget *m_list = nullptr;
    QLabel *m_imageCurrent = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    std::unique_ptr<QMovie> m_movie;
    std::unique_ptr<QBuffer> m_movieBytes;
};
