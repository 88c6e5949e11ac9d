#pragma once
// The mouse events of the controls, translated once: Qt's presses, moves
// and releases become MouseDown, MouseMove, MouseUp, Click and DblClick
// with their button and shift codes and the position in the control's
// scale. Each control declares its own signals (Qt signals cannot live in a
// template), and StandardMouseEvents raises them.
#include "units.h"

#include <QMouseEvent>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace forms {

// Mouse-event arguments: Button 1 left, 2 right, 4 middle; Shift 1 Shift,
// 2 Ctrl, 4 Alt; X and Y in the control's scale (twips unless it says
// otherwise) from its top-left corner.
int16_t mouseButtonCode(Qt::MouseButtons buttons);
int16_t shiftCode(Qt::KeyboardModifiers modifiers);

struct MouseArgs
{
    int16_t Button = 0;
    int16_t Shift = 0;
    float X = 0;
    float Y = 0;
};

// A position in widget pixels, in the control's scale.
using MouseScale = std::function<QPointF(QPointF)>;
inline QPointF inTwips(QPointF pixels) { return pixels * TwipsPerPixel; }
inline QPointF inPixels(QPointF pixels) { return pixels; }

// A press or release names the button that changed; a move, the buttons held.
MouseArgs mouseArgs(const QMouseEvent *event, const MouseScale &scale);

// The clicks of a control that has a DblClick event. Pressing and releasing
// the left button over the control is a Click. The second press of a double
// click (Qt hands it to mousePressEvent as a MouseButtonDblClick event)
// raises DblClick in place of MouseDown, and its release raises MouseUp but
// no Click. Other buttons take every press as a press.
//
// With AnyButton (the panel's rule) every button clicks and double-clicks:
// a release over the control is a Click unless it ends a double click.
class MouseEvents
{
public:
    enum class Clicks { LeftButton, AnyButton };
    struct Release
    {
        MouseArgs args;
        bool click = false; // a Click follows the MouseUp
    };

    explicit MouseEvents(MouseScale scale = inTwips, Clicks clicks = Clicks::LeftButton)
        : m_scale(std::move(scale)), m_clicks(clicks)
    {
    }
    void setScale(MouseScale scale) { m_scale = std::move(scale); }
    void setClicks(Clicks clicks) { m_clicks = clicks; }

    // MouseDown's arguments, or nothing for a double click's second press.
    std::optional<MouseArgs> press(const QMouseEvent *event);
    MouseArgs move(const QMouseEvent *event) const { return mouseArgs(event, m_scale); }
    Release release(const QWidget *control, const QMouseEvent *event);
    // The button held now ends no click.
    void forget() { m_pressedInside = false; }

private:
    MouseScale m_scale;
    Clicks m_clicks;
    bool m_pressedInside = false;
    bool m_doubleClicked = false;
};

// A standard control's mouse events on a Qt widget class Base, raised
// through Control's own signals: MouseDown, MouseUp, Click, DblClick and,
// where Control declares it, MouseMove (without it, moves go to Base).
template <class Base, class Control>
class StandardMouseEvents : public Base
{
public:
    using Base::Base;

protected:
    MouseEvents &mouse() { return m_mouse; }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (const std::optional<MouseArgs> a = m_mouse.press(event))
            emit control().MouseDown(a->Button, a->Shift, a->X, a->Y);
        else
            emit control().DblClick();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if constexpr (requires(Control &c) { c.MouseMove(int16_t{}, int16_t{}, float{}, float{}); }) {
            const MouseArgs a = m_mouse.move(event);
            emit control().MouseMove(a.Button, a.Shift, a.X, a.Y);
        } else {
            Base::mouseMoveEvent(event);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const MouseEvents::Release r = m_mouse.release(this, event);
        emit control().MouseUp(r.args.Button, r.args.Shift, r.args.X, r.args.Y);
        if (r.click)
            emit control().Click();
    }

private:
    Control &control() { return static_cast<Control &>(*this); }
    MouseEvents m_mouse;
};

} // namespace forms
