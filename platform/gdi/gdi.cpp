/*
 * Implements the drawing layer on QImage: each context points at a selected bitmap and pen and
 * keeps colours, a map mode, a font and a pen position. Drawing writes into the bitmap's RGB32
 * image, pixel by pixel through plot for lines and gradients, or through QPainter for round
 * corners, text and icons. COLORREF is 0x00BBGGRR, so every conversion to or from QRgb swaps the
 * red and blue bytes. MoveToEx resets the dash phase that each LineTo carries on, so one figure's
 * dashes run on across its segments.
 */
#include "gdi.h"

#include "forms/units.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <vector>

namespace gdi {

namespace {

// Compared against the low 24 bits only, so a high byte in the colour does not stop a match.
constexpr COLORREF White = 0xFFFFFF;

// Red is the low byte of a COLORREF: 0x0000FF gives QColor(255, 0, 0).
QColor toColor(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QRgb toRgb(COLORREF c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Alpha is dropped, so fromRgb(toRgb(c)) returns c for any c whose high byte is zero.
COLORREF fromRgb(QRgb p)
{
    return COLORREF(qRed(p)) | (COLORREF(qGreen(p)) << 8) | (COLORREF(qBlue(p)) << 16);
}

// The dash patterns of the cosmetic pens, in pixels on, off, on, ...
std::vector<int> dashPattern(int style)
{
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Segments at even indices are on and those at odd indices are off. For PS_DASHDOT {9, 6, 3, 6}
// the period is 24; phase 40 leaves 16, which passes 9 and 6 and lands 1 pixel into the 3, so the
// pixel is on.
bool patternOn(const std::vector<int> &pattern, int phase)
{
    if (pattern.empty())
        return true;
    int period = 0;
    for (int p : pattern)
        period += p;
    int at = phase % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i])
            return i % 2 == 0;
        at -= pattern[i];
    }
    return true;
}

// Points without a bitmap or outside the image are dropped silently. On a monochrome bitmap only
// pure white stays white and every other colour becomes black.
void plot(HDC hdc, int x, int y, COLORREF color)
{
    if (!hdc->bitmap)
        return;
    QImage &img = hdc->bitmap->image;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    if (hdc->bitmap->monochrome)
        color = (color & 0xFFFFFF) == White ? White : 0;
    img.setPixel(x, y, toRgb(color));
}

} // namespace

// Negative sizes become 0, which gives an empty image. Every new bitmap starts black.
Bitmap::Bitmap(int width, int height, bool monochrome)
    : image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32)
    , monochrome(monochrome)
{
    image.fill(Qt::black);
}

// Images from outside become colour bitmaps whatever their own format.
Bitmap::Bitmap(QImage source)
    : image(source.convertToFormat(QImage::Format_RGB32))
{
}

DeviceContext::DeviceContext(Kind kind)
    : kind(kind)
{
    // Every context shares one black pen. It is built once, and its stock flag stops DeleteObject
    // from freeing it.
    static Pen blackPen = [] {
        Pen p(PS_SOLID, 1, 0);
        p.stock = true;
        return p;
    }();
    pen = &blackPen;
    // The memory context owns this bitmap and deletes it in its destructor even after another
    // bitmap is selected. Its stock flag keeps DeleteObject from freeing it when SelectObject
    // hands it back.
    if (kind == Kind::Memory) {
        m_ownBitmap = new Bitmap(1, 1, true);
        m_ownBitmap->stock = true;
        bitmap = m_ownBitmap;
    }
}

DeviceContext::~DeviceContext()
{
    delete m_ownBitmap;
}

// m_ownBitmap stays null here, so destroying a window context leaves the window's bitmap alone.
DeviceContext *DeviceContext::forWindow(Bitmap *bitmap)
{
    auto *dc = new DeviceContext(Kind::Window);
    dc->bitmap = bitmap;
    return dc;
}

