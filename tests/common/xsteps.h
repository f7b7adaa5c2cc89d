#pragma once
// Steps of a user at the X display in the program's own lists and dialogs: a control picked in the control list
// by a click on its entry, and the file dialog (the toolkit's, Qt::AA_DontUseNativeDialogs) answered with a name or
// a whole path typed into its file name field and Enter. Include after the widget headers, like xuser.h.

#include "editor/mtebuttonelements.h"
#include "tests/common/xuser.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>

// The file name field of the program's file dialog while it is open.
inline QLineEdit* FileDialogName() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return nullptr;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit && edit->isVisible() ? edit : nullptr;
}

// Types the name over the open file dialog's (a save dialog offers one), until the field shows it.
inline void TypeIntoFileDialog(XUser& user, const QString& name) {
    user.WaitFor([] { return FileDialogName() != nullptr; });
    user.Click([] { return FileDialogName(); });
    user.Key(XK_a, {XK_Control_L});
    user.Type(name);
    user.WaitFor([name] { return FileDialogName() && FileDialogName()->text() == name; });
}

// Confirms the open file dialog with Enter in its file name field (again while the dialog is still open: the first
// Enter may only close the name completion's list).
inline void ConfirmFileDialog(XUser& user) {
    user.Click([] { return FileDialogName(); });
    auto ticks = std::make_shared<int>(0);
    user.WaitFor([&user, ticks] {
        if (!qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            return true;
        if ((*ticks)++ % 10 == 0)
            user.KeyNow(XK_Return);
        return false;
    });
}

// Types the name over the open file dialog's and confirms it.
inline void TypeFileName(XUser& user, const QString& name) {
    TypeIntoFileDialog(user, name);
    ConfirmFileDialog(user);
}

// Clicks the entry of that shown name in the control list's tree; false (and no step) when the tree has none.
inline bool PickInControlList(XUser& user, MTEButtonElements* list, const QString& shown) {
    QTreeView* tree = list->Tree();
    QStandardItemModel* model = list->Model();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, shown, 1, Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    tree->scrollTo(found.first());
    user.Click([tree] { return tree->viewport(); }, tree->visualRect(found.first()).center());
    return true;
}
