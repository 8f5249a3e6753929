#pragma once

#include <QFrame>
#include <QList>
#include <QSize>

class TEasyColorComboBox;
class TProgramInfo;
class TRegionInfo;

// What the main window asks of every option frame it hosts in its property panel: load
// the selected region or program (the frame keeps no copy: its controls write through the
// model's setters), and take the colour and grey mode of the screen in view. A frame's
// class name starts with "TFrame", so its texts live in a language section of its own.
class TFrameOptionBase : public QFrame
{
    Q_OBJECT
public:
    TFrameOptionBase(QWidget *parent, const QString &name, const QSize &designSize);

    virtual void SetRegionInfo(TRegionInfo *region);
    virtual void SetProgramInfo(TProgramInfo *program);
    virtual void SetColorMode(int mode);
    virtual void SetColorGrayed(int greyMode);

    TRegionInfo *RegionInfo() const { return m_region; }
    TProgramInfo *ProgramInfo() const { return m_program; }
    int ColorMode() const { return m_colorMode; }
    int ColorGrayed() const { return m_colorGrayed; }

Q_SIGNALS:
    // The frame changed its region's content (the text and picture frames' OnChange).
    void Changed(QObject *sender);

protected:
    // A colour list that follows the screen's colour and grey modes: each new mode is
    // passed on to it.
    void AddColorList(TEasyColorComboBox *list) { m_colorLists.append(list); }
    const QList<TEasyColorComboBox *> &ColorLists() const { return m_colorLists; }

private:
    QList<TEasyColorComboBox *> m_colorLists;
    TRegionInfo *m_region = nullptr;
    TProgramInfo *m_program = nullptr;
    int m_colorMode = -1;
    int m_colorGrayed = -1;
};
