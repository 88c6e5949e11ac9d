/*
 * Implements AnyShape's properties, stored settings, painting and mouse handling. Every paint
 * follows one path: pic2 is cleared to the mask colour, and pic1's picture, the frame and the
 * caption are drawn into it. Its non-key pixels are then copied onto m_surface, and the pixels
 * unlike the mask colour become the window's shape. m_MouseState, set by the mouse handlers,
 * chooses the offset, frame and caption colour of each paint. UserControl_Show must run before
 * painting in pixels, and paintEvent only puts m_surface on screen.
 */
#include "anyshape.h"
#include "surfacepaint.h"

#include "forms/controls.h"
#include "forms/fonts.h"
#include "forms/runtimeerror.h"
#include "gdi/blit.h"
#include "sound/soundoutput.h"

#include <QMouseEvent>
#include <QPainter>

using forms::OleColor;

namespace {
// The two values handed to ColorToRGB when the tooltip colour defaults are taken.
constexpr OleColor SystemToolTipText = 0x80000017;
constexpr OleColor SystemToolTipBack = 0x80000018;
// Pixels of pic2 in this colour are skipped when it is copied onto m_surface.
constexpr QRgb KeyColor = 0xFF00FF;
// UserControl_Resize keeps each side of the control between these two sizes in twips.
constexpr int MinTwips = 300;
constexpr int MaxTwips = 2000;

// Packs the low byte of each part as red | green << 8 | blue << 16; for example (255, 128, 0)
// gives 0x0080FF, and a part of 300 counts as 44.
OleColor RGB(int16_t red, int16_t green, int16_t blue)
{
    return OleColor(uint8_t(red)) | (OleColor(uint8_t(green)) << 8) | (OleColor(uint8_t(blue)) << 16);
}

QRgb rgbOf(OleColor color)
{
    return forms::oleToColor(color).rgb();
}

// A colour handed to the graphics calls as it is, without translation.
QColor plainColor(OleColor color)
{
    // Only the low three bytes are kept, so the top byte of the value is dropped rather than
    // looked up.
    return forms::colorFromRef(color & 0xFFFFFF);
}
} // namespace

AnyShape::AnyShape(QWidget *parent)
    : forms::UserControl(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(66, 33);
    // The UserControl_Mouse handlers get positions relative to the inner area, so with a one-pixel
    // border a click at widget (1, 1) arrives as (0, 0), and UserControl_MouseMove can test it
    // against 0 to the scale size.
    mouse().setScale([this](QPointF p) { return toClient(p); });

    // Both buffers lie right of the widest the control may be, so they are
    // never seen; both are larger than the largest control.
    pic1 = new forms::PictureBox(this);
    pic1->setObjectName(QStringLiteral("pic1"));
    pic1->setGeometry(150, 6, 187, 163);
    pic1->setBackColor(0xE0E0E0);
    pic2 = new forms::PictureBox(this);
    pic2->setObjectName(QStringLiteral("pic2"));
    pic2->setGeometry(348, 3, 169, 169);
    pic2->setBackColor(0xE0E0E0);
    m_font = forms::makeFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    pic2->setFont(*m_font);
}

void AnyShape::attach(SoundOutput *sound, Shell *shell)
{
    m_sound = sound;
    m_shell = shell;
}

// ---- Properties ----

forms::Picture AnyShape::Picture() const
{
    return pic1->picture();
}

void AnyShape::setPicture(forms::Picture New_Picture)
{
    pic1->setPicture(std::move(New_Picture));
    // Each setter that ends in UserControl_Paint shows its value at once; the others show theirs
    // at the next paint.
    PropertyChanged(QStringLiteral("Picture"));
    UserControl_Paint();
}

void AnyShape::setMaskColor(OleColor New_MaskColor)
{
    m_MaskColor = New_MaskColor;
    PropertyChanged(QStringLiteral("MaskColor"));
    // Both buffers clear to the mask colour, which is also the colour UserControl_Paint leaves out
    // of the window shape.
    pic1->setBackColor(New_MaskColor);
    pic2->setBackColor(New_MaskColor);
    UserControl_Paint();
}

