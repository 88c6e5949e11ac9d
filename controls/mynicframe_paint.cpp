// The panel's painting: background, bands with their texts and pictures,
// outline, collapse button and the window's shape; collapsing and expanding.
#include "mynicframe.h"

#include "forms/controls.h"
#include "gdi/blit.h"
#include "modglobalutils.h"

using namespace forms;

// Band heights are in pixels. Header sizes 0, 1 and 2 give 18, 25 and 40; footer sizes 0, 1 and 2
// give 12, 20 and 34. Any other size, or any other area name, yields 0.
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

// The paint order matters: background fill, then footer, then header, then the outline over both,
// then the pictures and the button. Each later step draws over the earlier ones.
void MyNiceFrame::RedrawFrame()
{
    const int32_t W = width();
    const int32_t H = height();
    if (m_surface.image.size() != QSize(W, H))
        m_surface.image = QImage(QSize(W, H), QImage::Format_RGB32);
    gdi::HDC dc = m_dc.get();

    const int32_t hH = GetAreaHeight(QStringLiteral("Header"));
    const int32_t fH = GetAreaHeight(QStringLiteral("Footer"));
    // Corners are rounded only when the shape style is 1. Any other style gives radius 0, a plain
    // rectangle.
    const int32_t r = m_ContainerShapeStyle == 1 ? m_ContainerCornerRadius : 0;
    // Each colour comes from the panel's own property when UseCustomColors is set, and from the
    // theme slot otherwise.
    const auto place = [&](Slot slot, OleColor custom) { return m_UseCustomColors ? custom : m_ThemeColors[slot]; };

    // The window shape is rebuilt on every redraw. ApplyFrameRegion frees the region and skips
    // setMask when the shape is unchanged.
    ApplyFrameRegion(gdi::CreateRoundRectRgn(0, 0, W, H, r, r));

    m_surface.image.fill(oleToColor(place(Background, m_ContainerBackColor)));

    if (m_FooterVisible) {
        // The footer covers the bottom fH rows. For example, with H at 100 and footer size 1, it
        // spans rows 80 to 100.
        gdi::RECT rc{0, H - fH, W - 1, H};
        modGlobalUtils::DrawGradient(dc, int32_t(place(FooterStart, m_FooterBackColor)),
                                     int32_t(place(FooterEnd, m_FooterFadeColor)), rc.left, rc.top, rc.right,
                                     rc.bottom, m_FooterFillStyle);
        DrawAreaText(rc, m_FooterText, place(FooterTextSlot, m_FooterTextColor), m_FooterTextFont,
                     m_FooterTextFlags);
    }

    // With custom colours, the header gradient and header text stop one pixel further left.
    const int32_t R = m_UseCustomColors ? W - 2 : W - 1;
    if (m_HeaderVisible) {
        modGlobalUtils::DrawGradient(dc, int32_t(place(HeaderStart, m_HeaderBackColor)),
                                     int32_t(place(HeaderEnd, m_HeaderFadeColor)), 0, 0, R, hH, m_HeaderFillStyle);
        // The text starts after the picture. With a 16-pixel picture the rect begins at 19, and
        // DrawAreaText adds 3 more, which leaves x 4 to 20 for the picture.
        gdi::RECT rc{3 + m_HeaderPictureSize, 1, R, hH};
        DrawAreaText(rc, m_HeaderText, place(HeaderTextSlot, m_HeaderTextColor), m_HeaderTextFont,
                     m_HeaderTextFlags);
    }

    // The pen is selected, used for the outline, deselected and only then deleted, so the device
    // context never holds a deleted pen.
    gdi::HPEN pen = gdi::CreatePen(m_ContainerBorderStyle, 1, place(Outline, m_ContainerBorderColor));
    gdi::HGDIOBJ previous = gdi::SelectObject(dc, pen);
    modGlobalUtils::DrawRoundRect(dc, 0, 0, W - 1, H - 1, r);
    gdi::SelectObject(dc, previous);
    gdi::DeleteObject(pen);

    if (m_HeaderVisible) {
        if (m_HeaderPicture) {
            // The picture is centred vertically in the header. For example, header size 1 (25
            // pixels) with a 15-pixel picture gives a top of 5.
            gdi::RECT rc{4, toInt32((hH - m_HeaderPictureSize) / 2.0), 0, 0};
            DrawAreaPicture(rc, m_HeaderPicture, m_HeaderPictureSize);
        }
        // The button, and with it the click region, is only redrawn while the header shows.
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
    // The font and text colour are saved here and restored at the end, so later drawing through
    // the same device context is unaffected.
    const QFont keptFont = dc->font;
    const gdi::COLORREF keptColor = dc->textColor;
    if (font)
        dc->font = *font;
    dc->textColor = refFromColor(oleToColor(color));
    // The text area is inset 3 pixels left and right, 2 at the top and 1 at the bottom. When
    // Expandable is set, 20 more pixels are kept clear on the right for the collapse button.
    gdi::RECT area{rect.left + 3, rect.top + 2, rect.right - 3, rect.bottom - 1};
    if (m_Expandable)
        area.right -= 20;
    // The text is converted to Latin-1 for DrawTextA, and characters outside Latin-1 do not
    // survive the conversion.
    const QByteArray bytes = text.toLatin1();
    gdi::DrawTextA(dc, bytes, int(bytes.size()), &area, uint32_t(flags));
    dc->textColor = keptColor;
    dc->font = keptFont;
}

void MyNiceFrame::DrawAreaPicture(gdi::RECT &rect, forms::Picture &picture, int32_t &size)
{
    // Icons are drawn scaled straight onto the surface. Other pictures are scaled into a temporary
    // copy, which is blitted and then freed.
    if (pictureType(picture) == vbPicTypeIcon) {
        gdi::DrawIconEx(m_dc.get(), rect.left, rect.top, picture->image, size, size, 0, nullptr, gdi::DI_NORMAL);
        return;
    }
    if (!hasImage(picture))
        return;
    gdi::HBITMAP copy = gdi::CopyImage(picture->image, size, size);
    if (!copy)
        return;
    // The bitmap's top-left colour is its transparent colour.
    gdi::TransparentBlt(m_surface.image, rect.left, rect.top, size, size, copy->image, 0, 0, copy->image.pixel(0, 0));
    gdi::DeleteObject(copy);
}

void MyNiceFrame::ApplyFrameRegion(gdi::HRGN region)
{
    // The window takes the region over. A shape equal to the one in force is
    // not applied again: applying asks for a repaint, which would come back here.
    const QRegion shape = region->region;
    // The region handle is freed here, so callers must not use it after this call.
    gdi::DeleteObject(region);
    if (m_appliedShape && *m_appliedShape == shape)
        return;
    m_appliedShape = shape;
    setMask(shape);
}

void MyNiceFrame::DrawCollapseButton()
{
    using namespace gdi;
    HDC dc = m_dc.get();
    const int32_t W = width();
    // The button box sits 22 to 7 pixels from the right edge. For example, with W at 200 its
    // outline runs from x 178 to 193 and from y 3 to 16.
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
    // The click region is replaced on each draw, so it follows the panel's current width.
    m_CollapseButtonRegion = CreateRectRgn(L + 1, 3, R - 2, 17);

    struct Chevron
    {
        int x1, y1, x2, y2, x3, y3;
    };
    static const Chevron up[4] = {{5, 7, 8, 4, 12, 8}, {6, 7, 8, 5, 11, 8}, {5, 11, 8, 8, 12, 12}, {6, 11, 8, 9, 11, 12}};
    static const Chevron down[4] = {{5, 4, 8, 7, 12, 3}, {6, 4, 8, 6, 11, 3}, {5, 8, 8, 11, 12, 7}, {6, 8, 8, 10, 11, 7}};
    // The up set is drawn while collapsed (m_Collapsed is 1) and the down set otherwise. Each
    // entry is a two-segment line offset by L and T.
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
    // Zero or a negative state collapses the panel to exactly the header's height, converted to
    // twips and back. For example, a 25-pixel header gives 25 × TwipsPerPixel twips, which
    // setHeightTwips turns back into 25 pixels.
    if (state <= 0) {
        setHeightTwips(toInt32(double(TwipsPerPixel) * GetAreaHeight(QStringLiteral("Header"))));
        m_Collapsed = 1;
    } else {
        // Expanding restores m_ExpandedHeight, the height in twips recorded when the stored
        // settings were read.
        setHeightTwips(m_ExpandedHeight);
        m_Collapsed = 0;
    }
    RedrawFrame();
    // repaint paints at once rather than waiting for a queued update.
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
