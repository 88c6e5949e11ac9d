#include "usercontrol.h"
#include "units.h"

namespace forms {

UserControl::UserControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
}

void UserControl::loadSettings(const PropertyBag &PropBag)
{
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

} // namespace forms