HDC CreateDCA(const QString &driver)
{
    if (driver.compare(QLatin1String("DISPLAY"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new DeviceContext(DeviceContext::Kind::Display);
}

// Only a null window gets a display context; any real window gets nullptr.
HDC GetDC(HWND window)
{
    if (window)
        return nullptr;
    return new DeviceContext(DeviceContext::Kind::Display);
}

// Only display contexts are freed here. Memory and window contexts are refused with 0.
int ReleaseDC(HWND, HDC hdc)
{
    if (!hdc || hdc->kind != DeviceContext::Kind::Display)
        return 0;
    delete hdc;
    return 1;
}

// Only the map mode is taken from hdc. The new context always starts with its own stock monochrome
// bitmap.
HDC CreateCompatibleDC(HDC hdc)
{
    auto *dc = new DeviceContext(DeviceContext::Kind::Memory);
    if (hdc)
        dc->mapMode = hdc->mapMode;
    return dc;
}

bool DeleteDC(HDC hdc)
{
    if (!hdc)
        return false;
    delete hdc;
    return true;
}

// A display context has no bitmap, so bitmaps compatible with it are colour bitmaps.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    if (!hdc || width < 0 || height < 0)
        return nullptr;
    // A memory context that still holds its stock bitmap is monochrome, and
    // so is a bitmap compatible with it.
    const bool mono = hdc->bitmap && hdc->bitmap->monochrome;
    return new Bitmap(width, height, mono);
}

// The pixel data is ignored, and the bitmap starts black. Only 1 plane at 1 bit per pixel gives a
// monochrome bitmap.
HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void *)
{
    if (width < 0 || height < 0)
        return nullptr;
    return new Bitmap(width, height, planes * bitsPerPixel == 1);
}

// The high byte is cleared, so plot and toColor see a plain 0x00BBGGRR colour.
HPEN CreatePen(int style, int width, COLORREF color)
{
    return new Pen(style, width, color & 0xFFFFFF);
}

// The object's dynamic type decides what is replaced. Bitmaps go only into memory contexts, and
// regions or unknown objects give nullptr. The returned object lets the caller select it back
// afterwards.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    if (!hdc || !object)
        return nullptr;
    if (auto *pen = dynamic_cast<Pen *>(object)) {
        Pen *previous = hdc->pen;
        hdc->pen = pen;
        return previous;
    }
    if (auto *bitmap = dynamic_cast<Bitmap *>(object)) {
        if (hdc->kind != DeviceContext::Kind::Memory)
            return nullptr;
        Bitmap *previous = hdc->bitmap;
        hdc->bitmap = bitmap;
        return previous;
    }
    return nullptr;
}

// Stock objects report success but are never freed.
bool DeleteObject(HGDIOBJ object)
{
    if (!object)
        return false;
    if (object->stock)
        return true;
    delete object;
    return true;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    const COLORREF previous = hdc->textColor;
    hdc->textColor = color;
    return previous;
}

COLORREF GetTextColor(HDC hdc)
{
    return hdc->textColor;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    const COLORREF previous = hdc->bkColor;
    hdc->bkColor = color;
    return previous;
}

COLORREF GetBkColor(HDC hdc)
{
    return hdc->bkColor;
}

int SetMapMode(HDC hdc, int mode)
{
    const int previous = hdc->mapMode;
    hdc->mapMode = mode;
    return previous;
}

int GetMapMode(HDC hdc)
{
    return hdc->mapMode;
}

// 0xFFFFFFFF has its high byte set, so it cannot be mistaken for any colour read from the image.
COLORREF GetPixel(HDC hdc, int x, int y)
{
    if (!hdc || !hdc->bitmap)
        return 0xFFFFFFFF;
    const QImage &img = hdc->bitmap->image;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return 0xFFFFFFFF;
    return fromRgb(img.pixel(x, y));
}

// An index with no system colour yields 0, which is black.
COLORREF GetSysColor(int index)
{
    return forms::systemColorRef(index).value_or(0);
}

// Restarting the phase makes each figure's dash pattern begin with its first "on" segment.
bool MoveToEx(HDC hdc, int x, int y, POINTAPI *previous)
{
    if (!hdc)
        return false;
    if (previous)
        *previous = hdc->position;
    hdc->position = {x, y};
    hdc->stylePhase = 0;
    return true;
}

