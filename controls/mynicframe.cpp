// The themed panel: its construction, property setters and platform events.
// Stored settings, themes, painting and the drawing surface have files of
// their own (mynicframe_*.cpp).
#include "mynicframe.h"

#include "forms/controls.h"
#include "forms/runtimeerror.h"
#include "keyboard/keycodes.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

using namespace forms;

namespace {

// The text-drawing flags of an alignment value 0..8.
constexpr int32_t kAlignFlags[9] = {0x20, 0x24, 0x28, 0x22, 0x26, 0x2A, 0x21, 0x25, 0x29};

} // namespace

// The device context is built over m_surface in the initializer list, so every drawing call made
// through m_dc lands in m_surface.image, which paintEvent later copies to the window.
MyNiceFrame::MyNiceFrame(QWidget *parent)
    : forms::UserControl(parent)
    , m_dc(gdi::DeviceContext::forWindow(&m_surface))
{
    // paintEvent copies an image of the whole panel, so Qt does not need to erase the background
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt delivers mouse moves to the panel even while no button is held.
    setMouseTracking(true);
    // The panel measures in pixels, and every button clicks.
    mouse().setScale(inPixels);
    mouse().setClicks(MouseEvents::Clicks::AnyButton);
    // A surface of the current size exists before the first RedrawFrame, and RedrawFrame recreates
    // it whenever the width or height differ.
    m_surface.image = QImage(size(), QImage::Format_RGB32);
    // InitProperties and ReadProperties take their font defaults from ambient(), and
    // InitProperties takes the header text from it. This call seeds ambient() from the widget's
    // own font and object name.
    setAmbient({font(), objectName(), true});
    // Only rows whose default is arithmetic and whose row is Plain are set here. Fonts, texts and
    // pictures stay as constructed until InitProperties or ReadProperties runs.
    takePlainDefaults();
    // Initialize: the window handle, then the surface at the panel's size.
    m_hwndValue = this;
    setHdc(0);
}

MyNiceFrame::~MyNiceFrame()
{
    // The back buffer is released first. The collapse region, which each DrawCollapseButton call
    // recreates, is then freed and its handle cleared.
    DestroyBackBuffer();
    gdi::DeleteObject(m_CollapseButtonRegion);
    m_CollapseButtonRegion = nullptr;
}

// ---- Setters ----

void MyNiceFrame::setTextFlags(int32_t &flags, int32_t align)
{
    // An alignment outside 0..8 leaves flags as they were. For example, align 4 picks the fifth
    // entry of kAlignFlags, while 9 or -1 change nothing.
    if (align >= 0 && align <= 8)
        flags = kAlignFlags[align];
}

// This setter notifies before it redraws, as do the picture, picture-size and collapse-colour
// setters. The other setters redraw first.
void MyNiceFrame::setHeaderText(const QString &sHeaderText)
{
    holdNotifyRedraw(m_HeaderText, sHeaderText, "HeaderText");
}

void MyNiceFrame::setHeaderTextFont(forms::Font objHeaderTextFont)
{
    holdRedrawNotify(m_HeaderTextFont, std::move(objHeaderTextFont), "HeaderTextFont");
}

void MyNiceFrame::setHeaderTextAlign(int32_t eHeaderTextAlign)
{
    // The narrowed value is computed before either field changes. The flags come from the raw
    // argument, so an align outside 0..8 keeps the previous flags while the stored align still
    // takes the new value.
    const int16_t value = toInt16(eHeaderTextAlign);
    setTextFlags(m_HeaderTextFlags, eHeaderTextAlign);
    holdRedrawNotify(m_HeaderTextAlign, value, "HeaderTextAlign");
}

void MyNiceFrame::setHeaderTextColor(forms::OleColor eHeaderTextColor)
{
    holdRedrawNotify(m_HeaderTextColor, eHeaderTextColor, "HeaderTextColor");
}

void MyNiceFrame::setHeaderSize(int32_t eHeaderSize)
{
    // In GetAreaHeight only 0, 1 and 2 give the header a height. Any other value makes it 0 pixels
    // tall.
    holdRedrawNotify(m_HeaderSize, toInt16(eHeaderSize), "HeaderSize");
}

void MyNiceFrame::setHeaderVisible(bool bHeaderVisible)
{
    holdRedrawNotify(m_HeaderVisible, bHeaderVisible, "HeaderVisible");
}

void MyNiceFrame::setHeaderBackColor(forms::OleColor objHeaderBackColor)
{
    holdRedrawNotify(m_HeaderBackColor, objHeaderBackColor, "HeaderBackColor");
}

void MyNiceFrame::setHeaderFadeColor(forms::OleColor objHeaderFadeColor)
{
    holdRedrawNotify(m_HeaderFadeColor, objHeaderFadeColor, "HeaderFadeColor");
}

