#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class TColonyCardInfo;

// The rows of cluster cards in the cluster dialogs' lists: the eleven cells of a card row
// (number, online state, screen name, id, model, width, height, scan set, brightness, timed
// on/off, operation) and the texts of its card-dependent cells. Values from a server or a
// terminal are shown as plain text; a scan-set index outside the list shows nothing.
class TColonyManager
{
public:
    enum TCell : int {
        ccNumber = 0,
        ccOnline,
        ccScreenName,
        ccDeviceId,
        ccModel,
        ccWidth,
        ccHeight,
        ccScanSet,
        ccBrightness,
        ccTimedOnOff,
        ccOperation,
        ccCount
    };

    // Appends a row for the card (its id also goes into names when given) and sets its
    // check box last.
    static QTreeWidgetItem *AddCardRow(QTreeWidget &list, const TColonyCardInfo &card, bool checked,
                                       QStringList *names = nullptr);
    // Rewrites the cells that follow the card's status.
    static void UpdateCardRow(QTreeWidgetItem &item, const TColonyCardInfo &card);

    // A size from a terminal or a file is used only when a card of the model can drive it
    // (any size to 65535 for a model the table does not know).
    static bool FitsCardModel(const QString &model, int width, int height);

    static QString ScanSetCaption(int index);
    static QString BrightnessText(int brightness);
    static QString TimedOnOffText(int timedOnOff);
};
