#pragma once

#include <functional>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace lw {

// The look and keys shared by the dialogs that list accounts to go to (the
// expired accounts, the password health).

// The dialog's silver background.
void PaintSilver(QWidget* dialog);
// One whole row chosen at a time, nothing edited in place, no grid lines,
// Tab leaves the list, no row numbers; rows of `rowHeight` pixels; column
// titles at the left that do not sort.
void SetUpAccountList(QTableView* list, int rowHeight);
// Enter, Return and a double click in the list run `go`.
void GoOnEnter(QAbstractItemView* list, const std::function<void()>& go);

} // namespace lw
