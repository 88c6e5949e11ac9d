// The panel's drawing surface: the off-screen context a host may draw on,
// grown (never shrunk) to the panel's size.
#include "mynicframe.h"

// Builds a screen-compatible memory DC and a width×height bitmap, then selects the bitmap into the
// DC; if any of the three steps fails, every handle is released and the buffer is left empty with
// size 0×0.
void MyNiceFrame::CreateBackBuffer(int32_t width, int32_t height)
{
    // Any earlier buffer is released first, so growing replaces it instead of keeping its handles.
    DestroyBackBuffer();
    gdi::HDC display = gdi::CreateDCA(QStringLiteral("DISPLAY"));
    if (!display)
        return;
    m_BackBufferDC = gdi::CreateCompatibleDC(display);
    m_BackBufferBitmap = gdi::CreateCompatibleBitmap(display, width, height);
    // The object the bitmap displaces is kept so that DestroyBackBuffer can select it back before
    // the bitmap is deleted.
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

// Creates the buffer on first use only when both sides are positive, and recreates it only when
// the request is wider or taller. A smaller request keeps the larger buffer: 800×600 then 640×480
// stays 800×600. Returns null when no buffer exists.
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
    // The bitmap is taken out of the DC by selecting the original object back before either handle
    // is deleted.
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
    // With no back buffer (a zero-sized panel or a failed creation) the handle from m_dc is used
    // instead.
    m_hdcValue = dc ? dc : m_dc.get();
}
