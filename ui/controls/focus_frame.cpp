/*
 * Filters a frame's events to add a focus outline: a paint event is sent to the frame a second
 * time, and the outline goes on top.
 */
#include "ui/controls/focus_frame.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tallywise {

FocusFrame::FocusFrame(QFrame* frame) : QObject(frame), m_frame(frame)
{
    frame->installEventFilter(this);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_frame || event->type() != QEvent::Paint || m_painting || !m_frame->hasFocus())
        return false;
    // The frame paints first, through its own handler; the outline goes over it.
    m_painting = true;
    // This call comes back through eventFilter, where m_painting lets it pass to the frame;
    // without the flag it would recurse without end.
    QCoreApplication::sendEvent(m_frame, event);
    m_painting = false;
    QPainter painter(m_frame);
    QStyleOptionFrame option;
    option.initFrom(m_frame);
    option.rect = m_frame->frameRect();
    option.lineWidth = m_frame->frameWidth();
    option.state |= QStyle::State_HasFocus | QStyle::State_Sunken;
    m_frame->style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, m_frame);
    return true;
}

}  // namespace tallywise