void MyNiceFrame::setHeaderFillStyle(int32_t eHeaderFillStyle)
{
    holdRedrawNotify(m_HeaderFillStyle, toInt16(eHeaderFillStyle), "HeaderFillStyle");
}

void MyNiceFrame::setHeaderPicture(forms::Picture NewIcon)
{
    holdNotifyRedraw(m_HeaderPicture, std::move(NewIcon), "HeaderPicture");
}

int16_t MyNiceFrame::HeaderPictureSize() const
{
    // The field is 32-bit while the property is 16-bit, so the value is narrowed on every read.
    return toInt16(m_HeaderPictureSize);
}

void MyNiceFrame::setHeaderPictureSize(int16_t NewIconSize)
{
    holdNotifyRedraw(m_HeaderPictureSize, NewIconSize, "HeaderPictureSize");
}

void MyNiceFrame::setFooterText(const QString &sFooterText)
{
    holdRedrawNotify(m_FooterText, sFooterText, "FooterText");
}

void MyNiceFrame::setFooterTextFont(forms::Font objFooterTextFont)
{
    holdRedrawNotify(m_FooterTextFont, std::move(objFooterTextFont), "FooterTextFont");
}

void MyNiceFrame::setFooterTextAlign(int32_t eFooterTextAlign)
{
    // This follows the same order as the header alignment: the flags come from the raw argument
    // and the field from the narrowed one.
    const int16_t value = toInt16(eFooterTextAlign);
    setTextFlags(m_FooterTextFlags, eFooterTextAlign);
    holdRedrawNotify(m_FooterTextAlign, value, "FooterTextAlign");
}

void MyNiceFrame::setFooterTextColor(forms::OleColor eFooterTextColor)
{
    holdRedrawNotify(m_FooterTextColor, eFooterTextColor, "FooterTextColor");
}

void MyNiceFrame::setFooterSize(int32_t eFooterSize)
{
    holdRedrawNotify(m_FooterSize, toInt16(eFooterSize), "FooterSize");
}

void MyNiceFrame::setFooterVisible(bool bFooterVisible)
{
    holdRedrawNotify(m_FooterVisible, bFooterVisible, "FooterVisible");
}

void MyNiceFrame::setFooterBackColor(forms::OleColor objFooterBackColor)
{
    holdRedrawNotify(m_FooterBackColor, objFooterBackColor, "FooterBackColor");
}

void MyNiceFrame::setFooterFadeColor(forms::OleColor objFooterFadeColor)
{
    holdRedrawNotify(m_FooterFadeColor, objFooterFadeColor, "FooterFadeColor");
}

void MyNiceFrame::setFooterFillStyle(int32_t eFooterFillStyle)
{
    holdRedrawNotify(m_FooterFillStyle, toInt16(eFooterFillStyle), "FooterFillStyle");
}

void MyNiceFrame::setContainerTextFont(forms::Font objContainerTextFont)
{
    holdRedrawNotify(m_ContainerTextFont, std::move(objContainerTextFont), "ContainerTextFont");
}

void MyNiceFrame::setContainerBackColor(forms::OleColor objContainerBackColor)
{
    holdRedrawNotify(m_ContainerBackColor, objContainerBackColor, "ContainerBackColor");
}

void MyNiceFrame::setContainerFadeColor(forms::OleColor objContainerFadeColor)
{
    holdRedrawNotify(m_ContainerFadeColor, objContainerFadeColor, "ContainerFadeColor");
}

void MyNiceFrame::setContainerFillStyle(int32_t eContainerFillStyle)
{
    holdRedrawNotify(m_ContainerFillStyle, toInt16(eContainerFillStyle), "ContainerFillStyle");
}

void MyNiceFrame::setContainerForeColor(forms::OleColor objContainerForeColor)
{
    holdRedrawNotify(m_ContainerForeColor, objContainerForeColor, "ContainerForeColor");
}

void MyNiceFrame::setContainerBorderColor(forms::OleColor objContainerBorderColor)
{
    holdRedrawNotify(m_ContainerBorderColor, objContainerBorderColor, "ContainerBorderColor");
}

void MyNiceFrame::setContainerBorderStyle(int32_t eBorderStyle)
{
    holdRedrawNotify(m_ContainerBorderStyle, eBorderStyle, "ContainerBorderStyle");
}

void MyNiceFrame::setContainerShapeStyle(int32_t eShapeStyle)
{
    holdRedrawNotify(m_ContainerShapeStyle, eShapeStyle, "ContainerShapeStyle");
}

void MyNiceFrame::setContainerCornerRadius(int16_t iContainerCornerRadius)
{
    holdRedrawNotify(m_ContainerCornerRadius, iContainerCornerRadius, "ContainerCornerRadius");
}

void MyNiceFrame::setContainerPicture(forms::Picture NewIcon)
{
    holdNotifyRedraw(m_ContainerPicture, std::move(NewIcon), "ContainerPicture");
}

