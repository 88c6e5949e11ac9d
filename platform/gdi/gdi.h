#pragma once
// A small GDI-like drawing layer on QImage: device contexts with a selected
// bitmap, pen, text colour, background colour and font; pens of the classic
// styles and dash patterns; gradient fills, outlines, text, icons and
// regions. Coordinates keep GDI's rules: right and bottom edges are
// exclusive, a line leaves out its end point, and a round rectangle's
// ellipse size is the full ellipse width and height.
// Handles are plain pointers that the caller creates and deletes, as in GDI.
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <cstdint>

class QWidget;

namespace gdi {

using COLORREF = uint32_t; // 0x00BBGGRR

struct RECT
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct POINTAPI
{
    int32_t x = 0, y = 0;
};

struct TRIVERTEX
{
    int32_t x = 0, y = 0;
    uint16_t Red = 0, Green = 0, Blue = 0, Alpha = 0;
};

struct GRADIENT_RECT
{
    uint32_t UpperLeft = 0, LowerRight = 0;
};

// Pen styles.
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
              PS_INSIDEFRAME = 6;
// Text drawing flags.
constexpr uint32_t DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                   DT_BOTTOM = 0x8, DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100, DT_NOPREFIX = 0x800;
// Gradient modes.
constexpr uint32_t GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1;
constexpr int MM_TEXT = 1;
constexpr uint32_t DI_NORMAL = 3;

class GdiObject
{
public:
    virtual ~GdiObject() = default;
    bool stock = false; // a stock object: DeleteObject leaves it alone
};

class Pen : public GdiObject
{
public:
    Pen(int style, int width, COLORREF color) : style(style), width(width), color(color) {}
    int style;
    int width;
    COLORREF color;
};

// A bitmap: 32-bit colour, or monochrome (pixels black or white).
class Bitmap : public GdiObject
{
public:
    Bitmap(int width, int height, bool monochrome);
    explicit Bitmap(QImage image); // a colour bitmap of that image
    QImage image;                  // Format_RGB32
    bool monochrome = false;
};

class Region : public GdiObject
{
public:
    explicit Region(QRegion region) : region(std::move(region)) {}
    QRegion region;
};

using HGDIOBJ = GdiObject *;
using HPEN = Pen *;
using HBITMAP = Bitmap *;
using HRGN = Region *;
using HWND = QWidget *;

// A device context. A memory context starts with a 1 x 1 monochrome bitmap;
// a display context ("DISPLAY", the screen) has no drawing surface of its
// own and serves as the model for compatible contexts and bitmaps.
class DeviceContext
{
public:
    enum class Kind { Display, Memory, Window };
    explicit DeviceContext(Kind kind);
    ~DeviceContext();
    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    // The context of a window: draws on bitmap, which stays the window's.
    static DeviceContext *forWindow(Bitmap *bitmap);

    Kind kind;
    Bitmap *bitmap = nullptr; // the selected bitmap (none for the display)
    Pen *pen = nullptr;       // the selected pen
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int mapMode = MM_TEXT;
    QFont font;
    POINTAPI position;      // current position of MoveToEx / LineTo
    int stylePhase = 0;     // pixels of the pen's dash pattern used so far

private:
    Bitmap *m_ownBitmap = nullptr; // the stock 1 x 1 bitmap of a memory context
};
using HDC = DeviceContext *;

// Device contexts and objects.
HDC CreateDCA(const QString &driver);     // "DISPLAY"; nothing for any other driver
HDC GetDC(HWND window);                   // nullptr: the screen
int ReleaseDC(HWND window, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);
bool DeleteDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void *bits);
HPEN CreatePen(int style, int width, COLORREF color);
// Selects a pen or a bitmap and returns the one it replaces.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
bool DeleteObject(HGDIOBJ object);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
COLORREF GetPixel(HDC hdc, int x, int y); // 0xFFFFFFFF outside the bitmap
COLORREF GetSysColor(int index);

// Drawing.
bool MoveToEx(HDC hdc, int x, int y, POINTAPI *previous);
// Draws from the current position to (x, y), leaving out (x, y), with the
// current pen (1 pixel wide), and makes (x, y) the current position.
bool LineTo(HDC hdc, int x, int y);
// The outline of a rectangle with rounded corners; the corner ellipse is
// ellipseWidth x ellipseHeight. Outline only: these contexts carry no fill
// brush. With a zero ellipse it is the plain rectangle l..r-1, t..b-1.
bool RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
// Fills each rectangle between its two vertices (right and bottom edges
// excluded), every channel running linearly from the first vertex's colour
// to the second's, left to right (RECT_H) or top to bottom (RECT_V).
bool GradientFill(HDC hdc, const TRIVERTEX *vertices, uint32_t vertexCount, const GRADIENT_RECT *meshes,
                  uint32_t meshCount, uint32_t mode);
// Draws 8-bit text (Latin-1) in the rectangle with the context's font and
// text colour and no background box; the single-line, alignment, no-clip and
// no-prefix flags are honoured ("&x" underlines x otherwise). Returns the
// text's height.
int DrawTextA(HDC hdc, const QByteArray &text, int length, RECT *rect, uint32_t flags);
// Draws an icon (an image with its own mask: the alpha channel) scaled to
// width x height.
bool DrawIconEx(HDC hdc, int x, int y, const QImage &icon, int width, int height, unsigned step,
                void *brush, uint32_t flags);
// A colour bitmap copy of image scaled to width x height (nearest pixel, so
// no new colours appear at the edges of a transparent colour).
HBITMAP CopyImage(const QImage &image, int width, int height);

// Regions (right and bottom edges excluded).
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
bool PtInRegion(HRGN region, int x, int y);

} // namespace gdi
