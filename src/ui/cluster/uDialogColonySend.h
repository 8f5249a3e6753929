#pragma once

#include "uDialogColonyServer.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TColonyCardInfo;

// The cards the network cluster server knows, asked for when the dialog is shown and
// listed in the answer's order; each row's check box is its card's Checked.
class TDlgColonySend : public TDlgColonyServer
{
    Q_OBJECT

public:
    // The columns of the card list.
    enum TColumn : int {
        ccState = 0,
        ccName,
        ccModel,
        ccWidth,
        ccHeight,
        ccScanSet,
        ccCommType,
        ccBrightness,
        ccTimedOnOff,
        ccCount
    };

    explicit TDlgColonySend(QWidget *parent = nullptr);
    ~TDlgColonySend() override;

    // The card of an id in the last list, or null.
    TColonyCardInfo *Card(const QString &id) const;
    int CardCount() const { return static_cast<int>(m_cards.size()); }

protected:
    void showEvent(QShowEvent *event) override;
    void HandleAnswer(int command, const TProtocolResult &result) override;

private:
    void ShowCards(const QString &answer);
    void AddRow(const TColonyCardInfo &card);
    void ListViewCardsItemChecked(QTreeWidgetItem *item);

    std::vector<std::unique_ptr<TColonyCardInfo>> m_cards;
    QHash<QString, TColonyCardInfo *> m_cardsById;
    bool m_asked = false;

    QCheckBox *m_chkSelectAll;
    QTreeWidget *m_listViewCards;
    QComboBox *m_cmbCloneScreens;
    QPushButton *m_btnSendProtocol;
};
