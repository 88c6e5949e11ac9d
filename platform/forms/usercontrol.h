#pragma once
// A custom control placed on a window: it learns the host's ambient
// properties, creates, reads and writes its settings through a PropertyBag,
// and tells the host when a property changed.
#include "controls.h"
#include "mouseevents.h"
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
    // The mouse events, each run guarded; X and Y in the scale set with
    // mouse().setScale (twips unless the control says otherwise).
    virtual void UserControl_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {}
    virtual void UserControl_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {}
    virtual void UserControl_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {}
    virtual void UserControl_Click() {}
    // The second press of a double click, which is no press.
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
    MouseEvents &mouse() { return m_mouse; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Ambient m_ambient;
    MouseEvents m_mouse;
};

} // namespace forms
