#include "mouseevents.h"

namespace forms {

int16_t mouseButtonCode(Qt::MouseButtons buttons)
{
    int16_t code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int16_t shiftCode(Qt::KeyboardModifiers modifiers)
{
    int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

MouseArgs mouseArgs(const QMouseEvent *event, const MouseScale &scale)
{
    const Qt::MouseButtons buttons = event->type() == QEvent::MouseMove ? event->buttons() : event->button();
    const QPointF at = scale(event->position());
    return {mouseButtonCode(buttons), shiftCode(event->modifiers()), float(at.x()), float(at.y())};
}

std::optional<MouseArgs> MouseEvents::press(const QMouseEvent *event)
{
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (m_clicks == Clicks::AnyButton) {
        if (doubleClick) {
            m_doubleClicked = true;
            return std::nullopt;
        }
    } else if (doubleClick && event->button() == Qt::LeftButton) {
        m_pressedInside = false;
        return std::nullopt;
    } else {
        m_pressedInside = true;
    }
    return mouseArgs(event, m_scale);
}

MouseEvents::Release MouseEvents::release(const QWidget *control, const QMouseEvent *event)
{
    const bool inside = control->rect().contains(event->position().toPoint());
    bool click;
    if (m_clicks == Clicks::AnyButton) {
        click = !std::exchange(m_doubleClicked, false) && inside;
    } else {
        click = m_pressedInside && event->button() == Qt::LeftButton && inside;
        if (event->buttons() == Qt::NoButton)
            m_pressedInside = false;
    }
    return {mouseArgs(event, m_scale), click};
}

} // namespace forms
