// The panel's stored settings: one table of keys and defaults, in the order
// they are written, that a new panel, a stored one and saving all go through.
#include "mynicframe.h"

#include "forms/runtimeerror.h"

#include <type_traits>

using namespace forms;

namespace {

constexpr OleColor White = 0xFFFFFF;
constexpr OleColor Orange = 0xD96C00;
constexpr OleColor ButtonFace = 0x8000000F; // system colours
constexpr OleColor WindowText = 0x80000012;

// The default of a font key: a new copy of the host's font.
struct AmbientFont
{
};
// The default of a picture key: none when reading, an empty picture for a
// new panel; a picture is always written.
struct NoPicture
{
};

} // namespace

// The function is templated on the panel, so the same rows serve a mutable panel (defaults and
// reading) and a const one (writing). The call order is the written order, and HeaderText and
// FooterText each appear twice.
template <class Panel, class Visit>
void MyNiceFrame::visitStoredProperties(Panel &p, Visit &&v)
{
    v("HeaderTextFont", p.m_HeaderTextFont, AmbientFont{}, Row::Plain);
    v("footerTextFont", p.m_FooterTextFont, AmbientFont{}, Row::Plain);
    v("ContainerTextFont", p.m_ContainerTextFont, AmbientFont{}, Row::Plain);
    v("UseCustomColors", p.m_UseCustomColors, false, Row::Plain);
    v("Expandable", p.m_Expandable, false, Row::Plain);
    v("HeaderVisible", p.m_HeaderVisible, true, Row::Plain);
    v("FooterVisible", p.m_FooterVisible, true, Row::Plain);
    // A new panel takes the ambient display name as its header text instead of the literal
    // default.
    v("HeaderText", p.m_HeaderText, QStringLiteral("Header"), Row::NewTakesDisplayName);
    // A new panel leaves the footer text as constructed, which is empty. The literal is used only
    // as the default for reading.
    v("FooterText", p.m_FooterText, QStringLiteral("Footer"), Row::NewKeeps);
    v("HeaderTextAlign", p.m_HeaderTextAlign, int16_t(0), Row::Plain);
    v("FooterTextAlign", p.m_FooterTextAlign, int16_t(0), Row::Plain);
    v("HeaderFillStyle", p.m_HeaderFillStyle, int16_t(1), Row::Plain);
    v("FooterFillStyle", p.m_FooterFillStyle, int16_t(1), Row::Plain);
    v("ContainerFillStyle", p.m_ContainerFillStyle, int16_t(1), Row::Plain);
    v("HeaderTextColor", p.m_HeaderTextColor, White, Row::Plain);
    v("FooterTextColor", p.m_FooterTextColor, White, Row::Plain);
    v("ContainerForeColor", p.m_ContainerForeColor, WindowText, Row::Plain);
    v("HeaderBackColor", p.m_HeaderBackColor, White, Row::Plain);
    v("FooterBackColor", p.m_FooterBackColor, Orange, Row::Plain);
    v("ContainerBackColor", p.m_ContainerBackColor, ButtonFace, Row::Plain);
    v("HeaderFadeColor", p.m_HeaderFadeColor, Orange, Row::Plain);
    v("FooterFadeColor", p.m_FooterFadeColor, White, Row::Plain);
    v("ContainerFadeColor", p.m_ContainerFadeColor, ButtonFace, Row::Plain);
    v("ContainerBorderColor", p.m_ContainerBorderColor, OleColor(0), Row::Plain);
    v("ContainerBorderStyle", p.m_ContainerBorderStyle, int32_t(0), Row::Plain);
    v("ContainerShapeStyle", p.m_ContainerShapeStyle, int32_t(0), Row::Plain);
    v("ContainerCornerRadius", p.m_ContainerCornerRadius, int16_t(20), Row::Plain);
    v("Appearence", p.m_Appearence, int32_t(0), Row::Plain);
    v("Enabled", p.m_Enabled, true, Row::Plain);
    v("HeaderSize", p.m_HeaderSize, int16_t(1), Row::Plain);
    v("FooterSize", p.m_FooterSize, int16_t(1), Row::Plain);
    // Both texts are written a second time; reads take the first entry.
    v("HeaderText", p.m_HeaderText, QStringLiteral("Header"), Row::WrittenAgain);
    v("FooterText", p.m_FooterText, QString(), Row::WrittenAgainAlways);
    v("CollapseButtonColor", p.m_CollapseButtonColor, OleColor(0x0000FF), Row::Plain);
    v("HeaderPicture", p.m_HeaderPicture, NoPicture{}, Row::Plain);
    // Both picture sizes are 32-bit fields, with defaults 16 and 32. Their getters narrow them to
    // 16 bits.
    v("HeaderPictureSize", p.m_HeaderPictureSize, int32_t(16), Row::Plain);
    v("ContainerPicture", p.m_ContainerPicture, NoPicture{}, Row::Plain);
    v("ContainerPictureSize", p.m_ContainerPictureSize, int32_t(32), Row::Plain);
}