void AnyShape::setCaption(const QString &New_Caption)
{
    m_Caption = New_Caption;
    PropertyChanged(QStringLiteral("Caption"));
    UserControl_Paint();
}

void AnyShape::setCaptionColor(OleColor New_CaptionColor)
{
    m_CaptionColor = New_CaptionColor;
    PropertyChanged(QStringLiteral("CaptionColor"));
    UserControl_Paint();
}

void AnyShape::setMouseOverCaptionColor(OleColor New_MouseOverCaptionColor)
{
    m_MouseOverCaptionColor = New_MouseOverCaptionColor;
    PropertyChanged(QStringLiteral("MouseOverCaptionColor"));
}

void AnyShape::setCaptionX(int32_t New_CaptionX)
{
    m_CaptionX = New_CaptionX;
    PropertyChanged(QStringLiteral("CaptionX"));
    UserControl_Paint();
}

void AnyShape::setCaptionY(int32_t New_CaptionY)
{
    m_CaptionY = New_CaptionY;
    PropertyChanged(QStringLiteral("CaptionY"));
    UserControl_Paint();
}

void AnyShape::setImageX(int32_t New_ImageX)
{
    m_ImageX = New_ImageX;
    PropertyChanged(QStringLiteral("ImageX"));
    UserControl_Paint();
}

void AnyShape::setImageY(int32_t New_ImageY)
{
    m_ImageY = New_ImageY;
    PropertyChanged(QStringLiteral("ImageY"));
    UserControl_Paint();
}

void AnyShape::setCaptionStyle(int32_t New_CaptionStyle)
{
    m_CaptionStyle = New_CaptionStyle;
    PropertyChanged(QStringLiteral("CaptionStyle"));
    UserControl_Paint();
}

void AnyShape::setMouseEnterSound(const QString &New_MouseEnterSound)
{
    m_MouseEnterSound = New_MouseEnterSound;
    PropertyChanged(QStringLiteral("MouseEnterSound"));
}

void AnyShape::setCaptionFont(forms::Font New_Font)
{
    m_font = std::move(New_Font);
    if (m_font)
        pic2->setFont(*m_font);
    PropertyChanged(QStringLiteral("Font"));
    UserControl_Paint();
}

void AnyShape::setDisplayFrame(bool New_DisplayFrame)
{
    m_DisplayFrame = New_DisplayFrame;
    PropertyChanged(QStringLiteral("DisplayFrame"));
}

void AnyShape::setHasRestingFrame(bool New_HasRestingFrame)
{
    m_HasRestingFrame = New_HasRestingFrame;
    PropertyChanged(QStringLiteral("HasRestingFrame"));
    // The border is derived from this flag and is not stored; applyShape recomputes the window
    // shape for the new border width, while m_surface keeps its old size until the next
    // UserControl_Paint.
    m_BorderStyle = New_HasRestingFrame ? 1 : 0;
    applyShape();
    update();
}

void AnyShape::setToolTipForecolor(OleColor New_ToolTipForecolor)
{
    m_ToolTipForecolor = New_ToolTipForecolor;
    PropertyChanged(QStringLiteral("ToolTipForecolor"));
}

void AnyShape::setToolTipBackcolor(OleColor New_ToolTipBackcolor)
{
    m_ToolTipBackcolor = New_ToolTipBackcolor;
    PropertyChanged(QStringLiteral("ToolTipBackcolor"));
}

void AnyShape::setMultilineToolTipString(const QString &New_MultilineToolTipString)
{
    m_MultilineToolTipString = New_MultilineToolTipString;
    PropertyChanged(QStringLiteral("MultilineToolTipString"));
    sendToolTipText();
}

// ---- Persistence ----

void AnyShape::takeToolTipColorDefaults(OleColor &foreDefault, OleColor &backDefault) const
{
    // The same three parts serve both calls, so a colour ColorToRGB cannot translate takes the
    // parts the previous call left, or 0 on the first.
    int16_t red = 0, green = 0, blue = 0;
    ColorToRGB(int32_t(SystemToolTipText), red, green, blue);
    foreDefault = RGB(red, green, blue);
    ColorToRGB(int32_t(SystemToolTipBack), red, green, blue);
    backDefault = RGB(red, green, blue);
}

