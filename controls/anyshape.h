#pragma once
// AnyShape: a shaped picture button. It shows a picture over a mask colour,
// and only the pixels that differ from the mask colour form its window, so
// the button takes the outline of its picture. It can draw a caption in one
// of three styles and a raised or sunken frame while hovered or pressed,
// plays a sound when the pointer enters, shows a multi-line tooltip, and
// keeps its settings in its host's stored layout.
#include "forms/picturebox.h"
#include "forms/tooltip.h"
#include "forms/usercontrol.h"

#include <QPointer>

class SoundOutput;
class Shell;

class AnyShape : public forms::UserControl
{
    Q_OBJECT
public:
    enum AnyShapeState : int32_t { Resting = 0, Hover = 1, Pressed = 2 };
    enum AnyShapeCaptionStyle : int32_t { Plain = 0, Embossed = 1, Shadowed = 2 };

    explicit AnyShape(QWidget *parent = nullptr);

    // The services it plays its sound and opens its targets through.
    void attach(SoundOutput *sound, Shell *shell);

    // Opens a file, a folder or an internet address with the program the
    // system associates with it. AppType has no effect.
    void LaunchApp(int32_t &AppType, QString &sPath);

    forms::Picture Picture() const;
    void setPicture(forms::Picture New_Picture);
    forms::OleColor MaskColor() const { return m_MaskColor; }
    void setMaskColor(forms::OleColor New_MaskColor);
    QString Caption() const { return m_Caption; }
    void setCaption(const QString &New_Caption);
    forms::OleColor CaptionColor() const { return m_CaptionColor; }
    void setCaptionColor(forms::OleColor New_CaptionColor);
    forms::OleColor MouseOverCaptionColor() const { return m_MouseOverCaptionColor; }
    void setMouseOverCaptionColor(forms::OleColor New_MouseOverCaptionColor);
    int32_t CaptionX() const { return m_CaptionX; }
    void setCaptionX(int32_t New_CaptionX);
    int32_t CaptionY() const { return m_CaptionY; }
    void setCaptionY(int32_t New_CaptionY);
    int32_t ImageX() const { return m_ImageX; }
    void setImageX(int32_t New_ImageX);
    int32_t ImageY() const { return m_ImageY; }
    void setImageY(int32_t New_ImageY);
    int32_t CaptionStyle() const { return m_CaptionStyle; }
    void setCaptionStyle(int32_t New_CaptionStyle);
    QString MouseEnterSound() const { return m_MouseEnterSound; }
    void setMouseEnterSound(const QString &New_MouseEnterSound);
    // The Font property (stored under "Font"): the caption's font object,
    // apart from the widget's own font.
    forms::Font CaptionFont() const { return m_font; }
    void setCaptionFont(forms::Font New_Font);
    bool DisplayFrame() const { return m_DisplayFrame; }
    void setDisplayFrame(bool New_DisplayFrame);
    bool HasRestingFrame() const { return m_HasRestingFrame; }
    void setHasRestingFrame(bool New_HasRestingFrame);
    forms::OleColor ToolTipForecolor() const { return m_ToolTipForecolor; }
    void setToolTipForecolor(forms::OleColor New_ToolTipForecolor);
    forms::OleColor ToolTipBackcolor() const { return m_ToolTipBackcolor; }
    void setToolTipBackcolor(forms::OleColor New_ToolTipBackcolor);
    QString MultilineToolTipString() const { return m_MultilineToolTipString; }
    void setMultilineToolTipString(const QString &New_MultilineToolTipString);

    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const forms::PropertyBag &PropBag) override;
    void UserControl_WriteProperties(forms::PropertyBag &PropBag) const override;

    void UserControl_Show();
    void UserControl_Paint();
    void UserControl_Resize();
    void UserControl_MouseDown(int16_t Button, int16_t Shift, float x, float y) override;
    void UserControl_MouseMove(int16_t Button, int16_t Shift, float x, float y) override;
    void UserControl_MouseUp(int16_t Button, int16_t Shift, float x, float y) override;
    void UserControl_Click() override;

    bool CreateToolTip();
    // OleTranslateColor: the red-green-blue value, or -1 when the colour
    // cannot be translated.
    static int32_t TranslateColor(int32_t color, int32_t &hPal);
    // Splits a colour (possibly a system colour) into its parts; an
    // untranslatable colour leaves them as they were.
    static void ColorToRGB(int32_t color, int16_t &red, int16_t &green, int16_t &blue);

    // What the control's state is now.
    int32_t MouseState() const { return m_MouseState; }
    forms::ToolTipWindow *ToolTipHandle() const { return m_ToolTipHandle; }
    const forms::TOOLINFO &ToolInfo() const { return m_ToolInfo; }
    int16_t BorderStyle() const { return m_BorderStyle; }
    // The surface as last painted (the inner area, without the border).
    const QImage &surfaceImage() const { return m_surface; }
    // The picture buffer and the drawing buffer.
    const forms::PictureBox *pictureBuffer() const { return pic1; }
    const forms::PictureBox *drawingBuffer() const { return pic2; }

signals:
    void Click();
    void MouseEnter();
    void MouseExit();
    void MouseDown(int16_t Button, int16_t Shift, float x, float y);
    void MouseUp(int16_t Button, int16_t Shift, float x, float y);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void DrawFrame(bool Sunken);
    void DrawCaption(bool Hot);
    // Tooltip colour defaults: the system's tooltip colours now.
    void takeToolTipColorDefaults(forms::OleColor &foreDefault, forms::OleColor &backDefault) const;
    void sendToolTipText();
    // The inner width and height in the control's scale units.
    int scaleWidth() const;
    int scaleHeight() const;
    int border() const { return m_BorderStyle == 1 ? 1 : 0; }
    QRect clientRect() const;
    QPointF toClient(const QPointF &widgetPos) const;
    bool holdsCapture() const;
    void applyShape();

    int32_t m_MouseState = Resting;
    QString m_Caption;
    QString m_MultilineToolTipString;
    forms::OleColor m_ToolTipBackcolor = 0;
    forms::OleColor m_ToolTipForecolor = 0;
    bool m_HasRestingFrame = false;
    int32_t m_ImageX = 0;
    int32_t m_ImageY = 0;
    bool m_DisplayFrame = false;
    QString m_MouseEnterSound;
    int32_t m_CaptionStyle = Plain;
    int32_t m_CaptionY = 0;
    int32_t m_CaptionX = 0;
    forms::OleColor m_MouseOverCaptionColor = 0;
    forms::OleColor m_CaptionColor = 0;
    QPointer<forms::ToolTipWindow> m_ToolTipHandle;
    forms::TOOLINFO m_ToolInfo;

    // The surface.
    forms::OleColor m_MaskColor = 0xFF00FF;
    forms::OleColor m_BackColor = 0xFF00FF;
    forms::Font m_font;
    int16_t m_BorderStyle = 0;
    bool m_scaleInPixels = false;
    bool m_transparent = false;
    QImage m_surface;
    QRegion m_shape;

    // Mouse: the release of a button that was held when the capture was
    // given up belongs to no one.
    bool m_ignoreUntilButtonsUp = false;

    // The picture as set, and the buffer each state is drawn in.
    forms::PictureBox *pic1 = nullptr;
    forms::PictureBox *pic2 = nullptr;

    SoundOutput *m_sound = nullptr;
    Shell *m_shell = nullptr;
};
