#include "ui/controls/screen_fit.h"

#include "ui/controls/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace tallywise {

ScreenFit::ScreenFit(QWidget* window) : QObject(window), m_window(window)
{
    m_window->installEventFilter(this);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
        m_window->removeEventFilter(this);
        fit();
        if (QWindow* handle = m_window->windowHandle())
            handle->installEventFilter(this);
    } else if (event->type() == QEvent::Expose && watched == m_window->windowHandle() &&
               m_window->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        fit();
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFit::fit()
{
    // The window's own frame, not the widget's copy of it, which may be older.
    QWindow* handle = m_window->windowHandle();
    if (!handle)
        return;
    QRect available = handle->screen()->availableGeometry();
    // At a fractional scale Qt rounds the screen's size and the frame's margins to whole
    // logical pixels, each up to half a pixel off, so a frame fitted to the last logical
    // pixel could reach one device pixel past the edge.
    const qreal scale = handle->devicePixelRatio();
    if (scale != std::floor(scale))
        available.adjust(0, 0, -1, -1);
    const QRect frame = handle->frameGeometry();
    const QRect fitted = FitWithin(frame, available);
    if (fitted.size() != frame.size())
        m_window->resize(m_window->size() - (frame.size() - fitted.size()));
    if (fitted.topLeft() != frame.topLeft())
        handle->setFramePosition(fitted.topLeft());
}

}  // namespace tallywise