// Sets the defaults of a newly placed control; the picture, mask colour and font keep what the
// constructor gave them.
void AnyShape::UserControl_InitProperties()
{
    OleColor foreDefault = 0, backDefault = 0;
    takeToolTipColorDefaults(foreDefault, backDefault);
    m_Caption = QStringLiteral("Caption");
    m_CaptionColor = 0;
    m_MouseOverCaptionColor = 0xFF0000;
    m_CaptionX = 1;
    m_CaptionY = 20;
    m_CaptionStyle = Plain;
    m_MouseEnterSound.clear();
    m_DisplayFrame = false;
    m_ImageX = 5;
    m_ImageY = 1;
    m_HasRestingFrame = false;
    m_ToolTipForecolor = foreDefault;
    m_ToolTipBackcolor = backDefault;
    m_MultilineToolTipString.clear();
}

void AnyShape::UserControl_ReadProperties(const forms::PropertyBag &PropBag)
{
    OleColor foreDefault = 0, backDefault = 0;
    takeToolTipColorDefaults(foreDefault, backDefault);
    // Each default here equals the one passed for the same name in UserControl_WriteProperties; a
    // change to one must go to the other.
    pic1->setPicture(PropBag.readPicture(QStringLiteral("Picture"), nullptr));
    m_MaskColor = OleColor(PropBag.readInt32(QStringLiteral("MaskColor"), int32_t(0xFF00FF)));
    m_Caption = PropBag.readText(QStringLiteral("Caption"), QStringLiteral("Caption"));
    m_CaptionColor = OleColor(PropBag.readInt32(QStringLiteral("CaptionColor"), 0));
    m_MouseOverCaptionColor = OleColor(PropBag.readInt32(QStringLiteral("MouseOverCaptionColor"), 0xFF0000));
    m_CaptionX = PropBag.readInt32(QStringLiteral("CaptionX"), 1);
    m_CaptionY = PropBag.readInt32(QStringLiteral("CaptionY"), 20);
    m_CaptionStyle = PropBag.readInt32(QStringLiteral("CaptionStyle"), Plain);
    m_MouseEnterSound = PropBag.readText(QStringLiteral("MouseEnterSound"), QString());
    m_DisplayFrame = PropBag.readBool(QStringLiteral("DisplayFrame"), false);
    m_ImageX = PropBag.readInt32(QStringLiteral("ImageX"), 5);
    m_ImageY = PropBag.readInt32(QStringLiteral("ImageY"), 1);
    m_HasRestingFrame = PropBag.readBool(QStringLiteral("HasRestingFrame"), false);
    m_ToolTipForecolor = OleColor(PropBag.readInt32(QStringLiteral("ToolTipForecolor"), int32_t(foreDefault)));
    m_ToolTipBackcolor = OleColor(PropBag.readInt32(QStringLiteral("ToolTipBackcolor"), int32_t(backDefault)));
    m_MultilineToolTipString = PropBag.readText(QStringLiteral("MultilineToolTipString"), QString());

    // The border is derived from HasRestingFrame here, as in setHasRestingFrame.
    m_BorderStyle = m_HasRestingFrame ? 1 : 0;

    // At design time (UserMode false) any tooltip window is deleted; at run time a fresh one is
    // created and given the text just read.
    if (!ambient().UserMode) {
        if (m_ToolTipHandle)
            delete m_ToolTipHandle.data();
    } else {
        CreateToolTip();
        m_ToolInfo.lpszText = m_MultilineToolTipString;
        if (m_ToolTipHandle)
            m_ToolTipHandle->updateTipText(m_ToolInfo);
    }

    // The font is read last; when it comes back empty, pic2 keeps the font it had.
    m_font = PropBag.readFont(QStringLiteral("Font"), forms::makeFont(ambient().Font));
    if (m_font)
        pic2->setFont(*m_font);
}

