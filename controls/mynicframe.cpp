#include "mynicframe.h"

#include "forms/controls.h"
#include "forms/runtimeerror.h"
#include "modglobalutils.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

using namespace forms;

namespace {

constexpr uint32_t rgb(int r, int g, int b)
{
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

// A blend cell of the theme table: the colour mixed with black at 230/255.
constexpr uint32_t BlendMark = 0xFFFFFFFF;

struct ThemeRow
{
    uint32_t colors[9];
    uint32_t blendOf[9]; // the colour to blend where colors[] holds BlendMark
};

// Header start, header end, header text, collapse button, footer start,
// footer end, footer text, background, outline.
const ThemeRow kThemes[12] = {
    {{rgb(137, 170, 224), rgb(7, 33, 100), rgb(215, 230, 251), rgb(172, 191, 227), rgb(9, 42, 127),
      rgb(102, 145, 215), rgb(215, 230, 251), rgb(142, 179, 231), rgb(1, 45, 150)}, {}},
    {{rgb(160, 160, 160), BlendMark, rgb(255, 255, 255), rgb(220, 220, 220), rgb(169, 169, 169),
      rgb(105, 105, 105), rgb(215, 230, 251), rgb(112, 112, 112), rgb(68, 68, 68)},
     {0, rgb(90, 90, 90)}},
    {{rgb(216, 228, 248), rgb(49, 106, 197), rgb(215, 230, 251), rgb(65, 105, 225), rgb(49, 106, 197),
      rgb(211, 229, 250), rgb(215, 230, 251), rgb(243, 255, 255), rgb(192, 211, 240)}, {}},
    {{rgb(255, 255, 255), rgb(201, 211, 243), rgb(0, 41, 99), rgb(172, 191, 227), rgb(255, 255, 255),
      rgb(184, 205, 236), rgb(0, 41, 99), rgb(255, 255, 255), rgb(184, 205, 236)}, {}},
    {{rgb(228, 235, 200), rgb(175, 194, 142), rgb(100, 144, 88), rgb(143, 188, 139), rgb(165, 182, 121),
      rgb(233, 244, 207), rgb(215, 230, 251), rgb(233, 244, 207), rgb(100, 144, 88)}, {}},
    {{rgb(219, 220, 232), rgb(149, 147, 177), rgb(119, 118, 151), rgb(106, 90, 205), rgb(149, 147, 177),
      rgb(207, 223, 239), rgb(215, 230, 251), rgb(232, 232, 232), rgb(119, 118, 151)}, {}},
    {{rgb(209, 227, 251), rgb(106, 140, 203), rgb(110, 109, 143), rgb(45, 80, 153), rgb(176, 196, 222),
      rgb(100, 149, 237), rgb(215, 230, 251), rgb(255, 255, 255), rgb(0, 0, 128)}, {}},
    {{rgb(255, 122, 0), rgb(130, 0, 0), rgb(255, 222, 173), rgb(246, 172, 84), rgb(180, 99, 1), rgb(130, 0, 0),
      rgb(215, 230, 251), rgb(255, 222, 173), rgb(139, 0, 0)}, {}},
    {{rgb(72, 209, 204), rgb(43, 103, 109), rgb(233, 250, 248), rgb(193, 240, 234), rgb(0, 139, 139),
      rgb(0, 128, 128), rgb(215, 230, 251), rgb(224, 255, 255), rgb(65, 131, 111)}, {}},
    {{rgb(192, 192, 192), rgb(51, 51, 51), rgb(235, 235, 235), rgb(220, 220, 220), rgb(128, 128, 128),
      rgb(211, 211, 211), rgb(215, 230, 251), rgb(235, 235, 235), rgb(51, 51, 51)}, {}},
    {{rgb(81, 128, 208), BlendMark, rgb(255, 0, 0), rgb(191, 0, 0), rgb(81, 128, 208), BlendMark,
      rgb(215, 230, 251), rgb(142, 179, 231), rgb(0, 45, 150)},
     {0, rgb(11, 63, 153), 0, 0, 0, rgb(11, 63, 153)}},
    {{rgb(0, 45, 150), rgb(89, 135, 214), rgb(172, 191, 227), rgb(172, 191, 227), rgb(255, 255, 255),
      rgb(201, 211, 243), rgb(215, 230, 251), rgb(246, 247, 248), rgb(124, 124, 148)}, {}},
};

// The text-drawing flags of an alignment value 0..8.
constexpr int32_t kAlignFlags[9] = {0x20, 0x24, 0x28, 0x22, 0x26, 0x2A, 0x21, 0x25, 0x29};

int16_t keyCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return int16_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return int16_t(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

} // namespace

MyNiceFrame::MyNiceFrame(QWidget *parent)
    : QWidget(parent)
    , m_dc(gdi::DeviceContext::forWindow(&m_surface))
{
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_surface.image = QImage(size(), QImage::Format_RGB32);
    m_ambient.Font = font();
    m_ambient.DisplayName = objectName();
    // Initialize: the window handle, then the surface at the panel's size.
    m_hwndValue = this;
    setHdc(0);
}

MyNiceFrame::~MyNiceFrame()
{
    DestroyBackBuffer();
    gdi::DeleteObject(m_CollapseButtonRegion);
    m_CollapseButtonRegion = nullptr;
}

// ---- Setters ----

void MyNiceFrame::setTextFlags(int32_t &flags, int32_t align)
{
    if (align >= 0 && align <= 8)
        flags = kAlignFlags[align];
}

void MyNiceFrame::setHeaderText(const QString &sHeaderText)
{
    m_HeaderText = sHeaderText;
    notify("HeaderText");
    RedrawFrame();
}

void MyNiceFrame::setHeaderTextFont(forms::Font objHeaderTextFont)
{
    m_HeaderTextFont = std::move(objHeaderTextFont);
    RedrawFrame();
    notify("HeaderTextFont");
}

void MyNiceFrame::setHeaderTextAlign(int32_t eHeaderTextAlign)
{
    const int16_t value = toInt16(eHeaderTextAlign);
    setTextFlags(m_HeaderTextFlags, eHeaderTextAlign);
    m_HeaderTextAlign = value;
    RedrawFrame();
    notify("HeaderTextAlign");
}

void MyNiceFrame::setHeaderTextColor(forms::OleColor eHeaderTextColor)
{
    m_HeaderTextColor = eHeaderTextColor;
    RedrawFrame();
    notify("HeaderTextColor");
}

void MyNiceFrame::setHeaderSize(int32_t eHeaderSize)
{
    m_HeaderSize = toInt16(eHeaderSize);
    RedrawFrame();
    notify("HeaderSize");
}

void MyNiceFrame::setHeaderVisible(bool bHeaderVisible)
{
    m_HeaderVisible = bHeaderVisible;
    RedrawFrame();
    notify("HeaderVisible");
}

void MyNiceFrame::setHeaderBackColor(forms::OleColor objHeaderBackColor)
{
    m_HeaderBackColor = objHeaderBackColor;
    RedrawFrame();
    notify("HeaderBackColor");
}

void MyNiceFrame::setHeaderFadeColor(forms::OleColor objHeaderFadeColor)
{
    m_HeaderFadeColor = objHeaderFadeColor;
    RedrawFrame();
    notify("HeaderFadeColor");
}

void MyNiceFrame::setHeaderFillStyle(int32_t eHeaderFillStyle)
{
    m_HeaderFillStyle = toInt16(eHeaderFillStyle);
    RedrawFrame();
    notify("HeaderFillStyle");
}

void MyNiceFrame::setHeaderPicture(forms::Picture NewIcon)
{
    m_HeaderPicture = std::move(NewIcon);
    notify("HeaderPicture");
    RedrawFrame();
}

int16_t MyNiceFrame::HeaderPictureSize() const
{
    return toInt16(m_HeaderPictureSize);
}

void MyNiceFrame::setHeaderPictureSize(int16_t NewIconSize)
{
    m_HeaderPictureSize = NewIconSize;
    notify("HeaderPictureSize");
    RedrawFrame();
}

void MyNiceFrame::setFooterText(const QString &sFooterText)
{
    m_FooterText = sFooterText;
    RedrawFrame();
    notify("FooterText");
}

void MyNiceFrame::setFooterTextFont(forms::Font objFooterTextFont)
{
    m_FooterTextFont = std::move(objFooterTextFont);
    RedrawFrame();
    notify("FooterTextFont");
}

void MyNiceFrame::setFooterTextAlign(int32_t eFooterTextAlign)
{
    const int16_t value = toInt16(eFooterTextAlign);
    setTextFlags(m_FooterTextFlags, eFooterTextAlign);
    m_FooterTextAlign = value;
    RedrawFrame();
    notify("FooterTextAlign");
}

void MyNiceFrame::setFooterTextColor(forms::OleColor eFooterTextColor)
{
    m_FooterTextColor = eFooterTextColor;
    RedrawFrame();
    notify("FooterTextColor");
}

void MyNiceFrame::setFooterSize(int32_t eFooterSize)
{
    m_FooterSize = toInt16(eFooterSize);
    RedrawFrame();
    notify("FooterSize");
}

void MyNiceFrame::setFooterVisible(bool bFooterVisible)
{
    m_FooterVisible = bFooterVisible;
    RedrawFrame();
    notify("FooterVisible");
}

void MyNiceFrame::setFooterBackColor(forms::OleColor objFooterBackColor)
{
    m_FooterBackColor = objFooterBackColor;
    RedrawFrame();
    notify("FooterBackColor");
}

void MyNiceFrame::setFooterFadeColor(forms::OleColor objFooterFadeColor)
{
    m_FooterFadeColor = objFooterFadeColor;
    RedrawFrame();
    notify("FooterFadeColor");
}

void MyNiceFrame::setFooterFillStyle(int32_t eFooterFillStyle)
{
    m_FooterFillStyle = toInt16(eFooterFillStyle);
    RedrawFrame();
    notify("FooterFillStyle");
}

void MyNiceFrame::setContainerTextFont(forms::Font objContainerTextFont)
{
    m_ContainerTextFont = std::move(objContainerTextFont);
    RedrawFrame();
    notify("ContainerTextFont");
}

void MyNiceFrame::setContainerBackColor(forms::OleColor objContainerBackColor)
{
    m_ContainerBackColor = objContainerBackColor;
    RedrawFrame();
    notify("ContainerBackColor");
}

void MyNiceFrame::setContainerFadeColor(forms::OleColor objContainerFadeColor)
{
    m_ContainerFadeColor = objContainerFadeColor;
    RedrawFrame();
    notify("ContainerFadeColor");
}

void MyNiceFrame::setContainerFillStyle(int32_t eContainerFillStyle)
{
    m_ContainerFillStyle = toInt16(eContainerFillStyle);
    RedrawFrame();
    notify("ContainerFillStyle");
}

void MyNiceFrame::setContainerForeColor(forms::OleColor objContainerForeColor)
{
    m_ContainerForeColor = objContainerForeColor;
    RedrawFrame();
    notify("ContainerForeColor");
}

void MyNiceFrame::setContainerBorderColor(forms::OleColor objContainerBorderColor)
{
    m_ContainerBorderColor = objContainerBorderColor;
    RedrawFrame();
    notify("ContainerBorderColor");
}

void MyNiceFrame::setContainerBorderStyle(int32_t eBorderStyle)
{
    m_ContainerBorderStyle = eBorderStyle;
    RedrawFrame();
    notify("ContainerBorderStyle");
}

void MyNiceFrame::setContainerShapeStyle(int32_t eShapeStyle)
{
    m_ContainerShapeStyle = eShapeStyle;
    RedrawFrame();
    notify("ContainerShapeStyle");
}

void MyNiceFrame::setContainerCornerRadius(int16_t iContainerCornerRadius)
{
    m_ContainerCornerRadius = iContainerCornerRadius;
    RedrawFrame();
    notify("ContainerCornerRadius");
}

void MyNiceFrame::setContainerPicture(forms::Picture NewIcon)
{
    m_ContainerPicture = std::move(NewIcon);
    notify("ContainerPicture");
    RedrawFrame();
}

int16_t MyNiceFrame::ContainerPictureSize() const
{
    return toInt16(m_ContainerPictureSize);
}

void MyNiceFrame::setContainerPictureSize(int16_t NewIconSize)
{
    m_ContainerPictureSize = NewIconSize;
    notify("ContainerPictureSize");
    RedrawFrame();
}

void MyNiceFrame::setUseCustomColors(bool New_UseCustomColors)
{
    m_UseCustomColors = New_UseCustomColors;
    notify("UseCustomColors");
    ApplyThemeColors();
    RedrawFrame();
}

void MyNiceFrame::setAppearence(const int32_t &enmNewTheme)
{
    m_Appearence = enmNewTheme;
    notify("Appearence");
    ApplyThemeColors();
    RedrawFrame();
}

void MyNiceFrame::setEnabledProperty(bool vNewValue)
{
    try {
        m_Enabled = vNewValue;
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                child->setEnabled(vNewValue);
        }
    } catch (const RuntimeError &) {
    }
}

void MyNiceFrame::setExpandable(bool New_State)
{
    m_Expandable = New_State;
    m_Collapsed = 0;
    notify("Expandable");
    RedrawFrame();
}

void MyNiceFrame::setCollapseButtonColor(forms::OleColor objCollapseButtonColor)
{
    m_CollapseButtonColor = objCollapseButtonColor;
    notify("CollapseButtonColor");
    RedrawFrame();
}

// ---- Persistence ----

void MyNiceFrame::UserControl_InitProperties()
{
    m_HeaderTextFont = makeFont(m_ambient.Font);
    m_FooterTextFont = makeFont(m_ambient.Font);
    m_ContainerTextFont = makeFont(m_ambient.Font);
    m_HeaderFillStyle = 1;
    m_FooterFillStyle = 1;
    m_ContainerFillStyle = 1;
    m_HeaderSize = 1;
    m_FooterSize = 1;
    m_HeaderTextColor = 0xFFFFFF;
    m_FooterTextColor = 0xFFFFFF;
    m_HeaderBackColor = 0xFFFFFF;
    m_FooterFadeColor = 0xFFFFFF;
    m_UseCustomColors = false;
    m_Expandable = false;
    m_HeaderVisible = true;
    m_FooterVisible = true;
    m_ContainerForeColor = 0x80000012;
    m_HeaderTextAlign = 0;
    m_FooterTextAlign = 0;
    m_FooterBackColor = 0xD96C00;
    m_HeaderFadeColor = 0xD96C00;
    m_ContainerBackColor = 0x8000000F;
    m_ContainerFadeColor = 0x8000000F;
    m_ContainerBorderColor = 0;
    m_ContainerBorderStyle = 0;
    m_ContainerShapeStyle = 0;
    m_ContainerCornerRadius = 20;
    m_Enabled = true;
    m_Appearence = 0;
    m_CollapseButtonColor = 255;
    m_HeaderText = m_ambient.DisplayName;
    m_HeaderPictureSize = 16;
    m_HeaderPicture = LoadPicture(QString());
    m_ContainerPictureSize = 32;
    m_ContainerPicture = LoadPicture(QString());
    ApplyThemeColors();
    RedrawFrame();
}

void MyNiceFrame::UserControl_ReadProperties(const forms::PropertyBag &PropBag)
{
    const auto color = [&](const char *key, OleColor def) {
        return OleColor(PropBag.readInt32(QString::fromLatin1(key), int32_t(def)));
    };
    m_HeaderTextFont = PropBag.readFont(QStringLiteral("HeaderTextFont"), makeFont(m_ambient.Font));
    m_FooterTextFont = PropBag.readFont(QStringLiteral("footerTextFont"), makeFont(m_ambient.Font));
    m_ContainerTextFont = PropBag.readFont(QStringLiteral("ContainerTextFont"), makeFont(m_ambient.Font));
    m_UseCustomColors = PropBag.readBool(QStringLiteral("UseCustomColors"), false);
    m_Expandable = PropBag.readBool(QStringLiteral("Expandable"), false);
    m_HeaderVisible = PropBag.readBool(QStringLiteral("HeaderVisible"), true);
    m_FooterVisible = PropBag.readBool(QStringLiteral("FooterVisible"), true);
    m_HeaderText = PropBag.readText(QStringLiteral("HeaderText"), QStringLiteral("Header"));
    m_FooterText = PropBag.readText(QStringLiteral("FooterText"), QStringLiteral("Footer"));
    m_HeaderTextAlign = PropBag.readInt16(QStringLiteral("HeaderTextAlign"), 0);
    m_FooterTextAlign = PropBag.readInt16(QStringLiteral("FooterTextAlign"), 0);
    m_HeaderFillStyle = PropBag.readInt16(QStringLiteral("HeaderFillStyle"), 1);
    m_FooterFillStyle = PropBag.readInt16(QStringLiteral("FooterFillStyle"), 1);
    m_ContainerFillStyle = PropBag.readInt16(QStringLiteral("ContainerFillStyle"), 1);
    m_HeaderTextColor = color("HeaderTextColor", 0xFFFFFF);
    m_FooterTextColor = color("FooterTextColor", 0xFFFFFF);
    m_ContainerForeColor = color("ContainerForeColor", 0x80000012);
    m_HeaderBackColor = color("HeaderBackColor", 0xFFFFFF);
    m_FooterBackColor = color("FooterBackColor", 0xD96C00);
    m_ContainerBackColor = color("ContainerBackColor", 0x8000000F);
    m_HeaderFadeColor = color("HeaderFadeColor", 0xD96C00);
    m_FooterFadeColor = color("FooterFadeColor", 0xFFFFFF);
    m_ContainerFadeColor = color("ContainerFadeColor", 0x8000000F);
    m_ContainerBorderColor = color("ContainerBorderColor", 0);
    m_ContainerBorderStyle = PropBag.readInt32(QStringLiteral("ContainerBorderStyle"), 0);
    m_ContainerShapeStyle = PropBag.readInt32(QStringLiteral("ContainerShapeStyle"), 0);
    m_ContainerCornerRadius = PropBag.readInt16(QStringLiteral("ContainerCornerRadius"), 20);
    m_Enabled = PropBag.readBool(QStringLiteral("Enabled"), true);
    m_Appearence = PropBag.readInt32(QStringLiteral("Appearence"), 0);
    m_HeaderSize = PropBag.readInt16(QStringLiteral("HeaderSize"), 1);
    m_FooterSize = PropBag.readInt16(QStringLiteral("FooterSize"), 1);
    m_HeaderText = PropBag.readText(QStringLiteral("HeaderText"), QStringLiteral("Header"));
    m_FooterText = PropBag.readText(QStringLiteral("FooterText"), QStringLiteral("Footer"));
    m_CollapseButtonColor = color("CollapseButtonColor", 255);
    m_HeaderPicture = PropBag.readPicture(QStringLiteral("HeaderPicture"), nullptr);
    m_HeaderPictureSize = PropBag.readInt32(QStringLiteral("HeaderPictureSize"), 16);
    m_ContainerPicture = PropBag.readPicture(QStringLiteral("ContainerPicture"), nullptr);
    m_ContainerPictureSize = PropBag.readInt32(QStringLiteral("ContainerPictureSize"), 32);

    ApplyThemeColors();
    m_ExpandedHeight = toInt32(heightTwips());
    setTextFlags(m_FooterTextFlags, m_FooterTextAlign);
    setTextFlags(m_HeaderTextFlags, m_HeaderTextAlign);
}

void MyNiceFrame::UserControl_WriteProperties(forms::PropertyBag &PropBag) const
{
    const auto color = [&](const char *key, OleColor value, OleColor def) {
        PropBag.WriteProperty(QString::fromLatin1(key), int32_t(value), int32_t(def));
    };
    PropBag.WriteProperty(QStringLiteral("HeaderTextFont"), m_HeaderTextFont, makeFont(m_ambient.Font));
    PropBag.WriteProperty(QStringLiteral("footerTextFont"), m_FooterTextFont, makeFont(m_ambient.Font));
    PropBag.WriteProperty(QStringLiteral("ContainerTextFont"), m_ContainerTextFont, makeFont(m_ambient.Font));
    PropBag.WriteProperty(QStringLiteral("UseCustomColors"), m_UseCustomColors, false);
    PropBag.WriteProperty(QStringLiteral("Expandable"), m_Expandable, false);
    PropBag.WriteProperty(QStringLiteral("HeaderVisible"), m_HeaderVisible, true);
    PropBag.WriteProperty(QStringLiteral("FooterVisible"), m_FooterVisible, true);
    PropBag.WriteProperty(QStringLiteral("HeaderText"), m_HeaderText, QStringLiteral("Header"));
    PropBag.WriteProperty(QStringLiteral("FooterText"), m_FooterText, QStringLiteral("Footer"));
    PropBag.WriteProperty(QStringLiteral("HeaderTextAlign"), m_HeaderTextAlign, int16_t(0));
    PropBag.WriteProperty(QStringLiteral("FooterTextAlign"), m_FooterTextAlign, int16_t(0));
    PropBag.WriteProperty(QStringLiteral("HeaderFillStyle"), m_HeaderFillStyle, int16_t(1));
    PropBag.WriteProperty(QStringLiteral("FooterFillStyle"), m_FooterFillStyle, int16_t(1));
    PropBag.WriteProperty(QStringLiteral("ContainerFillStyle"), m_ContainerFillStyle, int16_t(1));
    color("HeaderTextColor", m_HeaderTextColor, 0xFFFFFF);
    color("FooterTextColor", m_FooterTextColor, 0xFFFFFF);
    color("ContainerForeColor", m_ContainerForeColor, 0x80000012);
    color("HeaderBackColor", m_HeaderBackColor, 0xFFFFFF);
    color("FooterBackColor", m_FooterBackColor, 0xD96C00);
    color("ContainerBackColor", m_ContainerBackColor, 0x8000000F);
    color("HeaderFadeColor", m_HeaderFadeColor, 0xD96C00);
    color("FooterFadeColor", m_FooterFadeColor, 0xFFFFFF);
    color("ContainerFadeColor", m_ContainerFadeColor, 0x8000000F);
    color("ContainerBorderColor", m_ContainerBorderColor, 0);
    PropBag.WriteProperty(QStringLiteral("ContainerBorderStyle"), m_ContainerBorderStyle, int32_t(0));
    PropBag.WriteProperty(QStringLiteral("ContainerShapeStyle"), m_ContainerShapeStyle, int32_t(0));
    PropBag.WriteProperty(QStringLiteral("ContainerCornerRadius"), m_ContainerCornerRadius, int16_t(20));
    PropBag.WriteProperty(QStringLiteral("Appearence"), m_Appearence, int32_t(0));
    PropBag.WriteProperty(QStringLiteral("Enabled"), m_Enabled, true);
    PropBag.WriteProperty(QStringLiteral("HeaderSize"), m_HeaderSize, int16_t(1));
    PropBag.WriteProperty(QStringLiteral("FooterSize"), m_FooterSize, int16_t(1));
    PropBag.WriteProperty(QStringLiteral("HeaderText"), m_HeaderText, QStringLiteral("Header"));
    PropBag.WriteProperty(QStringLiteral("FooterText"), m_FooterText);
    color("CollapseButtonColor", m_CollapseButtonColor, 255);
    PropBag.WriteProperty(QStringLiteral("HeaderPicture"), m_HeaderPicture ? PropertyValue(m_HeaderPicture)
                                                                            : PropertyValue());
    PropBag.WriteProperty(QStringLiteral("HeaderPictureSize"), m_HeaderPictureSize, int32_t(16));
    PropBag.WriteProperty(QStringLiteral("ContainerPicture"),
                          m_ContainerPicture ? PropertyValue(m_ContainerPicture) : PropertyValue());
    PropBag.WriteProperty(QStringLiteral("ContainerPictureSize"), m_ContainerPictureSize, int32_t(32));
}

// ---- Themes ----

void MyNiceFrame::ApplyThemeColors()
{
    if (m_UseCustomColors) {
        m_ThemeColors[HeaderStart] = m_HeaderBackColor;
        m_ThemeColors[HeaderEnd] = m_HeaderFadeColor;
        m_ThemeColors[HeaderTextSlot] = m_HeaderTextColor;
        m_ThemeColors[CollapseButton] = m_CollapseButtonColor;
        m_ThemeColors[FooterStart] = m_FooterBackColor;
        m_ThemeColors[FooterEnd] = m_FooterFadeColor;
        m_ThemeColors[FooterTextSlot] = m_FooterTextColor;
        m_ThemeColors[Background] = m_ContainerFadeColor;
        m_ThemeColors[Outline] = m_ContainerBorderColor;
        return;
    }
    if (uint32_t(m_Appearence) > 11)
        return;
    const ThemeRow &row = kThemes[m_Appearence];
    for (int i = 0; i < 9; ++i) {
        m_ThemeColors[i] = row.colors[i] == BlendMark
                               ? uint32_t(modGlobalUtils::BlendColors(int32_t(row.blendOf[i]), 0, 230))
                               : row.colors[i];
    }
}

// ---- Painting ----

int32_t MyNiceFrame::GetAreaHeight(const QString &AreaName) const
{
    if (AreaName == QLatin1String("Header")) {
        switch (m_HeaderSize) {
        case 0: return 18;
        case 1: return 25;
        case 2: return 40;
        default: return 0;
        }
    }
    if (AreaName == QLatin1String("Footer")) {
        switch (m_FooterSize) {
        case 0: return 12;
        case 1: return 20;
        case 2: return 34;
        default: return 0;
        }
    }
    return 0;
}

void MyNiceFrame::RedrawFrame()
{
    const int32_t W = width();
    const int32_t H = height();
    if (m_surface.image.size() != QSize(W, H))
        m_surface.image = QImage(QSize(W, H), QImage::Format_RGB32);
    gdi::HDC dc = m_dc.get();

    const int32_t hH = GetAreaHeight(QStringLiteral("Header"));
    const int32_t fH = GetAreaHeight(QStringLiteral("Footer"));
    const int32_t r = m_ContainerShapeStyle == 1 ? m_ContainerCornerRadius : 0;
    const auto place = [&](Slot slot, OleColor custom) { return m_UseCustomColors ? custom : m_ThemeColors[slot]; };

    ApplyFrameRegion(gdi::CreateRoundRectRgn(0, 0, W, H, r, r));

    m_surface.image.fill(oleToColor(place(Background, m_ContainerBackColor)));

    if (m_FooterVisible) {
        gdi::RECT rc{0, H - fH, W - 1, H};
        modGlobalUtils::DrawGradient(dc, int32_t(place(FooterStart, m_FooterBackColor)),
                                     int32_t(place(FooterEnd, m_FooterFadeColor)), rc.left, rc.top, rc.right,
                                     rc.bottom, m_FooterFillStyle);
        DrawAreaText(rc, m_FooterText, place(FooterTextSlot, m_FooterTextColor), m_FooterTextFont,
                     m_FooterTextFlags);
    }

    const int32_t R = m_UseCustomColors ? W - 2 : W - 1;
    if (m_HeaderVisible) {
        modGlobalUtils::DrawGradient(dc, int32_t(place(HeaderStart, m_HeaderBackColor)),
                                     int32_t(place(HeaderEnd, m_HeaderFadeColor)), 0, 0, R, hH, m_HeaderFillStyle);
        gdi::RECT rc{3 + m_HeaderPictureSize, 1, R, hH};
        DrawAreaText(rc, m_HeaderText, place(HeaderTextSlot, m_HeaderTextColor), m_HeaderTextFont,
                     m_HeaderTextFlags);
    }

    gdi::HPEN pen = gdi::CreatePen(m_ContainerBorderStyle, 1, place(Outline, m_ContainerBorderColor));
    gdi::HGDIOBJ previous = gdi::SelectObject(dc, pen);
    modGlobalUtils::DrawRoundRect(dc, 0, 0, W - 1, H - 1, r);
    gdi::SelectObject(dc, previous);
    gdi::DeleteObject(pen);

    if (m_HeaderVisible) {
        if (m_HeaderPicture) {
            gdi::RECT rc{4, toInt32((hH - m_HeaderPictureSize) / 2.0), 0, 0};
            DrawAreaPicture(rc, m_HeaderPicture, m_HeaderPictureSize);
        }
        if (m_Expandable)
            DrawCollapseButton();
    }

    if (m_ContainerPicture) {
        // Inside the container area, just below the header band when it shows.
        gdi::RECT rc{4, m_HeaderVisible ? hH : 0, 0, 0};
        DrawAreaPicture(rc, m_ContainerPicture, m_ContainerPictureSize);
    }
    if (!m_painting)
        update();
}

void MyNiceFrame::DrawAreaText(gdi::RECT &rect, const QString &text, forms::OleColor color,
                               const forms::Font &font, int32_t flags)
{
    gdi::HDC dc = m_dc.get();
    const QFont keptFont = dc->font;
    const gdi::COLORREF keptColor = dc->textColor;
    if (font)
        dc->font = *font;
    dc->textColor = refFromColor(oleToColor(color));
    gdi::RECT area{rect.left + 3, rect.top + 2, rect.right - 3, rect.bottom - 1};
    if (m_Expandable)
        area.right -= 20;
    const QByteArray bytes = text.toLatin1();
    gdi::DrawTextA(dc, bytes, int(bytes.size()), &area, uint32_t(flags));
    dc->textColor = keptColor;
    dc->font = keptFont;
}

void MyNiceFrame::DrawAreaPicture(gdi::RECT &rect, forms::Picture &picture, int32_t &size)
{
    if (pictureType(picture) == vbPicTypeIcon) {
        gdi::DrawIconEx(m_dc.get(), rect.left, rect.top, picture->image, size, size, 0, nullptr, gdi::DI_NORMAL);
        return;
    }
    if (!hasImage(picture))
        return;
    gdi::HBITMAP copy = gdi::CopyImage(picture->image, size, size);
    if (!copy)
        return;
    gdi::HDC dest = m_dc.get();
    gdi::POINTAPI destPoint{rect.left, rect.top};
    gdi::POINTAPI srcPoint{0, 0};
    PaintTransparentBitmap(dest, destPoint, copy, srcPoint, size, size);
    gdi::DeleteObject(copy);
}

void MyNiceFrame::PaintTransparentBitmap(gdi::HDC &destDC, gdi::POINTAPI &destPoint, gdi::HBITMAP &bitmap,
                                         gdi::POINTAPI &srcPoint, int32_t width, int32_t height)
{
    using namespace gdi;
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    HDC src = CreateCompatibleDC(screen);
    HGDIOBJ srcOld = SelectObject(src, bitmap);

    COLORREF corner = GetPixel(src, 0, 0);
    COLORREF transparent = 0;
    TranslateSysColor(corner, transparent);

    HDC mask = CreateCompatibleDC(screen);
    HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ maskOld = SelectObject(mask, maskBitmap);
    HDC image = CreateCompatibleDC(screen);
    HBITMAP imageBitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ imageOld = SelectObject(image, imageBitmap);
    HDC composite = CreateCompatibleDC(screen);
    HBITMAP compositeBitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ compositeOld = SelectObject(composite, compositeBitmap);
    ReleaseDC(nullptr, screen);

    SetMapMode(composite, GetMapMode(destDC));
    BitBlt(composite, 0, 0, width, height, destDC, destPoint.x, destPoint.y, SRCCOPY);

    SetBkColor(image, GetBkColor(src));
    SetTextColor(image, GetTextColor(src));
    BitBlt(image, 0, 0, width, height, src, srcPoint.x, srcPoint.y, SRCCOPY);

    SetBkColor(image, transparent);
    SetTextColor(image, 0xFFFFFF);
    BitBlt(mask, 0, 0, width, height, image, 0, 0, SRCCOPY);

    SetTextColor(image, 0x000000);
    SetBkColor(image, 0xFFFFFF);
    BitBlt(image, 0, 0, width, height, mask, 0, 0, 0x220326);

    StretchBlt(composite, 0, 0, width, height, mask, 0, 0, width, height, SRCAND);
    StretchBlt(composite, 0, 0, width, height, image, 0, 0, width, height, SRCPAINT);

    BitBlt(destDC, destPoint.x, destPoint.y, width, height, composite, 0, 0, SRCCOPY);

    SelectObject(src, srcOld);
    SelectObject(mask, maskOld);
    SelectObject(image, imageOld);
    SelectObject(composite, compositeOld);
    DeleteObject(maskBitmap);
    DeleteObject(imageBitmap);
    DeleteObject(compositeBitmap);
    DeleteDC(src);
    DeleteDC(mask);
    DeleteDC(image);
    DeleteDC(composite);
}

void MyNiceFrame::TranslateSysColor(gdi::COLORREF &color, gdi::COLORREF &rgb)
{
    rgb = (color & 0x80000000u) ? gdi::GetSysColor(int(color & 0xFF)) : color;
}

void MyNiceFrame::ApplyFrameRegion(gdi::HRGN region)
{
    // The window takes the region over. A shape equal to the one in force is
    // not applied again: applying asks for a repaint, which would come back here.
    const QRegion shape = region->region;
    gdi::DeleteObject(region);
    if (m_appliedShape && *m_appliedShape == shape)
        return;
    m_appliedShape = shape;
    setMask(shape);
}

// ---- Collapse button ----

void MyNiceFrame::DrawCollapseButton()
{
    using namespace gdi;
    HDC dc = m_dc.get();
    const int32_t W = width();
    const int32_t L = W - 23, T = 2, R = L + 18;
    const uint32_t color = m_UseCustomColors ? m_CollapseButtonColor : m_ThemeColors[CollapseButton];
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previous = SelectObject(dc, pen);

    MoveToEx(dc, L + 1, 16, nullptr);
    LineTo(dc, L + 1, 3);
    LineTo(dc, R - 2, 3);
    LineTo(dc, R - 2, 16);
    LineTo(dc, L + 1, 16);

    DeleteObject(m_CollapseButtonRegion);
    m_CollapseButtonRegion = CreateRectRgn(L + 1, 3, R - 2, 17);

    struct Chevron
    {
        int x1, y1, x2, y2, x3, y3;
    };
    static const Chevron up[4] = {{5, 7, 8, 4, 12, 8}, {6, 7, 8, 5, 11, 8}, {5, 11, 8, 8, 12, 12}, {6, 11, 8, 9, 11, 12}};
    static const Chevron down[4] = {{5, 4, 8, 7, 12, 3}, {6, 4, 8, 6, 11, 3}, {5, 8, 8, 11, 12, 7}, {6, 8, 8, 10, 11, 7}};
    for (const Chevron &c : m_Collapsed == 1 ? up : down) {
        MoveToEx(dc, L + c.x1, T + c.y1, nullptr);
        LineTo(dc, L + c.x2, T + c.y2);
        LineTo(dc, L + c.x3, T + c.y3);
    }

    SelectObject(dc, previous);
    DeleteObject(pen);
}

void MyNiceFrame::setHeightTwips(int32_t twips)
{
    resize(width(), twipsToPixels(twips));
}

void MyNiceFrame::SetExpandedState(int32_t state)
{
    if (state <= 0) {
        setHeightTwips(toInt32(double(TwipsPerPixel) * GetAreaHeight(QStringLiteral("Header"))));
        m_Collapsed = 1;
    } else {
        setHeightTwips(m_ExpandedHeight);
        m_Collapsed = 0;
    }
    RedrawFrame();
    repaint();
}

void MyNiceFrame::Expand()
{
    SetExpandedState(1);
}

void MyNiceFrame::Collapse()
{
    SetExpandedState(-1);
}

// ---- Drawing surface ----

void MyNiceFrame::CreateBackBuffer(int32_t width, int32_t height)
{
    DestroyBackBuffer();
    gdi::HDC display = gdi::CreateDCA(QStringLiteral("DISPLAY"));
    if (!display)
        return;
    m_BackBufferDC = gdi::CreateCompatibleDC(display);
    m_BackBufferBitmap = gdi::CreateCompatibleBitmap(display, width, height);
    m_BackBufferPrevious = m_BackBufferDC && m_BackBufferBitmap ? gdi::SelectObject(m_BackBufferDC, m_BackBufferBitmap)
                                                                : nullptr;
    if (!m_BackBufferDC || !m_BackBufferBitmap || !m_BackBufferPrevious) {
        gdi::DeleteDC(display);
        DestroyBackBuffer();
        return;
    }
    m_BackBufferWidth = width;
    m_BackBufferHeight = height;
    gdi::DeleteDC(display);
}

gdi::HDC MyNiceFrame::EnsureBackBuffer(int32_t &width, int32_t &height)
{
    if (!m_BackBufferDC) {
        if (width > 0 && height > 0)
            CreateBackBuffer(width, height);
    } else if (width > m_BackBufferWidth || height > m_BackBufferHeight) {
        CreateBackBuffer(width, height);
    }
    return m_BackBufferDC;
}

void MyNiceFrame::DestroyBackBuffer()
{
    if (m_BackBufferDC && m_BackBufferPrevious)
        gdi::SelectObject(m_BackBufferDC, m_BackBufferPrevious);
    if (m_BackBufferBitmap)
        gdi::DeleteObject(m_BackBufferBitmap);
    if (m_BackBufferDC)
        gdi::DeleteDC(m_BackBufferDC);
    m_BackBufferDC = nullptr;
    m_BackBufferBitmap = nullptr;
    m_BackBufferPrevious = nullptr;
    m_BackBufferWidth = 0;
    m_BackBufferHeight = 0;
}

void MyNiceFrame::setHdc(int32_t)
{
    int32_t w = width();
    int32_t h = height();
    gdi::HDC dc = EnsureBackBuffer(w, h);
    m_hdcValue = dc ? dc : m_dc.get();
}

// ---- Platform events ----

void MyNiceFrame::paintEvent(QPaintEvent *)
{
    m_painting = true;
    guarded([&] { RedrawFrame(); });
    m_painting = false;
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface.image);
}

