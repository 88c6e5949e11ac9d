// The panel's twelve themes and the colour slots they fill.
#include "mynicframe.h"
#include "modglobalutils.h"

namespace {

constexpr uint32_t rgb(int r, int g, int b)
{
    // Red goes in the low byte, green in the next and blue in the third: rgb(1, 45, 150) is 1 +
    // 45·256 + 150·65536 = 9841921 (0x962D01).
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

// A blend cell of the theme table: the colour mixed with black at 230/255.
constexpr uint32_t BlendMark = 0xFFFFFFFF;

// One theme: nine colours in the slot order listed above kThemes, plus the source colours for any
// BlendMark cells.
struct ThemeRow
{
    uint32_t colors[9];
    // Only entries whose colors[] cell is BlendMark are read; rows with no blend cells leave this
    // all zero.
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

} // namespace

// Fills m_ThemeColors either from the nine custom colour properties or from one row of kThemes,
// picked by m_Appearence.
void MyNiceFrame::ApplyThemeColors()
{
    // Custom colours take precedence over the theme number, whatever m_Appearence holds.
    if (m_UseCustomColors) {
        m_ThemeColors[HeaderStart] = m_HeaderBackColor;
        m_ThemeColors[HeaderEnd] = m_HeaderFadeColor;
        m_ThemeColors[HeaderTextSlot] = m_HeaderTextColor;
        m_ThemeColors[CollapseButton] = m_CollapseButtonColor;
        m_ThemeColors[FooterStart] = m_FooterBackColor;
        m_ThemeColors[FooterEnd] = m_FooterFadeColor;
        m_ThemeColors[FooterTextSlot] = m_FooterTextColor;
        // The background slot takes the container's fade colour and the outline slot takes its
        // border colour.
        m_ThemeColors[Background] = m_ContainerFadeColor;
        m_ThemeColors[Outline] = m_ContainerBorderColor;
        return;
    }
    // A theme number outside 0 to 11 leaves m_ThemeColors as it was. A negative value wraps to a
    // large unsigned number, so it is rejected too.
    if (uint32_t(m_Appearence) > 11)
        return;
    const ThemeRow &row = kThemes[m_Appearence];
    // Column i goes to m_ThemeColors[i], so the order of the table's columns decides which slot
    // gets which colour.
    for (int i = 0; i < 9; ++i) {
        // BlendMark cells are worked out here on every call: in theme 1 the header end becomes
        // BlendColors of rgb(90, 90, 90) with 0 at 230; every other cell is copied as it stands.
        m_ThemeColors[i] = row.colors[i] == BlendMark
                               ? uint32_t(modGlobalUtils::BlendColors(int32_t(row.blendOf[i]), 0, 230))
                               : row.colors[i];
    }
}