void AnyShape::UserControl_WriteProperties(forms::PropertyBag &PropBag) const
{
    OleColor foreDefault = 0, backDefault = 0;
    takeToolTipColorDefaults(foreDefault, backDefault);
    PropBag.WriteProperty(QStringLiteral("Picture"), pic1->picture(), std::monostate{});
    PropBag.WriteProperty(QStringLiteral("MaskColor"), int32_t(m_MaskColor), int32_t(0xFF00FF));
    PropBag.WriteProperty(QStringLiteral("Caption"), m_Caption, QStringLiteral("Caption"));
    PropBag.WriteProperty(QStringLiteral("CaptionColor"), int32_t(m_CaptionColor), int32_t(0));
    PropBag.WriteProperty(QStringLiteral("MouseOverCaptionColor"), int32_t(m_MouseOverCaptionColor),
                          int32_t(0xFF0000));
    PropBag.WriteProperty(QStringLiteral("CaptionX"), m_CaptionX, int32_t(1));
    PropBag.WriteProperty(QStringLiteral("CaptionY"), m_CaptionY, int32_t(20));
    PropBag.WriteProperty(QStringLiteral("CaptionStyle"), m_CaptionStyle, int32_t(Plain));
    PropBag.WriteProperty(QStringLiteral("MouseEnterSound"), m_MouseEnterSound, QString());
    PropBag.WriteProperty(QStringLiteral("DisplayFrame"), m_DisplayFrame, false);
    PropBag.WriteProperty(QStringLiteral("ImageX"), m_ImageX, int32_t(5));
    PropBag.WriteProperty(QStringLiteral("ImageY"), m_ImageY, int32_t(1));
    PropBag.WriteProperty(QStringLiteral("HasRestingFrame"), m_HasRestingFrame, false);
    PropBag.WriteProperty(QStringLiteral("ToolTipForecolor"), int32_t(m_ToolTipForecolor), int32_t(foreDefault));
    PropBag.WriteProperty(QStringLiteral("ToolTipBackcolor"), int32_t(m_ToolTipBackcolor), int32_t(backDefault));
    PropBag.WriteProperty(QStringLiteral("MultilineToolTipString"), m_MultilineToolTipString, QString());
    PropBag.WriteProperty(QStringLiteral("Font"), m_font, forms::makeFont(ambient().Font));
}

// ---- Painting ----

int AnyShape::scaleWidth() const
{
    const int inner = width() - 2 * border();
    // Until UserControl_Show sets m_scaleInPixels the sizes are in twips, and after it in pixels;
    // a border takes one pixel from each side.
    return m_scaleInPixels ? inner : forms::pixelsToTwips(inner);
}

int AnyShape::scaleHeight() const
{
    const int inner = height() - 2 * border();
    return m_scaleInPixels ? inner : forms::pixelsToTwips(inner);
}

QRect AnyShape::clientRect() const
{
    return QRect(border(), border(), width() - 2 * border(), height() - 2 * border());
}

QPointF AnyShape::toClient(const QPointF &widgetPos) const
{
    return widgetPos - QPointF(border(), border());
}

