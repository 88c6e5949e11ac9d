/*
 * Adapts a QWidget to the control's hooks: loadSettings sizes it from the stored twips extent
 * before UserControl_ReadProperties, saveSettings writes that extent before
 * UserControl_WriteProperties, and mouse events go through m_mouse into guarded hook calls.
 */
#include "usercontrol.h"
#include "runtimeerror.h"
#include "units.h"

namespace forms {

UserControl::UserControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
}

void UserControl::loadSettings(const PropertyBag &PropBag)
{
    // Both keys are needed, or the size stays as it is; 1500 twips gives 100 pixels.
    if (PropBag.contains(QStringLiteral("_extentx")) && PropBag.contains(QStringLiteral("_extenty")))
        resize(twipsToPixels(PropBag.readInt32(QStringLiteral("_extentx"), 0)),
               twipsToPixels(PropBag.readInt32(QStringLiteral("_extenty"), 0)));
    UserControl_ReadProperties(PropBag);
}

PropertyBag UserControl::saveSettings() const
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("_extentx"), int32_t(pixelsToTwips(width())));
    bag.WriteProperty(QStringLiteral("_extenty"), int32_t(pixelsToTwips(height())));
    UserControl_WriteProperties(bag);
    return bag;
}

void UserControl::mousePressEvent(QMouseEvent *event)
{
    // When press gives no arguments, the press counts as the second one of a double click:
    // DblClick runs instead of MouseDown.
    if (const std::optional<MouseArgs> a = m_mouse.press(event))
        guarded([&] { UserControl_MouseDown(a->Button, a->Shift, a->X, a->Y); });
    else
        guarded([&] { UserControl_DblClick(); });
}

void UserControl::mouseMoveEvent(QMouseEvent *event)
{
    const MouseArgs a = m_mouse.move(event);
    guarded([&] { UserControl_MouseMove(a.Button, a.Shift, a.X, a.Y); });
}

void UserControl::mouseReleaseEvent(QMouseEvent *event)
{
    const MouseEvents::Release r = m_mouse.release(this, event);
    guarded([&] {
        UserControl_MouseUp(r.args.Button, r.args.Shift, r.args.X, r.args.Y);
        if (r.click)
            UserControl_Click();
    });
}

} // namespace forms
