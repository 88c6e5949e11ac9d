/*
 * Turns Qt mouse events into button and shift codes and scaled positions; MouseEvents decides from
 * press and release pairs which releases are clicks, keeping flags between the two calls.
 */
#include "mouseevents.h"

namespace forms {

// 1, 2 and 4 for each of three flags that is set.
template <class Flags>
static int16_t codeOf(Flags set, typename Flags::enum_type one, typename Flags::enum_type two,
                      typename Flags::enum_type four)
{
    // Shift with Alt gives 1 | 4 = 5.
    return int16_t((set.testFlag(one) ? 1 : 0) | (set.testFlag(two) ? 2 : 0) | (set.testFlag(four) ? 4 : 0));
}

int16_t mouseButtonCode(Qt::MouseButtons buttons)
{
    return codeOf(buttons, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton);
}

int16_t shiftCode(Qt::KeyboardModifiers modifiers)
{
    return codeOf(modifiers, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier);
}

MouseArgs mouseArgs(const QMouseEvent *event, const MouseScale &scale)
{
    // A right-button release gives 2 even while the left is held.
    const Qt::MouseButtons buttons = event->type() == QEvent::MouseMove ? event->buttons() : event->button();
    const QPointF at = scale(event->position());
    return {mouseButtonCode(buttons), shiftCode(event->modifiers()), float(at.x()), float(at.y())};
}

std::optional<MouseArgs> MouseEvents::press(const QMouseEvent *event)
{
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    // Under AnyButton a double click's second press gives no MouseDown, and its flag stops the
    // following release from clicking.
    if (m_clicks == Clicks::AnyButton) {
        if (doubleClick) {
            m_doubleClicked = true;
            return std::nullopt;
        }
    } else if (doubleClick && event->button() == Qt::LeftButton) {
        // The left button's double click marks no press, so its release is no Click.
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
        // The press mark clears only once every button is up.
        if (event->buttons() == Qt::NoButton)
            m_pressedInside = false;
    }
    return {mouseArgs(event, m_scale), click};
}

} // namespace forms
