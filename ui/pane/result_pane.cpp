#include "ui/pane/result_pane.h"

#include "ui/controls/accessibility/announcer.h"
#include "ui/desktop/error_guard.h"
#include "ui/pane/report_pane.h"

#include <QMenu>
#include <QPlainTextEdit>

#include <memory>

namespace tallywise {

ResultPane::ResultPane(QPlainTextEdit* pane, Announcer* announcer)
    : QObject(pane), m_pane(pane), m_announcer(announcer)
{
    m_pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pane, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        RunGuarded(m_pane->window(), [this, at] { showMenu(at); });
    });
}

void ResultPane::addMenuAction(QAction* action)
{
    m_menuActions.append(action);
}

void ResultPane::showMessage(const QString& text)
{
    ShowPaneText(m_pane, text);
    m_announcer->announce(text);
}

void ResultPane::clear()
{
    ShowPaneText(m_pane, QString());
}

void ResultPane::showMenu(const QPoint& at)
{
    const std::unique_ptr<QMenu> menu(m_pane->createStandardContextMenu(at));
    menu->addSeparator();
    menu->addActions(m_menuActions);
    menu->exec(m_pane->viewport()->mapToGlobal(at));
}

}  // namespace tallywise
