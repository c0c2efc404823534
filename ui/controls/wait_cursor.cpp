/*
 * Pushes the cursor onto Qt's override stack and pops it on destruction, so nested instances
 * balance.
 */
#include "ui/controls/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tallywise {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace tallywise