void AnyShape::UserControl_Show()
{
    for (forms::PictureBox *pic : {pic1, pic2})
        pic->setBackColor(m_MaskColor);
    m_scaleInPixels = true;
    m_transparent = false;
    clearMask();
    // expandedTo keeps the image at least 1 x 1 even when the border leaves no inner area, as with
    // a 2 x 2 control that has a border.
    m_surface = QImage(clientRect().size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_surface.fill(rgbOf(m_BackColor));
}

void AnyShape::UserControl_Paint()
{
    const int W = scaleWidth();
    const int H = scaleHeight();
    pic2->Cls();
    // A pressed button draws its picture one pixel right and down, so ImageX 5, ImageY 1 paints it
    // at (6, 2).
    const int d = m_MouseState == Pressed ? 1 : 0;
    // pic1 is copied only when it holds an image; otherwise pic2 stays all mask colour apart from
    // the frame and caption.
    if (forms::hasImage(pic1->picture()))
        gdi::BitBlt(pic2->buffer(), m_ImageX + d, m_ImageY + d, W, H, pic1->buffer(), 0, 0);
    // Frames are drawn only while hovered (raised) or pressed (sunken), never at rest.
    if (m_DisplayFrame) {
        if (m_MouseState == Hover)
            DrawFrame(false);
        else if (m_MouseState == Pressed)
            DrawFrame(true);
    }
    // The caption uses the mouse-over colour in every state but Resting, pressed included.
    if (!m_Caption.isEmpty())
        DrawCaption(m_MouseState != Resting);

    const QSize inner = clientRect().size().expandedTo(QSize(1, 1));
    // After a resize the old surface is kept at the top left and the new area is filled with the
    // back colour.
    if (m_surface.size() != inner) {
        QImage resized(inner, QImage::Format_RGB32);
        resized.fill(rgbOf(m_BackColor));
        QPainter(&resized).drawImage(0, 0, m_surface);
        m_surface = std::move(resized);
    }
    // Where pic2 holds KeyColor, m_surface keeps whatever it held before this paint.
    gdi::TransparentBlt(m_surface, 0, 0, W, H, pic2->buffer(), 0, 0, KeyColor);

    m_transparent = true;
    // The shape covers every pixel of pic2 within W x H that is unlike the mask colour, frame and
    // caption included; m_transparent makes applyShape use it from now on.
    m_shape = gdi::regionUnlike(pic2->buffer(), QRect(0, 0, W, H), rgbOf(m_MaskColor));
    applyShape();
    update();
}

void AnyShape::applyShape()
{
    if (!m_transparent) {
        clearMask();
        return;
    }
    // The shape is moved past the border and clipped to the inner area; the border ring is then
    // added whole, so the black outline drawn in paintEvent stays visible.
    QRegion window = m_shape.translated(border(), border()) & clientRect();
    if (border())
        window += QRegion(rect()) - QRegion(clientRect());
    // An empty region would mean "no shape" to the window system: keep an
    // empty window with a region that lies outside it.
    if (window.isEmpty())
        window = QRegion(-2, -2, 1, 1);
    setMask(window);
}

void AnyShape::DrawFrame(bool Sunken)
{
    const int W = scaleWidth();
    const int H = scaleHeight();
    const QColor white(255, 255, 255);
    const QColor grey(130, 130, 130);
    // Raised draws white then grey, and sunken grey then white; the second box, two pixels up and
    // left of the first, is drawn over it.
    const QColor first = Sunken ? grey : white;
    const QColor second = Sunken ? white : grey;
    surface::drawBox(pic2->buffer(), QPoint(1, 1), QPoint(W, H), first);
    surface::drawBox(pic2->buffer(), QPoint(-1, -1), QPoint(W - 2, H - 2), second);
}

void AnyShape::DrawCaption(bool Hot)
{
    // With no caption font the text uses pic2's own font.
    const QFont font = m_font ? *m_font : pic2->font();
    const QColor white(255, 255, 255);
    // Embossed puts a white copy one pixel up and left, and Shadowed puts one two pixels right and
    // one down; with CaptionX 1 and CaptionY 20 a Shadowed copy lands at (3, 21), and the coloured
    // text is drawn over it at (1, 20).
    if (m_CaptionStyle == Embossed)
        surface::textOut(pic2->buffer(), m_CaptionX - 1, m_CaptionY - 1, m_Caption, font, white);
    else if (m_CaptionStyle == Shadowed)
        surface::textOut(pic2->buffer(), m_CaptionX + 2, m_CaptionY + 1, m_Caption, font, white);
    surface::textOut(pic2->buffer(), m_CaptionX, m_CaptionY, m_Caption, font,
                     plainColor(Hot ? m_MouseOverCaptionColor : m_CaptionColor));
}

void AnyShape::UserControl_Resize()
{
    // Each side is clamped separately to MinTwips..MaxTwips; the resize re-enters resizeEvent and
    // this method, which then finds both sides in range and stops.
    const int widthTwips = forms::pixelsToTwips(width());
    const int heightTwips = forms::pixelsToTwips(height());
    int newWidth = width(), newHeight = height();
    if (widthTwips < MinTwips)
        newWidth = forms::twipsToPixels(MinTwips);
    else if (widthTwips > MaxTwips)
        newWidth = forms::twipsToPixels(MaxTwips);
    if (heightTwips < MinTwips)
        newHeight = forms::twipsToPixels(MinTwips);
    else if (heightTwips > MaxTwips)
        newHeight = forms::twipsToPixels(MaxTwips);
    if (newWidth != width() || newHeight != height())
        resize(newWidth, newHeight);
}

// ---- Mouse ----

bool AnyShape::holdsCapture() const
{
    return QWidget::mouseGrabber() == this;
}

void AnyShape::UserControl_MouseMove(int16_t, int16_t, float x, float y)
{
    const float W = float(scaleWidth());
    const float H = float(scaleHeight());
    // x equal to W still counts as inside. The leave branch runs for every move outside that
    // reaches the control, repainting and emitting MouseExit each time, with or without the
    // capture.
    if (x < 0 || y < 0 || x > W || y > H) {
        releaseMouse();
        m_MouseState = Resting;
        UserControl_Paint();
        emit MouseExit();
    } else if (!holdsCapture()) {
        grabMouse();
        m_MouseState = Hover;
        UserControl_Paint();
        emit MouseEnter();
        if (!m_MouseEnterSound.isEmpty() && m_sound)
            m_sound->PlaySoundA(m_MouseEnterSound, SND_ASYNC | SND_NODEFAULT);
    }
}

void AnyShape::UserControl_MouseDown(int16_t Button, int16_t Shift, float x, float y)
{
    m_MouseState = Pressed;
    UserControl_Paint();
    emit MouseDown(Button, Shift, x, y);
}

void AnyShape::UserControl_MouseUp(int16_t Button, int16_t Shift, float x, float y)
{
    // Resting lasts until the next move: mouseReleaseEvent gives up the capture before this runs,
    // so that move grabs again and returns to Hover.
    m_MouseState = Resting;
    UserControl_Paint();
    emit MouseUp(Button, Shift, x, y);
}

void AnyShape::UserControl_Click()
{
    emit Click();
}

void AnyShape::mousePressEvent(QMouseEvent *event)
{
    if (m_ignoreUntilButtonsUp)
        return;
    // The platform keeps the mouse captured while a button that went down
    // here is held.
    if (!holdsCapture())
        grabMouse();
    forms::UserControl::mousePressEvent(event);
}

void AnyShape::mouseMoveEvent(QMouseEvent *event)
{
    if (m_ignoreUntilButtonsUp)
        return;
    // hadCapture is read before the base handler, so a release done during it, as
    // UserControl_MouseMove does on leaving, can be detected.
    const bool hadCapture = holdsCapture();
    forms::UserControl::mouseMoveEvent(event);
    // Qt goes on sending the held button's moves and release here after the
    // capture was given up; they belong to no one.
    if (hadCapture && !holdsCapture() && event->buttons() != Qt::NoButton) {
        m_ignoreUntilButtonsUp = true;
        mouse().forget();
    }
}

void AnyShape::mouseReleaseEvent(QMouseEvent *event)
{
    // Every event is dropped until the release that leaves no button held, which also clears the
    // flag.
    if (m_ignoreUntilButtonsUp) {
        if (event->buttons() == Qt::NoButton)
            m_ignoreUntilButtonsUp = false;
        return;
    }
    // On a release, buttons() lists those still held, so the capture is kept until the last one
    // goes up.
    if (event->buttons() == Qt::NoButton && holdsCapture())
        releaseMouse();
    forms::UserControl::mouseReleaseEvent(event);
}

// ---- Platform events ----

void AnyShape::showEvent(QShowEvent *event)
{
    forms::UserControl::showEvent(event);
    // UserControl_Show runs first, so the scale is in pixels and m_surface is sized before the
    // first paint.
    forms::guarded([this] {
        UserControl_Show();
        UserControl_Paint();
    });
}

void AnyShape::resizeEvent(QResizeEvent *event)
{
    forms::UserControl::resizeEvent(event);
    forms::guarded([this] { UserControl_Resize(); });
    // The platform repaints a resized surface.
    if (isVisible() && m_scaleInPixels)
        forms::guarded([this] { UserControl_Paint(); });
}

void AnyShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (border()) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.drawImage(clientRect().topLeft(), m_surface);
}
