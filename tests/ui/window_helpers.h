#pragma once

#include "ui/Unit1.h"
#include "ui/rules/error_box.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace tallywise::test {

// Shows a fresh main window, active, for the length of one test.
inline std::unique_ptr<TForm1> ShowWindow()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the window did not become active");
    return form;
}

// Clicks the item at index of view with the mouse, as a user selects it.
inline void ClickItem(QAbstractItemView* view, const QModelIndex& index,
                      Qt::KeyboardModifiers modifiers = {})
{
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualRect(index).center());
}

// Runs action, which must raise an error box; answers the box's title and its text as
// Ctrl+C copies it, after pressing its OK button. Empty texts when no box came.
inline std::pair<QString, QString> ErrorBoxAfter(const std::function<void()>& action)
{
    std::pair<QString, QString> seen;
    QTimer::singleShot(0, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = {box->windowTitle(), tallywise::WithoutBreakChances(box->text())};
            if (box->icon() != QMessageBox::Critical || box->buttons().size() != 1)
                seen.second = QStringLiteral("not a stop box with one button: ") + seen.second;
            box->button(QMessageBox::Ok)->click();
        }
    });
    action();
    return seen;
}

}  // namespace tallywise::test
