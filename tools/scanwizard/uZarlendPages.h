#pragma once

#include "uWizardPage.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Step 1: the serial port to the card. The choice is kept in cardpartno.ini.
class ModuleInfo0 : public TWizardPage
{
    Q_OBJECT

public:
    ModuleInfo0(TWizardImages &images, QString iniFile, QWidget *parent = nullptr);
    // Lists the system's serial devices and selects the kept choice (a typed path too).
    void LoadPortChoice();
    QString PortName() const;
    QComboBox *PortList() const { return m_port; }

Q_SIGNALS:
    void PortChanged(const QString &portName);

private:
    void SavePortChoice();

    QString m_iniFile;
    QComboBox *m_port;
};

// Step 2: colours, module width, decoder, STR polarity and empty scanning.
class ModuleInfo1 : public TWizardPage
{
    Q_OBJECT

public:
    explicit ModuleInfo1(TWizardImages &images, QWidget *parent = nullptr);
    bool EmptyScan() const;

Q_SIGNALS:
    void EmptyScanChanged(bool on);

protected:
    void FillControls() override;

private:
    void Apply();

    QComboBox *m_colours;
    QComboBox *m_width;
    QCheckBox *m_noDecoder;
    QCheckBox *m_strPositive;
    QCheckBox *m_emptyScan;
    QSpinBox *m_emptyDots;
};

// Step 3: data polarity, compared on an all-on or all-off board.
class ModuleInfo2 : public TWizardPage
{
    Q_OBJECT

public:
    explicit ModuleInfo2(TWizardImages &images, QWidget *parent = nullptr);
    void ResetChoice();

protected:
    void FillControls() override;

private:
    void Apply();

    QRadioButton *m_allOn;
    QRadioButton *m_allOff;
    QCheckBox *m_inverted;
};

// Step 4: OE polarity, compared on a brighter or darker board.
class ModuleInfo3 : public TWizardPage
{
    Q_OBJECT

public:
    explicit ModuleInfo3(TWizardImages &images, QWidget *parent = nullptr);
    void ResetChoice();

private:
    void Apply();

    QRadioButton *m_brighter;
    QRadioButton *m_darker;
    QCheckBox *m_oeInverted;
};

// Step 6: rows per data group.
class ModuleInfo5 : public TWizardPage
{
    Q_OBJECT

public:
    explicit ModuleInfo5(TWizardImages &images, QWidget *parent = nullptr);

protected:
    void FillControls() override;

private:
    void Apply(int rows);

    QSpinBox *m_rows;
};

// Step 7: how often the data line winds through the rows of a group.
class ModuleInfo6 : public TWizardPage
{
    Q_OBJECT

public:
    explicit ModuleInfo6(TWizardImages &images, QWidget *parent = nullptr);

protected:
    void FillControls() override;

private:
    void Apply(int wiring);

    QSpinBox *m_wiring;
};

// Step 9: the download.
class ModuleInfo8 : public TWizardPage
{
    Q_OBJECT

public:
    explicit ModuleInfo8(TWizardImages &images, QWidget *parent = nullptr);

Q_SIGNALS:
    void TestRequested();
};