// Uses Bresenham's line algorithm. The loop stops on reaching (x, y) before plotting it, so the
// end point is left out. From (0,0) to (3,1) it plots (0,0), (1,0) and (2,1). The line is one
// pixel wide whatever the pen's width.
bool LineTo(HDC hdc, int x, int y)
{
    if (!hdc)
        return false;
    int x0 = hdc->position.x, y0 = hdc->position.y;
    const Pen *pen = hdc->pen;
    const std::vector<int> pattern = dashPattern(pen->style);
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        if (pen->style != PS_NULL && patternOn(pattern, hdc->stylePhase))
            plot(hdc, x0, y0, pen->color);
        // The phase advances on every pixel, including off pixels and PS_NULL, so a following
        // LineTo continues the pattern.
        ++hdc->stylePhase;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    hdc->position = {x, y};
    return true;
}

// Reversed corners are swapped first. A box narrower than 2 pixels, or a PS_NULL pen, draws
// nothing but still reports success.
bool RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    if (!hdc || !hdc->bitmap)
        return false;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (hdc->pen->style == PS_NULL || right - left < 2 || bottom - top < 2)
        return true;
    if (ellipseWidth <= 0 || ellipseHeight <= 0) {
        // Drawn as one styled figure, so the dash pattern runs on round the corners.
        MoveToEx(hdc, left, top, nullptr);
        // The outline covers columns left..right-1 and rows top..bottom-1. The last segment stops
        // short of (left, top), which the first segment drew.
        LineTo(hdc, right - 1, top);
        LineTo(hdc, right - 1, bottom - 1);
        LineTo(hdc, left, bottom - 1);
        LineTo(hdc, left, top);
        return true;
    }
    // QPainter would not keep plot's black-or-white rule, so monochrome bitmaps are refused here.
    if (hdc->bitmap->monochrome)
        return false;
    QPainter painter(&hdc->bitmap->image);
    // With antialiasing off, the outline uses only the pen colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(toColor(hdc->pen->color));
    pen.setWidth(1);
    // Qt measures dash lengths in pen widths; the width is 1, so the pattern stays in pixels.
    const std::vector<int> pattern = dashPattern(hdc->pen->style);
    if (!pattern.empty()) {
        QList<qreal> dashes;
        for (int p : pattern)
            dashes << p;
        pen.setDashPattern(dashes);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt's corner radius is half of GDI's ellipse size.
    painter.drawRoundedRect(QRectF(left, top, right - left - 1, bottom - top - 1), ellipseWidth / 2.0,
                            ellipseHeight / 2.0);
    return true;
}

bool GradientFill(HDC hdc, const TRIVERTEX *vertices, uint32_t vertexCount, const GRADIENT_RECT *meshes,
                  uint32_t meshCount, uint32_t mode)
{
    // Modes above RECT_V are rejected. A bad vertex index stops the fill with false after the
    // meshes before it are drawn.
    if (!hdc || !hdc->bitmap || mode > GRADIENT_FILL_RECT_V)
        return false;
    for (uint32_t m = 0; m < meshCount; ++m) {
        if (meshes[m].UpperLeft >= vertexCount || meshes[m].LowerRight >= vertexCount)
            return false;
        const TRIVERTEX &a = vertices[meshes[m].UpperLeft];
        const TRIVERTEX &b = vertices[meshes[m].LowerRight];
        const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        // The first vertex's colour lies at the edge where that vertex is.
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        const int start = horizontal ? a.x : a.y;
        const int end = horizontal ? b.x : b.y;
        // The span is signed, so when the first vertex lies right of or below the second, its
        // colour still sits at its own edge.
        const int span = end - start;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const int pos = horizontal ? x : y;
                auto channel = [&](uint16_t c0, uint16_t c1) {
                    // Channels are 16-bit and interpolated in 64 bits, then reduced to their top
                    // byte. Red 0x0000 to 0xFF00 over a span of 4 gives 0x7F80 at position 2,
                    // which becomes 0x7F. A zero span uses the first colour throughout. Alpha is
                    // not used.
                    const int64_t v = span == 0 ? c0 : c0 + (int64_t(c1) - c0) * (pos - start) / span;
                    return uint32_t(std::clamp<int64_t>(v, 0, 0xFFFF) >> 8);
                };
                const COLORREF c = channel(a.Red, b.Red) | (channel(a.Green, b.Green) << 8)
                                   | (channel(a.Blue, b.Blue) << 16);
                plot(hdc, x, y, c);
            }
        }
    }
    return true;
}

