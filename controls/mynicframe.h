#pragma once
// MyNiceFrame: a panel that holds other controls and paints a header band
// and a footer band (two-colour gradients, texts, a header picture), an
// outline, a container picture and, when Expandable, a collapse button. Its
// colours come from one of twelve themes or from its own colour properties.
//
// The panel paints into an image of its own size (its device context) and
// shapes its window there and then; paintEvent runs the paint and copies
// that image. The host gives it its ambient properties and reads or writes
// its settings through a PropertyBag.
//
// Files: mynicframe.cpp (setters and events), mynicframe_properties.cpp
// (stored settings), mynicframe_themes.cpp, mynicframe_paint.cpp and
// mynicframe_surface.cpp (the drawing surface).
#include "forms/picture.h"
#include "forms/propertybag.h"
#include "forms/units.h"
#include "forms/usercontrol.h"
#include "gdi/gdi.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>

class MyNiceFrame : public forms::UserControl
{
    Q_OBJECT
public:
    explicit MyNiceFrame(QWidget *parent = nullptr);
    ~MyNiceFrame() override;

    // Set-up by the host: a new instance, a stored one, and saving.
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const forms::PropertyBag &PropBag) override;
    void UserControl_WriteProperties(forms::PropertyBag &PropBag) const override;
    // The collapse button takes a press; MouseDown is never raised.
    void UserControl_MouseDown(int16_t Button, int16_t Shift, float X, float Y) override;
    void UserControl_MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;
    void UserControl_MouseUp(int16_t Button, int16_t Shift, float X, float Y) override;
    void UserControl_Click() override;
    void UserControl_DblClick() override;

    // The drawing surface.
    gdi::HDC hdc() const { return m_hdcValue; }
    void setHdc(int32_t cHdc);
    gdi::HWND hwnd() const { return m_hwndValue; }
    void setHwnd(gdi::HWND chWnd) { m_hwndValue = chWnd; }

    void Expand();
    void Collapse();

    // Properties, in interface order.
    QString HeaderText() const { return m_HeaderText; }
    void setHeaderText(const QString &sHeaderText);
    forms::Font HeaderTextFont() const { return m_HeaderTextFont; }
    void setHeaderTextFont(forms::Font objHeaderTextFont);
    int32_t HeaderTextAlign() const { return m_HeaderTextAlign; }
    void setHeaderTextAlign(int32_t eHeaderTextAlign);
    forms::OleColor HeaderTextColor() const { return m_HeaderTextColor; }
    void setHeaderTextColor(forms::OleColor eHeaderTextColor);
    int32_t HeaderSize() const { return m_HeaderSize; }
    void setHeaderSize(int32_t eHeaderSize);
    bool HeaderVisible() const { return m_HeaderVisible; }
    void setHeaderVisible(bool bHeaderVisible);
    forms::OleColor HeaderBackColor() const { return m_HeaderBackColor; }
    void setHeaderBackColor(forms::OleColor objHeaderBackColor);
    forms::OleColor HeaderFadeColor() const { return m_HeaderFadeColor; }
    void setHeaderFadeColor(forms::OleColor objHeaderFadeColor);
    int32_t HeaderFillStyle() const { return m_HeaderFillStyle; }
    void setHeaderFillStyle(int32_t eHeaderFillStyle);
    void setHeaderPicture(forms::Picture NewIcon);
    forms::Picture HeaderPicture() const { return m_HeaderPicture; }
    int16_t HeaderPictureSize() const; // overflow error when the held value exceeds 16 bits
    void setHeaderPictureSize(int16_t NewIconSize);

    QString FooterText() const { return m_FooterText; }
    void setFooterText(const QString &sFooterText);
    forms::Font FooterTextFont() const { return m_FooterTextFont; }
    void setFooterTextFont(forms::Font objFooterTextFont);
    int32_t FooterTextAlign() const { return m_FooterTextAlign; }
    void setFooterTextAlign(int32_t eFooterTextAlign);
    forms::OleColor FooterTextColor() const { return m_FooterTextColor; }
    void setFooterTextColor(forms::OleColor eFooterTextColor);
    int32_t FooterSize() const { return m_FooterSize; }
    void setFooterSize(int32_t eFooterSize);
    bool FooterVisible() const { return m_FooterVisible; }
    void setFooterVisible(bool bFooterVisible);
    forms::OleColor FooterBackColor() const { return m_FooterBackColor; }
    void setFooterBackColor(forms::OleColor objFooterBackColor);
    forms::OleColor FooterFadeColor() const { return m_FooterFadeColor; }
    void setFooterFadeColor(forms::OleColor objFooterFadeColor);
    int32_t FooterFillStyle() const { return m_FooterFillStyle; }
    void setFooterFillStyle(int32_t eFooterFillStyle);

    forms::Font ContainerTextFont() const { return m_ContainerTextFont; }
    void setContainerTextFont(forms::Font objContainerTextFont);
    forms::OleColor ContainerBackColor() const { return m_ContainerBackColor; }
    void setContainerBackColor(forms::OleColor objContainerBackColor);
    forms::OleColor ContainerFadeColor() const { return m_ContainerFadeColor; }
    void setContainerFadeColor(forms::OleColor objContainerFadeColor);
    int32_t ContainerFillStyle() const { return m_ContainerFillStyle; }
    void setContainerFillStyle(int32_t eContainerFillStyle);
    forms::OleColor ContainerForeColor() const { return m_ContainerForeColor; }
    void setContainerForeColor(forms::OleColor objContainerForeColor);
    forms::OleColor ContainerBorderColor() const { return m_ContainerBorderColor; }
    void setContainerBorderColor(forms::OleColor objContainerBorderColor);
    int32_t ContainerBorderStyle() const { return m_ContainerBorderStyle; }
    void setContainerBorderStyle(int32_t eBorderStyle);
    int32_t ContainerShapeStyle() const { return m_ContainerShapeStyle; }
    void setContainerShapeStyle(int32_t eShapeStyle);
    int16_t ContainerCornerRadius() const { return m_ContainerCornerRadius; }
    void setContainerCornerRadius(int16_t iContainerCornerRadius);
    void setContainerPicture(forms::Picture NewIcon);
    forms::Picture ContainerPicture() const { return m_ContainerPicture; }
    int16_t ContainerPictureSize() const;
    void setContainerPictureSize(int16_t NewIconSize);

    bool UseCustomColors() const { return m_UseCustomColors; }
    void setUseCustomColors(bool New_UseCustomColors);
    int32_t Appearence() const { return m_Appearence; }
    void setAppearence(const int32_t &enmNewTheme);
    // The Enabled property: handed on to the contained controls; the panel's
    // own window stays enabled (so this does not hide QWidget::setEnabled).
    bool Enabled() const { return m_Enabled; }
    void setEnabledProperty(bool vNewValue);
    bool Expandable() const { return m_Expandable; }
    void setExpandable(bool New_State);
    forms::OleColor CollapseButtonColor() const { return m_CollapseButtonColor; }
    void setCollapseButtonColor(forms::OleColor objCollapseButtonColor);

    // State the painting and collapsing use.
    int32_t HeaderTextFlags() const { return m_HeaderTextFlags; }
    int32_t FooterTextFlags() const { return m_FooterTextFlags; }
    int32_t Collapsed() const { return m_Collapsed; }
    int32_t ExpandedHeight() const { return m_ExpandedHeight; }
    // The nine colour slots, in the order: header start, header end, header
    // text, collapse button, footer start, footer end, footer text,
    // background, outline.
    const std::array<uint32_t, 9> &ThemeColors() const { return m_ThemeColors; }
    // The off-screen surface's size (0 x 0 when there is none).
    QSize backBufferSize() const { return {m_BackBufferWidth, m_BackBufferHeight}; }

    // The panel's height in twips, as the forms runtime reads and sets it.
    int32_t heightTwips() const { return height() * forms::TwipsPerPixel; }
    void setHeightTwips(int32_t twips);

    // The painted image (the panel's device context).
    const QImage &surface() const { return m_surface.image; }

    int32_t GetAreaHeight(const QString &AreaName) const;
    void RedrawFrame();

