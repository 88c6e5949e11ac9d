// AnyShape's tooltip, colour routines and LaunchApp.
#include "anyshape.h"

#include "shell/shell.h"

using forms::OleColor;

namespace {
OleColor RGB(int16_t red, int16_t green, int16_t blue)
{
    return OleColor(uint8_t(red)) | (OleColor(uint8_t(green)) << 8) | (OleColor(uint8_t(blue)) << 16);
}
} // namespace

bool AnyShape::CreateToolTip()
{
    // Any earlier tooltip window is deleted first, so the control has at most one.
    if (m_ToolTipHandle)
        delete m_ToolTipHandle.data();
    m_ToolTipHandle = new forms::ToolTipWindow(this, forms::TTS_ALWAYSTIP | forms::TTS_NOPREFIX);
    m_ToolInfo.cbSize = 44;
    m_ToolInfo.uFlags = forms::TTF_SUBCLASS | forms::TTF_CENTERTIP;
    m_ToolInfo.hwnd = this;
    m_ToolInfo.uId = 0;
    // The tool's area is the inner area as it is at the time of this call.
    m_ToolInfo.rect = clientRect();
    m_ToolInfo.lParam = 0;
    if (m_ToolTipHandle) {
        m_ToolTipHandle->addTool(m_ToolInfo);
        m_ToolTipHandle->setMaxTipWidth(200);
    }
    // A colour ColorToRGB cannot translate leaves the parts from before: 0, or for the back colour
    // the text colour's parts.
    int16_t red = 0, green = 0, blue = 0;
    ColorToRGB(int32_t(m_ToolTipForecolor), red, green, blue);
    if (m_ToolTipHandle)
        m_ToolTipHandle->setTipTextColor(RGB(red, green, blue));
    ColorToRGB(int32_t(m_ToolTipBackcolor), red, green, blue);
    if (m_ToolTipHandle)
        m_ToolTipHandle->setTipBkColor(RGB(red, green, blue));
    return false;
}

void AnyShape::sendToolTipText()
{
    // With no tooltip window the text is only kept in m_ToolInfo; CreateToolTip leaves lpszText
    // alone, so addTool gets it later.
    m_ToolInfo.lpszText = m_MultilineToolTipString;
    if (m_ToolTipHandle)
        m_ToolTipHandle->updateTipText(m_ToolInfo);
}

int32_t AnyShape::TranslateColor(int32_t color, int32_t &)
{
    const std::optional<uint32_t> translated = forms::translateOleColor(OleColor(color));
    return translated ? int32_t(*translated) : -1;
}

void AnyShape::ColorToRGB(int32_t color, int16_t &red, int16_t &green, int16_t &blue)
{
    int32_t palette = 0;
    const int32_t c = TranslateColor(color, palette);
    // The parts are split by arithmetic: 0x123456 gives red 0x56, green 0x34 and blue 0x12, while
    // -1 returns before any part is touched.
    if (c == -1)
        return;
    red = int16_t(c % 256);
    green = int16_t((c / 256) % 256);
    blue = int16_t((c / 65536) % 256);
}

void AnyShape::LaunchApp(int32_t &, QString &sPath)
{
    // Without an attached Shell nothing is opened.
    if (m_shell)
        m_shell->ShellExecuteA(this, QStringLiteral("open"), sPath, QString(), QString(), SW_SHOWNORMAL);
}
