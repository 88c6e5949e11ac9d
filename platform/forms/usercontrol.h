#pragma once
// A custom control placed on a window: it learns the host's ambient
// properties, creates, reads and writes its settings through a PropertyBag,
// and tells the host when a property changed.
#include "controls.h"
#include "propertybag.h"

#include <QWidget>

namespace forms {

class UserControl : public QWidget
{
    Q_OBJECT
public:
    explicit UserControl(QWidget *parent = nullptr);

    const Ambient &ambient() const { return m_ambient; }
    void setAmbient(const Ambient &ambient) { m_ambient = ambient; }

    // A new instance placed on a host.
    virtual void UserControl_InitProperties() {}
    // An instance created from its stored settings.
    virtual void UserControl_ReadProperties(const PropertyBag &PropBag) {}
    // The host stores its layout.
    virtual void UserControl_WriteProperties(PropertyBag &PropBag) const {}
    // The second press of a left double click, which is no press: the
    // control's mouse handlers ask clicks() what each press is.
    virtual void UserControl_DblClick() {}

    // The host's side: reads the stored settings ("_extentx"/"_extenty" in
    // twips size the control first), and what it stores of itself.
    void loadSettings(const PropertyBag &PropBag);
    PropertyBag saveSettings() const;

signals:
    // The host should store the control's settings again.
    void propertyChanged(const QString &propertyName);

protected:
    // The control's statement that a property changed: raises propertyChanged.
    void PropertyChanged(const QString &propertyName) { emit propertyChanged(propertyName); }
    ClickSequence &clicks() { return m_clicks; }

private:
    Ambient m_ambient;
    ClickSequence m_clicks;
};

} // namespace forms