void MyNiceFrame::takePlainDefaults()
{
    // Only rows that have an arithmetic default and a Plain row are applied. Fonts, texts and
    // pictures are left for InitProperties or ReadProperties.
    visitStoredProperties(*this, [](const char *, auto &field, const auto &def, Row row) {
        using Def = std::decay_t<decltype(def)>;
        if constexpr (std::is_arithmetic_v<Def>) {
            if (row == Row::Plain)
                field = def;
        }
    });
}

void MyNiceFrame::UserControl_InitProperties()
{
    // Every font gets its own copy of the ambient font, and every picture an empty one from
    // LoadPicture. Of the texts, only HeaderText changes. All other Plain rows take their
    // defaults.
    visitStoredProperties(*this, [this](const char *, auto &field, const auto &def, Row row) {
        using Def = std::decay_t<decltype(def)>;
        if constexpr (std::is_same_v<Def, AmbientFont>)
            field = makeFont(ambient().Font);
        else if constexpr (std::is_same_v<Def, NoPicture>)
            field = LoadPicture(QString());
        else if constexpr (std::is_same_v<Def, QString>) {
            if (row == Row::NewTakesDisplayName)
                field = ambient().DisplayName;
        } else if (row == Row::Plain) {
            field = def;
        }
    });
    // ApplyThemeColors runs before the first redraw, so RedrawFrame reads theme slots that match
    // the freshly set Appearence.
    ApplyThemeColors();
    RedrawFrame();
}

void MyNiceFrame::UserControl_ReadProperties(const forms::PropertyBag &PropBag)
{
    visitStoredProperties(*this, [&](const char *name, auto &field, const auto &def, Row row) {
        using Def = std::decay_t<decltype(def)>;
        const QString key = QString::fromLatin1(name);
        // The repeated HeaderText and FooterText rows are not read, so each key is read only once,
        // from its first row.
        if (row == Row::WrittenAgain || row == Row::WrittenAgainAlways)
            return;
        // Dispatch is on the default's type. A missing key yields that default: a fresh copy of
        // the ambient font, or no picture.
        if constexpr (std::is_same_v<Def, AmbientFont>)
            field = PropBag.readFont(key, makeFont(ambient().Font));
        else if constexpr (std::is_same_v<Def, NoPicture>)
            field = PropBag.readPicture(key, nullptr);
        else if constexpr (std::is_same_v<Def, QString>)
            field = PropBag.readText(key, def);
        else if constexpr (std::is_same_v<Def, bool>)
            field = PropBag.readBool(key, def);
        else if constexpr (std::is_same_v<Def, int16_t>)
            field = PropBag.readInt16(key, def);
        else if constexpr (std::is_same_v<Def, int32_t>)
            field = PropBag.readInt32(key, def);
        else if constexpr (std::is_same_v<Def, OleColor>)
            field = OleColor(PropBag.readInt32(key, int32_t(def)));
    });

    ApplyThemeColors();
    // The height at load becomes the height that Expand later returns to.
    m_ExpandedHeight = toInt32(heightTwips());
    // The drawing flags are derived from the stored alignments. An alignment outside 0..8 leaves
    // the flags at their previous value.
    setTextFlags(m_FooterTextFlags, m_FooterTextAlign);
    setTextFlags(m_HeaderTextFlags, m_HeaderTextAlign);
}

void MyNiceFrame::UserControl_WriteProperties(forms::PropertyBag &PropBag) const
{
    // Every row is written once per visit, so HeaderText and FooterText are each written twice.
    visitStoredProperties(*this, [&](const char *name, const auto &field, const auto &def, Row row) {
        using Def = std::decay_t<decltype(def)>;
        const QString key = QString::fromLatin1(name);
        // Fonts are written against a fresh ambient copy as their default, and colours are written
        // as 32-bit integers. Pictures are always written, as an empty value when there is none.
        if constexpr (std::is_same_v<Def, AmbientFont>)
            PropBag.WriteProperty(key, field, makeFont(ambient().Font));
        else if constexpr (std::is_same_v<Def, NoPicture>)
            PropBag.WriteProperty(key, field ? PropertyValue(field) : PropertyValue());
        else if constexpr (std::is_same_v<Def, OleColor>)
            PropBag.WriteProperty(key, int32_t(field), int32_t(def));
        else if (row == Row::WrittenAgainAlways)
            PropBag.WriteProperty(key, field);
        else
            PropBag.WriteProperty(key, field, def);
    });
}
