#pragma once

#include <QWidget>

class QLabel;

// The screen-information panel shown while a screen is selected: card model, size, colour
// mode and connection of the screen, beside the product picture.
class TMonitorParamsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TMonitorParamsPanel(QWidget *parent);

    QLabel *txtCardModel = nullptr;
    QLabel *txtMonitorWidth = nullptr;
    QLabel *txtMonitorHeight = nullptr;
    QLabel *txtMonitorColorMode = nullptr;
    QLabel *txtMonitorConnectMode = nullptr;
    QLabel *txtMonitorConnectPort = nullptr;
    QLabel *ImageProductInfo = nullptr;
};