int DrawTextA(HDC hdc, const QByteArray &text, int length, RECT *rect, uint32_t flags)
{
    if (!hdc || !hdc->bitmap || !rect || hdc->bitmap->monochrome)
        return 0;
    // A negative length takes the text up to its first NUL byte.
    const QByteArray bytes = length < 0 ? QByteArray(text.constData()) : text.left(length);
    const QString s = QString::fromLatin1(bytes);
    int qtFlags = 0;
    // Centring wins over right alignment when both flags are set.
    if (flags & DT_CENTER)
        qtFlags |= Qt::AlignHCenter;
    else if (flags & DT_RIGHT)
        qtFlags |= Qt::AlignRight;
    else
        qtFlags |= Qt::AlignLeft;
    // The vertical flags take effect on a single line only.
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER))
        qtFlags |= Qt::AlignVCenter;
    else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM))
        qtFlags |= Qt::AlignBottom;
    else
        qtFlags |= Qt::AlignTop;
    if (flags & DT_SINGLELINE)
        qtFlags |= Qt::TextSingleLine;
    if (!(flags & DT_NOPREFIX))
        qtFlags |= Qt::TextShowMnemonic;

    const QRect area(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    QPainter painter(&hdc->bitmap->image);
    painter.setFont(hdc->font);
    painter.setPen(toColor(hdc->textColor));
    if (!(flags & DT_NOCLIP))
        painter.setClipRect(area);
    // The caller's rectangle is not changed. The result is the height Qt reports for the laid-out
    // text, and 0 when nothing could be drawn.
    QRect bounds;
    painter.drawText(area, qtFlags, s, &bounds);
    return bounds.height();
}

bool DrawIconEx(HDC hdc, int x, int y, const QImage &icon, int width, int height, unsigned, void *,
                uint32_t flags)
{
    // Either bit of DI_NORMAL is enough. The step and brush arguments are ignored.
    if (!hdc || !hdc->bitmap || icon.isNull() || hdc->bitmap->monochrome || (flags & DI_NORMAL) == 0)
        return false;
    const int w = width > 0 ? width : icon.width();
    const int h = height > 0 ? height : icon.height();
    QPainter painter(&hdc->bitmap->image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Premultiplied alpha lets the icon's transparent pixels leave the bitmap as it was.
    painter.drawImage(QRect(x, y, w, h), icon.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return true;
}

HBITMAP CopyImage(const QImage &image, int width, int height)
{
    if (image.isNull())
        return nullptr;
    // A width or height of 0 or less keeps the image's own size.
    const int w = width > 0 ? width : image.width();
    const int h = height > 0 ? height : image.height();
    return new Bitmap(image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // Corners are normalised, and QRect's size makes the right and bottom edges exclusive.
    return new Region(QRegion(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                                    QSize(std::abs(right - left), std::abs(bottom - top)))));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    if (ellipseWidth <= 0 || ellipseHeight <= 0)
        return CreateRectRgn(left, top, right, bottom);
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), ellipseWidth / 2.0, ellipseHeight / 2.0);
    // The rounded outline is flattened to a polygon, and the region is the polygon's winding-rule
    // fill.
    return new Region(QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill));
}

bool PtInRegion(HRGN region, int x, int y)
{
    // A null region contains no point.
    return region && region->region.contains(QPoint(x, y));
}

} // namespace gdi