signals:
    void Click();
    void DblClick();
    void KeyDown(int16_t &KeyCode, int16_t &Shift);
    void KeyPress(int16_t &KeyAscii);
    void KeyUp(int16_t &KeyCode, int16_t &Shift);
    void MouseDown(int16_t &Button, int16_t &Shift, float &X, float &Y); // never raised
    void MouseMove(int16_t &Button, int16_t &Shift, float &X, float &Y);
    void MouseUp(int16_t &Button, int16_t &Shift, float &X, float &Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    enum Slot { HeaderStart, HeaderEnd, HeaderTextSlot, CollapseButton, FooterStart, FooterEnd, FooterTextSlot,
                Background, Outline };

    // A stored setting's row: how a new panel takes it, and the two texts
    // that are written a second time (the footer's then even at its default).
    enum class Row { Plain, NewTakesDisplayName, NewKeeps, WrittenAgain, WrittenAgainAlways };
    // Calls visit(key, field, default, row) for each stored setting, in the
    // order they are written.
    template <class Panel, class Visit>
    static void visitStoredProperties(Panel &panel, Visit &&visit);
    // The defaults of the settings that are plain values.
    void takePlainDefaults();

    void ApplyThemeColors();
    void notify(const char *name) { PropertyChanged(QString::fromLatin1(name)); }
    // The two orders a setter takes its steps in.
    template <class Field, class Value>
    void holdRedrawNotify(Field &field, Value &&value, const char *name)
    {
        field = std::forward<Value>(value);
        RedrawFrame();
        notify(name);
    }
    template <class Field, class Value>
    void holdNotifyRedraw(Field &field, Value &&value, const char *name)
    {
        field = std::forward<Value>(value);
        notify(name);
        RedrawFrame();
    }
    static void setTextFlags(int32_t &flags, int32_t align);

    void DrawAreaText(gdi::RECT &rect, const QString &text, forms::OleColor color, const forms::Font &font,
                      int32_t flags);
    void DrawAreaPicture(gdi::RECT &rect, forms::Picture &picture, int32_t &size);
    void ApplyFrameRegion(gdi::HRGN region);
    void DrawCollapseButton();
    void SetExpandedState(int32_t state);
    void CreateBackBuffer(int32_t width, int32_t height);
    gdi::HDC EnsureBackBuffer(int32_t &width, int32_t &height);
    void DestroyBackBuffer();

    // Stored settings (their defaults are in the table of stored settings).
    QString m_HeaderText;
    forms::Font m_HeaderTextFont;
    int16_t m_HeaderTextAlign{};
    forms::OleColor m_HeaderTextColor{};
    int16_t m_HeaderSize{};
    bool m_HeaderVisible{};
    forms::OleColor m_HeaderBackColor{};
    forms::OleColor m_HeaderFadeColor{};
    int16_t m_HeaderFillStyle{};
    forms::Picture m_HeaderPicture;
    int32_t m_HeaderPictureSize{};
    QString m_FooterText;
    forms::Font m_FooterTextFont;
    int16_t m_FooterTextAlign{};
    forms::OleColor m_FooterTextColor{};
    int16_t m_FooterSize{};
    bool m_FooterVisible{};
    forms::OleColor m_FooterBackColor{};
    forms::OleColor m_FooterFadeColor{};
    int16_t m_FooterFillStyle{};
    forms::Font m_ContainerTextFont;
    forms::OleColor m_ContainerBackColor{};
    forms::OleColor m_ContainerFadeColor{};
    int16_t m_ContainerFillStyle{};
    forms::OleColor m_ContainerForeColor{};
    forms::OleColor m_ContainerBorderColor{};
    int32_t m_ContainerBorderStyle{};
    int32_t m_ContainerShapeStyle{};
    int16_t m_ContainerCornerRadius{};
    forms::Picture m_ContainerPicture;
    int32_t m_ContainerPictureSize{};
    bool m_UseCustomColors{};
    int32_t m_Appearence{};
    bool m_Enabled{};
    bool m_Expandable{};
    forms::OleColor m_CollapseButtonColor{};

    int32_t m_HeaderTextFlags = 0;
    int32_t m_FooterTextFlags = 0;
    int32_t m_Collapsed = 0;
    int32_t m_ExpandedHeight = 0;
    std::array<uint32_t, 9> m_ThemeColors{};

    // The panel's own device context, drawing on its image.
    gdi::Bitmap m_surface{0, 0, false};
    std::unique_ptr<gdi::DeviceContext> m_dc;
    std::optional<QRegion> m_appliedShape;
    gdi::HRGN m_CollapseButtonRegion = nullptr;

    gdi::HDC m_BackBufferDC = nullptr;
    gdi::HBITMAP m_BackBufferBitmap = nullptr;
    gdi::HGDIOBJ m_BackBufferPrevious = nullptr;
    int32_t m_BackBufferWidth = 0;
    int32_t m_BackBufferHeight = 0;
    gdi::HDC m_hdcValue = nullptr;
    gdi::HWND m_hwndValue = nullptr;

    bool m_painting = false;
};
