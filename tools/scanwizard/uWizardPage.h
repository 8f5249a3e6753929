#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

class TWizardImages;

// One step of the wizard: a page inside the main window's group box that shows a red
// instruction, sets one group of scan parameters in the shared images at once, and may
// ask the main window to send a preview. A page ignores its controls until the main
// window has made it active, and while it is being filled from the images.
class TWizardPage : public QWidget
{
    Q_OBJECT

public:
    TWizardPage(TWizardImages &images, const QString &objectName, QWidget *parent = nullptr);

    void SetActive(bool active) { m_active = active; }
    // Shows the images' values; changes nothing.
    void Fill();

Q_SIGNALS:
    void PreviewRequested();

protected:
    virtual void FillControls() {}
    // True when a control's change is the operator's and should be applied.
    bool Handling() const { return m_active && !m_filling; }
    // The red instruction label (object name "lblHint").
    QLabel *MakeHint(const QString &text);

    TWizardImages &m_images;

private:
    bool m_active = false;
    bool m_filling = false;
};
