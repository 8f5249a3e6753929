/*
 * Widens a combo box's open list to fit its entries, measuring once at the call and again whenever
 * the model reports inserted, changed or reset rows.
 */
#include "uComboPopupWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

namespace {

void FitNow(QComboBox *list)
{
    QAbstractItemView *view = list->view();
    const int entries = view->sizeHintForColumn(0);
    const int chrome = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width() + 8;
    view->setMinimumWidth(entries + chrome);
}

} // namespace

void FitPopupToItems(QComboBox *list)
{
    // Only the model set at this moment is followed.
    QAbstractItemModel *model = list->model();
    const auto fit = [list] { FitNow(list); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, list, fit);
    QObject::connect(model, &QAbstractItemModel::modelReset, list, fit);
    FitNow(list);
}