int16_t MyNiceFrame::ContainerPictureSize() const
{
    return toInt16(m_ContainerPictureSize);
}

void MyNiceFrame::setContainerPictureSize(int16_t NewIconSize)
{
    holdNotifyRedraw(m_ContainerPictureSize, NewIconSize, "ContainerPictureSize");
}

void MyNiceFrame::setUseCustomColors(bool New_UseCustomColors)
{
    // This switches which side of RedrawFrame's colour choice is used. True takes the panel's own
    // colour properties; false takes the theme slots in m_ThemeColors.
    m_UseCustomColors = New_UseCustomColors;
    notify("UseCustomColors");
    ApplyThemeColors();
    RedrawFrame();
}

void MyNiceFrame::setAppearence(const int32_t &enmNewTheme)
{
    // The theme value is stored unchecked. ApplyThemeColors runs before RedrawFrame, which reads
    // m_ThemeColors whenever UseCustomColors is false.
    m_Appearence = enmNewTheme;
    notify("Appearence");
    ApplyThemeColors();
    RedrawFrame();
}

void MyNiceFrame::setEnabledProperty(bool vNewValue)
{
    // The value is stored for the Enabled property and for saving. The panel's own window is not
    // disabled, and neither a notification nor a redraw follows.
    m_Enabled = vNewValue;
    // Only direct children are touched, because Qt carries a disabled parent's state down to its
    // descendants. Top-level windows parented to the panel are skipped.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->setEnabled(vNewValue);
    }
}

void MyNiceFrame::setExpandable(bool New_State)
{
    m_Expandable = New_State;
    // With the flag cleared, the next button draw shows the expanded chevron set and a press on
    // the button collapses the panel. The panel's height is not changed here.
    m_Collapsed = 0;
    notify("Expandable");
    RedrawFrame();
}

void MyNiceFrame::setCollapseButtonColor(forms::OleColor objCollapseButtonColor)
{
    holdNotifyRedraw(m_CollapseButtonColor, objCollapseButtonColor, "CollapseButtonColor");
}

// ---- Platform events ----

void MyNiceFrame::paintEvent(QPaintEvent *)
{
    // While the flag is set, RedrawFrame skips update(), so painting does not schedule yet another
    // paint.
    m_painting = true;
    guarded([&] { RedrawFrame(); });
    m_painting = false;
    QPainter painter(this);
    // The drawing lives in the image, not in the widget, and the image is copied whole at the
    // origin.
    painter.drawImage(0, 0, m_surface.image);
}

void MyNiceFrame::resizeEvent(QResizeEvent *)
{
    // A resize rebuilds the surface at the new size through setHdc, and the next paintEvent
    // redraws into it.
    guarded([&] { setHdc(0); });
}

void MyNiceFrame::UserControl_MouseDown(int16_t, int16_t, float, float)
{
    // The handler's X and Y are not used. The cursor is mapped into widget pixels instead, to
    // match the collapse region, which is in pixels.
    const QPoint point = mapFromGlobal(QCursor::pos());
    // The region is the one left by the last DrawCollapseButton call. Presses anywhere else do
    // nothing, and no MouseDown signal is raised either way.
    if (gdi::PtInRegion(m_CollapseButtonRegion, point.x(), point.y()) && m_Expandable) {
        // An expanded panel (0) collapses with -1, and a collapsed panel (1) expands with 1.
        SetExpandedState(m_Collapsed == 0 ? -1 : 1);
        // SetExpandedState has already redrawn the frame. The button is drawn once more and a
        // paint is queued.
        DrawCollapseButton();
        update();
    }
}

void MyNiceFrame::UserControl_DblClick()
{
    emit DblClick();
}

void MyNiceFrame::UserControl_MouseMove(int16_t Button, int16_t Shift, float X, float Y)
{
    emit MouseMove(Button, Shift, X, Y);
}

void MyNiceFrame::UserControl_MouseUp(int16_t Button, int16_t Shift, float X, float Y)
{
    emit MouseUp(Button, Shift, X, Y);
}

void MyNiceFrame::UserControl_Click()
{
    emit Click();
}

void MyNiceFrame::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        int16_t code = keyCodeOfKey(event->key());
        int16_t shift = shiftCode(event->modifiers());
        emit KeyDown(code, shift);
        const QString text = event->text();
        // KeyPress is raised only when the first character is below 256. For example, 'a' gives
        // 97, while a key with no text, or with a character such as U+20AC, raises only KeyDown.
        if (!text.isEmpty() && text.at(0).unicode() < 256) {
            int16_t ascii = int16_t(text.at(0).unicode());
            emit KeyPress(ascii);
        }
    });
}

void MyNiceFrame::keyReleaseEvent(QKeyEvent *event)
{
    guarded([&] {
        int16_t code = keyCodeOfKey(event->key());
        int16_t shift = shiftCode(event->modifiers());
        emit KeyUp(code, shift);
    });
}