void MyNiceFrame::resizeEvent(QResizeEvent *)
{
    guarded([&] { setHdc(0); });
}

void MyNiceFrame::mousePressEvent(QMouseEvent *)
{
    guarded([&] {
        const QPoint point = mapFromGlobal(QCursor::pos());
        if (gdi::PtInRegion(m_CollapseButtonRegion, point.x(), point.y()) && m_Expandable) {
            SetExpandedState(m_Collapsed == 0 ? -1 : 1);
            DrawCollapseButton();
            update();
        }
    });
}

void MyNiceFrame::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click raises DblClick in place of a
    // press, and its release no Click.
    m_doubleClicked = true;
    guarded([&] { emit DblClick(); });
}

void MyNiceFrame::mouseMoveEvent(QMouseEvent *event)
{
    guarded([&] {
        int16_t button = mouseButtonCode(event->buttons());
        int16_t shift = shiftCode(event->modifiers());
        float x = float(event->position().x());
        float y = float(event->position().y());
        emit MouseMove(button, shift, x, y);
    });
}

void MyNiceFrame::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasDouble = std::exchange(m_doubleClicked, false);
    guarded([&] {
        int16_t button = mouseButtonCode(event->button());
        int16_t shift = shiftCode(event->modifiers());
        float x = float(event->position().x());
        float y = float(event->position().y());
        emit MouseUp(button, shift, x, y);
        if (!wasDouble && rect().contains(event->position().toPoint()))
            emit Click();
    });
}

void MyNiceFrame::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        int16_t code = keyCode(event->key());
        int16_t shift = shiftCode(event->modifiers());
        emit KeyDown(code, shift);
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).unicode() < 256) {
            int16_t ascii = int16_t(text.at(0).unicode());
            emit KeyPress(ascii);
        }
    });
}

void MyNiceFrame::keyReleaseEvent(QKeyEvent *event)
{
    guarded([&] {
        int16_t code = keyCode(event->key());
        int16_t shift = shiftCode(event->modifiers());
        emit KeyUp(code, shift);
    });
}
