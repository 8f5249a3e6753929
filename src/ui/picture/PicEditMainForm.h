#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TUpDown;

// The picture editor "图片编辑": how a picture item fills its region, quarter turns and
// mirrors, and per-channel thresholds that reduce it to the screen's colours. "确定" writes
// the result as a new BMP file in the project folder at the region's size (the picked file
// is never written) and hands its name to OnSaved.
class TFormPicEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPicEdit(QWidget *parent = nullptr);

    // The caller's handler of a saved picture: the editor and the file written.
    using TSavedHandler = std::function<void(TFormPicEdit &editor, const QString &fileName)>;
    void SetOnSaved(TSavedHandler handler) { m_onSaved = std::move(handler); }

    // Opens FileName for the area the item fills (in LED pixels) on a screen of ColorMode
    // (0 single, 1 double, 2 full colour). False, and nothing changed, when the file does
    // not exist or holds no picture; a picture larger than the picture item takes
    // (TPictureBudget) raises TTextException saying so, nothing decoded or changed.
    bool OpenPicture(const QString &fileName, const QRect &area, int colorMode);

    const QString &FileName() const { return m_fileName; }
    int Angle() const { return m_angle; }
    // The turned, mirrored picture before filtering, and the picture as "确定" writes it.
    const QImage &Working() const { return m_working; }
    QImage Output() const;
    // The file the last "确定" wrote (empty before).
    const QString &SavedFile() const { return m_savedFile; }

    void btnSaveClick();

private:
    enum TChannel {
        chRed = 0,
        chGreen = 1,
        chBlue = 2
    };
    struct TChannelControls
    {
        QCheckBox *Check = nullptr;
        QLineEdit *Edit = nullptr;
        TUpDown *UpDown = nullptr;
        QSlider *TrackBar = nullptr;
    };

    void BuildControls();
    QWidget *BuildPreview();
    QWidget *BuildFilterGroup();
    QWidget *BuildCommands();
    void ConnectChannel(int channel);
    void FormCreate();

    void cbbSizeChange();
    void cbbReverseChange(int index);
    void TrackBarChange(int channel);
    void EditConfirmed(int channel);
    void UpDownClick(int channel, bool up);
    void RefreshPicture();
    void ShowOutput();
    int Threshold(int channel) const;
    QString Text(const QString &key, const QString &def) const;

    QString m_fileName;
    QString m_savedFile;
    QImage m_source;
    QImage m_working;
    QSize m_ledSize;
    int m_angle = 0;
    bool m_flipHorizontal = false;
    bool m_flipVertical = false;
    TSavedHandler m_onSaved;

    QFrame *m_shape1 = nullptr;
    QFrame *m_shape2 = nullptr;
    QLabel *m_image1 = nullptr;
    std::array<TChannelControls, 3> m_channels;
    QComboBox *m_cbbSize = nullptr;
    QComboBox *m_cbbReverse = nullptr;
    QComboBox *m_cbbPixelNum = nullptr;
    QLabel *m_lblPixelNum = nullptr;
    QPushButton *m_btnSave = nullptr;
};
