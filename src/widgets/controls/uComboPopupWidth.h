#pragma once

class QComboBox;

// Keeps the open list of a combo box as wide as its longest entry, however narrow the
// closed box is: the long names of another language are not cut off. Follows the entries
// as they are added or translated.
void FitPopupToItems(QComboBox *list);
